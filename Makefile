# The two commands: `make run` and `make test`. `make bench` runs the benchmarks.
BUILD ?= build
JOBS  ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all setup build run test test-unit bench clean

all: build

setup:
	@./scripts/setup

build: setup
	@mkdir -p $(BUILD) && cmake -S . -B $(BUILD) $(CMAKE_FLAGS) > $(BUILD)/configure.log || (cat $(BUILD)/configure.log; exit 1)
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/megastompers

# The tests run inside one virtual display, so the window tests never open on the desktop.
# Expanded only when the test recipe runs, after setup has installed xvfb on a fresh machine.
XVFB = $(if $(shell command -v xvfb-run),env -u WAYLAND_DISPLAY MEGA_VIRTUAL_DISPLAY=1 xvfb-run -a -s "-screen 0 720x1280x24")

test: build
	cd $(BUILD) && $(XVFB) ctest --output-on-failure -j$(JOBS)

# The fast tests alone: no window, no virtual display.
test-unit: build
	cd $(BUILD) && ctest -L unit --output-on-failure -j$(JOBS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2; done; true

clean:
	rm -rf $(BUILD)
