# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
PREFIX ?= /usr/local

.PHONY: deps configure build app run install test test-release test-asan tsan bench clean

deps:
	@tools/ensure-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Everything: the program, the tests, the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links.
app: configure
	cmake --build $(BUILD) -j $(JOBS) --target pintalo

run: app
	./$(BUILD)/pintalo $(ARGS)

install: app
	cmake --install $(BUILD) --prefix $(PREFIX)

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPINTALO_SANITIZE=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

# The painters of a frame's bands under ThreadSanitizer: the render, text, scenario and soak
# tests (not part of `make test`). tests/tsan.supp lists what is suppressed, and why.
TSAN_TESTS ?= ^(Renderer[A-Za-z]*|TextEngine|MonkeySoak|CompletionSweep|HalfDone)\.|^scenario_
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINTALO_TSAN=ON >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pintalo_tests pintalo
	cd $(TSAN_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 exitcode=66" \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

bench: build
	./$(BUILD)/pintalo_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD)
