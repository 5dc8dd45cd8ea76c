# A thin layer over CMake. Every target first installs the Debian packages it
# needs (scripts/install-deps.sh; QUORVEL_SKIP_DEPS=1 skips that).
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 600
DEPS = scripts/install-deps.sh
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

.PHONY: build run test test-unit test-asan bench screenshot fuzz clean

# The viewer alone: no tests, benchmarks or tools.
build:
	@$(DEPS) build
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target quorvel

# make run PICTURE=path/to/picture.bmp shows that picture instead.
run: build
	@scripts/run-viewer.sh $(BUILD)/quorvel $(PICTURE)

# The whole suite, then once more under the address and undefined-behaviour
# sanitizers (without the X server tests: the GL driver's own allocations
# would drown the leak report).
test: test-unit test-asan

test-unit:
	@$(DEPS) build test
	$(CONFIGURE) -DQUORVEL_REQUIRE_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(BUILD)

test-asan:
	@$(DEPS) build test
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON -DQUORVEL_REQUIRE_TESTS=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD_ASAN) $(CTEST_FLAGS)
	@scripts/report-skipped.sh $(BUILD_ASAN)

bench:
	@$(DEPS) build bench
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks startup_bench first_frame_baseline quorvel
	$(BUILD)/bench/benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(BUILD)/bench/startup_bench $(BUILD)/quorvel $(BUILD)/bench/first_frame_baseline

screenshot:
	@$(DEPS) build test
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target quorvel screenshot
	$(BUILD)/tools/screenshot/screenshot $(BUILD)/quorvel $(BUILD)/screenshot-before.png $(BUILD)/screenshot-after.png $(PICTURE)

FUZZ_SECONDS ?= 60
fuzz:
	@$(DEPS) fuzz
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	bash build-fuzz/run-fuzzer.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) build-fuzz
