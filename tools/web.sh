#!/bin/sh
# make web-build: the web libraries (once, cached), then the game built to WebAssembly in
# build-web/web (the page, its service worker and manifest, and the files of its two
# builds named by their contents; see web/web.cmake).
set -e
cd "$(dirname "$0")/.."
deps=$(sh tools/web-deps.sh | tail -n 1)
# Debian's emscripten finds its own JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_WEB_DEPS="$deps" >/dev/null
cmake --build build-web -j "${JOBS:-8}"
