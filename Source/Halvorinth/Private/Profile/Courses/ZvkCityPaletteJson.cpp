/*
 * Reads city themes from JSON and writes them back. ZvkReadCityTheme checks shape and ranges value
 * by value and stops at the first fault, while ZvkParseCityPalette goes on to resolve the theme
 * and reports every problem of the finished palette. Both leave a default theme and an error text
 * on failure. Names, limits and order of the optional values come from the shared row tables, so
 * reading and writing stay in step.
 */
#include "Game/Profile/Public/ZvkCityPalette.h"

#include "Game/Profile/Courses/ZvkCityPaletteRows.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkNumberText.h"

#include <cfloat>
#include <cmath>

namespace
{
// A null value counts as absent, so an optional key set to null is skipped and a required one is
// reported as missing. The pointer leads into Object and is valid only as long as that is.
const hv::FZvkJson* Member(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found == Object.end() || Found->is_null() ? nullptr : &*Found;
}

// A JSON number that fits a 32-bit float and lies within the range as one.
bool ReadBoundedFloat(const hv::FZvkJson& Value, double Minimum, double Maximum, bool bWhole, float& OutValue)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    // These tests run on the double. Converting one beyond FLT_MAX to float is undefined, and
    // 2.00000001 would narrow to 2 and then pass for a whole number.
    if (!std::isfinite(Number) || std::fabs(Number) > FLT_MAX || (bWhole && Number != std::floor(Number)))
        return false;
    const float Narrow = static_cast<float>(Number);
    if (Narrow < static_cast<float>(Minimum) || Narrow > static_cast<float>(Maximum))
        return false;
    // Written only on success; after a false return the caller's variable holds nothing usable.
    OutValue = Narrow;
    return true;
}

bool ReadCityColor(const hv::FZvkJson* Value, hv::LinearColor& OutColor)
{
    if (!Value || !Value->is_array() || Value->size() != 3)
        return false;
    // Read into a local array first, so a bad third channel does not leave OutColor half changed.
    float Channels[3];
    for (size_t Index = 0; Index < 3; ++Index)
        if (!ReadBoundedFloat((*Value)[Index], 0.0, 1.0, false, Channels[Index]))
            return false;
    OutColor = {Channels[0], Channels[1], Channels[2], 1.0f};
    return true;
}

hv::FZvkJson ColorToJson(const hv::LinearColor& Color)
{
    // Widening a float to double is exact, so reading the number back gives the same float. Alpha
    // is not written, and ReadCityColor sets it to 1.
    return hv::FZvkJson::array({static_cast<double>(Color.R), static_cast<double>(Color.G), static_cast<double>(Color.B)});
}

// Returns false so that a caller can set the error and leave in one statement.
bool Fail(std::string& OutError, std::string Message)
{
    OutError = std::move(Message);
    return false;
}

// Fills Theme as it goes and may return false with part of it set, which is why ZvkReadCityTheme
// hands it a local one. Keys it does not look up are ignored.
bool ReadTheme(const hv::FZvkJson& Object, FZvkCityTheme& Theme, std::string& OutError)
{
    if (!Object.is_object())
        return Fail(OutError, "it is not an object");
    const hv::FZvkJson* Name = Member(Object, "name");
    if (Name && Name->is_string())
        Theme.Name = ZvkCleanText(Name->get<std::string>(), 160, 40);
    // Tested after the cleaning, so a name that is missing, not a string or empty once cleaned
    // gets the same error.
    if (Theme.Name.empty())
        return Fail(OutError, "it has no name");

    // Each key is paired with the theme member it fills. All four are required: a missing one
    // gives ReadCityColor a null pointer, which it refuses.
    const std::pair<const char*, hv::LinearColor*> BaseColors[] = {
        {"road", &Theme.Road}, {"accent", &Theme.Accent}, {"secondary", &Theme.Secondary}, {"horizon", &Theme.Horizon}};
    for (const auto& [Key, Color] : BaseColors)
        if (!ReadCityColor(Member(Object, Key), *Color))
            return Fail(OutError, std::string(Key) + " is not three numbers from 0 to 1");

    for (int Row = 0; Row < ZvkCityThemeNumberCount; ++Row)
    {
        const FZvkCityThemeNumberRow& Spec = ZvkCityThemeNumberRows[Row];
        const hv::FZvkJson* Value = Member(Object, Spec.Key);
        if (!Value)
        {
            if (Spec.bRequired)
                return Fail(OutError, std::string("it has no ") + Spec.Key);
            continue;
        }
        float Number;
        if (!ReadBoundedFloat(*Value, Spec.Minimum, Spec.Maximum, Spec.bWhole, Number))
            return Fail(OutError, std::string(Spec.Key) + " is not " + (Spec.bWhole ? "a whole number" : "a number") + " from " +
                                      hv::ZvkFormatNumberG(Spec.Minimum) + " to " + hv::ZvkFormatNumberG(Spec.Maximum));
        // Stored by row, not by palette slot; ZvkApplyCityPaletteOverride does the mapping.
        Theme.Numbers[Row] = Number;
    }

    if (const hv::FZvkJson* SkyScale = Member(Object, "sky_scale"))
    {
        float Number;
        if (!ReadBoundedFloat(*SkyScale, ZvkCitySkyScaleMinimum, ZvkCitySkyScaleMaximum, false, Number))
            return Fail(OutError, "sky_scale is not a number from " + hv::ZvkFormatNumberG(ZvkCitySkyScaleMinimum) + " to " +
                                      hv::ZvkFormatNumberG(ZvkCitySkyScaleMaximum));
        Theme.SkyScale = Number;
    }

    if (const hv::FZvkJson* Surfaces = Member(Object, "surfaces"))
    {
        if (!Surfaces->is_object())
            return Fail(OutError, "surfaces is not an object");
        for (int Surface = 0; Surface < ZvkCitySurfaceCount; ++Surface)
        {
            const hv::FZvkJson* Value = Member(*Surfaces, ZvkCitySurfaceKeys[Surface]);
            if (!Value)
                continue;
            hv::LinearColor Color;
            if (!ReadCityColor(Value, Color))
                return Fail(OutError, std::string("surfaces' ") + ZvkCitySurfaceKeys[Surface] + " is not three numbers from 0 to 1");
            Theme.Surfaces[Surface] = Color;
        }
    }
    return true;
}

// Joins with "; " between the problems and none at the ends.
std::string JoinProblems(const std::vector<std::string>& Problems)
{
    std::string Joined;
    for (const std::string& Problem : Problems)
        Joined += (Joined.empty() ? "" : "; ") + Problem;
    return Joined;
}
}

bool ZvkReadCityTheme(const hv::FZvkJson& Object, FZvkCityTheme& OutTheme, std::string& OutError)
{
    OutTheme = FZvkCityTheme();
    OutError.clear();
    // A separate theme is filled and moved out only on success, so the caller does not see a
    // partly read one.
    FZvkCityTheme Theme;
    if (!ReadTheme(Object, Theme, OutError))
        return false;
    OutTheme = std::move(Theme);
    return true;
}

bool ZvkParseCityPalette(const hv::FZvkJson& Object, std::string_view Key, FZvkCityTheme& OutTheme, std::string& OutError)
{
    if (!ZvkReadCityTheme(Object, OutTheme, OutError))
        return false;
    // Values that are each in range can still clash once resolved, for example a surface colour
    // that makes the road darker than the walls. The checks therefore need the whole palette.
    const std::vector<std::string> Problems = ZvkCheckCityPalette(ZvkApplyCityPaletteOverride(Key, OutTheme));
    if (Problems.empty())
        return true;
    OutTheme = FZvkCityTheme();
    OutError = JoinProblems(Problems);
    return false;
}

hv::FZvkJson ZvkCityPaletteToJson(const FZvkCityTheme& Theme)
{
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["name"] = Theme.Name;
    Object["road"] = ColorToJson(Theme.Road);
    Object["accent"] = ColorToJson(Theme.Accent);
    Object["secondary"] = ColorToJson(Theme.Secondary);
    Object["horizon"] = ColorToJson(Theme.Horizon);
    // Unset values are left out rather than written as defaults, so a theme read back has the same
    // values set and compares equal.
    for (int Row = 0; Row < ZvkCityThemeNumberCount; ++Row)
        if (Theme.Numbers[Row])
            Object[ZvkCityThemeNumberRows[Row].Key] = static_cast<double>(*Theme.Numbers[Row]);
    if (Theme.SkyScale)
        Object["sky_scale"] = static_cast<double>(*Theme.SkyScale);
    hv::FZvkJson Surfaces = hv::FZvkJson::object();
    for (int Surface = 0; Surface < ZvkCitySurfaceCount; ++Surface)
        if (Theme.Surfaces[Surface])
            Surfaces[ZvkCitySurfaceKeys[Surface]] = ColorToJson(*Theme.Surfaces[Surface]);
    // The surfaces object is left out when no surface is set.
    if (!Surfaces.empty())
        Object["surfaces"] = std::move(Surfaces);
    return Object;
}
