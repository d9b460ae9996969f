#pragma once

#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The arrangements the weapon tools stage in the course, worked out as
// data first: which models go where, the cards behind them, the lights,
// the camera's field of view and pitch.

struct FZvkModelBounds
{
    hv::Vector3 Min{3.4028234663852886e38, 3.4028234663852886e38, 3.4028234663852886e38};
    hv::Vector3 Max{-3.4028234663852886e38, -3.4028234663852886e38, -3.4028234663852886e38};

    hv::Vector3 Centre() const { return (Min + Max) * 0.5; }
    // Zero for a model without vertices.
    hv::Vector3 Extent() const;
};
FZvkModelBounds ZvkWeaponModelBounds(const FZvkWeaponModel& Model);

// The eye and the horizontal view of a staging spot: the eye 26 units
// (times the world scale) above the spot, looking along the yaw, and the
// models' turn that lays their barrels along the view's right.
struct FZvkStageFrame
{
    hv::Vector3 Eye;
    hv::Vector3 Forward{1.0, 0.0, 0.0};
    hv::Vector3 Right{0.0, 1.0, 0.0};
    hv::Rotator ModelRotation;
};
// The spot in engine units, the yaw in the movement library's degrees.
FZvkStageFrame ZvkStageFrameAt(const hv::Vector3& SpotWorld, double YawDegrees, double WorldScale);

// The actor location that puts the model's bounds centre at the target.
hv::Vector3 ZvkPlaceByCentre(const hv::Vector3& Target, const hv::Rotator& Rotation, const hv::Vector3& Centre, double Scale);

struct FZvkStagedGun
{
    int32_t Kind = 0;
    hv::Vector3 Location;
    hv::Rotator Rotation;
    double Scale = 1.0;
    // Below 0 keeps the finish's own glow of section 5.
    float StripGlow = -1.0f;
    // Lit by the photo studio's own lights only (lighting channel 2).
    bool bPhotoChannel = false;
};

// A flat card with corners C - A - B, C + A - B, C + A + B, C - A + B.
struct FZvkStagedCard
{
    hv::Vector3 Centre;
    hv::Vector3 A;
    hv::Vector3 B;
    hv::LinearColor Colour;
    bool bPhotoChannel = false;
};

struct FZvkStagedLight
{
    hv::Vector3 Location;
    float Intensity = 0.0f;
    float Radius = 0.0f;
    float SoftRadius = 0.0f;
    float SourceRadius = 0.0f;
    hv::LinearColor Colour;
    // Lights the photo studio's channel 2 only, so the course around stays dark.
    bool bPhotoChannel = false;
};

// A line of text facing the camera, its left top at Location.
struct FZvkStagedLabel
{
    std::string Text;
    hv::Vector3 Location;
    // 8-bit channels, taken as linear.
    std::array<uint8_t, 4> Colour{255, 255, 255, 255};
    double WorldSize = 1.0;
};

struct FZvkStage
{
    std::vector<FZvkStagedGun> Guns;
    std::vector<FZvkStagedCard> Cards;
    std::vector<FZvkStagedLight> Lights;
    // Held by one actor at LabelHolder, turned to face the camera.
    std::vector<FZvkStagedLabel> Labels;
    hv::Vector3 LabelHolder;
    hv::Rotator LabelFacing;
    // The photo studio's bloom: intensity 6 over a threshold of 1.
    bool bPhotoBloom = false;
    float FieldOfView = 90.0f;
    float CameraPitch = 0.0f;
};

// The distance that fits two stacked models W wide and H high into a view
// of the field of view (clamped to 30..140 degrees).
double ZvkLineupDistance(double Width, double Height, float FieldOfView);

// Models KindA above KindB (each clamped to 0..12); view 1 looks down 6
// degrees and turns them 35 degrees more, view 2 adds a grey card behind.
FZvkStage ZvkLineupStage(const FZvkStageFrame& Frame, int32_t View, int32_t KindA, int32_t KindB);
// Catalogue gun Index (clamped to 0..7) in the photo studio.
FZvkStage ZvkPhotoStage(const FZvkStageFrame& Frame, int32_t Index, double WorldScale);
// How wide a text component draws a text at a world size; 0 when unknown.
using FZvkTextWidth = std::function<double(const std::string& Text, double WorldSize)>;

// 8-bit channels of a linear colour: clamped, times 255, plus a half, truncated.
std::array<uint8_t, 4> ZvkLabelColour(const hv::LinearColor& Colour);

// The whole catalogue in rows by class (rifles, pistols, snipers), each gun
// over its label plate with its short name in its accent colour and its
// name; view 1 adds a backdrop and a light. Texts measured at 1e-4 or less
// take 1.8687499 (the short name) and 0.790625 a character (the name)
// times the world scale.
FZvkStage ZvkRackStage(const FZvkStageFrame& Frame, int32_t View, double WorldScale, const FZvkTextWidth& MeasureWidth = {});

// The photo sequence's file for catalogue gun Index: "T_gun_<id>.png".
std::string ZvkGunPhotoFileName(int32_t Index);
