# The two commands a newcomer types; everything else is plain CMake underneath.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps clean

run: build
	./$(BUILD_DIR)/src/tavrin

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

build: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja
	cmake --build $(BUILD_DIR) -j$(JOBS)

deps:
	@scripts/install-deps

clean:
	rm -rf $(BUILD_DIR)
