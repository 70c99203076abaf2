# The two commands of the README: `make run` and `make test`. Both install what is
# missing, configure once, and build only what changed.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
PROGRAM := $(BUILD_DIR)/velmora-pdf-manager

.PHONY: run test build deps configure clean

deps:
	@if [ "$$(id -u)" -eq 0 ]; then scripts/install-deps; else sudo scripts/install-deps; fi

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

clean:
	rm -rf $(BUILD_DIR)
