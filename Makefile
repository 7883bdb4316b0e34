# The two set-up commands of the README: `make run` and `make test`.
# Both install missing Debian packages, configure and build; `run` opens the game,
# `test` runs every test, once in the normal build and once under ASan + UBSan.

BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
TYPE       ?= RelWithDebInfo
ARGS       ?=
PROGRAM    := $(BUILD)/game/quarrytale
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(TYPE) $(if $(CI),-DQT_WERROR=ON,)

.PHONY: all deps configure build asan run test test-fast assets-sheet bench clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The sanitizer build reuses the resource tree of the normal build instead of generating its own.
asan: build
	@test -f $(ASAN_BUILD)/CMakeCache.txt || cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) \
	    -DQT_SANITIZE=ON -DQT_BUILD_ASSETS=OFF -DQT_RESOURCE_DIR=$(abspath $(BUILD))/resources
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found; to play without a window run: $(PROGRAM) --headless --script FILE ('-' reads the script from standard input)"; \
	else \
	  $(PROGRAM) $(ARGS); \
	fi

test: build asan
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# Normal build only, for a quick loop while working.
test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

assets-sheet: build
	cmake --build $(BUILD) --target assets-sheet

bench: build
	cmake --build $(BUILD) --target benchmarks
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
