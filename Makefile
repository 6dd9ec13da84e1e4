# The two commands of the README: `make play` and `make test`.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libsdl2-image-dev libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libfontconfig-dev \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei clang-format \
  clang libclang-rt-dev
# The reference the renderer is measured against: only make bench needs it.
BENCH_PACKAGES := libcairo2-dev
JOBS ?= $(shell nproc)
# Options for the game window, such as ARGS="--dev-run --slot 5".
ARGS ?=

.PHONY: play test deps build build-test bench format demo golden gallery web web-build web-measure test-web video

deps:
	@sh tools/install-deps.sh $(PACKAGES)

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF
	cmake --build build -j $(JOBS)

play: build
	@sh tools/play.sh build/zorvane $(ARGS)

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=ON -DZV_WERROR=ON
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure
	@$(MAKE) --no-print-directory test-web

# The game in a browser: the web libraries (once, cached in ~/.cache/zorvane-web), the
# WebAssembly build in build-web/, and a local server (HOST=0.0.0.0 for a phone).
web-build:
	@JOBS=$(JOBS) sh tools/web.sh

web: web-build
	@node web/serve.mjs build-web/web $${HOST:-127.0.0.1} $${PORT:-8080}

web-measure: web-build
	NODE_PATH=$$(sh tools/web-deps.sh | tail -n 1)/node/node_modules node web/measure.mjs build-web/web

# The browser test: the page in headless Chromium against the headless build of make test.
test-web: web-build build-test
	NODE_PATH=$$(sh tools/web-deps.sh | tail -n 1)/node/node_modules node web/test.mjs build-web/web build-test/zorvane

bench: build
	@sh tools/install-deps.sh $(BENCH_PACKAGES)
	cmake -S . -B build -DZV_BENCH=ON && cmake --build build -j $(JOBS) --target zv_bench
	build/bench/zv_bench

demo: build
	printf 'tick 600\nshot demo.png\n' | build/zorvane --headless --autopilot --script -
	@echo "wrote demo.png: ten seconds of a run that steers itself"

# Renders every screen of tools/gallery/ into docs/, headless, in the languages each names.
gallery: build
	sh tools/gallery.sh build/zorvane docs

# A kept game as a video: make video REPLAY=path/replay-3.zvr OUT=run.webm (ffmpeg is
# installed here, not by make test: it is large for the one test that uses it).
video: build
	@sh tools/install-deps.sh ffmpeg
	build/zorvane --export-video "$(OUT)" --replay "$(REPLAY)"

# Rewrites the golden dumps and the golden image of tests/golden after a meant change.
golden: build-test
	cd build-test && ZV_REWRITE_GOLDEN=1 SDL_AUDIODRIVER=dummy ctest -j $(JOBS) -R '^(golden|GoldenImage)[.]' --output-on-failure
	git status --short tests/golden

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
