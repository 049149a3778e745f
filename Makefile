# The README's commands. Each one first installs whatever is missing. The
# builds are the presets of CMakePresets.json: run, the two programs alone,
# and test, everything, both in build/; sanitize in build-sanitize/.
BUILD_DIR := build
SANITIZE_DIR := build-sanitize
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run web run-web test test-sanitize bench bench-web bench-process bench-scale bench-window bench-full-screen bench-animation bench-png bench-history bench-measures bench-read bench-make-run bench-gallery bench-atlas install package clean

deps:
	@./scripts/install-deps

build: deps
	@./scripts/configure test $(BUILD_DIR)
	@cmake --build --preset test -j $(JOBS)

# Only what running takes: the two programs, built quietly. The build is
# configured once; a build/ that make test configured builds them as well.
# The build's output is shown when it fails.
run:
	@./scripts/install-deps --run
	@[ -f $(BUILD_DIR)/build.ninja ] || echo "make run: building the programs for the first time, a few minutes"
	@./scripts/configure run $(BUILD_DIR) --once
	@cmake --build --preset run -j $(JOBS) >$(BUILD_DIR)/run-build.log 2>&1 \
		|| { cat $(BUILD_DIR)/run-build.log; exit 1; }
	@./scripts/run-window $(BUILD_DIR)/bin

# The web page, built into $(BUILD_DIR)/web/: static files only, for any web
# server as they are.
web: deps
	@./scripts/configure run $(BUILD_DIR) --once
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target web

# The page served to this machine alone.
run-web: web
	@echo "Selvanto in a browser: http://127.0.0.1:8780/  (Ctrl+C stops the server)"
	@python3 -m http.server 8780 --bind 127.0.0.1 --directory $(BUILD_DIR)/web

test: build test-sanitize
	@ctest --preset test -j $(JOBS)

# The whole suite but the real-window tests and the package, once more under
# AddressSanitizer and UndefinedBehaviorSanitizer, and with extended reals
# computed in integer arithmetic, as on platforms without the x87 FPU.
test-sanitize: deps
	@./scripts/configure sanitize $(SANITIZE_DIR)
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# Points per second of the drawing run against the step-for-step baseline,
# then of the drawing run in integer extended arithmetic, with and without
# the compiler's 128-bit integers; then where an orbit step's cycles go.
bench: build
	@$(BUILD_DIR)/bin/selvanto-bench
	@$(BUILD_DIR)/bin/selvanto-bench-soft --benchmark_filter=Fast
	@$(BUILD_DIR)/bin/selvanto-bench-soft-no-int128 --benchmark_filter=Fast
	@if [ -x $(BUILD_DIR)/bin/selvanto-bench-step ]; then $(BUILD_DIR)/bin/selvanto-bench-step; fi

# Whole renderer processes for one picture, next to the literal drawing of it.
bench-process: build
	@python3 bench/render_process.py $(BUILD_DIR)/bin

# Peak memory and time of whole renderer processes at every whole scale and
# at those of 1920 x 1080 and 3840 x 2160 screens, alone and as wallpapers.
bench-scale: build
	@python3 bench/scale_memory.py $(BUILD_DIR)/bin

# Whole runs in the real window under Xvfb next to the renderer, and the cost
# of one repaint.
bench-window: build
	@python3 bench/window_run_time.py $(BUILD_DIR)/bin

# A picture drawn in full screen at the screen's resolution next to the same
# picture at the window's 780 x 550.
bench-full-screen: build
	@python3 bench/full_screen_run_time.py $(BUILD_DIR)/bin

# A picture drawn in the web page in headless Chromium next to the renderer
# on one thread, of this build (the FPU) and of one with integer extended
# arithmetic, built for it in $(SOFT_DIR).
SOFT_DIR := build-soft
bench-web: build
	@./scripts/configure soft $(SOFT_DIR)
	@cmake --build $(SOFT_DIR) -j $(JOBS) --target selvanto-render
	@/usr/bin/python3 bench/web_drawing.py $(BUILD_DIR)/web $(BUILD_DIR)/bin $(SOFT_DIR)/bin

# Export times, peak memory and sizes of GIF and WebP animations at every
# scale, each run stopped after 10 minutes.
bench-animation: build
	@python3 bench/animation_export.py $(BUILD_DIR)/bin/selvanto-render

# PNG encoding time and file size, Selvanto's encoder against Qt's writer.
bench-png: build
	@$(BUILD_DIR)/bin/selvanto-bench-png

# The Pictures window over 100,000 pictures, on the offscreen platform.
bench-gallery: build
	@$(BUILD_DIR)/bin/selvanto-bench-gallery

# The history file at its bound of 100,000 pictures: load time at start,
# one append with its sync, a compaction, the file's size.
bench-history: build
	@$(BUILD_DIR)/bin/selvanto-bench-history

# Reading picture files: the largest picture, every row Paeth-filtered, and
# a tiny file claiming a huge image.
bench-read: build
	@$(BUILD_DIR)/bin/selvanto-bench-read

# The measures of a picture, and finding a fine picture after a dull one.
bench-measures: build
	@$(BUILD_DIR)/bin/selvanto-bench-measures

# Seconds from a second `make run`, nothing changed, to the window on the
# screen, under Xvfb.
bench-make-run:
	@python3 bench/make_run_start.py

# Pictures measured per second on one core and on all, per option set, and
# the cost of an atlas's shards against one long --count.
bench-atlas: build
	@python3 bench/atlas_throughput.py $(BUILD_DIR)/bin

# What the programs and their package take, nothing of the tests: the
# programs, their manual pages and the package's changelog.
install:
	@./scripts/install-deps --run
	@./scripts/configure run $(BUILD_DIR) --once
	@cmake --build --preset install -j $(JOBS)
	@cmake --install $(BUILD_DIR)

# A Debian package of what install puts in place, in $(BUILD_DIR).
package:
	@./scripts/install-deps --package
	@./scripts/configure run $(BUILD_DIR) --once
	@cmake --build --preset install -j $(JOBS)
	@cd $(BUILD_DIR) && cpack -G DEB

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(SOFT_DIR)
