# make run [FILE=style.kvt]   install what is missing, build and start the program
# make test                   install what is missing, build and run every test
# make test-sanitize          the Qt-free core's tests under ASan and UBSan
#                             (builds only the core and its tests: no app, no benchmarks)

BUILD ?= build
JOBS ?= $(shell nproc)
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1
# Sources compiled with a precompiled header are cached only with this.
export CCACHE_SLOPPINESS := pch_defines,time_macros

.PHONY: deps configure build run test build-sanitize test-sanitize clean install

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@start=$$(date +%s); cmake --build $(BUILD) -j $(JOBS); \
	  echo "build time: $$(( $$(date +%s) - start )) s"

run: build
	$(BUILD)/app/qmkvt $(FILE)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build-sanitize: deps
	@cmake -S . -B $(BUILD)-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DQMKVT_CORE_ONLY=ON -DQMKVT_SANITIZE=ON -DQMKVT_BENCH=OFF >/dev/null
	@start=$$(date +%s); cmake --build $(BUILD)-sanitize -j $(JOBS); \
	  echo "sanitizer build time: $$(( $$(date +%s) - start )) s"

test-sanitize: build-sanitize
	cd $(BUILD)-sanitize && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-sanitize
