# Entry points for a fresh Debian 12 machine; each installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench deps build-dev build-release fuzz format clean

deps:
	@./scripts/install-deps.sh

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

build-dev: deps
	@cmake --preset dev >/dev/null
	@cmake --build --preset dev -j $(JOBS)

run: build-release
	./build/release/bin/brimble $(ARGS)

test: build-dev
	./scripts/check-dependencies.py
	ctest --preset dev -j $(JOBS)
	./scripts/check-content.sh build/dev/bin

bench: build-release
	./scripts/run-benchmarks.sh build/release/bench

fuzz: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Formats every C++ file git knows by the root .clang-format.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
