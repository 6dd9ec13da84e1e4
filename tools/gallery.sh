#!/bin/sh
# The docs/ gallery: the screens of the scripts in tools/gallery/, rendered headless at
# 720 x 1280, each in the languages its first line names (en, ko, ja, zh). English
# pictures are NAME.png, the others NAME_ko.png, NAME_ja.png and NAME_zh.png; @L@ in a
# script is where the language list has its language, @G@ this folder. A script
# with a "#! ARGS" line (a developer start) stands on a first start in its language made
# by prelude.txt in the same data folder.
# Usage: sh tools/gallery.sh [ZORVANE [OUT]]
set -eu
exe=$(realpath "${1:-build/zorvane}")
mkdir -p "${2:-docs}"
out=$(realpath "${2:-docs}")
here=$(dirname "$(realpath "$0")")/gallery
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Where the first start's language list has each language's button.
tap() {
    case $1 in
    en) echo 411 ;;
    ko) echo 779 ;;
    ja) echo 871 ;;
    zh) echo 963 ;;
    *) echo "unknown language $1" >&2 && exit 2 ;;
    esac
}

# play SCRIPT LANGUAGE DATA-FOLDER [ARGS]: sh has no locals, so its names are its own.
play() {
    p_script=$1 p_lang=$2 p_data=$3
    shift 3
    p_suffix=_$p_lang
    [ "$p_lang" = en ] && p_suffix=
    sed "s/@L@/$(tap "$p_lang")/g; s/@S@/$p_suffix/g; s|@G@|$here|g" "$p_script" >"$work/now.zvs"
    (cd "$out" && SDL_AUDIODRIVER=dummy "$exe" --headless --seed 7 --data-dir "$p_data" "$@" \
        --script "$work/now.zvs" >/dev/null) || {
        echo "gallery: $(basename "$p_script") in $p_lang failed" >&2
        exit 1
    }
}

for script in "$here"/*.zvs; do
    name=$(basename "$script" .zvs)
    langs=$(sed -n '1s/^# languages: //p' "$script")
    args=$(sed -n 's/^#! //p' "$script")
    for lang in $langs; do
        data="$work/$name-$lang"
        mkdir -p "$data"
        [ -n "$args" ] && play "$here/prelude.txt" "$lang" "$data"
        # shellcheck disable=SC2086 # the developer start's words, one argument each
        play "$script" "$lang" "$data" $args
        echo "gallery: $name ($lang)"
    done
done
