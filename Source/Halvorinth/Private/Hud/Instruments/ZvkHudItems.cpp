/*
 * Turns power-up times and the LCD deck's status into text, colours and bar fills, without
 * drawing. The functions keep no state of their own between calls, so a caller passes the whole
 * status each time. ZvkBuildDeckRows returns the rows in a fixed order, and ZvkDeckLitSegments
 * then turns a row's fill into lit segments. Remaining times are rounded up to whole seconds, so a
 * power-up that still runs does not read as zero.
 */
#include "Game/Hud/Instruments/ZvkHudItems.h"

#include "Game/Pawn/Public/ZvkItemVisuals.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace
{
const hv::LinearColor DeckCyan{0.2746773f, 0.7991027f, 0.8549926f, 1.0f};
const hv::LinearColor DeckRed{1.0f, 0.16202937f, 0.16202937f, 1.0f};
const hv::LinearColor DeckGreen{0.34670407f, 0.80695224f, 0.39157248f, 1.0f};
const hv::LinearColor DeckRocket{0.91309863f, 0.5394795f, 0.20863687f, 1.0f};
const hv::LinearColor DeckBfg{0.18116425f, 0.92158186f, 0.20155625f, 1.0f};
const hv::LinearColor DeckHook{0.8148466f, 0.38132602f, 0.67244315f, 1.0f};
const hv::LinearColor DeckAmber{1.0f, 0.67244315f, 0.06847817f, 1.0f};

// Spelled as UTF-8 bytes, so the strings do not depend on the encoding the compiler assumes for
// the source.
constexpr const char* Infinity = "\xE2\x88\x9E";
constexpr const char* Bolt = "\xE2\x9A\xA1";
constexpr const char* Dash = "\xE2\x80\x94";
constexpr int32_t RocketSlot = 2;
constexpr int32_t GrenadeSlot = 4;
constexpr int32_t BfgSlot = 5;

std::string Clock(int32_t Minutes, int32_t Seconds)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%d:%02d", Minutes, Seconds);
    return Text;
}
}

float ZvkPowerupFraction(int32_t Kind, int32_t Ms)
{
    if (Ms < 1)
        return 0.0f;
    if (Ms >= ZvkPowerupWholeRun)
        return 1.0f;
    return std::clamp(static_cast<float>(Ms) / (Kind == 1 ? 60000.0f : 30000.0f), 0.0f, 1.0f);
}

std::string ZvkPowerupLabel(int32_t Kind)
{
    static constexpr std::array<const char*, 3> Labels = {"HASTE", "FLIGHT", "SUIT"};
    return Kind >= 0 && Kind < 3 ? Labels[static_cast<size_t>(Kind)] : "";
}

hv::LinearColor ZvkPowerupItemClass(int32_t Kind)
{
    static constexpr std::array<const char*, 3> Classes = {"item_haste", "item_flight", "item_enviro"};
    const char* Class = Kind >= 0 && Kind < 3 ? Classes[static_cast<size_t>(Kind)] : "";
    const hv::LinearColor Look = ZvkItemVisualSpec(Class, 5, false).Color;
    const float Largest = std::max({Look.R, Look.G, Look.B});
    // A colour with no positive channel has nothing to scale by; white stands in and the division
    // by zero is avoided.
    if (Largest <= 0.0f)
        return {1.0f, 1.0f, 1.0f, 1.0f};
    return {Look.R / Largest, Look.G / Largest, Look.B / Largest, 1.0f};
}

std::string ZvkFormatPowerupTime(int32_t Ms)
{
    if (Ms <= 0)
        return "";
    if (Ms >= ZvkPowerupWholeRun)
        return "all run";
    // Just below ZvkPowerupWholeRun, adding 999 would overflow 32 bits, so the sum is widened
    // first. 99001 ms becomes 100 s and reads "1:40".
    const int32_t Seconds = static_cast<int32_t>((static_cast<int64_t>(Ms) + 999) / 1000);
    if (Seconds <= 99)
        return std::to_string(Seconds);
    if (Seconds < 3600)
        return Clock(Seconds / 60, Seconds % 60);
    char Text[32];
    std::snprintf(Text, sizeof Text, "%d:%02d:%02d", Seconds / 3600, Seconds / 60 % 60, Seconds % 60);
    return Text;
}

int32_t ZvkDeckLitSegments(float Fill)
{
    const float Clamped = std::isfinite(Fill) ? std::clamp(Fill, 0.0f, 1.0f) : 0.0f;
    // Taking off a half before rounding, with ties going to even in the default rounding mode,
    // makes N / 2 the count of full fifths. A fill of 0.5 gives 4.5, N 4 and two segments; 0.99
    // gives 9.4, N 9 and four.
    const int32_t N = static_cast<int32_t>(std::nearbyint(10.0f * Clamped - 0.5f));
    if (N <= 1)
        return 0;
    return N >= 10 ? 5 : N / 2;
}

std::vector<FZvkDeckRow> ZvkBuildDeckRows(const FZvkDeckStatus& Status)
{
    static constexpr std::array<const char*, 6> WeaponNames = {"LIVEWIRE", "MACHINEGUN", "ROCKET", "PLASMA", "GRENADE", "BFG"};
    static constexpr std::array<int32_t, 6> RefirePeriods = {400, 100, 800, 100, 800, 200};
    std::vector<FZvkDeckRow> Rows;
    const auto Vital = [&](const char* Label, int32_t Value, const hv::LinearColor& Colour) {
        // Fill can pass 1 here: 125 health gives 1.25, which ZvkDeckLitSegments clamps.
        Rows.push_back({Label, Status.bVitalsKnown ? std::to_string(Value) : Dash, Status.bVitalsKnown ? Value * 0.01f : 0.0f, 0.0f, Colour});
    };
    if (Status.bShowVitals)
    {
        // The low-health red waits for known vitals, since the default health of 0 would otherwise
        // trigger it.
        Vital("HEALTH", Status.Health, Status.bVitalsKnown && Status.Health <= 25 ? DeckRed : DeckCyan);
        Vital("ARMOR", Status.Armor, DeckGreen);
    }
    // The range check guards both tables indexed by Slot. Noclip drops the weapon, hook and
    // power-up rows but keeps the vitals.
    if (!Status.bNoclip && Status.Weapon >= 0 && Status.Weapon <= 5)
    {
        const size_t Slot = static_cast<size_t>(Status.Weapon);
        const bool bEndless = Status.bUnlimitedAmmo || Status.Weapon <= 1;
        // The bar refills as the wait runs down: a rocket with 200 of its 800 ms left shows 0.75.
        const float Fill = std::clamp(1.0f - static_cast<float>(Status.RefireMs) / RefirePeriods[Slot], 0.0f, 1.0f);
        const hv::LinearColor Colour =
            Status.Weapon == RocketSlot ? DeckRocket : (Status.Weapon == GrenadeSlot ? DeckGreen : (Status.Weapon == BfgSlot ? DeckBfg : DeckCyan));
        Rows.push_back({WeaponNames[Slot], bEndless ? Infinity : std::to_string(Status.Ammo), Fill, 0.0f, Colour});
        if (Status.Grenades > 0 && Status.Weapon != GrenadeSlot)
            Rows.push_back({"GRENADE", Status.bUnlimitedAmmo ? Infinity : std::to_string(Status.Grenades), 1.0f, 0.0f, DeckGreen});
    }
    if (Status.bHasHook && !Status.bNoclip)
        Rows.push_back({"HOOK", Status.bHookOut ? "OUT" : Status.HookKey, Status.bHookOut ? 1.0f : 0.0f, 0.0f, DeckHook});
    if (Status.PowerupMs >= 1 && !Status.bNoclip)
    {
        std::string Value = Infinity;
        if (Status.PowerupMs <= 86399999)
        {
            // Under a day the sum fits 32 bits. 59001 ms rounds up to 60 s and reads "1:00";
            // minutes count on past an hour.
            const int32_t Seconds = (Status.PowerupMs + 999) / 1000;
            Value = Seconds > 59 ? Clock((Status.PowerupMs + 999) / 60000, Seconds % 60) : std::to_string(Seconds);
        }
        // The status carries no power-up kind, so the bar runs over 30 s for all of them and stays
        // full while more is left.
        const float Fill = Status.PowerupMs >= 86400000 ? 1.0f : std::clamp(Status.PowerupMs / 30000.0f, 0.0f, 1.0f);
        Rows.push_back({Bolt, Value, Fill, 0.0f, DeckAmber});
    }
    return Rows;
}
