# Zumbra — the two commands first: `make run` and `make test`.
SHELL := /bin/bash
MAKEFLAGS += --no-print-directory
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all setup build ui-build native-build run run-browser run-service test test-sanitize test-ui test-native test-e2e format lint bench bench-service bench-service-soak bench-realtime bench-ui fuzz clean

all: build

setup:
	@scripts/setup

# The commit the UI is built from, sent with feedback reports: empty unless this folder is the top
# of a git checkout (a source tarball builds without it). A VITE_BUILD_COMMIT already set wins.
BUILD_COMMIT = $(shell prefix=$$(git -C "$(CURDIR)" rev-parse --show-prefix 2>/dev/null) && \
  [ -z "$$prefix" ] && git -C "$(CURDIR)" rev-parse HEAD 2>/dev/null)

ui-build: setup
	@cd ui && VITE_BUILD_COMMIT="$${VITE_BUILD_COMMIT:-$(BUILD_COMMIT)}" npm run --silent build

native-build: setup ui-build
	@cmake -S . -B $(BUILD_DIR) -DZUMBRA_API_BASE_URL="$${VITE_API_BASE_URL:-}" $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD_DIR) -j$(JOBS)

build: native-build

# Desktop window against the local service with a demo store.
run: build
	@scripts/run-desktop

# The same UI in an ordinary browser at http://127.0.0.1:1420.
run-browser: build
	@scripts/run-browser

# Only the service, on its embedded database.
run-service: build
	@scripts/run-service

test: setup
	@scripts/test-all

# The service built with AddressSanitizer and UBSan (build-sanitize/): the
# service and real-time suites and the stress test. Not part of `make test`.
test-sanitize: setup
	@scripts/test-sanitize

# One suite at a time: `make test-ui`, `make test-native`, `make test-e2e`.
test-ui: setup
	@cd ui && npx vitest run

test-native: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS)

test-e2e: setup
	@scripts/test-all --only e2e

format: setup
	@scripts/cpp-sources | xargs clang-format -i
	@cd ui && npm run --silent format

lint: setup
	@scripts/test-all --only checks

bench: build
	@scripts/bench

# Socket.IO push to 1,000 clients, beside Node's socket.io as a comparison peer.
fuzz: setup
	@scripts/fuzz 300

# Paired runs against pre-serialised baselines, and a write mix; both engines, 1/2/4 threads.
bench-service: build
	@scripts/bench-service

# Ten minutes of writes and uncached reads against one service, its memory sampled throughout.
bench-service-soak: build
	@scripts/bench-service soak

bench-realtime: build
	@cd e2e && BUILD_DIR=$(BUILD_DIR) node realtime/bench/bench-realtime.mjs

# The dashboard in Chromium with 500 pending orders and 60 routes: reload, search, heap.
bench-ui: build
	@cd ui && VITE_API_BASE_URL=http://127.0.0.1:18890 VITE_MAP_TILE_URL='http://127.0.0.1:18789/{z}/{x}/{y}.png' npx --no-install vite build --logLevel warn \
	  --emptyOutDir --outDir ../$(BUILD_DIR)/ui-bench
	@cd e2e && BUILD_DIR=$(BUILD_DIR) node bench/bench-ui.mjs

clean:
	rm -rf $(BUILD_DIR) build-* ui/dist
