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

.PHONY: all deps configure build play test test-main test-asan test-fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS) $(QUIET_BUILD)

play: build
	./$(BUILD)/bin/vantorra $(ARGS)

# The whole suite: unit and scenario tests, the asset check, short fuzz runs, and the engine and
# game tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build test-main test-asan test-fuzz

test-main: build
	@$(CTEST) --test-dir $(BUILD) -j $(JOBS) --timeout 600

test-asan: configure
	@cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DVANTORRA_SANITIZE=ON -DVANTORRA_TESTS_ONLY=ON \
	  -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS) $(QUIET_BUILD)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp) \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  $(CTEST) --test-dir $(BUILD)/asan -j $(JOBS) --timeout 900

test-fuzz: configure
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORRA_FUZZ=ON >/dev/null && \
	  cmake --build $(BUILD)/fuzz -j $(JOBS) $(QUIET_BUILD) && \
	  $(CTEST) --test-dir $(BUILD)/fuzz -j $(JOBS); \
	fi

clean:
	rm -rf $(BUILD)
