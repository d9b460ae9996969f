#pragma once

// Collision worlds for the weapon tests, open or one solid wall across x,
// and a small course read from its worldspawn keys.

#include "zvk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

struct FZvkTestWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};
using FZvkTestWorld = std::unique_ptr<zvk_world, FZvkTestWorldDeleter>;

struct FZvkTestCourseDeleter
{
    void operator()(zvk_course* Course) const
    {
        zvk_course_free(Course);
        delete Course;
    }
};
using FZvkTestCourse = std::unique_ptr<zvk_course, FZvkTestCourseDeleter>;

// A wall filling library x Near..Far, HalfSpan to each side and up and down;
// a HalfSpan of 0 leaves the world open.
inline FZvkTestWorld ZvkTestWallWorld(float Near, float Far, float HalfSpan)
{
    FZvkTestWorld World(zvk_world_create());
    if (HalfSpan > 0.0f)
    {
        const zvk_plane Planes[6] = {{{1, 0, 0}, Far},      {{-1, 0, 0}, -Near},   {{0, 1, 0}, HalfSpan},
                                     {{0, -1, 0}, HalfSpan}, {{0, 0, 1}, HalfSpan}, {{0, 0, -1}, HalfSpan}};
        zvk_world_add_brush(World.get(), Planes, 6, ZVK_CONTENTS_SOLID, 0);
    }
    zvk_world_build_index(World.get());
    return World;
}

// A floor 512 units square under a worldspawn carrying Keys (each line
// "\"key\" \"value\"\n"), followed by the map text of Entities.
inline FZvkTestCourse ZvkTestCourse(const std::string& Keys, const std::string& Entities = "")
{
    static const char* const Floor = "{\n"
                                     "( -256 -256 -16 ) ( -256 256 -16 ) ( -256 -256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "( 256 -256 -16 ) ( 256 -256 0 ) ( 256 256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "( -256 -256 -16 ) ( -256 -256 0 ) ( 256 -256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "( -256 256 -16 ) ( 256 256 -16 ) ( -256 256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "( -256 -256 -16 ) ( 256 -256 -16 ) ( -256 256 -16 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "( -256 -256 0 ) ( -256 256 0 ) ( 256 -256 0 ) hv_base/floor_grey 0 0 0 0.5 0.5 0 0 0\n"
                                     "}\n";
    FZvkTestCourse Course(new zvk_course{});
    const std::string Text = "{\n\"classname\" \"worldspawn\"\n" + Keys + Floor + "}\n" + Entities;
    zvk_map Map{};
    char Error[256] = {};
    EXPECT_TRUE(zvk_course_load(Course.get(), Text.c_str(), &Map, nullptr, nullptr, Error, sizeof Error)) << Error;
    zvk_map_free(&Map);
    return Course;
}
