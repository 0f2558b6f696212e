# The two commands a new user runs: `make run` and `make test`.
MAKEFLAGS   += --no-print-directory
JOBS        ?= $(shell nproc)
LUM_WERROR  ?= OFF
BUILD       := build
ASAN_BUILD  := build-asan
BENCH_BUILD := build-bench
FUZZ_BUILD  := build-fuzz
DEB_BUILD   := build-deb
FUZZ_SECONDS       ?= 60

# Window tests run without a display; sanitizer reports stop the test that found them.
TEST_ENV = QT_QPA_PLATFORM=offscreen \
	ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

CONFIGURE = cmake -S . -G "Unix Makefiles" -DLUM_WERROR=$(LUM_WERROR)

# make install [PREFIX=/usr/local] [DESTDIR=...]
PREFIX  ?= /usr/local
DESTDIR ?=

.PHONY: all deps build run test test-main test-asan bench fuzz fuzz-smoke fuzz-coverage clean install uninstall deb deb-check

all: build

deps:
	@sh scripts/install-deps

build: deps
	@$(CONFIGURE) -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/bin/lum

# Each install into a DESTDIR and PREFIX keeps its own record in $(INSTALL_RECORDS).
INSTALL_RECORDS = $(CURDIR)/$(BUILD)/install-records
install: build
	@mkdir -p $(INSTALL_RECORDS)
	DESTDIR="$(DESTDIR)" cmake -DBUILD=$(CURDIR)/$(BUILD) -DPREFIX="$(PREFIX)" \
	    -DRECORDS=$(INSTALL_RECORDS) -P cmake/LumInstallRecord.cmake

# Removes what `make install` put there with the same DESTDIR and PREFIX, and the
# folders it made once they are empty; the user's files stay.
uninstall:
	DESTDIR="$(DESTDIR)" cmake -DPREFIX="$(PREFIX)" -DRECORDS=$(INSTALL_RECORDS) \
	    -P cmake/LumUninstall.cmake

test: test-main test-asan fuzz-smoke

test-main: build
	cd $(BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@$(CONFIGURE) -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DLUM_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(TEST_ENV) ctest --output-on-failure -j $(JOBS)

# The Debian package, built the Debian way from a copy of the tree in $(DEB_BUILD)/, so
# that the package files land there and not beside the repository.
deb:
	@sh scripts/install-deps deb
	rm -rf $(DEB_BUILD)
	mkdir -p $(DEB_BUILD)/lum
	tar -cf - --exclude=./.git --exclude=./build --exclude='./build-*' . | tar -xf - -C $(DEB_BUILD)/lum
	cd $(DEB_BUILD)/lum && DEB_BUILD_OPTIONS="parallel=$(JOBS)" dpkg-buildpackage -us -uc -b
	lintian --display-info $(DEB_BUILD)/*.changes

# The package installed into a throw-away root, started under Xvfb, and removed.
deb-check: deb
	@sh scripts/install-deps screenshots
	sh scripts/check-deb $(DEB_BUILD)

# Every benchmark runs, and the target fails when any one of them failed.
bench: deps
	@$(CONFIGURE) -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DLUM_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS)
	@failed=0; for b in $(BENCH_BUILD)/bench/bench_*; do \
	    if [ -f "$$b" ] && [ -x "$$b" ]; then \
	        QT_QPA_PLATFORM=offscreen "$$b" || { echo "make bench: $$b ist fehlgeschlagen" >&2; failed=1; }; \
	    fi; \
	done; exit $$failed

$(FUZZ_BUILD)/.configured: deps
	@CC=clang CXX=clang++ $(CONFIGURE) -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DLUM_FUZZ=ON -DLUM_BUILD_UI=OFF -DLUM_BUILD_TESTS=OFF >/dev/null
	@touch $@

fuzz: $(FUZZ_BUILD)/.configured
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@sh fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: $(FUZZ_BUILD)/.configured
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@sh fuzz/run-fuzzers --smoke $(FUZZ_BUILD)

# Line coverage of each target's reader files, over what `make fuzz` found and the seeds.
FUZZ_COVERAGE_BUILD := build-fuzz-coverage
fuzz-coverage: deps
	@CC=clang CXX=clang++ $(CONFIGURE) -B $(FUZZ_COVERAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DLUM_FUZZ=ON -DLUM_FUZZ_COVERAGE=ON -DLUM_BUILD_UI=OFF -DLUM_BUILD_TESTS=OFF >/dev/null
	@cmake --build $(FUZZ_COVERAGE_BUILD) -j $(JOBS)
	@sh fuzz/coverage $(FUZZ_COVERAGE_BUILD) $(FUZZ_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD) $(FUZZ_COVERAGE_BUILD) $(DEB_BUILD)
