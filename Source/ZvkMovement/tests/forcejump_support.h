// A racer with Force Jump and the movement step's context at the points
// where the step calls the Force Jump, for driving its stages one by one.
#ifndef ZVK_FORCEJUMP_SUPPORT_H
#define ZVK_FORCEJUMP_SUPPORT_H

#include <cmath>
#include <cstring>

extern "C" {
#include "movement/forcejump_internal.h"
}
#include "pmove_support.h"

namespace zvktest {

// Standing on the floor (top z = 0) with Force Jump of the given version.
inline void give_force_jump(Racer &racer, int32_t version)
{
    racer.rules.loadout = ZVK_LOADOUT_FJ;
    racer.rules.forcejump_version = version;
    add_floor(racer.world);
    racer.place(0, 0, 24);
    racer.ps.walking = 1;
    racer.ps.ground_plane = 1;
}

// A racer built with Force Jump (worlds cannot be copied, so neither can racers).
struct FjRacer : Racer {
    FjRacer(uint32_t style, int32_t version) : Racer(style) { give_force_jump(*this, version); }
};

inline zvk_forcejump_state fj_record(int32_t kind, uint32_t flags = 0, int32_t move = 0, int32_t move_time = 0)
{
    zvk_forcejump_state fj{};
    fj.kind = kind;
    fj.power = 100;
    fj.flags = flags;
    fj.move = move;
    fj.move_time = move_time;
    return fj;
}

inline uint32_t fj_pose(const zvk_forcejump_state &fj) { return (fj.anim >> 8) & 0xf; }
inline uint32_t fj_pose_time(const zvk_forcejump_state &fj) { return (fj.anim >> 16) & 0x7fff; }
inline uint32_t fj_anim(uint32_t pose, uint32_t pose_time, uint32_t attack = 0)
{
    return attack | (pose << 8) | (pose_time << 16);
}

// The step context as zvk_pmove has it when the Force Jump's roll test and
// pose run: the racer's command, rules, view vectors and box.
struct FjStep {
    zvk_pmove_ctx ctx{};
    zvk_usercmd cmd{};

    FjStep(Racer &racer, const zvk_usercmd &command)
    {
        std::memset(&ctx, 0, sizeof ctx);
        cmd = command;
        ctx.world = racer.world;
        ctx.ps = &racer.ps;
        ctx.cmd = &cmd;
        ctx.rules = &racer.rules;
        ctx.frametime = static_cast<float>(cmd.msec) * 0.001f;
        ctx.start_vz = racer.ps.velocity[2];
        ctx.start_z = racer.ps.origin[2];
        ctx.stood = racer.ps.walking;
        ctx.fj_version = zvk_fj_version(&racer.rules);
        ctx.fj_flux = ctx.fj_version == ZVK_FJ_VERSION_5 && racer.rules.style == ZVK_STYLE_FLUX;
        zvk_angle_vectors(cmd.angles, ctx.forward, ctx.right, ctx.up);
        zvk_pm_bounds(&racer.ps, ctx.mins, ctx.maxs);
    }
};

}  // namespace zvktest

#endif
