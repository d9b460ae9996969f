// The loaded course: which parts a map's entities give it, and how loading
// and freeing treat what the record held before.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "xdf_support.h"

namespace {

using xdftest::fixture;
using zvktest::box_brush;
using zvktest::entity;
using zvktest::kv;

// Loads small map texts into a zvk_course and a zvk_map and checks which parts of the course
// record exist afterwards. Loaded pairs the two records so that both are released when a test
// ends, even after a failed ASSERT. Loading replaces what the course held, but the map has to be
// freed by the caller before it is loaded again.
const std::string kFloor = box_brush(-512, -512, -16, 512, 512, 0);
// The pad is 128 square and 16 high and stands on the floor's top at height 0. It adds one brush
// and one volume.
const std::string kPad = entity("trigger_launch", kv("preserve_xy", "1") + kv("velocity_z", "800") +
                                                      box_brush(-64, -64, 0, 64, 64, 16));

// Both records start zeroed. The result is kept and not asserted here, so a test can also load a
// text that is meant to fail.
struct Loaded {
    zvk_course course{};
    zvk_map map{};
    int ok = 0;
    char err[256] = {0};
    explicit Loaded(const std::string &text)
    {
        ok = zvk_course_load(&course, text.c_str(), &map, nullptr, nullptr, err, sizeof err);
    }
    ~Loaded()
    {
        zvk_map_free(&map);
        zvk_course_free(&course);
    }
    // A copy would hold the same pointers, and both destructors would free them.
    Loaded(const Loaded &) = delete;
    Loaded &operator=(const Loaded &) = delete;
};

TEST(CourseLoad, EachPartComesFromTheEntitiesThatAskForIt)
{
    struct Case {
        const char *what;
        std::string text;
        bool gameplay, weapons;
        int32_t volumes;
    };
    const Case cases[] = {
        {"brushes only", entity("worldspawn", kFloor), false, false, 0},
        {"a launch pad", entity("worldspawn", kFloor) + kPad, false, false, 1},
        {"Quake III items", fixture("gp_item.map"), true, false, 0},
        {"a weapon course", fixture("weapon_course.map"), false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Loaded l(c.text);
        ASSERT_EQ(l.ok, 1) << l.err;
        EXPECT_NE(l.course.world, nullptr);
        EXPECT_GT(zvk_world_brush_count(l.course.world), 0);
        EXPECT_EQ(l.course.gameplay != nullptr, c.gameplay);
        EXPECT_EQ(zvk_course_has_gameplay(&l.course), c.gameplay ? 1 : 0);
        EXPECT_EQ(l.course.weapons != nullptr, c.weapons);
        EXPECT_EQ(zvk_course_weapon_rules(&l.course) != nullptr, c.weapons);
        EXPECT_EQ(zvk_course_volume_count(&l.course), c.volumes);
        // The traversal part exists exactly when the map gave at least one volume.
        EXPECT_EQ(l.course.traversal != nullptr, c.volumes > 0);
    }
}

TEST(CourseLoad, ALoadReplacesEveryPartTheRecordHeld)
{
    Loaded l(fixture("gp_item.map"));
    ASSERT_EQ(l.ok, 1) << l.err;
    ASSERT_NE(l.course.gameplay, nullptr);
    // Loading writes over the map without looking at its old contents, as the garbage-filled map
    // further down shows, so the first map's memory would be lost without this call.
    zvk_map_free(&l.map);
    ASSERT_EQ(zvk_course_load(&l.course, (entity("worldspawn", kFloor) + kPad).c_str(), &l.map, nullptr, nullptr,
                              l.err, sizeof l.err),
              1)
        << l.err;
    EXPECT_EQ(l.course.gameplay, nullptr);
    EXPECT_EQ(zvk_gp_item_count(&l.course), 0);
    EXPECT_EQ(zvk_course_volume_count(&l.course), 1);
    // The floor and the launch pad; brushes of the first map must not linger.
    EXPECT_EQ(zvk_world_brush_count(l.course.world), 2);
}

TEST(CourseLoad, AFailedLoadSaysWhyAndLeavesTheMapEmpty)
{
    Loaded broken(entity("worldspawn", kFloor) + entity("trigger_launch", kv("preserve_xy", "1") + kFloor));
    EXPECT_EQ(broken.ok, 0);
    // Entities are counted from 0 with worldspawn first, so the launch pad is entity 1.
    EXPECT_EQ(std::string(broken.err), "invalid traversal entity 1 (trigger_launch)");
    EXPECT_EQ(broken.map.entity_count, 0);
    EXPECT_EQ(broken.map.entities, nullptr);

    zvk_map map;
    // Garbage shows that the map is emptied even when the load is refused for lack of a course.
    std::memset(&map, 0x5a, sizeof map);
    char err[64] = {0};
    EXPECT_EQ(zvk_course_load(nullptr, "{ }", &map, nullptr, nullptr, err, sizeof err), 0);
    EXPECT_EQ(std::string(err), "no course to read into");
    EXPECT_EQ(map.entity_count, 0);
    EXPECT_EQ(map.entities, nullptr);
}

TEST(CourseLoad, FreeingClearsTheRecordAndCanBeRepeated)
{
    Loaded l(fixture("weapon_course.map"));
    ASSERT_EQ(l.ok, 1) << l.err;
    zvk_course_free(&l.course);
    const zvk_course cleared{};
    // The record is zeroed as well as released. That is what makes the repeated free here, and the
    // one in the destructor, harmless.
    EXPECT_EQ(std::memcmp(&l.course, &cleared, sizeof cleared), 0);
    zvk_course_free(&l.course);
    zvk_course_free(nullptr);
    EXPECT_EQ(zvk_course_weapon_rules(nullptr), nullptr);
    EXPECT_EQ(zvk_course_has_gameplay(nullptr), 0);
    EXPECT_EQ(zvk_course_volume_count(nullptr), 0);
}

}  // namespace
