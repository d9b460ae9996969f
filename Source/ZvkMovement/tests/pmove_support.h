// A racer on a small fixture world for the movement step's tests.
#ifndef ZVK_PMOVE_SUPPORT_H
#define ZVK_PMOVE_SUPPORT_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "test_support.h"
#include "zvk.h"

namespace zvktest {

// One racer with the style's plain defaults (zvk_rules_defaults), its own
// world and state.
struct Racer {
    TestCourse world;
    zvk_rules rules{};
    zvk_player_state ps{};

    explicit Racer(uint32_t style)
    {
        zvk_rules_defaults(&rules, style);
        const float origin[3] = {0, 0, 0};
        zvk_ps_reset(&ps, origin);
    }
    void place(float x, float y, float z)
    {
        const float origin[3] = {x, y, z};
        zvk_ps_reset(&ps, origin);
    }
    void tick(const zvk_usercmd &cmd) { zvk_pmove(world, &ps, &cmd, &rules); }
};

inline zvk_usercmd cmd_move(int forward, int right, int up, float yaw = 0.0f)
{
    zvk_usercmd c{};
    c.msec = 8;
    c.angles[1] = yaw;
    c.forwardmove = static_cast<int8_t>(forward);
    c.rightmove = static_cast<int8_t>(right);
    c.upmove = static_cast<int8_t>(up);
    return c;
}

inline zvk_usercmd cmd_buttons(uint32_t buttons, float yaw = 0.0f)
{
    zvk_usercmd c = cmd_move(0, 0, 0, yaw);
    c.buttons = buttons;
    return c;
}

inline zvk_usercmd cmd_duration(int msec)
{
    zvk_usercmd c = cmd_move(0, 0, 0);
    c.msec = msec;
    return c;
}

inline float zvk_pm_length3(const float v[3])
{
    return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
}

// A floor whose top is z = 0, wide enough for every test.
inline void add_floor(zvk_world *w) { add_box(w, -4000, -4000, -16, 4000, 4000, 0); }

// A brush from plane list; returns its index.
inline int32_t add_planes(zvk_world *w, const std::vector<zvk_plane> &planes, int32_t flags = 0)
{
    return zvk_world_add_brush(w, planes.data(), static_cast<int32_t>(planes.size()), ZVK_CONTENTS_SOLID, flags);
}

}  // namespace zvktest

#endif
