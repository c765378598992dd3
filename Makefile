# Build, test and demonstrate the engine. Everything is built in build/.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The Python package is tested with the system interpreter and the Debian packages.
PYTHON ?= /usr/bin/python3
PYTHON_PACKAGES = python3-numpy python3-pandas python3-matplotlib python3-distributed python3-pytest

.PHONY: all build cli test pytest web webtest serve demo bench clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# The engine library and the command line only.
cli: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target mervik_cli

# Configured without GoogleTest, the build has no tests: configure again (it may have been
# installed since) and say what to install when it is still missing. Only what the tests need
# is built (the library, the command line and the test program; not the benchmarks).
test: $(BUILD)/CMakeCache.txt
	@grep -q '^MERVIK_TESTS_BUILT:INTERNAL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) >/dev/null
	@grep -q '^MERVIK_TESTS_BUILT:INTERNAL=ON' $(BUILD)/CMakeCache.txt || \
	  { echo "The tests need GoogleTest: apt-get install libgtest-dev googletest (then make test)"; exit 1; }
	@echo "Building the tests (about 20 minutes on a busy 2-core machine from a fresh clone, seconds after that)"
	cmake --build $(BUILD) -j $(JOBS) --target mervik_tests
	@echo "Running the tests (about half a minute on 2 cores)"
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory pytest

pytest: $(BUILD)/CMakeCache.txt
	@cmake --build $(BUILD) -j $(JOBS) --target mervik >/dev/null
	@if $(PYTHON) -c 'import pytest, numpy, pandas, matplotlib' 2>/dev/null; then \
	    MERVIK_LIBRARY=$(abspath $(BUILD))/libmervik.so $(PYTHON) -m pytest -q python; \
	else \
	    echo "Python tests not run: $(PYTHON) lacks pytest, numpy, pandas or matplotlib;"; \
	    echo "install them with: apt-get install $(PYTHON_PACKAGES)"; \
	fi

# The web page, bundled into $(BUILD)/web with the locked npm packages (needs node and npm).
web: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) --target mervik_web

# The page in headless Chromium against a running mervik serve (about 30 s): an edit of the
# head shear in the model's form redraws the charts with the command line's numbers; the median
# time from edit to redrawn charts over 50 edits; findings beside their fields, the downloads,
# the load-deflection curve; a screenshot in $(BUILD)/web.png.
CHROMIUM ?= /usr/bin/chromium
webtest: web cli
	cd web && node test/browser_test.mjs --mervik $(abspath $(BUILD))/mervik --web $(abspath $(BUILD))/web \
	  --chromium $(CHROMIUM) --screenshot $(abspath $(BUILD))/web.png

# The page and its API on http://127.0.0.1:8080/
serve: web cli
	$(BUILD)/mervik serve

# Quiet: one line per step, the build's output in $(BUILD)/demo-build.log, then the run's own
# lines (one per load case, and the paths of the report, figures and tables).
DEMO_LOG = $(BUILD)/demo-build.log
demo:
	@mkdir -p $(BUILD)
	@echo "[1/3] Configuring the build (output in $(DEMO_LOG))"
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > $(DEMO_LOG) 2>&1 || \
	  { tail -n 20 $(DEMO_LOG); echo "Configuring failed: see $(DEMO_LOG)"; exit 1; }
	@echo "[2/3] Building the library and the command line (a few minutes the first time)"
	@cmake --build $(BUILD) -j $(JOBS) --target mervik_cli >> $(DEMO_LOG) 2>&1 || \
	  { tail -n 20 $(DEMO_LOG); echo "The build failed: see $(DEMO_LOG)"; exit 1; }
	@echo "[3/3] Analysing examples/pipe_pile_clay_over_sand.lp6"
	@$(BUILD)/mervik run examples/pipe_pile_clay_over_sand.lp6 --out $(BUILD)/demo --plots --csv

bench: build
	$(BUILD)/mervik_bench

clean:
	rm -rf $(BUILD)
