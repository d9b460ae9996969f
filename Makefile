# Front door: `make run` builds and runs the main job on bundled data,
# `make test` builds and runs every test. Both install what they need first.
# Without a display the tests that draw run on a virtual one (Xvfb).
.PHONY: setup run play test test-asan fuzz fuzz-replay fuzz-cfg fuzz-console-line bench clean

COURSE ?= Content/Courses/hv_first_steps.map
# Tests run on every core.
JOBS ?= $(shell nproc)
WITH_DISPLAY = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1920x1080x24")

setup:
	bash scripts/setup

build/default/build.ninja:
	cmake --preset default

# What players run is built apart, optimised across source files when linked
# and guided by a race of the bundled course in a build that counts what runs.
build/release/build.ninja:
	cmake --preset release

build/release-train/build.ninja:
	cmake --preset release-train

# The main job builds only what it runs: the command-line tool and the game.
RUN_TARGETS = zvkcourse halvorinth_game

# Races the bundled course with the programs built in $(1): the tool races,
# records and replays it, then the game races the same input headless.
define race_course
	./$(1)/Programs/zvkcourse/zvkcourse race $(COURSE) --style cpm --input $(COURSE:.map=.input) \
	    --record $(1)/first_run.zvkr
	./$(1)/Programs/zvkcourse/zvkcourse replay $(COURSE) $(1)/first_run.zvkr
	mkdir -p $(1)/profile/maps && cp $(COURSE) $(1)/profile/maps/
	./$(1)/Programs/halvorinth/halvorinth -nullrhi -ZvkNoBoot -ZvkProjectDir=$(CURDIR) \
	    -ZvkProfileDir=$(CURDIR)/$(1)/profile -ZvkInputScript=$(COURSE:.map=.input)
endef

# The counting build races from a fresh profile, so that its counts are the
# same whatever was raced before.
run: setup build/release-train/build.ninja build/release/build.ninja
	cmake --build --preset release-train --target $(RUN_TARGETS)
	rm -rf build/release-counts build/release-train/profile
	$(call race_course,build/release-train)
	cmake --build --preset release --target $(RUN_TARGETS)
	$(call race_course,build/release)
	@if [ -n "$$DISPLAY" ]; then \
	    ./build/release/Programs/halvorinth/halvorinth -ZvkNoBoot -ZvkProjectDir=$(CURDIR) \
	        -ZvkProfileDir=$(CURDIR)/build/release/profile; \
	else \
	    echo "halvorinth: no display, so no window was opened; the race above ran headless."; \
	fi

# The game in its window on the bundled course (needs a display).
play: setup build/release/build.ninja
	cmake --build --preset release --target halvorinth_game
	mkdir -p build/release/profile/maps && cp $(COURSE) build/release/profile/maps/
	./build/release/Programs/halvorinth/halvorinth -ZvkNoBoot -ZvkProjectDir=$(CURDIR) -ZvkProfileDir=$(CURDIR)/build/release/profile

test: setup build/default/build.ninja
	cmake --build --preset default
	$(WITH_DISPLAY) ctest --preset default -j$(JOBS)

test-asan: setup
	cmake --preset asan
	cmake --build --preset asan
	$(WITH_DISPLAY) ctest --preset asan -j$(JOBS)

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_map_read_fuzz
	mkdir -p build/fuzz/corpus
	cp Source/ZvkMovement/tests/data/*.map Content/Courses/*.map build/fuzz/corpus/
	./build/fuzz/Source/ZvkMovement/fuzz/zvk_map_read_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/corpus

fuzz-replay:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_replay_read_fuzz
	mkdir -p build/fuzz/replay-corpus
	cp Source/ZvkMovement/tests/data/replay_* build/fuzz/replay-corpus/
	./build/fuzz/Source/ZvkMovement/fuzz/zvk_replay_read_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/replay-corpus

# The PK3 and image readers under libFuzzer, seeded from the test fixtures.
.PHONY: fuzz-pk3 fuzz-image fuzz-content-build
FUZZ_CONTENT_TARGETS = zvk_pk3_read_fuzz zvk_image_read_fuzz zvk_content_fuzz_seeds
FUZZ_CONTENT_BIN = build/fuzz/Source/Halvorinth/Fuzz

fuzz-content-build:
	cmake --preset fuzz
	cmake --build --preset fuzz --target $(FUZZ_CONTENT_TARGETS)
	$(FUZZ_CONTENT_BIN)/zvk_content_fuzz_seeds build/fuzz/content-seeds/pk3 build/fuzz/content-seeds/image

fuzz-pk3: fuzz-content-build
	mkdir -p build/fuzz/pk3-corpus
	$(FUZZ_CONTENT_BIN)/zvk_pk3_read_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) -rss_limit_mb=4096 \
	    build/fuzz/pk3-corpus build/fuzz/content-seeds/pk3

fuzz-image: fuzz-content-build
	mkdir -p build/fuzz/image-corpus
	$(FUZZ_CONTENT_BIN)/zvk_image_read_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) -rss_limit_mb=4096 \
	    build/fuzz/image-corpus build/fuzz/content-seeds/image

# The cfg reader and the console line splitter under libFuzzer.
.PHONY: fuzz-cfg fuzz-console-line
fuzz-cfg:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_cfg_read_fuzz
	mkdir -p build/fuzz/cfg-corpus
	cp Source/Halvorinth/Fuzz/corpus/cfg/* build/fuzz/cfg-corpus/
	./build/fuzz/Source/Halvorinth/Fuzz/zvk_cfg_read_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/cfg-corpus

fuzz-console-line:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_console_line_fuzz
	mkdir -p build/fuzz/console-line-corpus
	cp Source/Halvorinth/Fuzz/corpus/console_line/* build/fuzz/console-line-corpus/
	./build/fuzz/Source/Halvorinth/Fuzz/zvk_console_line_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/console-line-corpus

# Game-server lines through the lobby client's receive queue and dispatcher.
.PHONY: fuzz-lobby-line
fuzz-lobby-line:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_lobby_line_fuzz
	mkdir -p build/fuzz/lobby-line-corpus
	cp Source/Halvorinth/Fuzz/corpus/lobby_line/* build/fuzz/lobby-line-corpus/
	./build/fuzz/Source/Halvorinth/Fuzz/zvk_lobby_line_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/lobby-line-corpus

# The JSON readers of outside text under libFuzzer: the profile folder's own
# files, and the replies of servers and the update channel.
.PHONY: fuzz-profile-files fuzz-online-replies
fuzz-profile-files fuzz-online-replies: fuzz-%:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_$(subst -,_,$*)_fuzz
	mkdir -p build/fuzz/$*-corpus
	cp Source/Halvorinth/Fuzz/corpus/$(subst -,_,$*)/* build/fuzz/$*-corpus/
	./build/fuzz/Source/Halvorinth/Fuzz/zvk_$(subst -,_,$*)_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/$*-corpus

# The readers of what servers and mirrors send, one target each:
# fuzz-read-demo_read, fuzz-read-q3_bsp_read, fuzz-read-q3_md3_read and
# fuzz-read-package_list, each from its seeds in Source/Halvorinth/Fuzz/corpus.
fuzz-read-%:
	cmake --preset fuzz
	cmake --build --preset fuzz --target zvk_$*_fuzz
	mkdir -p build/fuzz/$*-corpus
	cp Source/Halvorinth/Fuzz/corpus/$*/* build/fuzz/$*-corpus/
	./build/fuzz/Source/Halvorinth/Fuzz/zvk_$*_fuzz -max_total_time=$(or $(FUZZ_SECONDS),60) \
	    -rss_limit_mb=4096 build/fuzz/$*-corpus

bench: setup build/default/build.ninja
	cmake --build --preset default
	./build/default/bench/zvk_bench

# PK3 open and inflate throughput on the OpenArena archives, against zlib.
.PHONY: bench-content
bench-content: setup build/default/build.ninja
	cmake --build --preset default --target halvorinth_content_bench
	./build/default/bench/halvorinth_content_bench

clean:
	rm -rf build
