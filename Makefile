# A thin layer over CMake. Every target first installs the Debian packages it
# needs (scripts/install-deps.sh; QUORVEL_SKIP_DEPS=1 skips that).
# cmake --build's own make says nothing of the folders it enters.
MAKEFLAGS += --no-print-directory
# Names given on the command line are data. make would hand PICTURE=...
# to every recipe's environment, expanding it each time, so that a file
# named "$(shell ...).bmp" ran the command; and on to the makes that cmake
# starts, which would expand it again. Neither happens: they reach their
# programs through variables of their own, their text unexpanded. First,
# before any $(shell ...): make 4.4 hands it the exported variables too.
unexport PICTURE KEYS TEST MAC_USERLAND
MAKEOVERRIDES :=

BUILD ?= build
BUILD_ASAN ?= build-asan
BUILD_CLASSIC ?= build-classic
# macOS has no nproc.
JOBS ?= $(shell nproc 2>/dev/null || sysctl -n hw.ncpu)
# The folders are make's too: a copy of the project that a test builds with
# make of its own would otherwise build into the caller's folders. After
# their defaults, which unexport would otherwise take for set.
unexport BUILD BUILD_ASAN BUILD_CLASSIC JOBS
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 600
DEPS = scripts/install-deps.sh
# make's own lines, in the user's language.
SAY = scripts/say.sh
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_BENCH=OFF
# Clang's, for its check of colours cut to 8 bits (the operations'), which
# GCC does not have.
CONFIGURE_ASAN = cmake -S . -B $(BUILD_ASAN) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DQUORVEL_SANITIZE=ON -DQUORVEL_REQUIRE_TESTS=ON
SYSTEM := $(shell uname -s)
# Apple's sanitizer runtime has no leak checker, and stops at the option.
ifeq ($(SYSTEM),Darwin)
LEAKS =
else
LEAKS = detect_leaks=1:
endif
SANITIZER_OPTIONS = ASAN_OPTIONS=$(LEAKS)abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: build run test test-unit test-classic-glut test-asan test-one bench screenshot-tools screenshot fuzz windows test-windows \
  test-arm64 test-mac-userland clean

# The viewer alone: no tests, benchmarks or tools.
build:
	@$(DEPS) build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target quorvel

# make run PICTURE=path/to/picture.bmp shows that picture instead. The path
# reaches the viewer through the environment, so that it stays one argument
# whatever it holds: spaces, quotes, $, a leading -.
export QUORVEL_PICTURE = $(value PICTURE)
PICTURE_ARGUMENT = $${QUORVEL_PICTURE:+"$$QUORVEL_PICTURE"}
run: build
	@scripts/run-viewer.sh $(BUILD)/quorvel $(PICTURE_ARGUMENT)

# The whole suite, then once more under the address and undefined-behaviour
# sanitizers (without the X server tests: the GL driver's own allocations
# would drown the leak report).
test: test-unit test-classic-glut test-asan

test-unit:
	@$(DEPS) build test
	@$(SAY) kMakeTestFirst
	$(CONFIGURE) -DQUORVEL_REQUIRE_TESTS=ON -DQUORVEL_WINDOWS_PROGRAM=
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(BUILD)

# The viewer built with the classic GLUT API alone, as on macOS, and driven
# in an X server: a Mac's build, proved on Linux. On a Mac the plain build
# is that build already.
test-classic-glut:
	@$(DEPS) build test
ifneq ($(SYSTEM),Darwin)
	@$(SAY) kMakeTestClassic
	cmake -S . -B $(BUILD_CLASSIC) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_CLASSIC_GLUT=ON -DQUORVEL_REQUIRE_TESTS=ON
	cmake --build $(BUILD_CLASSIC) -j $(JOBS) --target quorvel viewer_end_to_end_tests
	ctest --test-dir $(BUILD_CLASSIC) -L x11 $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(BUILD_CLASSIC)
endif

test-asan:
	@$(DEPS) build test
	@$(SAY) kMakeTestSanitized
	$(CONFIGURE_ASAN)
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	$(SANITIZER_OPTIONS) ctest --test-dir $(BUILD_ASAN) $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(BUILD_ASAN)

# make test-one TEST=Negative builds the operations' tests with the
# sanitizers and runs those whose names hold Negative: a colour that wraps,
# a division by zero or a crash is reported with its line. The test that
# runs every key's operation on every value runs with them, whatever the
# name, since a student's own test seldom feeds the value that wraps.
export QUORVEL_TEST = $(value TEST)
EVERY_VALUE_TEST = ^Operations\.EveryKeysOperationRunsOnTheEagleAndOnEveryValue$$
test-one:
	@$(DEPS) build test
	@[ -n "$$QUORVEL_TEST" ] || { $(SAY) kTestOneNeedsAName >&2; exit 2; }
	$(CONFIGURE_ASAN)
	cmake --build $(BUILD_ASAN) -j $(JOBS) --target operations_tests
	@ctest --test-dir $(BUILD_ASAN) -N -R "$$QUORVEL_TEST" | grep -q '^Total Tests: [1-9]' || \
	  { $(SAY) kTestOneFoundNone $(BUILD_ASAN) >&2; exit 1; }
	$(SANITIZER_OPTIONS) ctest --test-dir $(BUILD_ASAN) --output-on-failure -R "($$QUORVEL_TEST)|$(EVERY_VALUE_TEST)"

# Repetitions of the benchmarks in random order, so that the memcpy baseline
# and the reader each meet the machine's quiet and busy moments alike.
bench:
	@$(DEPS) build bench
	$(CONFIGURE) -DQUORVEL_BENCH=ON
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks startup_bench first_frame_baseline quorvel
	$(BUILD)/bench/benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
	  --benchmark_enable_random_interleaving=true
	$(BUILD)/bench/startup_bench $(BUILD)/quorvel $(BUILD)/bench/first_frame_baseline

screenshot-tools:
	@$(DEPS) build test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target quorvel screenshot

# make screenshot KEYS="3" saves the window after other keys than 2, in
# order, named as X names keys ("3 g Up").
export QUORVEL_KEYS = $(value KEYS)
screenshot: screenshot-tools
	$(BUILD)/tools/screenshot/screenshot $${QUORVEL_KEYS:+--keys "$$QUORVEL_KEYS"} $(BUILD)/quorvel \
	  $(BUILD)/screenshot-before.png $(BUILD)/screenshot-after.png $(PICTURE_ARGUMENT)

FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) fuzz
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	bash build-fuzz/run-fuzzer.sh $(FUZZ_SECONDS)

# quorvel.exe for 64-bit Windows, cross-compiled with MinGW-w64 against
# freeglut built from Debian's sources, and quorvel-windows-VERSION.zip with the
# program and its picture. Its tests run under Wine.
# The folder is the windows-cross preset's (CMakePresets.json).
WINDOWS = build-windows
WINDOWS_DIR = $(abspath $(WINDOWS))
WINE_PREFIX = $(WINDOWS_DIR)/wine
define configure_windows
	@scripts/build-freeglut-windows.sh $(WINDOWS)/freeglut
	cmake --preset windows-cross
endef

windows:
	@$(DEPS) windows
	$(configure_windows)
	cmake --build $(WINDOWS) -j $(JOBS) --target quorvel windows_zip

# The picture-class, reader and operation tests built for Windows and run
# under Wine, in a virtual X server of their own since a Windows console
# needs a display under Wine; then the viewer's end-to-end tests, built for
# Linux, driving quorvel.exe under Wine in their own X servers. Two more
# layouts of the Windows program are built for them, as Windows users build
# it: Debug and Release side by side (Visual Studio's layout, with Ninja's
# multi-configuration generator), and against freeglut as a DLL found
# through its CMake package (vcpkg's and MSYS2's way). The Linux tests that
# drive them are a build of their own, so that the Linux build is left as
# it was.
WINDOWS_MULTI = $(WINDOWS)-multi
WINDOWS_SHARED = $(WINDOWS)-shared
WINDOWS_DRIVERS = $(WINDOWS)-drivers
test-windows:
	@$(DEPS) build test windows
	$(configure_windows)
	cmake --build $(WINDOWS) -j $(JOBS)
	WINEPREFIX=$(WINE_PREFIX) xvfb-run -a -s "-nolisten tcp" sh -c \
	  'ctest --test-dir $(WINDOWS) $(CTEST_FLAGS); status=$$?; wineserver -k; exit $$status'
	@scripts/report-skipped.sh $(WINDOWS)
	cmake -S . -B $(WINDOWS_MULTI) -G "Ninja Multi-Config" --toolchain cmake/windows-x86_64.cmake -DBUILD_TESTING=OFF \
	  -DFreeGLUT_DIR=$(WINDOWS_DIR)/freeglut/lib/cmake/FreeGLUT \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=env;WINEPREFIX=$(WINE_PREFIX);$(CURDIR)/scripts/wine-run.sh"
	cmake --build $(WINDOWS_MULTI) --config Release --target quorvel windows_zip
	cmake --build $(WINDOWS_MULTI) --config Debug --target quorvel
	@scripts/build-freeglut-windows.sh $(WINDOWS)/freeglut-shared shared
	cmake -S . -B $(WINDOWS_SHARED) --toolchain cmake/windows-x86_64.cmake -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
	  -DCMAKE_PREFIX_PATH=$(WINDOWS_DIR)/freeglut-shared
	cmake --build $(WINDOWS_SHARED) -j $(JOBS) --target quorvel
	cmake -S . -B $(WINDOWS_DRIVERS) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_REQUIRE_TESTS=ON \
	  -DQUORVEL_WINDOWS_PROGRAM=$(WINDOWS_DIR)/quorvel.exe -DQUORVEL_WINDOWS_MULTI_CONFIG=$(abspath $(WINDOWS_MULTI)) \
	  -DQUORVEL_WINDOWS_SHARED_PROGRAM=$(abspath $(WINDOWS_SHARED))/quorvel.exe
	cmake --build $(WINDOWS_DRIVERS) -j $(JOBS) --target viewer_end_to_end_tests
	ctest --test-dir $(WINDOWS_DRIVERS) -L windows $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(WINDOWS_DRIVERS)

# The viewer and its tests built for 64-bit ARM with Debian's cross
# compiler, against Debian's arm64 libraries unpacked into the build folder
# (the machine gains no foreign architecture), and run under qemu: the
# picture's, the reader's and the operations' tests as they are, and the
# viewer's end-to-end tests driving the arm64 viewer from a build for this
# machine, in X servers of their own.
ARM64 = build-arm64
ARM64_ROOT = $(abspath $(ARM64))/sysroot/root
ARM64_DRIVERS = $(ARM64)-drivers
test-arm64:
	@$(DEPS) build test arm64
	@scripts/arm64-sysroot.sh $(ARM64)/sysroot
	cmake -S . -B $(ARM64) --toolchain cmake/linux-aarch64.cmake -DCMAKE_SYSROOT=$(ARM64_ROOT) \
	  -DCMAKE_BUILD_TYPE=Release -DQUORVEL_REQUIRE_TESTS=ON
	cmake --build $(ARM64) -j $(JOBS)
	ctest --test-dir $(ARM64) $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(ARM64)
	cmake -S . -B $(ARM64_DRIVERS) -DCMAKE_BUILD_TYPE=Release -DQUORVEL_REQUIRE_TESTS=ON \
	  -DQUORVEL_ARM64_PROGRAM=$(abspath $(ARM64))/quorvel -DQUORVEL_ARM64_ROOT=$(ARM64_ROOT)
	cmake --build $(ARM64_DRIVERS) -j $(JOBS) --target viewer_end_to_end_tests
	ctest --test-dir $(ARM64_DRIVERS) -L arm64 $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(ARM64_DRIVERS)

# The goals a Mac student uses (make test, test-one, run, clean), on a copy
# of the project, under a stand-in for a stock macOS userland that runs on
# Linux: make test-mac-userland MAC_USERLAND=path/to/the/kit.
export QUORVEL_MAC_USERLAND = $(value MAC_USERLAND)
MAC_USERLAND_DIR = build-mac-userland
test-mac-userland:
	@$(DEPS) build test
	@[ -n "$$QUORVEL_MAC_USERLAND" ] || { $(SAY) kMacUserlandNeedsTheKit >&2; exit 2; }
	scripts/mac-userland-test.sh "$$QUORVEL_MAC_USERLAND" $(MAC_USERLAND_DIR)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_CLASSIC) $(WINDOWS) $(WINDOWS_MULTI) $(WINDOWS_SHARED) $(WINDOWS_DRIVERS) build-fuzz \
	  $(ARM64) $(ARM64_DRIVERS) $(MAC_USERLAND_DIR)
