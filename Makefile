# The two commands of the README: `make play` and `make test`.
PACKAGES := cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev \
  libsdl2-image-dev libsqlite3-dev libpugixml-dev libcurl4-openssl-dev libfontconfig-dev \
  libgtest-dev libgmock-dev libbenchmark-dev fonts-wqy-microhei clang-format \
  clang libclang-rt-dev
JOBS ?= $(shell nproc)
# Options for the game window, such as ARGS="--dev-run --slot 5".
ARGS ?=

.PHONY: play test deps build build-test bench format demo golden

deps:
	@sh tools/install-deps.sh $(PACKAGES)

build: deps
	cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DZV_TESTS=OFF
	cmake --build build -j $(JOBS)

play: build
	@sh tools/play.sh build/zorvane $(ARGS)

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZV_SANITIZE=ON -DZV_BENCH=OFF
	cmake --build build-test -j $(JOBS)

test: build-test
	cd build-test && SDL_AUDIODRIVER=dummy ctest -j $(JOBS) --output-on-failure

bench: build
	cmake -S . -B build -DZV_BENCH=ON && cmake --build build -j $(JOBS) --target zv_bench
	build/bench/zv_bench

demo: build
	printf 'tick 600\nshot demo.png\n' | build/zorvane --headless --autopilot --script -
	@echo "wrote demo.png: ten seconds of a run that steers itself"

# Rewrites the golden dumps and the golden image of tests/golden after a meant change.
golden: build-test
	cd build-test && ZV_REWRITE_GOLDEN=1 SDL_AUDIODRIVER=dummy ctest -j $(JOBS) -R '^(golden|GoldenImage)[.]' --output-on-failure
	git status --short tests/golden

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')
