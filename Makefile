# make play  - install what is missing, build, start the game in the league folder
# make test  - install what is missing, build (normal and sanitizer builds), run every test
# make bench - build and run the benchmarks
# make fuzz  - a long run of the options-file reader on random and damaged files (sanitizer build)
LEAGUE ?= league
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
SAN := build-san
PACKAGES := g++ cmake make libncurses-dev libgtest-dev tmux

.PHONY: play test bench fuzz build setup clean

setup:
	@bash scripts/setup.sh $(PACKAGES)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/league.sh "$(LEAGUE)" data
	cd "$(LEAGUE)" && "$(CURDIR)/$(BUILD)/torvane" $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/torvane-bench newleague
	./$(BUILD)/torvane-bench games 2000
	./$(BUILD)/torvane-bench runsnap
	./$(BUILD)/torvane-bench season
	./$(BUILD)/torvane-bench schedule 1000
	./$(BUILD)/torvane-bench rankings

FUZZ_RUNS ?= 300000
fuzz: setup
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON
	cmake --build $(SAN) -j $(JOBS)
	cd $(SAN) && TORVANE_FUZZ_RUNS=$(FUZZ_RUNS) ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ./torvane_tests --gtest_filter='OptionsFile.FuzzedFilesNeverHurt'

clean:
	rm -rf $(BUILD) $(SAN)
