# Two commands for a new user: `make run` and `make test`.
# Each installs missing Debian packages first, then builds with CMake.

BUILD_DIR ?= build
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
BENCH_DIR ?= build-bench
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
CMAKE_FLAGS ?=
LUPDATE ?= /usr/lib/qt6/bin/lupdate

.PHONY: all deps build run test test-stress test-sanitize test-tsan fuzz bench format format-check package install \
	check-dist translations clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD_DIR)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
		echo "cadenzo needs a graphical display: set DISPLAY or WAYLAND_DISPLAY and try again."; \
		exit 1; \
	fi
	./$(BUILD_DIR)/bin/cadenzo

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite five times over, tests in parallel, while a busy loop per
# processor keeps the machine loaded; the first failure ends it.
test-stress: build
	cd $(BUILD_DIR) && bash "$(CURDIR)/tools/with-load.sh" \
		ctest --output-on-failure --repeat until-fail:5 -j $(JOBS)

# A Debian package of both programs: build/cadenzo_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Honours DESTDIR and CMAKE_INSTALL_PREFIX (default /usr/local).
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) \
		$(if $(CMAKE_INSTALL_PREFIX),--prefix "$(CMAKE_INSTALL_PREFIX)")

# The desktop files through their validators, the package's file list, and lintian.
check-dist: package
	bash tools/check-dist.sh $(BUILD_DIR)

# The translation template: every text of cadenzo's windows that goes through
# tr(), for a translator to start from. Nothing loads a translation yet.
translations: deps
	mkdir -p cadenzo/translations
	$(LUPDATE) -silent -no-obsolete -extensions cpp,h cadenzo -ts cadenzo/translations/cadenzo.ts

# The whole test suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCADENZO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure -j $(JOBS)

# The tests of what runs on threads of its own, under ThreadSanitizer: the
# drive walks themselves, trackroll's listing, the scan, the drop, the look
# for missing files and the copy to a device.
TSAN_TESTS = tst_drivetable tst_breadthfirstwalk tst_readahead tst_mountboundary tst_trackroll \
	tst_drivescan tst_drop tst_missingfilecheck tst_copycommands

test-tsan: deps
	cmake -S . -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DCADENZO_TSAN=ON $(CMAKE_FLAGS)
	cmake --build $(TSAN_DIR) -j $(JOBS) --target trackroll $(TSAN_TESTS)
	cd $(TSAN_DIR) && ctest --output-on-failure -j $(JOBS) \
		-R '^($(shell echo $(TSAN_TESTS) | tr ' ' '|'))$$'

# Each fuzz target for FUZZ_SECONDS seconds (clang and libFuzzer).
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCADENZO_FUZZ=ON \
		-DCMAKE_CXX_COMPILER=clang++-14 $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz-targets
	FUZZ_SECONDS=$(FUZZ_SECONDS) bash tools/run-fuzzers.sh $(FUZZ_DIR)/bin

bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DCADENZO_BENCH=ON $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS)
	bash tools/run-benchmarks.sh $(BENCH_DIR)/bin

# The C++ files of the project, formatted by .clang-format.
CXX_FILES = $(shell git ls-files '*.cpp' '*.h' 2>/dev/null || \
	find cadenzo libs trackroll tests bench -name '*.cpp' -o -name '*.h')

format: deps
	clang-format -i $(CXX_FILES)

# Fails on any file that `make format` would change; CI runs it.
format-check: deps
	clang-format --dry-run --Werror $(CXX_FILES)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(BENCH_DIR)
