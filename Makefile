# The two set-up commands of the README: `make run` and `make test`.
# Both install missing Debian packages, configure and build; `run` opens the game,
# `test` runs every test, once in the normal build and once under ASan + UBSan, the tests of
# the engine's threads and a window soak under ThreadSanitizer, a short seeded monkey run, each
# fuzz target over its corpus, and the browser build's page test.

BUILD      ?= build
# The sanitizer build is clang's, so it carries the fuzz targets too (CMakeLists.txt).
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= $(ASAN_BUILD)
# `make fuzz`: seconds per target; `make test` runs each for FUZZ_SMOKE_SECONDS.
SECONDS    ?= 60
# `make test` replays the committed corpora (0 seconds): a run that can find something new
# each time would make the result hang on chance; `make fuzz` is where new inputs are sought.
FUZZ_SMOKE_SECONDS ?= 0
# `make monkey`: random events with the game's invariants checked after each one.
EVENTS     ?= 2000
SEED       ?= 1
MONKEY_BUILD ?= $(BUILD)
# The short seeded run of `make test`, under ASan + UBSan (about a minute).
MONKEY_TEST_EVENTS ?= 2000
MONKEY_TEST_SEED   ?= 14
# The thread-checked build (clang, ThreadSanitizer) makes only what its step runs: the test
# programs of the engine's threads (picture decoding, HTTP, the audio thread, the window) and
# the window soak, with the game it runs. What it suppresses, and why: tests/tsan.supp.
TSAN_BUILD ?= build-tsan
TSAN_TESTS := test_engine_core test_engine_display test_engine_net test_engine_audio test_engine_backend test_soak
# A race stops the program that met it with the checker's report, and fails its test.
TSAN_RUN_OPTIONS := halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$(abspath tests/tsan.supp)
empty :=
space := $(empty) $(empty)
TSAN_CTEST = env TSAN_OPTIONS="$(TSAN_RUN_OPTIONS)" ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) \
             -L '^($(subst $(space),|,$(TSAN_TESTS)))$$'
FUZZ_TARGETS := fuzz_json fuzz_saved_state fuzz_promodata fuzz_promo_config fuzz_bmfont fuzz_picture_header fuzz_driver_script
WEB_BUILD  ?= build-web
WEB_PORT   ?= 8480
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
TYPE       ?= RelWithDebInfo
# Each step of `make test` writes its output here.
LOGS       ?= build-logs
ARGS       ?=
# `make install` / `make uninstall`: where, and under which staging root (packagers).
PREFIX     ?= /usr/local
DESTDIR    ?=
PROGRAM    := $(BUILD)/game/quarrytale
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=$(TYPE) $(if $(CI),-DQT_WERROR=ON,)

.PHONY: all deps configure build resources asan tsan tsan-test fuzz-build fuzz fuzz-smoke monkey run test test-fast assets-sheet bench bench-window bench-callgrind clean \
        install uninstall deb \
        web-libs web-compile web web-page web-run web-dist web-release web-test web-page-test

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The resource tree alone: the sanitizer build's tests and the browser page need only it.
resources: configure
	cmake --build $(BUILD) -j $(JOBS) --target assets

# The sanitizer build (clang, ASan + UBSan, with the fuzz targets) runs on the resource tree of
# the normal build instead of generating its own; it compiles without waiting for it. A folder
# configured with GCC (as it was before it held the fuzz targets) is made anew with clang.
asan: deps
	@grep -qs '^CMAKE_CXX_COMPILER:.*clang' $(ASAN_BUILD)/CMakeCache.txt || { rm -rf $(ASAN_BUILD) && \
	  CC=clang CXX=clang++ cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) \
	    -DQT_SANITIZE=ON -DQT_BUILD_ASSETS=OFF -DQT_RESOURCE_DIR=$(abspath $(BUILD))/resources; }
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# Like the sanitizer build, on the normal build's resource tree.
tsan: deps
	@grep -qs '^CMAKE_CXX_COMPILER:.*clang' $(TSAN_BUILD)/CMakeCache.txt || { rm -rf $(TSAN_BUILD) && \
	  CC=clang CXX=clang++ cmake -S . -B $(TSAN_BUILD) $(CMAKE_FLAGS) \
	    -DQT_TSAN=ON -DQT_BUILD_ASSETS=OFF -DQT_RESOURCE_DIR=$(abspath $(BUILD))/resources; }
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)

tsan-test: tsan resources
	$(TSAN_CTEST)

fuzz-build: asan

# Each target for SECONDS from its committed corpus; what it finds new goes to a scratch
# corpus (the committed one stays small), a crash to $(FUZZ_BUILD)/crashes/.
fuzz: fuzz-build
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(SECONDS) $(FUZZ_TARGETS)

fuzz-smoke: fuzz-build
	@scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)

monkey: build $(if $(filter $(ASAN_BUILD),$(MONKEY_BUILD)),asan,)
	python3 scripts/monkey.py --binary $(MONKEY_BUILD)/game/quarrytale --events $(EVENTS) --seed $(SEED)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found; to play without a window run: $(PROGRAM) --headless --script FILE ('-' reads the script from standard input)"; \
	else \
	  $(PROGRAM) $(ARGS); \
	fi

# The freedesktop layout under $(DESTDIR)$(PREFIX): the program, its resource tree, the desktop
# entry, the icons, the AppStream metadata, the manual page (packaging/CMakeLists.txt).
install: build
	@scripts/install.sh install $(BUILD) "$(PREFIX)" "$(DESTDIR)"

uninstall:
	@scripts/install.sh uninstall $(BUILD) "$(PREFIX)" "$(DESTDIR)"

# The Debian package of the same install, checked by lintian, in $(BUILD)/deb/.
deb: build
	@scripts/make-deb.sh $(BUILD)

# Every step of the run, side by side where one does not wait for another (on two cores the
# browser libraries' serial configure scripts and the tests' waits leave a core free for the
# compilers). Each step's output goes to $(LOGS)/STEP.log, printed whole if the step fails.
test: deps
	@rm -rf $(LOGS)
	+@$(MAKE) --no-print-directory -j 16 test-steps
	@echo "make test: every step passed (logs in $(LOGS)/)"

STEP = @scripts/step.sh $(LOGS)
.PHONY: test-steps step-resources step-build step-asan step-tsan step-web-libs step-web-compile step-web step-tests \
        step-asan-tests step-tsan-tests step-monkey step-fuzz step-web-test
test-steps: step-tests step-asan-tests step-tsan-tests step-monkey step-fuzz step-web-test
step-resources:
	$(STEP) resources $(MAKE) --no-print-directory resources
step-build: step-resources
	$(STEP) build $(MAKE) --no-print-directory build
step-asan:
	$(STEP) asan-build $(MAKE) --no-print-directory asan
step-tsan:
	$(STEP) tsan-build $(MAKE) --no-print-directory tsan
step-web-libs:
	$(STEP) web-libs $(MAKE) --no-print-directory web-libs
step-web-compile: step-web-libs
	$(STEP) web-compile $(MAKE) --no-print-directory web-compile
step-web: step-web-compile step-resources
	$(STEP) web-build $(MAKE) --no-print-directory web-page
step-tests: step-build
	$(STEP) tests ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
step-asan-tests: step-asan step-resources
	$(STEP) asan-tests ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)
step-tsan-tests: step-tsan step-resources
	$(STEP) tsan-tests $(TSAN_CTEST)
step-monkey: step-asan step-resources
	$(STEP) monkey python3 scripts/monkey.py --binary $(ASAN_BUILD)/game/quarrytale \
	    --events $(MONKEY_TEST_EVENTS) --seed $(MONKEY_TEST_SEED)
step-fuzz: step-asan
	$(STEP) fuzz-replay scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS) $(FUZZ_TARGETS)
step-web-test: step-web step-build
	$(STEP) web-test $(MAKE) --no-print-directory web-page-test

# The browser version: the libraries come from Debian's sources, built once into a cache
# outside the clone (scripts/build-web-libs.sh); the pictures and sounds are the normal build's.
# The program compiles without them (web-compile); the page packs them.
web-libs: deps
	@JOBS=$(JOBS) scripts/build-web-libs.sh >/dev/null

web-compile: web-libs
	@prefix=$$(JOBS=$(JOBS) scripts/build-web-libs.sh | tail -n1) && \
	  if [ ! -f $(WEB_BUILD)/CMakeCache.txt ]; then \
	    NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release \
	      $(if $(CI),-DQT_WERROR=ON,) -DQT_BUILD_ASSETS=OFF -DQT_RESOURCE_DIR=$(abspath $(BUILD))/resources \
	      -DQT_WEB_PREFIX=$$prefix; \
	  fi
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS) --target quarrytale quarrytale-node

web: build web-compile
	@$(MAKE) --no-print-directory web-page
web-page:
	NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)

web-run: web
	@node tools/web/serve.js $(WEB_BUILD) $(WEB_PORT)

# The release for any static web host: $(WEB_BUILD)/dist/ and its zip, with the hosts'
# configuration (tools/web/dist.py).
WEB_VERSION := $(shell awk '/^project/ { print $$3 }' CMakeLists.txt)
web-dist: web
	@$(MAKE) --no-print-directory web-release
web-release:
	python3 tools/web/dist.py --build $(WEB_BUILD) --out $(WEB_BUILD)/dist --zip $(WEB_BUILD)/quarrytale-web-$(WEB_VERSION).zip

# The release as hosts serve it, the page test in headless Chromium against it (tests/web), with
# its npm packages from the project's lock file, then the same scripts in the desktop's driver
# and the browser build's under node.
web-test: web
	@$(MAKE) --no-print-directory web-page-test
web-page-test: web-release
	@cd tests/web && { [ -d node_modules ] && [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund; }
	node tests/web/dist-test.js $(WEB_BUILD)
	node tests/web/page-test.js $(WEB_BUILD)
	node tests/web/driver-test.js $(PROGRAM) $(WEB_BUILD)/quarrytale-node.js $(BUILD)/resources

# Normal build only, for a quick loop while working.
test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

assets-sheet: build
	cmake --build $(BUILD) --target assets-sheet

# Every benchmark runs; one that measured nothing worth reporting fails the target at the end.
bench: build
	cmake --build $(BUILD) --target benchmarks
	@status=0; for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] || continue; "$$b" || status=1; done; exit $$status

# The real window under Xvfb: the idle menu's and game screen's processor time and presents
# against a bare 60 fps loop, and a play session's texture memory (SESSION_S seconds, 60 by default).
bench-window: build
	cmake --build $(BUILD) --target bench-window-tools
	@scripts/bench-window.sh $(BUILD)

# The busiest game frame's instructions, under callgrind (valgrind).
bench-callgrind: build
	cmake --build $(BUILD) --target bench_game
	@scripts/bench-callgrind.sh $(BUILD)/bench/bench_game 95

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(LOGS)
