# Front door: `make demo` builds and runs an example session, `make test`
# builds and runs every test (a normal build, then the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer).

JOBS ?= $(shell nproc)
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize

.PHONY: all build demo test test-plain test-sanitize bench clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

demo: build
	./examples/run_demo.sh $(BUILD)

test: test-plain test-sanitize

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORELIX_SANITIZE=ON -DVORELIX_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/bench/vorelix_bench
	./bench/program_runs.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD)
