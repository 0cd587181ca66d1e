# The two commands a newcomer types; everything else is plain CMake underneath.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build program configure deps clean

# The window as soon as the program is built: the tests and benchmarks wait for `make test`.
run: program
	./$(BUILD_DIR)/src/tavrin

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

program: configure
	cmake --build $(BUILD_DIR) -j$(JOBS) --target tavrin

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja

deps:
	@scripts/install-deps

clean:
	rm -rf $(BUILD_DIR)
