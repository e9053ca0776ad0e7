# Quenwick — the two commands a fresh machine needs: `make demo` and `make test`.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
# How many test programs run at once (each on a virtual screen of its own).
TEST_JOBS ?= $(shell nproc)
BUILD32 := build/i686
BUILD64 := build/x86_64
# Where Debian's dependencies are, as `make setup` provides them: nlohmann JSON through
# build/deps (a prefix holding it alone) and GoogleTest's sources. Elsewhere give your own.
DEPS_FLAGS ?= -DCMAKE_PREFIX_PATH=$(CURDIR)/build/deps -DQUENWICK_GTEST_SOURCE=/usr/src/googletest
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release $(DEPS_FLAGS)

.PHONY: all setup build build32 build64 test demo screenshot bench soak dist reference clean clean-wine

all: build

setup:
	@bash scripts/setup.sh

$(BUILD32)/CMakeCache.txt:
	@cmake -S . -B $(BUILD32) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-i686.cmake $(CMAKE_FLAGS) >/dev/null

$(BUILD64)/CMakeCache.txt:
	@cmake -S . -B $(BUILD64) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-x86_64.cmake $(CMAKE_FLAGS) >/dev/null

build32: setup $(BUILD32)/CMakeCache.txt
	@cmake --build $(BUILD32) -j $(JOBS) -- --no-print-directory -s

build64: setup $(BUILD64)/CMakeCache.txt
	@cmake --build $(BUILD64) -j $(JOBS) -- --no-print-directory -s

# The shipped program is the 32-bit one; the 64-bit build must stay clean too.
build: build32 build64

# Every test, under Wine, on a virtual screen when there is no screen.
test: build
	@TEST_JOBS=$(TEST_JOBS) bash scripts/with-display.sh bash scripts/run-tests.sh $(BUILD32) $(BUILD64)

# The demo shows its own output: the build goes to a log, whose errors (without its
# progress lines) are shown when it fails.
demo: setup $(BUILD32)/CMakeCache.txt
	@echo "demo: building ($(BUILD32)/build.log)"
	@cmake --build $(BUILD32) -j $(JOBS) -- --no-print-directory -s > $(BUILD32)/build.log 2>&1 \
	  || { grep -v '^\[ *[0-9]*%\]' $(BUILD32)/build.log; exit 1; }
	@bash scripts/with-display.sh bash scripts/demo.sh $(BUILD32)

# docs/demo-screenshot.png anew from the demo itself (the README shows it).
screenshot: demo
	@cp demo-out/desktop.png docs/demo-screenshot.png
	@echo "docs/demo-screenshot.png made from demo-out/desktop.png"

bench: build32
	@bash scripts/with-display.sh bash -c 'source scripts/wine-env.sh; wine $(BUILD32)/bin/quenwick_bench.exe'

# docs/operations.md and the Python package's typed methods anew from the operation
# table (reference_test and python_methods_test hold each to what the table makes).
reference: build32
	@cp $(BUILD32)/operations.md docs/operations.md
	@cp $(BUILD32)/python/_operations.py clients/python/quenwick/_operations.py
	@echo "docs/operations.md and clients/python/quenwick/_operations.py made from src/abi/operations.inc"

# The soak (not part of test): N messages from 200 senders, faster than they are answered.
N ?= 2000
soak: build32
	@N=$(N) bash scripts/with-display.sh bash scripts/soak.sh $(BUILD32)

# The release packages, made by CPack: dist/quenwick-VERSION-win32.zip (the program and
# the library) and dist/quenwick-VERSION-win64.zip (the 64-bit library).
dist: build
	@mkdir -p dist
	@cd $(BUILD32) && cpack -G ZIP -B $(CURDIR)/dist >/dev/null
	@cd $(BUILD64) && cpack -G ZIP -B $(CURDIR)/dist >/dev/null
	@rm -rf dist/_CPack_Packages
	@ls -1 dist/*.zip

clean:
	rm -rf build dist

# The project's Wine prefix (~/.quenwick-wine) and the tests' (~/.quenwick-wine-tests):
# make setup makes them anew.
clean-wine:
	@bash scripts/clean-wine.sh
