/* The Force Jump as others see it: the racer figure's view of the record,
 * the compact record the lobby exchanges, and the body turn during side
 * rolls. */
#include <math.h>
#include <string.h>

#include "movement/forcejump_internal.h"

#define POSE_TIME_STEP_MS 8
/* The same number pose_code gives the idle pose at time 0, so unpacking a roll record without a
   flip also leaves the view an idle pose beneath the roll. */
#define NET_ROLL_CODE 250

void zvk_forcejump_view_from_state(const zvk_forcejump_state *fj, zvk_forcejump_view *view)
{
    if (!view)
        return;
    /* Cleared before the record is looked at, so a null record or one of another kind yields an
       empty view rather than the caller's old contents. */
    memset(view, 0, sizeof *view);
    if (!fj || (fj->kind != ZVK_FJ_KIND_V4 && fj->kind != ZVK_FJ_KIND_V5))
        return;
    int v5 = fj->kind == ZVK_FJ_KIND_V5;
    if (zvk_fj_is_roll(fj->move)) {
        view->roll_move = fj->move;
        view->roll_time = fj->move_time;
    } else if (zvk_fj_is_flip(fj->move)) {
        view->flip_move = fj->move;
        view->flip_time = fj->move_time;
        /* V5 shares anim between the attack bit and the packed pose, hence the mask. V4 uses the
           whole word as a yes or no. */
        view->attack = v5 ? (int32_t)(fj->anim & ZVK_FJ_ANIM_ATTACK) : fj->anim != 0;
    } else if (fj->move == ZVK_FJ_LANDING && v5) {
        /* A landing borrows the flip fields. pose_code looks for it in flip_move before it
           considers the pose. */
        view->flip_move = fj->move;
        view->flip_time = fj->move_time;
    }
    if (v5) {
        view->pose = (int32_t)((fj->anim & ZVK_FJ_POSE_MASK) >> ZVK_FJ_POSE_SHIFT);
        view->pose_time = (int32_t)((fj->anim & ZVK_FJ_POSE_TIME_MASK) >> ZVK_FJ_POSE_TIME_SHIFT);
    }
}

static int32_t clamp_i32(int32_t v, int32_t lo, int32_t hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

static int32_t min_i32(int32_t a, int32_t b)
{
    return a < b ? a : b;
}

/* Poses travel in steps of 8 ms, each range capped where the figure's
 * blend no longer changes. */
static int32_t pose_code(const zvk_forcejump_view *view)
{
    /* Clamped before the division, so a negative time becomes step 0. The division rounds down: 96
       to 103 ms all give step 12. */
    int32_t steps = clamp_i32(view->pose_time, 0, ZVK_FJ_MAX_MOVE_TIME) / POSE_TIME_STEP_MS;
    int32_t pose = view->pose;
    /* The added 1 makes landing codes run from 1 to 95 and keeps them clear of 0, which
       decode_pose leaves without a pose. */
    if (view->flip_move == ZVK_FJ_LANDING)
        return min_i32(steps, 94) + 1;
    /* Each jump direction owns 25 codes. Pose 3 at 96 ms gives 50 + 75 + 12 = 137, and the cap of
       24 keeps a long pose out of its neighbour's range. */
    if (pose >= ZVK_FJ_POSE_JUMP_FORWARD && pose <= ZVK_FJ_POSE_JUMP_RIGHT)
        return 50 + 25 * pose + min_i32(steps, 24);
    if (pose == ZVK_FJ_POSE_FALLING)
        return 200 + min_i32(steps, 24);
    /* The two high landings own 50 codes each: pose 7 starts at 300 and pose 8 at 350. */
    if (pose == ZVK_FJ_POSE_LANDING_HIGH || pose == ZVK_FJ_POSE_LANDING_HIGH_BACK)
        return 50 * pose - 50 + min_i32(steps, 49);
    if (pose == ZVK_FJ_POSE_RUNNING)
        return 275 + min_i32(steps, 24);
    /* Any pose not matched above is sent as idle, in codes 250 to 274. */
    return 250 + min_i32(steps, 24);
}

/* Returns 1 only when a roll was written to *roll. A roll wins over a flip, but with a null roll
   pointer it cannot be sent and the flip or pose is packed instead. */
int zvk_forcejump_pack_net(const zvk_forcejump_view *view, int32_t power, zvk_forcejump_net *net,
                           zvk_forcejump_roll *roll)
{
    static const zvk_forcejump_view empty;
    if (!view)
        view = &empty;
    /* Cleared ahead of the net test, so the caller's roll record is reset even when net is null. */
    if (roll)
        memset(roll, 0, sizeof *roll);
    if (!net)
        return 0;
    memset(net, 0, sizeof *net);
    net->power = clamp_i32(power, 0, ZVK_FJ_FULL_POWER);
    if (roll && zvk_fj_is_roll(view->roll_move)) {
        /* Roll moves 5 to 8 travel as 1 to 4; unpacking adds the 4 back. The time stops one short
           of the duration because net_valid refuses the duration itself. */
        roll->roll = view->roll_move - 4;
        roll->time = clamp_i32(view->roll_time, 0, zvk_fj_duration(view->roll_move) - 1);
        net->code = NET_ROLL_CODE;
        return 1;
    }
    if (zvk_fj_is_flip(view->flip_move)) {
        int32_t last = view->flip_move <= ZVK_FJ_FLIP_BACK ? 549 : 799;
        net->flip_move = view->flip_move;
        /* For a flip the code is plain milliseconds, not a pose code. A nonzero flip_move tells
           the receiver which reading applies. */
        net->code = clamp_i32(view->flip_time, 0, last);
        net->attack = view->attack != 0;
        return 0;
    }
    net->code = pose_code(view);
    return 0;
}

static void decode_pose(int32_t code, zvk_forcejump_view *view)
{
    /* Must mirror the ranges of pose_code. Codes in the gaps, such as 0, 96 to 99 or 225 to 249,
       change nothing, so the view stays as the caller cleared it. */
    if (code >= 1 && code <= 95) {
        view->flip_move = ZVK_FJ_LANDING;
        view->pose_time = POSE_TIME_STEP_MS * code - POSE_TIME_STEP_MS;
    } else if (code >= 100 && code <= 199) {
        /* Code 137 gives 37 / 25 + 2 = pose 3 and 37 % 25 = 12 steps, or 96 ms. */
        view->pose = (code - 100) / 25 + 2;
        view->pose_time = ((code - 100) % 25) * POSE_TIME_STEP_MS;
    } else if (code >= 200 && code <= 224) {
        view->pose = ZVK_FJ_POSE_FALLING;
        view->pose_time = POSE_TIME_STEP_MS * code - 1600;
    } else if (code >= 250 && code <= 299) {
        view->pose = code > 274 ? ZVK_FJ_POSE_RUNNING : ZVK_FJ_POSE_IDLE;
        view->pose_time = ((code - 250) % 25) * POSE_TIME_STEP_MS;
    } else if (code >= 300 && code <= 399) {
        /* Code 360 gives 60 / 50 + 7 = pose 8 and 10 steps, or 80 ms. */
        view->pose = (code - 300) / 50 + 7;
        view->pose_time = ((code - 300) % 50) * POSE_TIME_STEP_MS;
    }
}

static int net_valid(const zvk_forcejump_net *net, const zvk_forcejump_roll *roll)
{
    if (net->power < 0 || net->power > ZVK_FJ_FULL_POWER || net->flip_move < 0 || net->flip_move > 4 ||
        net->code < 0 || net->code > 799 || net->attack < 0 || net->attack > 1)
        return 0;
    /* The roll number is checked first, so the duration is only looked up for moves 5 to 8. */
    if (roll && (roll->roll < 1 || roll->roll > 4 || roll->time < 0 ||
                 roll->time >= zvk_fj_duration(roll->roll + 4)))
        return 0;
    return 1;
}

int zvk_forcejump_unpack_net(const zvk_forcejump_net *net, const zvk_forcejump_roll *roll,
                             zvk_forcejump_view *view, int32_t *power_out)
{
    /* A refused record leaves both *view and *power_out untouched. */
    if (!net || !view || !net_valid(net, roll))
        return 0;
    memset(view, 0, sizeof *view);
    if (power_out)
        *power_out = net->power;
    if (roll) {
        view->roll_move = roll->roll + 4;
        view->roll_time = roll->time;
    }
    if (net->flip_move != 0) {
        view->flip_move = net->flip_move;
        view->flip_time = net->code;
        view->attack = net->attack;
    } else {
        decode_pose(net->code, view);
    }
    return 1;
}

float zvk_forcejump_body_yaw(const zvk_forcejump_view *view, float body_yaw, float vx, float vy, int enabled)
{
    if (!view || !enabled || (view->roll_move != ZVK_FJ_ROLL_RIGHT && view->roll_move != ZVK_FJ_ROLL_LEFT))
        return 0.0f;
    /* Written as a negated >= so that a NaN speed also returns 0. Below speed 1 the direction is
       too weak to turn toward. */
    if (!(sqrtf(vx * vx + vy * vy) >= 1.0f))
        return 0.0f;
    /* fmodf keeps the sign and stays within 360 either way, so a single correction brings the turn
       into -180 to 180. Velocity at -90 degrees with the body at 200 gives -290, then 70, and is
       capped to 60. */
    float turn = fmodf(atan2f(vy, vx) * 57.29578f - body_yaw, 360.0f);
    if (turn > 180.0f)
        turn = turn - 360.0f;
    else if (turn <= -180.0f)
        turn = turn + 360.0f;
    return turn < -60.0f ? -60.0f : turn > 60.0f ? 60.0f : turn;
}
