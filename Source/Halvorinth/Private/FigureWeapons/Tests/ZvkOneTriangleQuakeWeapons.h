/*
 * Builds the archive entries for a minimal weapon set in memory: one shader script, one image and
 * a model per slot. The surface, the script and the image path share the name models/test/skin, so
 * it has to change in all of them together.
 */
#pragma once

// A Quake III folder whose weapon models of the given slots are one
// triangle each, for the figures that hold them.

#include "Content/Tests/ZvkMd3Fixture.h"
#include "OriginalLook/Tests/ZvkQ3ScriptRuntime.h"

#include "Content/ZvkQ3WeaponAssets.h"

#include <initializer_list>
#include <string>
#include <vector>

inline std::vector<FZipFixtureEntry> ZvkOneTriangleQuakeWeapons(std::initializer_list<int32_t> Slots)
{
    using namespace ZvkMd3Fixture;
    FTestModel Model;
    FTestSurface Surface;
    Surface.Shaders = {"models/test/skin"};
    Surface.Indices = {0, 1, 2};
    Surface.TexCoords = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    Surface.Frames = {{{0, 0, 0}, {0, 640, 0}, {640, 0, 0}}};
    Model.Surfaces = {Surface};
    const std::vector<uint8_t> Bytes = Build(Model).Bytes;
    std::vector<FZipFixtureEntry> Members{{"scripts/test.shader", "models/test/skin\n{\n\t{\n\t\tmap models/test/skin.tga\n\t}\n}\n", 8},
                                          {"models/test/skin.tga", ZvkSolidTga(1, 1, {0, 0, 255, 255}), 0}};
    // The model bytes are built once and copied for each slot; a slot listed twice adds two
    // entries with the same path.
    for (int32_t Slot : Slots)
        Members.push_back({ZvkQ3WeaponAssets(Slot).WeaponModel, std::string(Bytes.begin(), Bytes.end()), 8});
    return Members;
}
