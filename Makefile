# Entry points for a fresh Debian 12 machine; each installs what is missing first.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench deps build-dev build-release fuzz format clean web serve-web test-web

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
	$(MAKE) test-web WEB_GENERATED_PRESET=dev

bench: build-release
	./scripts/run-benchmarks.sh build/release/bench

fuzz: deps
	@./scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# The browser build (build/web/bin): emscripten, the libraries built from
# Debian's sources (once, in build/web-deps), the game and its data. The
# pictures and sounds come from a native build's generators.
WEB_GENERATED_PRESET ?= release
web: deps
	@./scripts/install-deps.sh --web
	@./scripts/build-web-deps.sh
	@cmake --preset $(WEB_GENERATED_PRESET) >/dev/null
	@cmake --build --preset $(WEB_GENERATED_PRESET) -j $(JOBS) --target generated_assets
	@cmake --preset web >/dev/null
	@cmake --build --preset web -j $(JOBS)
	@./scripts/package-web.sh build/$(WEB_GENERATED_PRESET)/generated

serve-web: web
	@echo "Serving http://127.0.0.1:8000/ (Ctrl-C stops)"
	@python3 -m http.server 8000 --bind 127.0.0.1 --directory build/web/bin

# Plays the browser build in Debian's chromium against the native game's pictures.
test-web: web
	@cmake --build --preset $(WEB_GENERATED_PRESET) -j $(JOBS) --target brimble
	@cd tests/web && npm ci --no-audit --no-fund --silent
	@cd tests/web && BRIMBLE_NATIVE=$(CURDIR)/build/$(WEB_GENERATED_PRESET)/bin/brimble node --test

# Formats every C++ file git knows by the root .clang-format.
format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
