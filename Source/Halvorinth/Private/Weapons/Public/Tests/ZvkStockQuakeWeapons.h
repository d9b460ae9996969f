#pragma once

// A Quake III folder's weapons for the viewmodel and preview tests: each
// model one triangle of one test skin.

#include "Game/Quake3/Public/Tests/ZvkMd3Fixture.h"
#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"

#include "Game/Pawn/Public/Tests/ZvkWavTestFiles.h"
#include "Game/Quake3/Public/ZvkQ3WeaponAssets.h"

#include <string>
#include <vector>

namespace ZvkStockQuakeWeapons
{
using namespace ZvkMd3Fixture;

inline const char* const Scripts = R"(
models/test/skin
{
	{
		map models/test/skin.tga
	}
}
)";

inline std::string Md3Bytes(const FTestModel& Model)
{
    const std::vector<uint8_t> Bytes = Build(Model).Bytes;
    return std::string(Bytes.begin(), Bytes.end());
}

// One triangle of the test skin, optionally with tags.
inline std::string Triangle(const std::vector<FTestTag>& Tags = {})
{
    FTestModel Model;
    Model.Frames[0].Tags = Tags;
    FTestSurface Surface;
    Surface.Shaders = {"models/test/skin"};
    Surface.Indices = {0, 1, 2};
    Surface.TexCoords = {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}};
    Surface.Frames = {{{0, 0, 0}, {0, 640, 0}, {640, 0, 0}}};
    Model.Surfaces = {Surface};
    return Md3Bytes(Model);
}

// The test skin's shader script and image.
inline std::vector<FZipFixtureEntry> SkinMembers()
{
    return {{"scripts/test.shader", Scripts, 8}, {"models/test/skin.tga", ZvkSolidTga(1, 1, {0, 0, 255, 255}), 0}};
}

// A Quake III folder of five stock weapons (no BFG): each weapon's flash
// tag 20 ahead, 3 to the left and 4 up in the file's axes.
inline std::vector<FZipFixtureEntry> StockWeapons()
{
    std::vector<FZipFixtureEntry> Members = SkinMembers();
    const FTestTag Flash{"tag_flash", {20.0f, 3.0f, 4.0f}, {FVec{1, 0, 0}, FVec{0, 1, 0}, FVec{0, 0, 1}}};
    const FTestTag Weapon{"tag_weapon", {0.0f, 0.0f, 0.0f}, {FVec{1, 0, 0}, FVec{0, 1, 0}, FVec{0, 0, 1}}};
    for (int32_t Slot = 0; Slot < 5; ++Slot)
    {
        const FZvkQ3WeaponAssetRow& Row = ZvkQ3WeaponAssets(Slot);
        Members.push_back({Row.WeaponModel, Triangle({Flash}), 8});
        Members.push_back({Row.HandModel, Triangle({Weapon}), 8});
        Members.push_back({Row.FlashModel, Triangle(), 8});
    }
    Members.push_back({ZvkQ3WeaponAssets(1).BarrelModel, Triangle(), 8});
    const std::vector<uint8_t> Hum = ZvkMakeWav({});
    Members.push_back({ZvkQ3WeaponAssets(0).FireSound, std::string(Hum.begin(), Hum.end()), 0});
    return Members;
}
}
