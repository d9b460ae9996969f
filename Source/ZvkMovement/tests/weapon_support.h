// A racer with weapons on a map read from text, for the weapon tests.
#ifndef ZVK_WEAPON_SUPPORT_H
#define ZVK_WEAPON_SUPPORT_H

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"
#include "zvk.h"
#include "zvk_test_paths.h"

namespace zvktest {

// Sets up weapon scenarios from .map text and reads back what happened in them. The text helpers
// load a fixture or write brush blocks, and WeaponRun loads such text into a world of its own,
// derives the rules from it and resets a racer at the spawn. Commands from weapon_cmd then pass
// through tick into zvk_pmove, which updates ps. The shot and event queries search the lists held
// in ps, so they show the state after the latest tick. The constructor carries on after a failed
// load, so a test has to check ok before relying on the rest.
inline std::string weapon_fixture(const char *name)
{
    std::ifstream in(std::string(ZVK_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened inserts nothing, so the caller gets an empty string and no
    // error here.
    ss << in.rdbuf();
    return ss.str();
}

// One axis-aligned brush block of .map text.
inline std::string box_text(float x0, float y0, float z0, float x1, float y1, float z1,
                            const char *shader = "hv_base/floor_grey")
{
    char buf[1024];
    // The %g conversion keeps six significant digits and follows LC_NUMERIC, so a locale with a
    // decimal comma would change fractional coordinates. Output beyond the buffer is cut off,
    // which limits the shader name, as it is written six times.
    std::snprintf(buf, sizeof buf,
                  "{\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "( %g %g %g ) ( %g %g %g ) ( %g %g %g ) %s 0 0 0 0.5 0.5 0 0 0\n"
                  "}\n",
                  x0, y0, z0, x0, y1, z0, x0, y0, z1, shader, x1, y0, z0, x1, y0, z1, x1, y1, z0, shader, x0, y0,
                  z0, x0, y0, z1, x1, y0, z0, shader, x0, y1, z0, x1, y1, z0, x0, y1, z1, shader, x0, y0, z0, x1,
                  y0, z0, x0, y1, z0, shader, x0, y0, z1, x0, y1, z1, x1, y0, z1, shader);
    return buf;
}

// A floor whose top is z = 0.
inline std::string floor_text() { return box_text(-2048, -2048, -16, 2048, 2048, 0); }

inline zvk_usercmd weapon_cmd(uint32_t buttons, float pitch = 0.0f, float yaw = 0.0f, int forward = 0)
{
    zvk_usercmd c{};
    // Every tick built here lasts 8 ms, so 125 ticks make one second.
    c.msec = 8;
    c.angles[0] = pitch;
    c.angles[1] = yaw;
    // The value has to fit a signed byte; 127 is the largest forward move.
    c.forwardmove = static_cast<int8_t>(forward);
    c.buttons = buttons;
    return c;
}

// Gives only the weapon bits, so the result can be combined with other buttons by a bitwise or.
inline uint32_t select_weapon(int number) { return static_cast<uint32_t>(number) << ZVK_BUTTON_WEAPON_SHIFT; }

// A map read into its own world with a racer at the map's spawn, under a
// style's plain defaults with the loadout and weapon mode given.
struct WeaponRun {
    TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    zvk_player_state ps{};
    // Used as it stands when the map has no info_player_start.
    float spawn[3] = {0, 0, 24};
    int ok = 0;
    char err[256] = "";

    explicit WeaponRun(const std::string &text, uint32_t style = ZVK_STYLE_CPM, uint32_t loadout = 0,
                       int32_t weapon_mode = 1)
    {
        ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        // The defaults come first because the next two calls adjust the same rules, and both need
        // the course that was loaded above.
        zvk_rules_defaults(&rules, style);
        zvk_rules_bind_gameplay(&rules, world);
        zvk_rules_set_loadout(&rules, world, loadout, weapon_mode);
        if (const zvk_map_entity *start = zvk_map_find_entity(&map, "info_player_start"))
            std::memcpy(spawn, start->origin, sizeof spawn);
        zvk_ps_reset(&ps, spawn);
    }
    WeaponRun(const WeaponRun &) = delete;
    WeaponRun &operator=(const WeaponRun &) = delete;
    // The map is released here; the world goes afterwards, when the member is destroyed.
    ~WeaponRun() { zvk_map_free(&map); }

    zvk_weapon_state &weapons() { return ps.weapon_section.state; }
    // Moves only the origin, so velocity, timers and touched volumes stay as they were.
    void place(float x, float y, float z)
    {
        ps.origin[0] = x;
        ps.origin[1] = y;
        ps.origin[2] = z;
    }
    void tick(const zvk_usercmd &c) { zvk_pmove(world, &ps, &c, &rules); }
    void idle(int ticks)
    {
        for (int i = 0; i < ticks; i++)
            tick(weapon_cmd(0));
    }
    // Runs the command until a shot event of the kind appears (at most
    // limit ticks); the number of ticks it took, or -1.
    int tick_until_shot(const zvk_usercmd &c, int32_t kind, int limit = 1000)
    {
        // Counting from 1 lets the result convert to time: 14 ticks of 8 ms are 112 ms.
        for (int i = 1; i <= limit; i++) {
            tick(c);
            if (shot(kind))
                return i;
        }
        return -1;
    }
    // The first match in list order, or null. The pointer leads into ps, so read it before the
    // next tick.
    const zvk_shot_event *shot(int32_t kind) const
    {
        for (int i = 0; i < ps.weapon_section.shot_count; i++)
            if (ps.weapon_section.shots[i].kind == kind)
                return &ps.weapon_section.shots[i];
        return nullptr;
    }
    int shots(int32_t kind) const
    {
        int n = 0;
        for (int i = 0; i < ps.weapon_section.shot_count; i++)
            n += ps.weapon_section.shots[i].kind == kind;
        return n;
    }
    const zvk_event *event(int32_t kind) const
    {
        for (int i = 0; i < ps.event_count; i++)
            if (ps.events[i].kind == kind)
                return &ps.events[i];
        return nullptr;
    }
};

}  // namespace zvktest

#endif
