# Over CMake's presets (CMakePresets.json), where each configuration is spelt: a goal installs the Debian
# packages it needs (QUORVEL_SKIP_DEPS=1 skips that) and runs its presets, in the user's language (say.sh).
MAKEFLAGS += --no-print-directory
# Names given on the command line are data, which make and cmake's makes would
# expand again ("$(shell ...).bmp"): they reach programs unexpanded, through
# variables of their own. Before any $(shell): make 4.4 hands it the exported.
unexport PICTURE KEYS TEST MAC_USERLAND CLASS REFERENCE PICTURES
MAKEOVERRIDES :=
export QUORVEL_PICTURE = $(value PICTURE)
export QUORVEL_KEYS = $(value KEYS)
export QUORVEL_TEST = $(value TEST)
export QUORVEL_MAC_USERLAND = $(value MAC_USERLAND)
export QUORVEL_CLASS = $(value CLASS)
export QUORVEL_REFERENCE = $(value REFERENCE)
export QUORVEL_PICTURES = $(value PICTURES)
# The plain build's folder, unexported after its default; all processors work.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || sysctl -n hw.ncpu)
unexport BUILD JOBS
export CMAKE_BUILD_PARALLEL_LEVEL = $(JOBS)
export CTEST_PARALLEL_LEVEL = $(JOBS)
DEPS = scripts/install-deps.sh
# A path as one word of the shell, whatever it holds (a space, an apostrophe,
# a $): bare, the shell would split it and make expand it.
quote = '$(subst ','\'',$(1))'
BUILD_WORD = $(call quote,$(value BUILD))
# The plain build's steps in the presets' own folder, build; in another that
# BUILD names, by that folder, with what the test preset says (ctest's
# --preset takes no other folder).
ifeq ($(value BUILD),build)
ELSEWHERE =
BUILT_IN = --preset $(1)
TESTED_IN = --preset $(1)
else
ELSEWHERE = -B $(BUILD_WORD)
BUILT_IN = $(BUILD_WORD) $(if $(filter linux,$(1)),--target quorvel)
TESTED_IN = --test-dir $(BUILD_WORD) --output-on-failure --timeout 600
endif
PICTURE_ARGUMENT = $${QUORVEL_PICTURE:+"$$QUORVEL_PICTURE"}
.PHONY: build run test test-every-value test-unit test-classic-glut test-asan test-one bench screenshot-tools \
  screenshot class sheet fuzz windows test-windows test-arm64 test-mac-userland clean

build:
	@$(DEPS) build
	cmake --preset linux $(ELSEWHERE) && cmake --build $(call BUILT_IN,linux)
run: build
	@scripts/run-viewer.sh $(BUILD_WORD)/quorvel $(PICTURE_ARGUMENT)
# A preset configured, built and tested, as a workflow preset would do it:
# Visual Studio 2022 reads presets up to version 5, which has none.
PRESET_BUILT = cmake --preset $(1) && cmake --build --preset $(1)
PRESET_TESTED = $(PRESET_BUILT) && ctest --preset $(1)
test: test-every-value test-unit test-classic-glut test-asan
# The sanitizers name a colour that wraps with its line and value: first, so
# that a student's own test failing on that colour in the first phase does
# not stop make test before they say it.
EVERY_VALUE = ^Operations\.EveryKeysOperationRunsOnTheEagleAndOnEveryValue$$
test-every-value:
	@$(DEPS) build test && scripts/say.sh kMakeTestEveryValue
	cmake --preset asan && cmake --build --preset asan --target operations_tests
	ctest --preset asan -R '$(EVERY_VALUE)'
test-unit:
	@$(DEPS) build test && scripts/say.sh kMakeTestFirst
	cmake --preset test $(ELSEWHERE) && cmake --build $(call BUILT_IN,test)
	ctest $(call TESTED_IN,test) && scripts/report-skipped.sh $(BUILD_WORD)
test-classic-glut:
ifneq ($(shell uname -s),Darwin) # on a Mac the plain build is that build already
	@$(DEPS) build test && scripts/say.sh kMakeTestClassic
	$(call PRESET_TESTED,classic-glut) && scripts/report-skipped.sh build-classic
endif
# After the every-value check, whose build folder it shares, under make -j too.
test-asan: test-every-value
	@$(DEPS) build test && scripts/say.sh kMakeTestSanitized
	$(call PRESET_TESTED,asan) && scripts/report-skipped.sh build-asan
# A student's own test seldom feeds the value that wraps: the every-value one runs too.
# Every program is built, since TEST may name any test of the build. ctest takes
# a pattern it cannot read as one that names no test, saying why above its list.
test-one:
	@$(DEPS) build test
	@[ -n "$$QUORVEL_TEST" ] || { scripts/say.sh kTestOneNeedsAName >&2; exit 2; }
	$(call PRESET_BUILT,asan)
	@listed=$$(ctest --test-dir build-asan -N -R "$$QUORVEL_TEST") || exit; \
	  case $$listed in *RegularExpression::compile*) printf '%s\n' "$$listed" | grep -m 1 RegularExpression >&2; \
	    scripts/say.sh kTestOneBadPattern "$$QUORVEL_TEST" >&2; exit 2 ;; esac; \
	  printf '%s\n' "$$listed" | grep -q '^Total Tests: [1-9]' || \
	  { scripts/say.sh kTestOneFoundNone build-asan >&2; exit 1; }
	ctest --preset asan -R "($$QUORVEL_TEST)|$(EVERY_VALUE)"
# In random order: the memcpy baseline and the reader meet busy moments alike.
bench:
	@$(DEPS) build bench
	$(call PRESET_BUILT,bench)
	build/bench/benchmarks --benchmark_repetitions=15 --benchmark_min_time=0.2 --benchmark_report_aggregates_only=true \
	  --benchmark_enable_random_interleaving=true
	build/bench/startup_bench build/quorvel build/bench/first_frame_baseline
screenshot-tools:
	@$(DEPS) build test screenshot
	cmake --preset linux $(ELSEWHERE) && cmake --build $(BUILD_WORD) --target quorvel screenshot
screenshot: screenshot-tools
	$(BUILD_WORD)/tools/screenshot/screenshot $${QUORVEL_KEYS:+--keys "$$QUORVEL_KEYS"} $(BUILD_WORD)/quorvel \
	  $(BUILD_WORD)/screenshot-before.png $(BUILD_WORD)/screenshot-after.png $(PICTURE_ARGUMENT)
# A class's operations, each student's built against the sanitizer build's
# picture library and run on the course's pictures (docs/class.md); a
# student's own, the same way, before handing them in.
CLASS_TOOL = cmake --preset asan && cmake --build --preset asan --target quorvel-class && \
  build-asan/class/quorvel-class --jobs $(JOBS) $${QUORVEL_PICTURES:+--pictures "$$QUORVEL_PICTURES"} \
  $${QUORVEL_KEYS:+--keys "$$QUORVEL_KEYS"}
class:
	@$(DEPS) build test
	@[ -n "$$QUORVEL_CLASS" ] || { scripts/say.sh kClassNeedsAClass >&2; exit 2; }
	$(CLASS_TOOL) --class "$$QUORVEL_CLASS" $${QUORVEL_REFERENCE:+--reference "$$QUORVEL_REFERENCE"} --out build/class
sheet:
	@$(DEPS) build test
	$(CLASS_TOOL) --sheet --class . --out build/sheet
FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) fuzz
	$(call PRESET_BUILT,fuzz)
	bash build-fuzz/run-fuzzer.sh $(FUZZ_SECONDS)
# Against freeglut from Debian's sources, under Wine; then students' layouts (docs/windows.md).
windows:
	@$(DEPS) windows && scripts/build-freeglut-windows.sh build-windows/freeglut
	$(call PRESET_BUILT,windows-cross)
test-windows: windows
	@$(DEPS) build test windows
	WINEPREFIX=$(call quote,$(CURDIR)/build-windows/wine) xvfb-run -a -s "-nolisten tcp" sh -c \
	  'cmake --preset windows-cross && cmake --build --preset windows-cross-tests && ctest --preset windows-cross; \
	  status=$$?; wineserver -k; exit $$status'
	@scripts/report-skipped.sh build-windows && scripts/build-freeglut-windows.sh build-windows/freeglut-shared shared
	cmake --preset windows-multi && cmake --build --preset windows-multi-release && \
	  cmake --build --preset windows-multi-debug && $(call PRESET_BUILT,windows-shared)
	$(call PRESET_TESTED,windows-drivers) && scripts/report-skipped.sh build-windows-drivers
# Cross-built against Debian's arm64 libraries, tested under qemu (docs/building.md).
test-arm64:
	@$(DEPS) build test arm64 && scripts/arm64-sysroot.sh build-arm64/sysroot
	$(call PRESET_TESTED,arm64) && scripts/report-skipped.sh build-arm64
	$(call PRESET_TESTED,arm64-drivers) && scripts/report-skipped.sh build-arm64-drivers
# A Mac student's goals under a stand-in for a stock macOS userland (docs/macos.md).
test-mac-userland:
	@$(DEPS) build test
	@[ -n "$$QUORVEL_MAC_USERLAND" ] || { scripts/say.sh kMacUserlandNeedsTheKit >&2; exit 2; }
	scripts/mac-userland-test.sh "$$QUORVEL_MAC_USERLAND" build-mac-userland
# BUILD only where CMake made it for this project: it may name any folder.
clean:
	@scripts/clean-build.sh $(BUILD_WORD)
	rm -rf build-asan build-classic build-windows* build-fuzz build-arm64* build-mac-userland
