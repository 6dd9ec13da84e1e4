#!/bin/sh
# Builds the web build's libraries once from Debian's own sources (SQLite, pugixml) and
# installs the browser test's driver (playwright-core from npm), cached outside the clone
# by version. Prints the cache folder as its last line.
set -e
here=$(cd "$(dirname "$0")" && pwd)
sh "$here/install-deps.sh" emscripten chromium libstb-dev tcl dpkg-dev xz-utils \
  fonts-wqy-microhei libsqlite3-dev libpugixml-dev

command -v npm >/dev/null || sh "$here/install-deps.sh" npm
PLAYWRIGHT=1.66.1
ver() { dpkg-query -W -f='${Version}' "$1"; }
EMVER=$(cat /usr/share/emscripten/emscripten-version.txt | tr -d '"\n ')
SQLVER=$(ver libsqlite3-dev)
PUGIVER=$(ver libpugixml-dev)
key="em$EMVER-sqlite$SQLVER-pugixml$PUGIVER-pw$PLAYWRIGHT"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/zorvane-web/$(echo "$key" | tr '+~:' '___')"

if [ ! -f "$cache/.done" ]; then
  echo "Building the web libraries into $cache (once)" >&2
  # Built beside the cache and moved in whole, so a build cut short or one running at the
  # same time never leaves a half-made cache.
  final=$cache
  cache="$final.part-$$"
  rm -rf "$cache"
  trap 'rm -rf "$cache"' EXIT
  mkdir -p "$cache/apt/lists/partial" "$cache/src" "$cache/lib" "$cache/include"
  # A sources list of our own: the machine may have no deb-src lines.
  cat >"$cache/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
  apt="-o Dir::Etc::SourceList=$cache/apt/sources.list -o Dir::Etc::SourceParts=/dev/null"
  apt="$apt -o Dir::State::Lists=$cache/apt/lists -o Debug::NoDropPrivs=true"
  apt="$apt -o APT::Sandbox::User=$(id -un)"
  # shellcheck disable=SC2086
  apt-get $apt update -qq >&2
  cd "$cache/src"
  # shellcheck disable=SC2086
  apt-get $apt source --download-only "sqlite3=$SQLVER" "pugixml=$PUGIVER" >&2 ||
    apt-get $apt source --download-only sqlite3 pugixml >&2
  for t in sqlite3_*.orig.tar.xz pugixml_*.orig.tar.gz; do tar xf "$t"; done
  sqlite=$(ls -d sqlite3-*/ | head -1)
  pugi=$(ls -d pugixml-*/ | head -1)
  mkdir -p "$sqlite/bld"
  (cd "$sqlite/bld" && ../configure >/dev/null && make sqlite3.c >/dev/null)
  cp "$sqlite/bld/sqlite3.h" "$pugi/src/pugixml.hpp" "$pugi/src/pugiconfig.hpp" "$cache/include/"
  mkdir -p "$cache/include/stb"
  cp /usr/include/stb/stb_truetype.h /usr/include/stb/stb_image_write.h "$cache/include/stb/"
  # One thread, no extensions loaded from files: what a browser tab allows.
  emcc -O2 -c "$sqlite/bld/sqlite3.c" -o sqlite3.o -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 >&2
  em++ -O2 -std=c++20 -c "$pugi/src/pugixml.cpp" -o pugixml.o >&2
  emar rcs "$cache/lib/libsqlite3.a" sqlite3.o
  emar rcs "$cache/lib/libpugixml.a" pugixml.o
  mkdir -p "$cache/node"
  (cd "$cache/node" && npm install --no-audit --no-fund --silent "playwright-core@$PLAYWRIGHT" >&2)
  rm -rf "$cache/src" "$cache/apt"
  touch "$cache/.done"
  if [ ! -f "$final/.done" ]; then
    rm -rf "$final"
    mv "$cache" "$final"
  fi
  rm -rf "$cache"
  trap - EXIT
  cache=$final
fi
echo "$cache"
