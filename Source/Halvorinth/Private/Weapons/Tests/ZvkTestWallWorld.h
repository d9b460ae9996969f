#pragma once

// Collision worlds for the weapon tests: open, or one solid wall across x.

#include "zvk.h"

#include <memory>

struct FZvkTestWorldDeleter
{
    void operator()(zvk_world* World) const { zvk_world_free(World); }
};
using FZvkTestWorld = std::unique_ptr<zvk_world, FZvkTestWorldDeleter>;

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
