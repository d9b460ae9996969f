#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// An 8-bit sRGB colour as the picker hands it out.
struct FZvkColor8
{
    uint8_t R = 255;
    uint8_t G = 255;
    uint8_t B = 255;
    uint8_t A = 255;
    friend bool operator==(const FZvkColor8&, const FZvkColor8&) = default;
};

// Hue in degrees [0, 360), the rest 0 to 1; taken straight from the bytes,
// with no sRGB step, as the wheel works on what the player sees.
struct FZvkHsv
{
    float H = 0.0f;
    float S = 0.0f;
    float V = 1.0f;
    float A = 1.0f;
};

// The shade a name code can carry: 16 levels per channel, opaque.
FZvkColor8 ZvkSnapToNameShade(FZvkColor8 Color);
FZvkHsv ZvkColor8ToHsv(FZvkColor8 Color);
FZvkColor8 ZvkHsvToColor8(const FZvkHsv& Hsv);
// "#RRGGBB", upper-case digits.
std::string ZvkColor8Hex(FZvkColor8 Color);
// Trimmed, one leading '#' dropped, then 3 or 6 hex digits; none otherwise.
std::optional<FZvkColor8> ZvkParseHexColor(std::string_view Text);
hv::LinearColor ZvkColor8ToLinear(FZvkColor8 Color);

enum class EZvkWheelKey
{
    Left,
    Right,
    Up,
    Down,
    Enter,
};

// What the colour picker knows, apart from its widgets: the colour as the
// wheel sees it (kept exact so the wheel never jumps to the snapped shade),
// the colour handed back, and whether the hex text can be used.
class FZvkNameColorModel
{
public:
    FZvkNameColorModel(FZvkColor8 Start, bool bMaterialMode);

    // Wheel, slider and keys. Returns the colour to hand back at once
    // (material mode only).
    std::optional<FZvkColor8> SetColor(const FZvkHsv& Hsv);
    std::optional<FZvkColor8> HexChanged(std::string_view Text);
    // Enter or "Use colour": the colour, unless the hex text is unusable.
    std::optional<FZvkColor8> Accept() const;
    // Arrow keys move hue by the step and saturation by step / 100; Enter
    // accepts. OutChosen gets what is to be handed back.
    void WheelKey(EZvkWheelKey Key, bool bShift, std::optional<FZvkColor8>& OutChosen);

    const FZvkHsv& Hsv() const { return CurrentHsv; }
    FZvkColor8 Color() const { return CurrentColor; }
    bool IsHexValid() const { return bHexValid; }
    bool IsMaterialMode() const { return bMaterialMode; }
    // The hex field's text: written by every wheel, slider or key change,
    // left as typed by the player.
    const std::string& HexText() const { return Hex; }

private:
    FZvkHsv CurrentHsv;
    FZvkColor8 CurrentColor;
    bool bMaterialMode = false;
    bool bHexValid = true;
    std::string Hex;
};
