#pragma once

#include "Game/Hud/Public/ZvkHelperClassic.h"

#include <array>
#include <cstdint>

// What the classic helper's looks and line designs share within one frame.
struct FZvkHelperLineItem
{
    float Yaw = 0.0f;
    int32_t Id = 0;
    bool bHeld = false;
    bool bEmphasis = false;
};

struct FZvkClassicFrame
{
    static constexpr int32_t MaxItems = 17;
    static constexpr int32_t CentreLineId = 9;

    const FZvkHudInstrumentState& Zones;
    const FZvkHelperView& View;
    const FZvkPreferences& Design;
    FZvkHelperPainter& Painter;
    FZvkHelperReadout& Readout;
    FZvkHelperMemory* Memory = nullptr;
    std::array<FZvkHelperLineItem, MaxItems> Items{};
    int32_t ItemCount = 0;
    double Unit = 0.0; // Height / 480
    double Thickness = 0.0;
    double Top = 0.0;
    double Bottom = 0.0;
    double Floor = 0.0;
    bool bTicks = false;
    bool bHasBox = false;
    FZvkHelperBox Box{};
    hv::LinearColor Active{};
    float InactiveAlpha = 0.0f;
};

// One line from its bottom to its top point and the pieces of it to draw,
// as parameters 0 (bottom) .. 1 (top).
struct FZvkHelperLine
{
    hv::Vector2 Bottom;
    hv::Vector2 Top;
    double RowT = 0.5;
    int32_t Count = 0;
    std::array<double, 3> From{};
    std::array<double, 3> To{};

    hv::Vector2 At(double T) const { return {Bottom.X + (Top.X - Bottom.X) * T, Bottom.Y + (Top.Y - Bottom.Y) * T}; }
};

// The fan or tick line of a screen offset reaching Up above and Down below
// the crosshair row; false when nothing of it is left to draw.
bool ZvkHelperLineEndpoints(const FZvkClassicFrame& Frame, double Offset, double Up, double Down, FZvkHelperLine& Line);
bool ZvkHelperItemOffset(const FZvkClassicFrame& Frame, float Yaw, double& Offset);
hv::LinearColor ZvkHelperItemColour(const FZvkClassicFrame& Frame, const FZvkHelperLineItem& Item);
void ZvkNoteHelperItem(FZvkClassicFrame& Frame, const FZvkHelperLineItem& Item, double ScreenX);
// On screen and outside the cluster box.
bool ZvkHelperRowPointVisible(const FZvkClassicFrame& Frame, double X);
hv::LinearColor ZvkMixHelperColour(const hv::LinearColor& A, const hv::LinearColor& B, float T);
// The needle, chevron, rail and afterimage designs.
void ZvkDrawHelperLineDesign(FZvkClassicFrame& Frame);
