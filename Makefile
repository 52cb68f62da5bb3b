# The two commands of the README: `make run` and `make test`; and the desktop installation.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The installed program and the Debian package are built apart, without the tests.
RELEASE_BUILD ?= build-release
PREFIX ?= /usr/local

.PHONY: deps deps-build configure build app run release install uninstall deb test test-release test-asan tsan bench clean

deps:
	@tools/ensure-deps.sh test

deps-build:
	@tools/ensure-deps.sh build

# The tests' build is a Release build: the Debian package test packs the program it made.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DPINTALO_TESTS=ON >/dev/null

# Everything: the program, the tests, the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and what it links (the tests are built when GoogleTest is there, by make test).
app: deps-build
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(BUILD) -j $(JOBS) --target pintalo

run: app
	./$(BUILD)/pintalo $(ARGS)

release: deps-build
	cmake -S . -B $(RELEASE_BUILD) -DCMAKE_BUILD_TYPE=Release -DPINTALO_TESTS=OFF >/dev/null
	cmake --build $(RELEASE_BUILD) -j $(JOBS)

install: release
	tools/install.sh install $(RELEASE_BUILD) $(PREFIX)

uninstall:
	tools/install.sh uninstall $(RELEASE_BUILD) $(PREFIX)

deb: release
	@tools/ensure-deps.sh package
	cd $(RELEASE_BUILD) && cpack -G DEB
	@ls $(RELEASE_BUILD)/pintalo_*.deb

test-release: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPINTALO_SANITIZE=ON -DPINTALO_TESTS=ON >/dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ASAN_OPTIONS=detect_leaks=1 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

test: test-release test-asan

# The painters of a frame's bands under ThreadSanitizer: the render, text, scenario and soak
# tests (not part of `make test`). tests/tsan.supp lists what is suppressed, and why.
TSAN_TESTS ?= ^(Renderer[A-Za-z]*|TextEngine|MonkeySoak|CompletionSweep|HalfDone)\.|^scenario_
tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPINTALO_TSAN=ON -DPINTALO_TESTS=ON >/dev/null
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target pintalo_tests pintalo
	cd $(TSAN_BUILD) && TSAN_OPTIONS="suppressions=$(CURDIR)/tests/tsan.supp halt_on_error=1 exitcode=66" \
	  ctest --output-on-failure -j $(JOBS) -R '$(TSAN_TESTS)'

bench: build
	./$(BUILD)/pintalo_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(RELEASE_BUILD)
