# Front door: `make demo` builds every program in a build of its own without
# tests (it needs neither GoogleTest nor the tests' Python) and runs the
# example sessions through them up to pictures (in $(DEMO_BUILD)/demo/),
# `make test` builds and runs every test (a normal build, then the same suite
# under AddressSanitizer and UndefinedBehaviorSanitizer; the validation test
# runs the peer solver nec2c).

JOBS ?= $(shell nproc)
BUILD ?= build
# CI builds with WERROR=ON: a warning fails the build there.
WERROR ?= OFF
SANITIZE_BUILD ?= build-sanitize
DEMO_BUILD ?= build-demo
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs in `make fuzz`.
FUZZ_SECONDS ?= 30

.PHONY: all build configure programs demo test test-plain test-sanitize bench fuzz fuzz-build clean

all: build

configure:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORELIX_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the programs (every one: the CMake target `programs` lists them), not
# the tests and benchmarks.
programs: configure
	cmake --build $(BUILD) -j $(JOBS) --target programs

demo:
	cmake -S . -B $(DEMO_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORELIX_TESTS=OFF \
	  -DVORELIX_BENCH=OFF -DVORELIX_WERROR=$(WERROR)
	cmake --build $(DEMO_BUILD) -j $(JOBS) --target programs
	./examples/run_demo.sh $(DEMO_BUILD)

test: test-plain test-sanitize

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORELIX_SANITIZE=ON -DVORELIX_BENCH=OFF \
	  -DVORELIX_WERROR=$(WERROR)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/vorelix_bench
	./bench/program_runs.sh $(BUILD)

# The libFuzzer harnesses of fuzz/ (clang), each run for FUZZ_SECONDS.
fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORELIX_FUZZ=ON \
	  -DVORELIX_TESTS=OFF -DVORELIX_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	./fuzz/run_all.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(DEMO_BUILD)
