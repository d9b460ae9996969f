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
        World = zvk_world_create();
        zvk_mesh_init(&Faces);
        const std::string Text = ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-256, -256, -16, 256, 256, 0));
        char ReadError[256] = {0};
        EXPECT_TRUE(zvk_map_read(World, Text.c_str(), &Map, &Faces, nullptr, ReadError, sizeof ReadError)) << ReadError;
        Tree.AddTriangle({{-256, -256, 0}, {256, -256, 0}, {256, 256, 0}, {0, 0, 1}, 0, 1});
        Tree.AddTriangle({{-256, -256, 0}, {256, 256, 0}, {-256, 256, 0}, {0, 0, 1}, 0, 1});
        Tree.Build();
    }
    ~FZvkShadowFloor()
    {
        zvk_mesh_free(&Faces);
        zvk_map_free(&Map);
        zvk_world_free(World);
    }
    FZvkShadowFloor(const FZvkShadowFloor&) = delete;
    FZvkShadowFloor& operator=(const FZvkShadowFloor&) = delete;

    zvk_world* World = nullptr;
    zvk_map Map{};
    zvk_face_mesh Faces;
    FZvkSurfaceTree Tree;
};
