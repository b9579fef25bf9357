# The two commands a newcomer needs: `make run` and `make test`.
# Each installs what is missing, configures and builds first.

PRESET ?= release
BUILD := build/$(PRESET)

.PHONY: all deps configure build run test test-sanitize bench package check-package format translations clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@$(BUILD)/app/zavav

test: build
	@ctest --preset $(PRESET)

# The whole suite again under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
test-sanitize:
	@$(MAKE) --no-print-directory test PRESET=debug

bench: build
	@$(BUILD)/bench/zavav-bench

# The Debian package, zavav_<version>_<arch>.deb, in the build folder.
package: build
	@cmake --build --preset $(PRESET) --target package

# Builds the package and checks its contents, programs, lintian and AppStream.
check-package:
	@scripts/check-package

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

# Collects new or changed texts into translations/zavav_en.ts for translating.
translations:
	@scripts/update-translations

clean:
	@rm -rf build
