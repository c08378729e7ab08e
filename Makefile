# zolt: `make run` runs a demo, `make test` runs the tests. Each first installs the
# Debian packages that are missing (as root), configures and builds.
BUILD ?= build
DEMO ?= zones_demo
TICKS ?= 1250
SANITIZE ?= 0
JOBS ?= $(shell nproc)

PACKAGES := cmake g++ make pkg-config libsdl2-dev libstb-dev libpng-dev libjpeg62-turbo-dev \
            libgtest-dev libbenchmark-dev libhwy-dev \
            libfreetype-dev fonts-dejavu-core xvfb xdotool imagemagick libx11-dev clang

# Our own builds stop at a warning; the build log shows only what went wrong.
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_WERROR=ON -DCMAKE_RULE_MESSAGES=OFF \
               --log-level=WARNING
ifeq ($(SANITIZE),1)
CMAKE_FLAGS += -DZOLT_SANITIZE=ON -DZOLT_BENCH=OFF
endif

DEMOS := $(notdir $(patsubst %/CMakeLists.txt,%,$(wildcard demos/*/CMakeLists.txt)))

# The web pages (make web): Debian's emscripten, headless Chromium for their tests.
WEB_BUILD ?= build-web
WEB_PORT ?= 8000
WEB_PACKAGES := emscripten chromium nodejs python3

.PHONY: all deps web-deps build test fuzz run captures install clean web web-serve

all: build

# Installs only what is missing, so with everything present this takes a moment.
deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null; \
	  else \
	    echo "missing Debian packages (run as root to install them):" $$missing; exit 1; \
	  fi; \
	fi

web-deps:
	@$(MAKE) --no-print-directory deps PACKAGES="$(WEB_PACKAGES)"

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: deps $(BUILD)/CMakeCache.txt
	@MAKEFLAGS=--no-print-directory cmake --build $(BUILD) -j$(JOBS)

# With sanitizers, leaks that system libraries keep for the process's life are
# not reported as ours. The demos' web pages are built and tested in headless
# Chromium too (WEB_TESTS=0 leaves them out).
WEB_TESTS ?= 1
ifeq ($(WEB_TESTS),1)
test: web $(WEB_BUILD)/node/node_modules/playwright-core/package.json
endif
test: build
	@want=$(if $(filter 1,$(WEB_TESTS)),$(abspath $(WEB_BUILD)),); \
	grep -qx "ZOLT_WEB_BUILD:PATH=$$want" $(BUILD)/CMakeCache.txt || \
	  cmake -S . -B $(BUILD) -DZOLT_WEB_BUILD=$$want >/dev/null
	cd $(BUILD) && LSAN_OPTIONS=suppressions=$(abspath tests/lsan-suppressions.txt):print_suppressions=0 \
	  ctest --output-on-failure -j$(JOBS) --timeout 300

# Each fuzz target, built with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, runs for FUZZ_SECONDS from its corpus (fuzz/*/corpus);
# inputs it adds go to $(FUZZ_BUILD)/found, so the corpus in git stays as it is.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 15
FUZZ_TARGETS := $(notdir $(patsubst %/CMakeLists.txt,%,$(wildcard fuzz/*/CMakeLists.txt)))
fuzz: deps
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZOLT_FUZZ=ON -DZOLT_BENCH=OFF >/dev/null
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target $(addsuffix _fuzz,$(FUZZ_TARGETS))
	@for t in $(FUZZ_TARGETS); do \
	  found=$(FUZZ_BUILD)/found/$$t; mkdir -p $$found; \
	  out=$$(cd $(FUZZ_BUILD) && LSAN_OPTIONS=suppressions=$(abspath tests/lsan-suppressions.txt):print_suppressions=0 \
	    ./bin/$${t}_fuzz -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    $(abspath $(FUZZ_BUILD))/found/$$t $(abspath fuzz)/$$t/corpus 2>&1); rc=$$?; \
	  echo "$$t: $$(echo "$$out" | grep -aE 'DONE|^Done' | tr -s '\t ' ' ' | paste -sd ' ')"; \
	  if [ $$rc -ne 0 ]; then echo "$$out" | tail -n 40; exit 1; fi; \
	done

# With a display the demo opens its window, its frames kept to the display's
# refresh (ZOLT_VSYNC=on unless set otherwise); without one it runs headless on a
# fixed clock of 16 ms a tick for $(TICKS) ticks (about 20 s), with the scripted
# input of demos/$(DEMO)/headless-input.txt when there is one, and leaves its
# last frame and its sound in $(BUILD)/capture/$(DEMO). A demo runs in its data
# folder, $(BUILD)/demos/$(DEMO).
# Only the demo, its data and the libraries are built for it.
run: deps $(BUILD)/CMakeCache.txt
	@if ! echo " $(DEMOS) " | grep -q " $(DEMO) "; then \
	  echo "no demo $(DEMO); the demos are: $(DEMOS)"; exit 1; fi
	@MAKEFLAGS=--no-print-directory cmake --build $(BUILD) -j$(JOBS) --target $(DEMO)
	@bin=$(abspath $(BUILD))/bin/$(DEMO); data=$(BUILD)/demos/$(DEMO); \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  cd $$data && ZOLT_VSYNC=$${ZOLT_VSYNC:-on} $$bin; \
	else \
	  out=$(abspath $(BUILD))/capture/$(DEMO); rm -rf $$out; mkdir -p $$out; \
	  script=$(abspath demos/$(DEMO))/headless-input.txt; \
	  [ -f $$script ] && export ZOLT_INPUT=$$script; \
	  echo "no display: running $(DEMO) headless for $(TICKS) ticks of 16 ms"; \
	  cd $$data && ZOLT_VIDEO=headless ZOLT_CLOCK=fixed:16 ZOLT_FRAMES=$(TICKS) \
	    ZOLT_CAPTURE=$$out ZOLT_AUDIO=wav:$$out/sound.wav $$bin; \
	  echo "frame and sound written to $$out (sound.wav)"; \
	fi

# Refreshes the pictures of the demos that README.md shows: each demo runs
# headless as `make run` runs it, and its last frame goes to docs/captures.
captures: build
	@mkdir -p docs/captures
	@for demo in $(DEMOS); do \
	  $(MAKE) --no-print-directory run DEMO=$$demo DISPLAY= WAYLAND_DISPLAY= >/dev/null || exit 1; \
	  frame=$$(ls $(BUILD)/capture/$$demo/frame-*.png 2>/dev/null | tail -n 1); \
	  if [ -z "$$frame" ]; then echo "$$demo: no frame (its window has no client area)"; continue; fi; \
	  cp $$frame docs/captures/$$demo.png; echo "docs/captures/$$demo.png"; \
	done

# Every demo as a page, $(WEB_BUILD)/<demo>/index.html (with index.js, .wasm,
# .data, .worker.js, and the same built for one thread in single/), and with
# GAME=<folder> a game of one's own too: its .cpp files, its data/ folder. Two
# trees: $(WEB_BUILD) with threads, $(WEB_BUILD)/single-thread without. The
# pictures, sounds and font are made by the native build's generators, in
# $(BUILD). Node from elsewhere than Debian needs NODE_PATH to find Debian's
# JavaScript modules that emscripten uses.
GAME ?=
WEB_GAME := $(if $(GAME),$(abspath $(GAME)),)
WEB_PAGES := $(DEMOS) $(if $(WEB_GAME),$(notdir $(WEB_GAME)))
web: deps web-deps $(BUILD)/CMakeCache.txt
	@MAKEFLAGS=--no-print-directory cmake --build $(BUILD) -j$(JOBS) \
	  --target zolt_assets_font zolt_assets_library zolt_assets_pictures zolt_assets_sounds
	@export NODE_PATH=/usr/share/nodejs; \
	for tree in $(WEB_BUILD):ON $(WEB_BUILD)/single-thread:OFF; do \
	  dir=$${tree%:*}; threads=$${tree#*:}; \
	  if ! grep -qx "ZOLT_WEB_GAME:PATH=$(WEB_GAME)" $$dir/CMakeCache.txt 2>/dev/null; then \
	    emcmake cmake -S . -B $$dir \
	      -DCMAKE_BUILD_TYPE=Release -DZOLT_WERROR=ON -DCMAKE_RULE_MESSAGES=OFF --log-level=WARNING \
	      -DZOLT_NATIVE_ASSETS_DIR=$(abspath $(BUILD))/assets -DZOLT_WEB_GAME=$(WEB_GAME) \
	      -DZOLT_WEB_THREADS=$$threads -DZOLT_WEB_PAGES_DIR=$(abspath $(WEB_BUILD)) >/dev/null \
	      || exit 1; \
	  fi; \
	  MAKEFLAGS=--no-print-directory cmake --build $$dir -j$(JOBS) --target $(WEB_PAGES) || exit 1; \
	done
	@for page in $(WEB_PAGES); do echo "$(WEB_BUILD)/$$page/index.html"; done

# The browser tests' driver: playwright-core at the version tests/web/package.json pins.
$(WEB_BUILD)/node/node_modules/playwright-core/package.json: tests/web/package.json | web-deps
	@mkdir -p $(WEB_BUILD)/node && cp tests/web/package.json $(WEB_BUILD)/node/
	@cd $(WEB_BUILD)/node && npm install --no-audit --no-fund --silent

# Serves the pages on this machine only, cross-origin isolated (so they draw
# on every core): http://127.0.0.1:$(WEB_PORT)/<demo>/
web-serve: web
	@echo "serving $(WEB_BUILD) on http://127.0.0.1:$(WEB_PORT)/ (Ctrl+C stops)"
	python3 platform/web/serve.py $(WEB_BUILD) $(WEB_PORT)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD)
