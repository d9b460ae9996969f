#pragma once

// A floor brush 512 wide with its top at z = 0 in the movement library's
// world, and the same top as shadow-receiving triangles.

#include "Game/Level/Public/ZvkSurfaceTree.h"
#include "ZvkPawnTestFixture.h"
#include "zvk.h"

class FZvkShadowFloor
{
public:
    FZvkShadowFloor()
    {
        zvk_mesh_init(&Faces);
        const std::string Text = ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-256, -256, -16, 256, 256, 0));
        char ReadError[256] = {0};
        EXPECT_TRUE(zvk_course_load(&Loaded, Text.c_str(), &Map, &Faces, nullptr, ReadError, sizeof ReadError)) << ReadError;
        World = Loaded.world;
        Tree.AddTriangle({{-256, -256, 0}, {256, -256, 0}, {256, 256, 0}, {0, 0, 1}, 0, 1});
        Tree.AddTriangle({{-256, -256, 0}, {256, 256, 0}, {-256, 256, 0}, {0, 0, 1}, 0, 1});
        Tree.Build();
    }
    ~FZvkShadowFloor()
    {
        zvk_mesh_free(&Faces);
        zvk_map_free(&Map);
        zvk_course_free(&Loaded);
    }
    FZvkShadowFloor(const FZvkShadowFloor&) = delete;
    FZvkShadowFloor& operator=(const FZvkShadowFloor&) = delete;

    zvk_course Loaded{};
    zvk_world* World = nullptr; // the course's
    zvk_map Map{};
    zvk_face_mesh Faces;
    FZvkSurfaceTree Tree;
};
