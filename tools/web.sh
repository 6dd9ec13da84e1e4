#!/bin/sh
# make web: the web libraries (once, cached), the game built to WebAssembly in build-web/,
# and, with "serve", a local server for it.
set -e
cd "$(dirname "$0")/.."
deps=$(sh tools/web-deps.sh | tail -n 1)
# Debian's emscripten finds its own JavaScript modules here.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_WEB_DEPS="$deps" >/dev/null
cmake --build build-web -j "${JOBS:-8}"
if [ "$1" = serve ]; then
  exec node web/serve.mjs build-web/web "${HOST:-127.0.0.1}" "${PORT:-8080}"
fi
