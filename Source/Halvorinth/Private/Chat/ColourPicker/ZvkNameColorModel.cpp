/*
 * Converts between 8-bit colours, HSV and hex text, and keeps the colour picker's state on top of
 * those conversions. A wheel change runs from HSV to bytes to hex text, a typed change from text
 * to bytes to HSV, and outside material mode both snap the bytes to a name shade on the way. An
 * empty optional from the model means there is nothing to hand on.
 */
#include "Game/Chat/ColourPicker/ZvkNameColorModel.h"

#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Ui/Controls/ZvkColorWheel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
uint8_t ToByte(float Channel)
{
    const float C = std::isfinite(Channel) ? std::clamp(Channel, 0.0f, 1.0f) : 0.0f;
    // Adding a half before truncating rounds to the nearest byte: 0.5 gives 128, and 1.0 gives
    // 255.5, which still fits as 255.
    return static_cast<uint8_t>(std::trunc(C * 255.0f + 0.5f));
}

bool IsSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\f' || C == '\v';
}
}

FZvkColor8 ZvkSnapToNameShade(FZvkColor8 Color)
{
    // Levels lie 17 apart, so adding 8 before the integer division picks the nearest: 100 becomes
    // 108 / 17 = 6, then 102. 255 stays 255.
    auto Snap = [](uint8_t C) { return static_cast<uint8_t>(17 * ((C + 8) / 17)); };
    return {Snap(Color.R), Snap(Color.G), Snap(Color.B), 255};
}

FZvkHsv ZvkColor8ToHsv(FZvkColor8 Color)
{
    const float R = Color.R / 255.0f;
    const float G = Color.G / 255.0f;
    const float B = Color.B / 255.0f;
    const float Max = std::max({R, G, B});
    const float Min = std::min({R, G, B});
    const float Delta = Max - Min;
    FZvkHsv Hsv;
    Hsv.V = Max;
    Hsv.S = Max > 0.0f ? Delta / Max : 0.0f;
    Hsv.A = Color.A / 255.0f;
    float Hue = 0.0f;
    if (Delta > 0.0f)
    {
        // With red largest and blue above green the result is negative: (255, 0, 51) gives -12,
        // which the wrap below turns into 348.
        if (Max == R)
            Hue = 60.0f * std::fmod((G - B) / Delta, 6.0f);
        else if (Max == G)
            Hue = 60.0f * ((B - R) / Delta + 2.0f);
        else
            Hue = 60.0f * ((R - G) / Delta + 4.0f);
    }
    if (Hue < 0.0f)
        Hue += 360.0f;
    // A tiny negative hue plus 360 can round to exactly 360, which has to become 0 to stay in
    // range.
    Hsv.H = Hue >= 360.0f ? Hue - 360.0f : Hue;
    return Hsv;
}

FZvkColor8 ZvkHsvToColor8(const FZvkHsv& Hsv)
{
    const hv::LinearColor Shade = hv::ColorWheel::HsvToDisplay(Hsv.H, Hsv.S, Hsv.V);
    return {ToByte(Shade.R), ToByte(Shade.G), ToByte(Shade.B), ToByte(Hsv.A)};
}

std::string ZvkColor8Hex(FZvkColor8 Color)
{
    char Text[8];
    std::snprintf(Text, sizeof Text, "#%02X%02X%02X", Color.R, Color.G, Color.B);
    return Text;
}

std::optional<FZvkColor8> ZvkParseHexColor(std::string_view Text)
{
    while (!Text.empty() && IsSpace(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && IsSpace(Text.back()))
        Text.remove_suffix(1);
    if (!Text.empty() && Text.front() == '#')
        Text.remove_prefix(1);
    // This check also bounds the loop below, which writes one entry of Digits per character.
    if (Text.size() != 3 && Text.size() != 6)
        return std::nullopt;
    int32_t Digits[6];
    // Going through unsigned char keeps a byte above 127 from being sign-extended into an
    // unrelated char16_t.
    for (size_t At = 0; At < Text.size(); ++At)
        if ((Digits[At] = ZvkHexDigitValue(static_cast<char16_t>(static_cast<unsigned char>(Text[At])))) < 0)
            return std::nullopt;
    // Multiplying by 17 doubles the digit, so "F80" reads as FF, 88, 00.
    if (Text.size() == 3)
        return FZvkColor8{static_cast<uint8_t>(17 * Digits[0]), static_cast<uint8_t>(17 * Digits[1]),
                          static_cast<uint8_t>(17 * Digits[2]), 255};
    return FZvkColor8{static_cast<uint8_t>(Digits[0] * 16 + Digits[1]), static_cast<uint8_t>(Digits[2] * 16 + Digits[3]),
                      static_cast<uint8_t>(Digits[4] * 16 + Digits[5]), 255};
}

hv::LinearColor ZvkColor8ToLinear(FZvkColor8 Color)
{
    hv::LinearColor Linear = ZvkSrgbToLinear(Color.R, Color.G, Color.B);
    Linear.A = Color.A / 255.0f;
    return Linear;
}

// CurrentColor is declared, and so initialised, before bMaterialMode; the choice must therefore
// test the parameter and not the member.
FZvkNameColorModel::FZvkNameColorModel(FZvkColor8 Start, bool bInMaterialMode)
    : CurrentColor(bInMaterialMode ? Start : ZvkSnapToNameShade(Start)), bMaterialMode(bInMaterialMode)
{
    CurrentHsv = ZvkColor8ToHsv(CurrentColor);
    Hex = ZvkColor8Hex(CurrentColor);
}

std::optional<FZvkColor8> FZvkNameColorModel::SetColor(const FZvkHsv& InHsv)
{
    CurrentHsv = InHsv;
    const FZvkColor8 Exact = ZvkHsvToColor8(InHsv);
    CurrentColor = bMaterialMode ? Exact : ZvkSnapToNameShade(Exact);
    bHexValid = true;
    Hex = ZvkColor8Hex(CurrentColor);
    if (bMaterialMode)
        return CurrentColor;
    return std::nullopt;
}

std::optional<FZvkColor8> FZvkNameColorModel::HexChanged(std::string_view Text)
{
    Hex.assign(Text);
    const std::optional<FZvkColor8> Parsed = ZvkParseHexColor(Text);
    if (!Parsed)
    {
        // The last good colour stays in the preview and on the wheel.
        bHexValid = false;
        return std::nullopt;
    }
    CurrentColor = bMaterialMode ? *Parsed : ZvkSnapToNameShade(*Parsed);
    bHexValid = true;
    const float PreviousHue = CurrentHsv.H;
    CurrentHsv = ZvkColor8ToHsv(CurrentColor);
    // A grey has no hue; the wheel keeps the one it had.
    if (CurrentHsv.S == 0.0f)
        CurrentHsv.H = PreviousHue;
    if (bMaterialMode)
        return CurrentColor;
    return std::nullopt;
}

std::optional<FZvkColor8> FZvkNameColorModel::Accept() const
{
    // CurrentColor still holds the last good colour here, but it no longer matches the text the
    // player sees.
    if (!bHexValid)
        return std::nullopt;
    return CurrentColor;
}

void FZvkNameColorModel::WheelKey(EZvkWheelKey Key, bool bShift, std::optional<FZvkColor8>& OutChosen)
{
    OutChosen.reset();
    const float Step = bShift ? 1.0f : 5.0f;
    FZvkHsv Next = CurrentHsv;
    switch (Key)
    {
    case EZvkWheelKey::Enter:
        OutChosen = Accept();
        return;
    case EZvkWheelKey::Left:
    case EZvkWheelKey::Right:
        // std::fmod keeps the sign, so hue 2 less 5 gives -3, and the next step brings it to 357.
        Next.H = std::fmod(Next.H + (Key == EZvkWheelKey::Right ? Step : -Step), 360.0f);
        if (Next.H < 0.0f)
            Next.H += 360.0f;
        break;
    case EZvkWheelKey::Up:
    case EZvkWheelKey::Down:
        Next.S = std::clamp(Next.S + (Key == EZvkWheelKey::Up ? Step : -Step) / 100.0f, 0.0f, 1.0f);
        break;
    }
    // An arrow key makes the colour opaque, whatever alpha it started with.
    Next.A = 1.0f;
    OutChosen = SetColor(Next);
}
