/*
 * Turns a small colour theme into a full city palette and checks that the result is playable to
 * look at. ZvkApplyCityPaletteOverride derives the colours from four base colours, fills in
 * default numbers and then lays the theme's optional values over them. The built-in themes go
 * through that same function once, on first use, and are then found by a key made from the course
 * id or path. ZvkCheckCityPalette works on the resolved palette rather than the theme, since
 * optional surface colours can upset the brightness steps that the derivation sets up.
 */
#include "Game/Profile/Public/ZvkCityPalette.h"

#include "Game/Profile/Courses/ZvkCityPaletteRows.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <cmath>

namespace
{
// The values index both the palette's colours and ColorNames, and ZvkCitySurfaceSlots repeats the
// first six as plain numbers, with the tower as 4. Moving or inserting a name means changing all
// of these together.
enum EColorSlot
{
    Road,
    Wall,
    Ramp,
    Landing,
    Tower,
    Glass,
    Accent,
    SecondaryAccent,
    SkyHorizon,
    SkyZenith,
    Fog,
    TrafficHull,
    TrafficGlass,
    Lightning,
};

const char* const ColorNames[ZvkCityPaletteColorCount] = {
    "road", "wall", "ramp", "landing", "tower", "glass", "accent", "secondary accent",
    "sky horizon", "sky zenith", "fog", "traffic hull", "traffic glass", "lightning",
};

// Indexed by palette slot, not by row. Row 3, sky_light, has slot 13 and so defaults to 1.05,
// while row 13, detail, has slot 2 and defaults to 0.8.
constexpr float DefaultNumbers[ZvkCityPaletteNumberCount] = {0, 1.0f, 0.8f, 0.55f, 0, 1.05f, 0.7f, 1.55f, 0.0025f, 38, 80, 0.7f, 1.0f, 1.05f};

// Finds the row by comparing text. BuiltInTheme uses the result directly as an index, so the keys
// given here have to match a row's key exactly.
int ThemeRow(const char* Key)
{
    for (int Row = 0; Row < ZvkCityThemeNumberCount; ++Row)
        if (std::string_view(ZvkCityThemeNumberRows[Row].Key) == Key)
            return Row;
    return -1;
}

hv::LinearColor Scaled(const hv::LinearColor& C, float Factor)
{
    // Alpha is scaled along with the colour, so a factor of 0.2 leaves a fifth of the alpha until
    // Plus adds its own.
    return {C.R * Factor, C.G * Factor, C.B * Factor, C.A * Factor};
}

hv::LinearColor Plus(const hv::LinearColor& C, const hv::LinearColor& Offset)
{
    return {C.R + Offset.R, C.G + Offset.G, C.B + Offset.B, C.A + Offset.A};
}

// Hue in degrees, saturation and value of a linear colour; alpha kept.
hv::LinearColor ToHsv(const hv::LinearColor& C)
{
    const float Max = std::fmax(C.R, std::fmax(C.G, C.B));
    const float Min = std::fmin(C.R, std::fmin(C.G, C.B));
    const float Range = Max - Min;
    // A grey has no range; its hue stays 0 and the divisions below are skipped.
    float Hue = 0.0f;
    if (Range > 0.0f)
    {
        // The largest channel sets the base position in sixths of the circle: red 0, green 2, blue
        // 4. The other two channels shift it by at most one sixth either way. For (1, 0, 0.5) that
        // gives -0.5, or -30 degrees, which wraps to 330.
        if (Max == C.R)
            Hue = (C.G - C.B) / Range;
        else if (Max == C.G)
            Hue = 2.0f + (C.B - C.R) / Range;
        else
            Hue = 4.0f + (C.R - C.G) / Range;
        Hue *= 60.0f;
        if (Hue < 0.0f)
            Hue += 360.0f;
    }
    // Black has a Max of 0, so its saturation is set to 0 instead of being divided.
    return {Hue, Max > 0.0f ? Range / Max : 0.0f, Max, C.A};
}

hv::LinearColor FromHsv(const hv::LinearColor& Hsv)
{
    const float Hue = Hsv.R, Saturation = Hsv.G, Value = Hsv.B;
    // Hue 330 with full saturation and value gives sector 5.5, so index 5 and fraction 0.5. P is
    // then 0 and Q 0.5, and the default case returns (1, 0, 0.5). The remainder by 6 takes a hue
    // of exactly 360 back to sector 0.
    const float Sector = Hue / 60.0f;
    const int Index = static_cast<int>(std::floor(Sector)) % 6;
    const float Fraction = Sector - std::floor(Sector);
    const float P = Value * (1.0f - Saturation);
    const float Q = Value * (1.0f - Saturation * Fraction);
    const float T = Value * (1.0f - Saturation * (1.0f - Fraction));
    switch (Index)
    {
    case 0: return {Value, T, P, Hsv.A};
    case 1: return {Q, Value, P, Hsv.A};
    case 2: return {P, Value, T, Hsv.A};
    case 3: return {P, Q, Value, Hsv.A};
    case 4: return {T, P, Value, Hsv.A};
    default: return {Value, P, Q, Hsv.A};
    }
}

// Blends along the shorter way round the hue circle. Halfway from hue 350 to hue 10 the lower hue
// is first raised to 370, which gives 360 and wraps to 0; without the raise the blend would pass
// through 180, the opposite colour.
hv::LinearColor LerpInHsv(const hv::LinearColor& From, const hv::LinearColor& To, float Alpha)
{
    hv::LinearColor A = ToHsv(From), B = ToHsv(To);
    if (std::fabs(A.R - B.R) > 180.0f)
    {
        if (A.R < B.R)
            A.R += 360.0f;
        else
            B.R += 360.0f;
    }
    float Hue = A.R + (B.R - A.R) * Alpha;
    Hue = std::fmod(Hue, 360.0f);
    // fmod keeps the sign of its input, so a hue below zero, possible when Alpha lies outside 0 to
    // 1, has to be lifted back into the circle.
    if (Hue < 0.0f)
        Hue += 360.0f;
    return FromHsv({Hue, A.G + (B.G - A.G) * Alpha, A.B + (B.B - A.B) * Alpha, From.A + (To.A - From.A) * Alpha});
}

// Rec. 709 weights, meant for linear colours. They add up to 1, so white has luminance 1.
double Luminance(const hv::LinearColor& C)
{
    return 0.2126 * C.R + 0.7152 * C.G + 0.0722 * C.B;
}

bool SameRgb(const hv::LinearColor& A, const hv::LinearColor& B)
{
    return A.R == B.R && A.G == B.G && A.B == B.B;
}

// The values that each built-in theme sets. What only some of them set is kept in FurtherNumbers
// or added by row in BuiltInTheme.
struct FBuiltInTheme
{
    const char* Key;
    const char* Name;
    hv::LinearColor Road, Accent, Secondary, Horizon;
    float Pattern, Scale, Sky;
};

// The keys of the rebuilt courses are the palette keys of their ids in the
// course catalogue's built-in table.
const FBuiltInTheme BuiltInThemes[15] = {
    {"vector", "Tidal Transit", {0.14f, 0.23f, 0.24f}, {0.12f, 0.95f, 0.88f}, {1, 0.24f, 0.16f}, {0.032f, 0.075f, 0.09f}, 0, 1, 0},
    {"aperture", "Polar Observatory", {0.2f, 0.25f, 0.32f}, {0.32f, 0.65f, 1}, {0.82f, 0.92f, 1}, {0.055f, 0.083f, 0.15f}, 3, 0.82f, 2},
    {"slipstream", "Ivory Relay", {0.24f, 0.25f, 0.27f}, {1, 0.64f, 0.13f}, {0.38f, 0.69f, 1}, {0.063f, 0.052f, 0.09f}, 0, 0.64f, 2},
    {"kestrel_run", "Jade Circuit", {0.14f, 0.26f, 0.21f}, {0.17f, 1, 0.43f}, {0.57f, 1, 0.85f}, {0.025f, 0.095f, 0.069f}, 1, 0.85f, 1},
    {"halcyon", "Obsidian Foundry", {0.22f, 0.235f, 0.25f}, {1, 0.17f, 0.12f}, {0.76f, 0.87f, 1}, {0.068f, 0.04f, 0.055f}, 2, 0.9f, 0},
    {"driftgate", "Amethyst Array", {0.25f, 0.18f, 0.3f}, {0.66f, 0.26f, 1}, {1, 0.52f, 0.83f}, {0.077f, 0.033f, 0.13f}, 2, 1.2f, 3},
    {"monsoon_mile", "Cobalt Express", {0.13f, 0.23f, 0.32f}, {0.13f, 0.52f, 1}, {1, 0.37f, 0.12f}, {0.025f, 0.064f, 0.13f}, 1, 1.12f, 2},
    {"cinderpath", "Ember Works", {0.27f, 0.215f, 0.19f}, {1, 0.32f, 0.08f}, {0.46f, 0.75f, 1}, {0.105f, 0.048f, 0.036f}, 3, 1.05f, 0},
    {"quartz_ladder", "Crimson Reactor", {0.275f, 0.17f, 0.2f}, {1, 0.08f, 0.21f}, {0.91f, 0.95f, 1}, {0.085f, 0.023f, 0.045f}, 0, 1.35f, 3},
    {"undercurrent", "Deepwater Turbine", {0.14f, 0.24f, 0.29f}, {0.06f, 0.72f, 1}, {0.36f, 1, 0.62f}, {0.018f, 0.068f, 0.1f}, 3, 1.48f, 1},
    {"skysplice", "Pearlescent Canopy", {0.28f, 0.22f, 0.28f}, {1, 0.18f, 0.56f}, {0.35f, 0.89f, 1}, {0.073f, 0.035f, 0.095f}, 1, 0.62f, 3},
    {"longwake", "Rosewood Relay", {0.2f, 0.265f, 0.22f}, {1, 0.32f, 0.54f}, {0.53f, 1, 0.7f}, {0.025f, 0.069f, 0.059f}, 0, 0.76f, 1},
    {"ferrous", "Cryogenic Array", {0.27f, 0.32f, 0.37f}, {0.25f, 0.87f, 1}, {0.54f, 0.45f, 1}, {0.035f, 0.073f, 0.135f}, 3, 1.24f, 2},
    {"boomway", "Scarlet Citadel", {0.3f, 0.16f, 0.14f}, {1, 0.1f, 0.05f}, {1, 0.66f, 0.22f}, {0.11f, 0.026f, 0.02f}, 2, 0.72f, 2},
    {"arcwell", "Citrine Conduit", {0.21f, 0.25f, 0.17f}, {0.66f, 1, 0.1f}, {0.7f, 0.45f, 1}, {0.045f, 0.075f, 0.03f}, 1, 0.96f, 1},
};

struct FFurtherNumber
{
    // Index into BuiltInThemes. Reordering that table means renumbering these entries and the row
    // tests in BuiltInTheme.
    int Row;
    const char* Key;
    float Value;
};

const FFurtherNumber FurtherNumbers[] = {
    {1, "atmosphere", 0.85f},
    {2, "emission", 0.38f},
    {3, "atmosphere", 0.85f},
    {4, "reflection", 0.68f}, {4, "lightning_min", 26}, {4, "lightning_max", 58},
    {5, "bloom", 1.6f}, {5, "atmosphere", 0.8f},
    {7, "lightning_strength", 0.5f},
    {8, "reflection", 0.68f}, {8, "lightning_min", 45}, {8, "lightning_max", 95},
    {9, "atmosphere", 0.82f}, {9, "reflection", 0.62f}, {9, "reset_field", 0.18f},
    {10, "reflection", 0.64f}, {10, "bloom", 1.4f}, {10, "reset_field", 0.18f},
    {11, "bloom", 1.45f},
    {12, "atmosphere", 0.76f},
    {13, "sky_light", 5.2f}, {13, "emission", 0.8f}, {13, "reflection", 0.66f}, {13, "lightning_min", 40}, {13, "lightning_max", 85},
    {14, "atmosphere", 0.88f},
};

// Converts a table row to the same theme type that is read from JSON, so that built-in and
// supplied themes are resolved by one path. Numbers left unset here take their defaults when the
// palette is made.
FZvkCityTheme BuiltInTheme(int Row)
{
    const FBuiltInTheme& Source = BuiltInThemes[Row];
    FZvkCityTheme Theme;
    Theme.Name = Source.Name;
    Theme.Road = Source.Road;
    Theme.Accent = Source.Accent;
    Theme.Secondary = Source.Secondary;
    Theme.Horizon = Source.Horizon;
    Theme.Numbers[ThemeRow("pattern")] = Source.Pattern;
    Theme.Numbers[ThemeRow("scale")] = Source.Scale;
    Theme.Numbers[ThemeRow("sky")] = Source.Sky;
    for (const FFurtherNumber& Further : FurtherNumbers)
        if (Further.Row == Row)
            Theme.Numbers[ThemeRow(Further.Key)] = Further.Value;
    // Darkens the horizon, zenith and fog of driftgate's sky to 0.65 of their derived values.
    if (Row == 5)
        Theme.SkyScale = 0.65f;
    // Boomway replaces the six derived surface colours. They stand in the order of
    // ZvkCitySurfaceKeys: road, wall, tower, ramp, landing, glass, which is not the order of the
    // colour slots.
    if (Row == 13)
        Theme.Surfaces = {hv::LinearColor{0.24f, 0.052f, 0.046f, 1.0f}, hv::LinearColor{0.0912f, 0.01976f, 0.01748f, 0.38f},
                          hv::LinearColor{0.0576f, 0.01248f, 0.01104f, 0.24f}, hv::LinearColor{0.404f, 0.0892f, 0.0796f, 2.6f},
                          hv::LinearColor{0.51f, 0.114f, 0.102f, 3.0f}, hv::LinearColor{0.096f, 0.0208f, 0.0184f, 0.4f}};
    return Theme;
}

const std::vector<FZvkCityPalette>& BuiltInPalettes()
{
    // Filled once and not changed afterwards, which is what lets the finders below return pointers
    // and references into it. ZvkApplyCityPaletteOverride must not look up a built-in palette
    // itself, as that would re-enter this initialiser while it runs.
    static const std::vector<FZvkCityPalette> Palettes = [] {
        std::vector<FZvkCityPalette> Built;
        for (int Row = 0; Row < 15; ++Row)
            Built.push_back(ZvkApplyCityPaletteOverride(BuiltInThemes[Row].Key, BuiltInTheme(Row)));
        return Built;
    }();
    return Palettes;
}
}

// Reduces an id, file name or path to the key used for palettes. "maps/HV_Kestrel-Run.map" becomes
// "HV_Kestrel-Run", then "hv_kestrel_run" and last "kestrel_run".
std::string ZvkCityPaletteKey(std::string_view CourseIdOrPath)
{
    // The folder part goes first, so that a dot in a folder name is not taken for the start of the
    // extension.
    const size_t Slash = CourseIdOrPath.find_last_of("/\\");
    std::string_view Name = Slash == std::string_view::npos ? CourseIdOrPath : CourseIdOrPath.substr(Slash + 1);
    const size_t Dot = Name.rfind('.');
    if (Dot != std::string_view::npos)
        Name = Name.substr(0, Dot);
    std::string Key = hv::ZvkLowerAscii(Name);
    for (char& C : Key)
        if (C == '-')
            C = '_';
    // Comes after lowering and the dash replacement, so "HV_" and "hv-" are removed too. Only one
    // prefix is taken off.
    if (Key.starts_with("hv_"))
        Key.erase(0, 3);
    return Key;
}

// Returns null for a course without a built-in palette; ZvkLoadCoursePalette then tries the
// course's own theme.
const FZvkCityPalette* ZvkFindCityPalette(std::string_view CourseId)
{
    const std::string Key = ZvkCityPaletteKey(CourseId);
    for (const FZvkCityPalette& Palette : BuiltInPalettes())
        if (hv::ZvkEqualsIgnoreCase(Palette.Key, Key))
            return &Palette;
    return nullptr;
}

const FZvkCityPalette& ZvkDefaultCityPalette()
{
    // The first row of BuiltInThemes, vector, doubles as the default for courses without a usable
    // palette.
    return BuiltInPalettes().front();
}

// Resolves a theme in layers: defaults and derived colours first, then the theme's numbers,
// surfaces and sky scale. It checks nothing; callers with themes from outside pass the result to
// ZvkCheckCityPalette.
FZvkCityPalette ZvkApplyCityPaletteOverride(std::string_view Key, const FZvkCityTheme& Theme)
{
    FZvkCityPalette Palette;
    Palette.Key = Key;
    Palette.Name = Theme.Name;
    std::copy(std::begin(DefaultNumbers), std::end(DefaultNumbers), Palette.Numbers.begin());

    // The added offset keeps even a black theme road above black. Vector's road (0.14, 0.23, 0.24)
    // becomes (0.044, 0.065, 0.074).
    const hv::LinearColor RoadBase = Plus(Scaled(Theme.Road, 0.2f), {0.016f, 0.019f, 0.026f, 1.0f});
    const hv::LinearColor HorizonBase = Plus(Scaled(Theme.Horizon, 0.165f), {0.0126f, 0.0266f, 0.0476f, 0.7f});
    auto& Colors = Palette.Colors;
    Colors[Road] = RoadBase;
    // Walls at 0.3 and towers at 0.2 of the road make the road about 3.3 and 5 times as bright,
    // which meets the 2.5 and 4 that ZvkCheckCityPalette asks for. Changing these factors can make
    // themes fail that check.
    Colors[Wall] = Scaled(RoadBase, 0.3f);
    Colors[Ramp] = Plus(Scaled(RoadBase, 1.8f), {0.018f, 0.022f, 0.028f, 1.0f});
    Colors[Landing] = Plus(Scaled(RoadBase, 2.15f), {0.025f, 0.030f, 0.038f, 1.0f});
    Colors[Tower] = Scaled(RoadBase, 0.2f);
    Colors[Glass] = Scaled(RoadBase, 0.26f);
    Colors[Accent] = Theme.Accent;
    Colors[SecondaryAccent] = Theme.Secondary;
    Colors[SkyHorizon] = HorizonBase;
    Colors[SkyZenith] = Scaled(HorizonBase, 0.11f);
    Colors[Fog] = Scaled(HorizonBase, 0.65f);
    Colors[TrafficHull] = Scaled(RoadBase, 0.65f);
    Colors[TrafficGlass] = Scaled(Theme.Accent, 0.065f);
    // A pale blue moved 14 percent towards the accent, then brightened. Channels may pass 1 here;
    // the check allows up to 16.
    Colors[Lightning] = Scaled(LerpInHsv({0.72f, 0.85f, 1.0f, 1.0f}, Theme.Accent, 0.14f), 2.2f);

    // Theme numbers are stored by row and palette numbers by slot, so the row table has to
    // translate between them.
    for (int Row = 0; Row < ZvkCityThemeNumberCount; ++Row)
        if (Theme.Numbers[Row])
            Palette.Numbers[ZvkCityThemeNumberRows[Row].PaletteSlot] = *Theme.Numbers[Row];
    // Replaces single colours after the derivation. A new road colour here does not alter the
    // walls, ramps or traffic hulls, which keep following Theme.Road.
    for (int Surface = 0; Surface < ZvkCitySurfaceCount; ++Surface)
        if (Theme.Surfaces[Surface])
            Colors[ZvkCitySurfaceSlots[Surface]] = *Theme.Surfaces[Surface];
    // Applied last and to all three alike, so zenith and fog keep their proportion to the horizon.
    if (Theme.SkyScale)
        for (int Slot : {SkyHorizon, SkyZenith, Fog})
            Colors[Slot] = Scaled(Colors[Slot], *Theme.SkyScale);
    return Palette;
}

// Collects every problem instead of stopping at the first, so a theme's author can be told all of
// them at once. An empty list means the palette passed.
std::vector<std::string> ZvkCheckCityPalette(const FZvkCityPalette& Palette)
{
    std::vector<std::string> Problems;
    if (Palette.Name.empty())
        Problems.emplace_back("it has no name");
    for (int Slot = 0; Slot < ZvkCityPaletteColorCount; ++Slot)
    {
        const hv::LinearColor& C = Palette.Colors[Slot];
        bool bUsable = true;
        // Alpha is left out of the test.
        for (float Channel : {C.R, C.G, C.B})
            bUsable = bUsable && std::isfinite(Channel) && Channel >= 0.0f && Channel <= 16.0f;
        if (!bUsable)
            Problems.push_back(std::string("the ") + ColorNames[Slot] + " colour is not finite, 0 to 16");
    }
    const double RoadLuminance = Luminance(Palette.Colors[Road]);
    // This comparison and the ones below are written as negated conditions because a comparison
    // with NaN is false: a NaN luminance is then reported rather than let through.
    if (!(RoadLuminance >= 0.035))
        Problems.push_back("the road is too dark (luminance " + hv::ZvkFormatNumberFixed(RoadLuminance, 4) + ", at least 0.035)");
    if (!(RoadLuminance >= 2.5 * Luminance(Palette.Colors[Wall])))
        Problems.emplace_back("the road is not 2.5 times as bright as the walls");
    if (!(RoadLuminance >= 4.0 * Luminance(Palette.Colors[Tower])))
        Problems.emplace_back("the road is not 4 times as bright as the towers");
    // Strict, so a ramp exactly as bright as the road is reported. With the landing test below,
    // brightness has to rise from road to ramp to landing.
    if (!(RoadLuminance < Luminance(Palette.Colors[Ramp])))
        Problems.emplace_back("ramps are not brighter than the road");
    if (!(Luminance(Palette.Colors[Landing]) > Luminance(Palette.Colors[Ramp])))
        Problems.emplace_back("landings are not brighter than ramps");
    for (const FZvkCityThemeNumberRow& Row : ZvkCityThemeNumberRows)
    {
        const float Value = Palette.Numbers[Row.PaletteSlot];
        // The limits are narrowed to float as ReadBoundedFloat does, so both places agree on a
        // value that lies right at a limit. For whole-number rows 2 passes, while 1.5 rounds to 2
        // and is reported.
        if (!std::isfinite(Value) || Value < static_cast<float>(Row.Minimum) || Value > static_cast<float>(Row.Maximum))
            Problems.push_back(std::string(Row.Key) + " is " + hv::ZvkFormatNumberG(Value) + ", outside " + hv::ZvkFormatNumberG(Row.Minimum) +
                               " to " + hv::ZvkFormatNumberG(Row.Maximum));
        else if (Row.bWhole && Value != std::floor(Value + 0.5f))
            Problems.push_back(std::string(Row.Key) + " is " + hv::ZvkFormatNumberG(Value) + ", not a whole number");
    }
    // Rows 9 and 10 are lightning_min and lightning_max, found by position, so reordering the rows
    // would compare other numbers. Equal values pass.
    if (!(Palette.Numbers[ZvkCityThemeNumberRows[10].PaletteSlot] >= Palette.Numbers[ZvkCityThemeNumberRows[9].PaletteSlot]))
        Problems.emplace_back("lightning_min is over lightning_max");
    return Problems;
}

// Compares what the themes state, not what they resolve to: an unset number differs from one set
// to its default. Floats are compared exactly, and alpha is ignored, as the JSON form does not
// carry it.
bool ZvkCityPaletteEquals(const FZvkCityTheme& A, const FZvkCityTheme& B)
{
    if (A.Name != B.Name || !SameRgb(A.Road, B.Road) || !SameRgb(A.Accent, B.Accent) || !SameRgb(A.Secondary, B.Secondary) ||
        !SameRgb(A.Horizon, B.Horizon) || A.SkyScale != B.SkyScale || A.Numbers != B.Numbers)
        return false;
    for (int Surface = 0; Surface < ZvkCitySurfaceCount; ++Surface)
    {
        const auto& Left = A.Surfaces[Surface];
        const auto& Right = B.Surfaces[Surface];
        // Presence is compared first, so both values exist by the time they are read.
        if (Left.has_value() != Right.has_value() || (Left && !SameRgb(*Left, *Right)))
            return false;
    }
    return true;
}

hv::LinearColor ZvkLerpCityColorInHsv(const hv::LinearColor& From, const hv::LinearColor& To, float Alpha)
{
    return LerpInHsv(From, To, Alpha);
}
