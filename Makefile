# The two commands of the README: `make play` and `make test`. `make build` only builds.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

# Quiet output: no directory lines from the nested makes, no "Built target" line for every target
# that was already up to date, and ctest reduced to progress, failures and its summary.
MAKEFLAGS += --no-print-directory
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
QUIET_BUILD = | { grep --line-buffered -v '\] Built target ' || true; }
CTEST = scripts/quiet-ctest.sh

.PHONY: all deps configure build play test test-main test-asan test-soak test-fuzz fuzz-build fuzz-long web test-web clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(QUIET_BUILD)

play: build
	./$(BUILD)/bin/vantorra $(ARGS)

# The whole suite: unit and scenario tests, the asset check, the engine and game tests once more
# under AddressSanitizer and UndefinedBehaviorSanitizer, the sanitized hosts' and tools' soak, and
# short fuzz runs.
test: build test-main test-asan test-soak test-fuzz

test-main: build
	@$(CTEST) --test-dir $(BUILD) -j $(JOBS) --timeout 600

test-asan: configure
	@cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DVANTORRA_SANITIZE=ON -DVANTORRA_TESTS_ONLY=ON \
	  -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS) $(QUIET_BUILD)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp) \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir $(BUILD)/asan -j $(JOBS) --timeout 900

# The hosts and tools built with the sanitizers and run over every committed solution, a
# headless screenshot, the asset compile and the synthesiser (scripts/soak.sh).
test-soak: build
	@cmake -S . -B $(BUILD)/asan-hosts -DCMAKE_BUILD_TYPE=Debug -DVANTORRA_SANITIZE=ON \
	  -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(BUILD)/asan-hosts -j $(JOBS) --target vantorra-headless vantorra-levels vantorra-assets \
	  vantorra-synth $(QUIET_BUILD)
	@bash scripts/soak.sh $(BUILD)/asan-hosts $(BUILD) $(JOBS)

fuzz-build: configure
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORRA_FUZZ=ON \
	    -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets >/dev/null && \
	  cmake --build $(BUILD)/fuzz -j $(JOBS) $(QUIET_BUILD); \
	fi

test-fuzz: fuzz-build
	@if [ -f fuzz/CMakeLists.txt ]; then $(CTEST) --test-dir $(BUILD)/fuzz -j $(JOBS); fi

# Not part of `make test`: every fuzz target for FUZZ_SECONDS (default an hour) on FUZZ_JOBS
# worker processes (default all cores), then the progress store killed at random moments
# KILL_RUNS times (default 500). Inputs that crash or hang are kept in build/fuzz/findings/;
# the figures are appended to build/fuzz/long-report.txt.
FUZZ_SECONDS ?= 3600
FUZZ_JOBS ?= $(shell nproc)
KILL_RUNS ?= 500
fuzz-long: build fuzz-build
	@bash scripts/fuzz-long.sh $(BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS); fuzz=$$?; \
	  rm -rf $(BUILD)/kill-loop && ./$(BUILD)/bin/vantorra-store-torture loop --runs $(KILL_RUNS) \
	    --dir $(BUILD)/kill-loop && exit $$fuzz

# The browser build (README "Playing in a browser"): Debian's emscripten, with Box2D, pugixml and
# zlib built from Debian's sources (scripts/install-web-deps.sh), into $(BUILD)/web/index.html.
# test-web drives Debian's chromium through the page (tests/web/); it is not part of `make test`.
WEB_ENV = NODE_PATH=/usr/share/nodejs
web: configure
	@cmake --build $(BUILD) -j $(JOBS) --target assets $(QUIET_BUILD)
	@JOBS=$(JOBS) bash scripts/install-web-deps.sh $(BUILD)
	@$(WEB_ENV) emcmake cmake -S . -B $(BUILD)/web-build -DVANTORRA_WEB=ON -DCMAKE_BUILD_TYPE=Release \
	  -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets -DVANTORRA_WEB_DEPS=$(abspath $(BUILD))/web-deps/prefix \
	  -DVANTORRA_WEB_OUT=$(abspath $(BUILD))/web >/dev/null
	@$(WEB_ENV) cmake --build $(BUILD)/web-build -j $(JOBS) $(QUIET_BUILD)

test-web: web build
	@JOBS=$(JOBS) bash scripts/install-web-deps.sh $(BUILD) --test
	@node --no-experimental-fetch $(BUILD)/web-build/bin/image_decode_check.js $(BUILD)/assets
	@node tests/web/browser_test.mjs --web $(BUILD)/web --headless-host $(BUILD)/bin/vantorra-headless \
	  --out $(BUILD)/web-test

clean:
	rm -rf $(BUILD)
