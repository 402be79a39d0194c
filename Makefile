# make play  - install what is missing, build, start the game in the league folder
# make test  - install what is missing, build (normal and sanitizer builds), run every test
# make bench - build and run the benchmarks
# make fuzz  - long runs against the sanitizer build: the options-file reader on FUZZ_RUNS
#              random and damaged files (make fuzz-options), then damaged saved leagues for
#              FUZZ_SECONDS, default 600 (make fuzz-league)
# make soak  - the shipped league for SOAK_SEASONS seasons (default 100) under the sanitizer
#              build, saved, reloaded and compared every SOAK_EVERY seasons (default 5),
#              then make replay
# make killtest - the one-season run of the shipped league killed at random moments and
#              started again, TRIES times (default 200): the league always loads, the season
#              finishes, league and history files as an uninterrupted run leaves them
# make replay - ten seasons of the shipped league played twice with one seed under the
#              sanitizer build (the same bytes) and once with another (not the same)
LEAGUE ?= league
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
SAN := build-san
PACKAGES := g++ cmake make libncurses-dev libgtest-dev tmux
FUZZ_RUNS ?= 300000
FUZZ_SECONDS ?= 600
SOAK_SEASONS ?= 100
SOAK_EVERY ?= 5
TRIES ?= 200
SAN_ENV := ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1

.PHONY: play test bench fuzz fuzz-options fuzz-league soak replay killtest sanbuild build setup clean

setup:
	@bash scripts/setup.sh $(PACKAGES)

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: setup $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

play: build
	@bash scripts/league.sh "$(LEAGUE)" data
	cd "$(LEAGUE)" && "$(CURDIR)/$(BUILD)/torvane" $(ARGS)

sanbuild: setup
	cmake -S . -B $(SAN) -DCMAKE_BUILD_TYPE=Debug -DTORVANE_SANITIZE=ON
	cmake --build $(SAN) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanbuild
	cd $(SAN) && $(SAN_ENV) ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD)/torvane-bench newleague
	./$(BUILD)/torvane-bench games 2000
	./$(BUILD)/torvane-bench runsnap
	./$(BUILD)/torvane-bench season
	./$(BUILD)/torvane-bench schedule 1000
	./$(BUILD)/torvane-bench rankings
	./$(BUILD)/torvane-bench decades 10

fuzz: fuzz-options fuzz-league

fuzz-options: sanbuild
	cd $(SAN) && TORVANE_FUZZ_RUNS=$(FUZZ_RUNS) $(SAN_ENV) \
	  ./torvane_tests --gtest_filter='OptionsFile.FuzzedFilesNeverHurt'

fuzz-league: sanbuild
	cd $(SAN) && TORVANE_FUZZ_SECONDS=$(FUZZ_SECONDS) $(SAN_ENV) \
	  ./torvane_tests --gtest_filter='SaveFuzz.*'

soak: sanbuild
	cd $(SAN) && TORVANE_SOAK_SEASONS=$(SOAK_SEASONS) TORVANE_SOAK_EVERY=$(SOAK_EVERY) $(SAN_ENV) \
	  ./torvane_tests --gtest_filter='Soak.SeasonAfterSeasonTheLeagueStaysWhole'
	$(MAKE) --no-print-directory replay

killtest: build
	bash scripts/killtest.sh $(BUILD)/torvane data $(TRIES)

replay: sanbuild
	cd $(SAN) && TORVANE_REPLAY_SHIPPED=1 $(SAN_ENV) ./torvane_tests --gtest_filter='Replay.*'

clean:
	rm -rf $(BUILD) $(SAN)
