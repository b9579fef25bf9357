# The two commands a newcomer needs: `make run` and `make test`.
# Each installs what is missing, configures and builds first.

PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: all deps configure build run test test-sanitize check-alone bench package check-package format \
	translations clean web web-serve test-web web-measure fuzz serve

all: build

# Everything: the programs, the tests, the benchmarks and the package's files.
# (The debug preset builds no benchmarks.)
FULL_OPTIONS := -DZAVAV_BUILD_TESTS=ON -DZAVAV_BUILD_BENCH=$(if $(filter debug,$(PRESET)),OFF,ON)

deps:
	@scripts/install-deps --test

# CMake's warnings and errors show; its progress does not.
CMAKE_QUIET := --log-level=WARNING

configure: deps
	@cmake --preset $(PRESET) $(FULL_OPTIONS) $(CMAKE_QUIET)

build: configure
	@cmake --build --preset $(PRESET)

# Only what building and running need, and only the two programs, so that the first
# start comes sooner; a folder that make test configured keeps its tests.
run:
	@scripts/install-deps
	@test -f $(BUILD)/CMakeCache.txt || \
		cmake --preset $(PRESET) -DZAVAV_BUILD_TESTS=OFF -DZAVAV_BUILD_BENCH=OFF $(CMAKE_QUIET)
	@cmake --build --preset $(PRESET) --target zavav zavav-cli
	@$(BUILD)/app/zavav

test: build
	@scripts/install-deps --test
	@ctest --preset $(PRESET)

# Everything but the windows, built file by file, and its tests under AddressSanitizer,
# UndefinedBehaviorSanitizer and LeakSanitizer (docs/development.md says what is in it).
test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=debug

# Each file of the windows compiles on its own: the release build compiles them in
# batches, the sanitizer build leaves them out (docs/development.md).
check-alone: build
	@cmake --preset debug $(CMAKE_QUIET)
	@scripts/check-alone $(BUILD) --except build/debug

bench: build
	@$(BUILD)/bench/zavav-bench

# The Debian package, zavav_<version>_<arch>.deb, in the build folder.
package: build
	@cmake --build --preset $(PRESET) --target package

# Builds the package and checks its contents, programs, lintian and AppStream.
check-package:
	@scripts/check-package

# The web page: the same model and picture in WebAssembly (the wasm preset, configured
# every time so that a changed option applies).
WEB_SITE := $(CURDIR)/build/web
WEB_PORT ?= 8000

# The user's guide goes beside the page as the package has it, made by the desktop
# build's tool.
web: configure web/node_modules
	@scripts/install-deps --web
	@cmake --build $(BUILD) --target zavav_guide_html
	@cmake --preset wasm $(CMAKE_QUIET)
	@cmake --build --preset wasm
	@rm -rf $(WEB_SITE)/guide && mkdir -p $(WEB_SITE)/guide/images
	@cp $(BUILD)/help/guide/*.html $(WEB_SITE)/guide/
	@cp docs/guide/images/*.png $(WEB_SITE)/guide/images/
	@echo "web: $(WEB_SITE)"

web-serve: web
	@echo "Serving the page at http://localhost:$(WEB_PORT)/ (Ctrl+C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_SITE)

# The class's Bell game: zavav-server on the class's network, serving the page; it
# prints the join address, its QR code and the teacher's dashboard address.
serve: web
	@cmake --build --preset $(PRESET) --target zavav-server zavav-cli
	@$(BUILD)/server/zavav-server --listen 0.0.0.0 --web $(WEB_SITE)

# The page in headless Chromium against zavav-cli's results and pictures.
# Three test files at a time on two cores: a test mostly waits on the browser's
# round trips, and its processor time goes mostly into opening pages.
test-web: web build web/tests/node_modules
	@ZAVAV_SITE=$(WEB_SITE) ZAVAV_CLI=$(CURDIR)/$(BUILD)/cli/zavav-cli \
		node --test --test-concurrency=3 web/tests/

# The chart library the page ships, at the version its lock file pins.
web/node_modules: web/package-lock.json
	@cd web && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

web/tests/node_modules: web/tests/package-lock.json
	@cd web/tests && npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# Download size and the time of a run with its picture, in Chromium; the apparatus
# view's frames while it plays.
web-measure: web web/tests/node_modules
	@ZAVAV_SITE=$(WEB_SITE) node web/tests/measure.mjs
	@ZAVAV_SITE=$(WEB_SITE) node web/tests/measure_device.mjs

# The readers of outside text under libFuzzer, built with clang in build/fuzz; each
# target runs FUZZ_SECONDS (default 300) in turn. Not part of CI.
FUZZ_SECONDS ?= 300

fuzz:
	@scripts/install-deps --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzzers

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# Collects new or changed texts into translations/zavav_en.ts for translating.
translations:
	@scripts/update-translations

clean:
	@rm -rf build
