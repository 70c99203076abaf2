# The two commands of the README: `make run` and `make test`. Both install what is
# missing, configure once, and build only what changed. `make sanitize` and `make fuzz`
# are the checks run before a change to threads, parsers or the PDF layer is done; they
# have their own build folders and are not part of `make test`.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD_DIR)/velmora-pdf-manager

PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: run test build deps sanitize-deps sanitize fuzz configure clean install uninstall deb installed-parts

deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps; else sudo scripts/install-deps; fi

sanitize-deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps --sanitize; else sudo scripts/install-deps --sanitize; fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

configure: $(BUILD_DIR)/build.ninja

build: deps configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(PROGRAM)

# Window tests start a display of their own each (tests/support/own-display).
test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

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
deb: installed-parts
	cd $(BUILD_DIR) && cpack -G DEB

# ASan + UBSan over every test, then TSan over the tests of threaded code (3 jobs).
sanitize: sanitize-deps
	scripts/sanitize

# Every fuzz target for FUZZ_SECONDS (60) seconds each.
fuzz: sanitize-deps
	scripts/fuzz

clean:
	rm -rf $(BUILD_DIR)
