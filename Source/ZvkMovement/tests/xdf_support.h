// Map text and a raced course for the Xonotic, DeFRaG, validation and
// replay-checking tests.
#ifndef ZVK_XDF_SUPPORT_H
#define ZVK_XDF_SUPPORT_H

#include <cstdio>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "course_fixture.h"
#include "zvk_test_paths.h"

extern "C" {
#include "gameplay/gameplay_internal.h"
}
#include "test_support.h"

namespace xdftest {

using Keys = std::vector<std::pair<std::string, std::string>>;

using zvktest::brush;

// A trigger brush around a point, 32 units on a side.
inline std::string small_trigger(int x = 0, int y = 0, int z = 0)
{
    return brush(x - 16, y - 16, z, x + 16, y + 16, z + 32);
}

inline std::string entity(const Keys &keys, const std::string &brushes = "")
{
    std::string text = "{\n";
    for (const auto &kv : keys)
        text += "\"" + kv.first + "\" \"" + kv.second + "\"\n";
    return text + brushes + "}\n";
}

// The worldspawn with its keys and a floor from -1024 to 1024 at z 0.
inline std::string worldspawn(const Keys &keys)
{
    Keys all{{"classname", "worldspawn"}};
    all.insert(all.end(), keys.begin(), keys.end());
    return entity(all, brush(-1024, -1024, -16, 1024, 1024, 0, "hv_base/floor_grey"));
}

// A Xonotic warp: its source and destination origins and normals, the
// rows of its rotation, and its volume.
inline std::string warp_entity(const char *source, const char *destination, const char *normal, const char *destination_normal,
                 const char *r0, const char *r1, const char *r2, const std::string &volume)
{
    return entity({{"classname", "trigger_warp_xdf"},
                   {"xdf_source_origin", source},
                   {"xdf_destination_origin", destination},
                   {"xdf_normal", normal},
                   {"xdf_destination_normal", destination_normal},
                   {"xdf_rotation0", r0},
                   {"xdf_rotation1", r1},
                   {"xdf_rotation2", r2}},
                  volume);
}

inline const Keys quake_world{{"quake_entities", "1"}};
inline const Keys defrag_world{{"quake_entities", "1"}, {"quake_defrag", "1"}};
inline const Keys xonotic_base{{"quake_entities", "1"}, {"source_engine", "xonotic"}};
inline const Keys plain_xonotic{{"quake_entities", "1"}, {"source_engine", "xonotic"},
                                {"xdf_weapon_profile", "halvorinth"}};
inline const Keys native_xonotic{{"quake_entities", "1"}, {"source_engine", "xonotic"},
                                 {"xdf_weapon_profile", "ruleset-xdf"}};

inline Keys with(Keys keys, const Keys &more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

inline std::string fixture(const char *name)
{
    std::ifstream in(std::string(ZVK_TEST_DATA) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A map read into its own world, with a racer at its first
// info_player_start (or the origin) under the style's default rules bound
// to the world.
struct Course {
    zvktest::TestCourse world;
    zvk_map map{};
    zvk_rules rules{};
    zvk_player_state ps{};
    int ok = 0;
    char err[256] = "";

    explicit Course(const std::string &text, uint32_t style = ZVK_STYLE_CPM, uint32_t loadout = 0)
    {
        ok = zvk_course_load(world, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
        zvk_rules_apply_tuning(&rules, style, nullptr);
        zvk_rules_set_loadout(&rules, world, loadout, 0);
        zvk_rules_bind_gameplay(&rules, world);
        zvk_rules_bind_patches(&rules, world);
        float spawn[3] = {0, 0, 24};
        if (const zvk_map_entity *start = zvk_map_find_entity(&map, "info_player_start"))
            std::memcpy(spawn, start->origin, sizeof spawn);
        zvk_ps_reset(&ps, spawn);
    }
    Course(const Course &) = delete;
    Course &operator=(const Course &) = delete;
    ~Course() { zvk_map_free(&map); }

    const zvk_gameplay *gp() const { return zvk_course_gameplay(world); }
    zvk_gameplay_section &section() { return ps.gameplay_section; }
    // The first record compiled from a map entity of this class.
    int32_t record(const char *classname) const
    {
        for (int32_t i = 0; gp() && i < gp()->entity_count; i++) {
            int32_t s = gp()->entities[i].source;
            if (s >= 0 && std::strcmp(map.entities[s].classname, classname) == 0)
                return i;
        }
        return -1;
    }
    const zvk_gp_entity &entity_of(const char *classname) const { return gp()->entities[record(classname)]; }
    void tick(const zvk_usercmd &c) { zvk_pmove(world, &ps, &c, &rules); }
    void idle(int ticks)
    {
        for (int i = 0; i < ticks; i++)
            tick(cmd());
    }
    static zvk_usercmd cmd(int forward = 0, float yaw = 0.0f, uint32_t buttons = 0)
    {
        zvk_usercmd c{};
        c.msec = 8;
        c.angles[1] = yaw;
        c.forwardmove = static_cast<int8_t>(forward);
        c.buttons = buttons;
        return c;
    }
    bool has_event(int32_t kind) const
    {
        for (int i = 0; i < ps.event_count; i++)
            if (ps.events[i].kind == kind)
                return true;
        return false;
    }
};

} // namespace xdftest

#endif
