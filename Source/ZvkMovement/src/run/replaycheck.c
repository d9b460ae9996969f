/* Whether a replay's stored states are plausible for a course, without
 * re-running it: valid gameplay images, clocks that advance with the
 * ticks, a first keyframe that is a fresh restart, no BFG shots where the
 * map arms none. */
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "run/run.h"

#define SENTENCE 192
#define EPOCH_MS 500000000LL

#if defined(__GNUC__)
/* Lets the compiler check the arguments, from the fourth on, against the format string, the third. */
__attribute__((format(printf, 3, 4)))
#endif
static int refuse(char *err, size_t err_size, const char *format, ...)
{
    /* The message is optional: without a buffer only the result counts. A message that is too long
       is cut to fit and still terminated. */
    if (err && err_size > 0) {
        va_list args;
        va_start(args, format);
        vsnprintf(err, err_size, format, args);
        va_end(args);
    }
    /* Always 0, so that a check can refuse and explain in a single return statement. */
    return 0;
}

static int any_image_active(const zvk_replay *replay)
{
    for (uint32_t i = 0; i < replay->gameplay_image_count; i++)
        if (replay->gameplay_images[i].active != 0)
            return 1;
    return 0;
}

/* A course without gameplay: the images a Force Jump recording keeps there
 * are empty, and only a BFG shot is out of place. */
static int check_plain(const zvk_replay *replay, char *err, size_t err_size)
{
    if (any_image_active(replay))
        return refuse(err, err_size, "a gameplay replay for a map without gameplay");
    for (uint32_t k = 0; k < replay->keyframe_count; k++)
        for (int i = 0; i < ZVK_MAX_PROJECTILES; i++)
            if (replay->keyframes[k].weapon.projectiles[i].kind == ZVK_PROJ_BFG)
                return refuse(err, err_size, "keyframe %u: a BFG shot on a map that does not arm the BFG", k);
    return 1;
}

static int64_t absolute_clock(const zvk_gameplay_section *image)
{
    /* Widened before the multiplication: epoch 5 alone gives 2500000000, more than 32 bits signed
       can hold. Epoch 1 with clock 250 becomes 500000250. */
    return (int64_t)image->epoch * EPOCH_MS + image->clock;
}

/* Restarting the map on a copy of keyframe 0 must change nothing in its gameplay section. If it
   does, the recorded map was not in its restart state when the run began. */
static int check_restart(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules, char *err,
                         size_t err_size)
{
    zvk_player_state *recorded = malloc(sizeof *recorded), *restarted = malloc(sizeof *restarted);
    if (!recorded || !restarted) {
        /* Either of the two may be the one that failed; freeing a null pointer does nothing. */
        free(recorded);
        free(restarted);
        return refuse(err, err_size, "out of memory checking keyframe 0");
    }
    /* What the restore does not fill in is then zero instead of whatever malloc returned. */
    memset(recorded, 0, sizeof *recorded);
    zvk_replay_restore_keyframe(replay, 0, recorded);
    *restarted = *recorded;
    zvk_gp_restart(course, restarted, rules);
    /* Compared byte for byte and kept in same, as both states are freed before the answer is used. */
    int same = memcmp(&recorded->gameplay_section, &restarted->gameplay_section, sizeof recorded->gameplay_section) == 0;
    free(recorded);
    free(restarted);
    if (!same)
        return refuse(err, err_size, "keyframe 0: its map did not restart with the run (decision D-e)");
    return 1;
}

int zvk_replay_check(const zvk_replay *replay, const zvk_course *course, const zvk_rules *rules, char *err,
                     size_t err_size)
{
    if (!replay || !rules)
        return refuse(err, err_size, "no replay or rules to check");
    if (!zvk_course_has_gameplay(course))
        return check_plain(replay, err, err_size);
    uint32_t keyframes = replay->keyframe_count;
    /* The checks below read keyframe 0 and image k for every keyframe, so there must be at least
       one keyframe and no fewer images than keyframes. */
    if (keyframes == 0 || replay->gameplay_image_count < keyframes)
        return refuse(err, err_size, "no gameplay state for a gameplay map");
    for (uint32_t k = 0; k < keyframes; k++) {
        const zvk_gameplay_section *image = &replay->gameplay_images[k];
        char sentence[SENTENCE] = "";
        /* The ranges are checked first, so that zvk_gp_validate is given only images that passed. */
        if (!zvk_replay_gameplay_image_valid(image))
            return refuse(err, err_size, "keyframe %u: %s", k, "a state out of range");
        if (!zvk_gp_validate(course, rules, image, &replay->keyframes[k].weapon, sentence, sizeof sentence))
            return refuse(err, err_size, "keyframe %u: %s", k, sentence);
    }
    /* Held within 0 to 200: 8 stays 8, 250 counts as 200. */
    int64_t step = rules->command_msec < 0 ? 0 : rules->command_msec > 200 ? 200 : rules->command_msec;
    const zvk_keyframe *first = &replay->keyframes[0];
    int64_t first_clock = absolute_clock(&replay->gameplay_images[0]);
    for (uint32_t k = 1; k < keyframes; k++) {
        const zvk_keyframe *key = &replay->keyframes[k];
        /* Each keyframe is measured from the first, not from its neighbour. With a step of 8 and a
           first keyframe at tick 1 and clock 1000, the one at tick 126 must read 1000 + 125 * 8 =
           2000. An earlier tick is refused before the unsigned subtraction could wrap. */
        if (key->tick < first->tick ||
            absolute_clock(&replay->gameplay_images[k]) != first_clock + (int64_t)(key->tick - first->tick) * step)
            return refuse(err, err_size, "keyframe %u: its clock is not the first keyframe's plus its ticks", k);
    }
    /* zvk_replay_append stamps its first keyframe with tick 1, the state after command 0. */
    if (first->tick != 1)
        return refuse(err, err_size, "keyframe 0 is at tick %u, not the run's first tick", first->tick);
    return check_restart(replay, course, rules, err, err_size);
}
