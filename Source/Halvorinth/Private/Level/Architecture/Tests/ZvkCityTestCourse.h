/*
 * Turns brush text into a loaded course that tests can build geometry from. The two functions
 * write the map text, boxes first and then the worldspawn around them; the class loads that text
 * on construction and owns the result until it is destroyed.
 */
#pragma once

#include "zvk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A course read straight into its collision world and a face mesh, freed
// with the object.
class FZvkCityTestCourse
{
public:
    explicit FZvkCityTestCourse(const std::string& Text)
    {
        zvk_mesh_init(&Faces);
        char Error[256] = {0};
        bRead = zvk_course_load(&Loaded, Text.c_str(), &Entities, &Faces, nullptr, Error, sizeof Error) != 0;
        World = Loaded.world;
        // Fatal assertions cannot be used in a constructor, so a failed load is recorded and the
        // test carries on.
        EXPECT_TRUE(bRead) << Error;
    }
    ~FZvkCityTestCourse()
    {
        zvk_mesh_free(&Faces);
        // The entities are freed only after a successful load; the mesh was initialised before it,
        // so it is freed either way.
        if (bRead)
            zvk_map_free(&Entities);
        zvk_course_free(&Loaded);
    }
    // A copy would free the same data twice.
    FZvkCityTestCourse(const FZvkCityTestCourse&) = delete;
    FZvkCityTestCourse& operator=(const FZvkCityTestCourse&) = delete;

    zvk_course Loaded{};
    zvk_world* World = nullptr; // the course's
    zvk_map Entities{};
    zvk_face_mesh Faces{};
    bool bRead = false;
};

// The worldspawn holding the brushes.
inline std::string ZvkCityTestWorldspawn(const std::string& Brushes)
{
    return "{\n\"classname\" \"worldspawn\"\n" + Brushes + "}\n";
}

// An axis-aligned box brush in .map form, corners to a thousandth.
inline std::string ZvkCityTestBox(double X0, double Y0, double Z0, double X1, double Y1, double Z1, const std::string& Shader)
{
    const auto Point = [](double X, double Y, double Z)
    {
        char Text[96];
        std::snprintf(Text, sizeof Text, "( %.3f %.3f %.3f ) ", X, Y, Z);
        return std::string(Text);
    };
    const std::string Tail = Shader + " 0 0 0 0.5 0.5 0 0 0\n";
    // For each plane (p1 - p0) x (p2 - p0) points into the box, given X0 < X1 and so on: the first
    // has +y x +z = +x.
    return "{\n" + Point(X0, Y0, Z0) + Point(X0, Y1, Z0) + Point(X0, Y0, Z1) + Tail + Point(X1, Y0, Z0) + Point(X1, Y0, Z1) +
           Point(X1, Y1, Z0) + Tail + Point(X0, Y0, Z0) + Point(X0, Y0, Z1) + Point(X1, Y0, Z0) + Tail + Point(X0, Y1, Z0) +
           Point(X1, Y1, Z0) + Point(X0, Y1, Z1) + Tail + Point(X0, Y0, Z0) + Point(X1, Y0, Z0) + Point(X0, Y1, Z0) + Tail +
           Point(X0, Y0, Z1) + Point(X0, Y1, Z1) + Point(X1, Y0, Z1) + Tail + "}\n";
}
