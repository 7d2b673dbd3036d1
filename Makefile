# The two commands of the README: `make play` and `make test`. `make build` only builds.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build play test test-main test-asan test-fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	./$(BUILD)/bin/vantorra $(ARGS)

# The whole suite: unit and scenario tests, the asset check, short fuzz runs, and the engine and
# game tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test: build test-main test-asan test-fuzz

test-main: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) --timeout 600

test-asan: configure
	@cmake -S . -B $(BUILD)/asan -DCMAKE_BUILD_TYPE=Debug -DVANTORRA_SANITIZE=ON -DVANTORRA_TESTS_ONLY=ON \
	  -DVANTORRA_ASSET_DIR=$(abspath $(BUILD))/assets >/dev/null
	@cmake --build $(BUILD)/asan -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions=$(abspath tests/lsan.supp) \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD)/asan --output-on-failure -j $(JOBS) --timeout 900

test-fuzz: configure
	@if [ -f fuzz/CMakeLists.txt ]; then \
	  CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORRA_FUZZ=ON >/dev/null && \
	  cmake --build $(BUILD)/fuzz -j $(JOBS) && \
	  ctest --test-dir $(BUILD)/fuzz --output-on-failure -j $(JOBS); \
	fi

clean:
	rm -rf $(BUILD)
