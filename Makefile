# The two commands of the README: `make run` and `make test`. Both install what is
# missing, configure once, and build only what changed. `make sanitize` and `make fuzz`
# are the checks run before a change to threads, parsers or the PDF layer is done; they
# have their own build folders and are not part of `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Tests run one more at a time for every two jobs: a window test spends much of its time
# waiting for its display, window manager and program, and one test to a core left about
# a quarter of the cores idle (on two cores, three at a time take a fifth less time).
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + ($(JOBS) + 1) / 2 )))
PROGRAM := $(BUILD_DIR)/velmora-pdf-manager

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build deps deb-deps test-deps sanitize-deps sanitize fuzz configure clean install uninstall deb installed-parts

# What building and running the program needs (`make run`, `make install`); `make deb`
# adds the packaging tools, `make test` what the tests use, and `make sanitize` and
# `make fuzz` what they use besides (scripts/install-deps says which is which).
deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps; else sudo scripts/install-deps; fi

# `make deb` adds the packaging tools CPack calls.
deb-deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps --deb; else sudo scripts/install-deps --deb; fi

test-deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps --tests; else sudo scripts/install-deps --tests; fi

sanitize-deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps --tests --sanitize; else sudo scripts/install-deps --tests --sanitize; fi

CONFIGURE := cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

# A folder configured first by `make run` holds no tests: GoogleTest may not be there.
$(BUILD_DIR)/build.ninja:
	$(CONFIGURE) -DVELMORA_BUILD_TESTS=OFF

configure: $(BUILD_DIR)/build.ninja

# The program and its launcher.
build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-pdf-manager velmora-file-action

run: build
	$(PROGRAM)

# Everything, the tests with it (configured in, if `make run` configured the folder).
# Window tests start a display of their own each (tests/support/own-display).
test: test-deps
	@grep -qx 'VELMORA_BUILD_TESTS:BOOL=ON' $(BUILD_DIR)/CMakeCache.txt 2>/dev/null || \
	  $(CONFIGURE) -DVELMORA_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(TEST_JOBS)

# What is installed, built without the tests.
installed-parts: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target velmora-pdf-manager velmora-file-action velmora_packaging_files

# Installs the programs, help page, desktop entry, icons, metainfo and manual pages
# under $(PREFIX) (inside $(DESTDIR) when set); `make uninstall` (with the same DESTDIR)
# removes what the last install of this build folder listed.
install: installed-parts
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"

uninstall:
	DESTDIR="$(DESTDIR)" cmake --build $(BUILD_DIR) --target uninstall

# The Debian package, into $(BUILD_DIR): velmora-pdf-manager_<version>_<arch>.deb.
deb: deb-deps installed-parts
	cd $(BUILD_DIR) && cpack -G DEB

# ASan + UBSan over every test, then TSan over the tests of threaded code (3 jobs).
sanitize: sanitize-deps
	scripts/sanitize

# Every fuzz target for FUZZ_SECONDS (60) seconds each.
fuzz: sanitize-deps
	scripts/fuzz

clean:
	rm -rf $(BUILD_DIR)
