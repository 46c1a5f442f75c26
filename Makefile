# make run    build everything and start kvrgame on the demo game
# make test   build everything and run every test, each alone and each test program whole and shuffled
#             (SAN=1: with AddressSanitizer and UBSan)
# make bench  build and run the benchmarks
# make fuzz   build the fuzz targets (clang, libFuzzer) and run each for FUZZ_SECONDS (default 60),
#             FUZZ_JOBS at a time (default JOBS); make test SAN=1 runs each briefly on its corpus
# WERROR=0 (with any of them) lets the build go on past a compiler warning; by default every warning is an
# error, as in CI, so that a developer's build and CI's share the compiler cache.
JOBS ?= $(shell nproc)
# One test more than the cores at a time: a test that waits on the disk (every save is synced) or on a
# program it started leaves its core to the next one.
TEST_JOBS ?= $(shell expr $(JOBS) + 1)
SAN ?= 0
WERROR ?= 1
ifeq ($(SAN),1)
BUILD ?= build-san
CMAKE_FLAGS += -DKVR_SANITIZE=ON -DKVR_BENCH=OFF -DKVR_TEST_EACH_CASE=OFF
else
BUILD ?= build
CMAKE_FLAGS += -DKVR_SANITIZE=OFF -DKVR_BENCH=ON -DKVR_TEST_EACH_CASE=ON
endif
# Passed either way: CMake keeps an option in its cache, and a build made once with WERROR=1 must not stay so.
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DKVR_WERROR=ON
else
CMAKE_FLAGS += -DKVR_WERROR=OFF
endif
# The compiler cache serves every clone of the repository, wherever it lies: paths under the clone are hashed
# relative to it, and the build folder is not hashed with the line tables (-g1) that every compile makes.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR ?= $(HOME)/.cache/ccache
export CCACHE_BASEDIR ?= $(CURDIR)
export CCACHE_NOHASHDIR := 1

# The fuzz targets build with clang in a folder of their own, from the reader code they need only.
FUZZ_BUILD ?= build-fuzz
FUZZ_CXX ?= clang++-14
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
FUZZ_FLAGS = -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) $(filter -DKVR_WERROR=%,$(CMAKE_FLAGS))

.PHONY: all deps configure build run test bench clean fuzz fuzz-build fuzz-check

all: build

deps:
	@tools/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The build runs Qt tools of ours (the demo game, the pictures): they get the programs' runtime folder too.
run: configure
	@XDG_RUNTIME_DIR="$$(tools/runtime-dir)" cmake --build $(BUILD) -j $(JOBS) --target programs
	@tools/run-demo $(BUILD)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(TEST_JOBS) --timeout 300
# The sanitizer run also keeps the fuzz targets building and passing: each over its corpus and 4,000 inputs
# more made from a fixed seed, so that the check does not turn on a run's luck.
ifeq ($(SAN),1)
	@$(MAKE) --no-print-directory fuzz-check
endif

bench: build
	@cmake --build $(BUILD) --target run_benchmarks

fuzz-build: deps
	@cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja $(FUZZ_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	@tools/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS)

fuzz-check: fuzz-build
	@tools/run-fuzz --check $(FUZZ_BUILD) $(JOBS)

clean:
	rm -rf build build-san build-fuzz
