# A thin layer over CMake. Every target installs the Debian packages it needs.
BUILD ?= build
BUILD_ASAN ?= build-asan
JOBS ?= $(shell nproc)
CTEST_FLAGS = --output-on-failure -j $(JOBS) --timeout 600

.PHONY: build run test test-unit test-asan bench screenshot fuzz clean

build:
	@scripts/install-deps.sh build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-viewer.sh $(BUILD)/quorvel

# The whole suite, then once more under the address and undefined-behaviour
# sanitizers (without the X server tests: the GL driver's own allocations
# would drown the leak report).
test: test-unit test-asan

test-unit:
	@scripts/install-deps.sh build test
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) $(CTEST_FLAGS)

test-asan:
	@scripts/install-deps.sh build test
	cmake -S . -B $(BUILD_ASAN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(BUILD_ASAN) $(CTEST_FLAGS)

bench:
	@scripts/install-deps.sh build bench
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks startup_bench first_frame_baseline quorvel
	$(BUILD)/bench/benchmarks --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	$(BUILD)/bench/startup_bench $(BUILD)/quorvel $(BUILD)/bench/first_frame_baseline

screenshot: build
	@scripts/install-deps.sh test
	cmake --build $(BUILD) -j $(JOBS) --target screenshot
	$(BUILD)/tools/screenshot/screenshot $(BUILD)/quorvel $(BUILD)/screenshot-before.png $(BUILD)/screenshot-after.png

FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps.sh fuzz
	cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j $(JOBS)
	bash build-fuzz/run-fuzzer.sh $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) build-fuzz
