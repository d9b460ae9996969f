/*
 * Writes a racer's HUD state as short JSON fields and reads it back. ZvkFormatHudStateFields
 * returns text that starts with a comma, to follow members of an object already begun, and
 * ZvkParseHudStateFields takes the parsed object. The "h" array is the gate: without a valid one
 * the parser returns before reading anything else, while the other fields are optional and fail
 * one by one. Writer, parser and range tables share the array positions, so a number added or
 * moved must change in all three.
 */
#include "Game/Pawn/Public/RacerRecords/ZvkHudState.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Halves go towards plus infinity: 2.5 gives 3 and -2.5 gives -2.
int64_t RoundHalfUp(double Value) { return static_cast<int64_t>(std::floor(Value + 0.5)); }

using FRange = FZvkNumberRange;

constexpr double Day = 86400000.0;
constexpr double Mask32 = 4294967295.0;

// Entry i bounds number i of "h", and true demands a whole number. The leading 1 must match
// exactly; -1 is let through for a missing weapon model and for a missing best time.
const FRange HRanges[14] = {{1, 1, true},     {-1, 5, true},    {0, 7, true},     {0, 9999, true},  {0, 9999, true},
                            {0, 60000, true}, {0, 60000, true}, {0, 60000, true}, {0, 255, true},   {0, 65535, true},
                            {0, 32, true},    {0, Mask32, true}, {-1, Day, true}, {0, 15, true}};
const FRange HcRanges[3] = {{1, 1, true}, {33, 64, true}, {0, Mask32, true}};
const FRange HvRanges[5] = {{1, 1, true}, {-999, 999, true}, {0, 999, true}, {0, 99, true}, {0, 3, true}};
const FRange CpvRanges[9] = {{1, 1, true},    {0, 1, true}, {-1, 63, true},     {0, Day, true},     {0, 255, true},
                             {0, 7, true},    {-Day, Day, true}, {-Day, Day, true}, {-Day, Day, true}};
const FRange GRanges[13] = {{0, 100000, false}, {-180, 180, false}, {0, 10000, false}, {0.001, 0.1, false}, {0, 100000, false},
                            {0, 1, true},       {0, 1, true},       {0, 1, true},      {0, 2, true},        {0, 10000, false},
                            {0, 100000, false}, {0, 10000, false},  {-180, 180, false}};

// OutValue stays untouched when the key is missing or not a boolean, so the caller's default
// survives; the result tells whether it was read.
bool BoolField(const hv::FZvkJson& Object, const char* Key, bool& OutValue)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_boolean())
        return false;
    OutValue = Found->get<bool>();
    return true;
}

// Brings a heading into the -180 to 180 that GRanges accepts: 270 becomes -90, while 180 and -180
// both stay.
float NormalisedDegrees(float Degrees)
{
    while (Degrees > 180.0f)
        Degrees -= 360.0f;
    while (Degrees < -180.0f)
        Degrees += 360.0f;
    return Degrees;
}

int AlphaByte(float Alpha)
{
    // 1/510 is half a step of 255, the point from which rounding gives 1. The negated test also
    // sends NaN to 0.
    if (!(Alpha >= 1.0f / 510.0f))
        return 0;
    return static_cast<int>(std::min<int64_t>(255, RoundHalfUp(static_cast<double>(Alpha) * 255.0)));
}
}

// The array must have exactly Count numbers, each within its range. Out is filled while checking,
// so after a failure it may hold the first few numbers; use it only when the result is true.
bool ZvkReadNumbers(const hv::FZvkJson& Object, const char* Key, const FZvkNumberRange* Ranges, size_t Count, double* Out)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_array() || Found->size() != Count)
        return false;
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const hv::FZvkJson& Element = (*Found)[Index];
        if (!Element.is_number())
            return false;
        const double Value = Element.get<double>();
        if (!std::isfinite(Value) || Value < Ranges[Index].Low || Value > Ranges[Index].High ||
            (Ranges[Index].bIntegral && std::floor(Value) != Value))
            return false;
        Out[Index] = Value;
    }
    return true;
}

int32_t ZvkHudBestMs(double Seconds)
{
    // Negative or non-finite times give -1, the lowest value "h" accepts here. Otherwise 12.3456 s
    // gives 12346, and the result is capped at one day.
    if (!std::isfinite(Seconds) || Seconds < 0.0)
        return -1;
    return static_cast<int32_t>(std::min<int64_t>(RoundHalfUp(Seconds * 1000.0), static_cast<int64_t>(Day)));
}

void ZvkFillHudGun(FZvkHudState& Hud, const FZvkHudGunSource& Gun)
{
    Hud.Ammo = Gun.Rounds;
    Hud.AmmoCapacity = Gun.Capacity;
    Hud.GunReadoutAlpha = static_cast<int32_t>(std::clamp<int64_t>(RoundHalfUp(static_cast<double>(Gun.Opacity) * 255.0), 0, 255));
    if (!Gun.bHasModel)
        Hud.MovementWeapon = -1;
    // Each branch fills its own timers and leaves the other's as they were. A firing gun reports
    // at least 1 ms, so that 0 means it is not firing.
    if (Gun.bQuakeWeapons)
    {
        Hud.WeaponTimerMs = Gun.bFiring ? std::max(1, Gun.RefireLeftMs) : 0;
        return;
    }
    Hud.ReloadRemainingMs = Gun.ReloadLeftMs;
    Hud.ReloadLengthMs = Gun.ReloadTotalMs;
}

std::string ZvkFormatHudStateFields(const FZvkHudState& Hud, bool bWithMapFields)
{
    if (!Hud.bValid)
        return {};
    char Text[512];
    std::string Out;
    // With 40 checkpoints "h" says 32 and carries mask bits 0 to 31, while "hc" adds the true
    // count 40 and the upper mask bits.
    const int Count = std::clamp(Hud.CheckpointCount, 0, 64);
    std::snprintf(Text, sizeof(Text), ",\"h\":[1,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%u,%d,%d]", Hud.MovementWeapon, Hud.GunIndex, Hud.Ammo,
                  Hud.AmmoCapacity, Hud.WeaponTimerMs, Hud.ReloadRemainingMs, Hud.ReloadLengthMs, Hud.GunReadoutAlpha,
                  Hud.ShotCounter & 0xFFFF, std::min(Count, 32), static_cast<unsigned>(Hud.CheckpointsHitMask & 0xFFFFFFFFu), Hud.BestMs,
                  Hud.MoveKeys);
    Out += Text;
    if (Count > 32)
    {
        std::snprintf(Text, sizeof(Text), ",\"hc\":[1,%d,%u]", Count, static_cast<unsigned>(Hud.CheckpointsHitMask >> 32));
        Out += Text;
    }
    if (bWithMapFields && Hud.bHasMapVitals)
    {
        std::snprintf(Text, sizeof(Text), ",\"hv\":[1,%d,%d,%d,%d]", Hud.Health, Hud.Armor, Hud.Grenades, Hud.HookBits);
        Out += Text;
    }
    Out += Hud.bWalking ? ",\"walk\":true" : ",\"walk\":false";
    if (Hud.bHasQ3Look)
        Out += Hud.bQ3Look ? ",\"q3\":true" : ",\"q3\":false";
    // Built as a JSON object because the id is arbitrary text, in which dump escapes quotes and
    // backslashes.
    if (!Hud.RecordGhostId.empty() && Hud.RecordGhostTick >= 0.0)
        Out += ",\"wrghost\":" + hv::FZvkJson{{"id", Hud.RecordGhostId}, {"tick", Hud.RecordGhostTick}}.dump();
    const FZvkHudSplit& Split = Hud.SplitNotice;
    if (Split.bShown && Hud.SplitNoticeAlpha > 0.0f)
    {
        // One bit per comparison present: the first and the third give 1 + 4 = 5. All three times
        // are written regardless, so a reader must look at the bits.
        const int Bits = (Split.bHasComparison[0] ? 1 : 0) | (Split.bHasComparison[1] ? 2 : 0) | (Split.bHasComparison[2] ? 4 : 0);
        std::snprintf(Text, sizeof(Text), ",\"cpv\":[1,%d,%d,%lld,%d,%d,%lld,%lld,%lld]", Split.bFinish ? 1 : 0, Split.CheckpointIndex,
                      static_cast<long long>(RoundHalfUp(Split.Seconds * 1000.0)), AlphaByte(Hud.SplitNoticeAlpha), Bits,
                      static_cast<long long>(Split.ComparisonMs[0]), static_cast<long long>(Split.ComparisonMs[1]),
                      static_cast<long long>(Split.ComparisonMs[2]));
        Out += Text;
    }
    // The presence of "g" is itself the airborne mark, from which the parser sets bAirborne.
    if (Hud.bAirborne)
    {
        const zvk_strafe_model& Model = Hud.AccelReadout;
        // The frame time gets five decimals; with three, 1/144 s would come out as 0.007.
        std::snprintf(Text, sizeof(Text), ",\"g\":[%.3f,%.3f,%.3f,%.5f,%.3f,%d,%d,%d,%d,%.3f,%.3f,%.3f,%.3f]", Model.wish_speed,
                      NormalisedDegrees(Model.wish_heading), Model.acceleration, Model.frame_time, Model.step_limit, Model.walking,
                      Model.has_wish, Model.has_velocity, Model.mode, Model.strafe_acceleration, Model.strafe_wish_speed,
                      Model.stop_acceleration, Hud.WishAngle);
        Out += Text;
    }
    return Out;
}

FZvkHudState ZvkParseHudStateFields(const hv::FZvkJson& Object)
{
    FZvkHudState Hud;
    double H[14] = {};
    if (!Object.is_object() || !ZvkReadNumbers(Object, "h", HRanges, 14, H))
        return Hud;
    // Weapon 0 needs a capacity of at least 1 that covers the ammo, so ammo 30 with capacity 25
    // refuses the whole state.
    const bool bGunRule = H[1] != 0.0 || (H[4] >= 1.0 && H[4] >= H[3]);
    // No mask bit may lie beyond the count: 3 checkpoints allow masks below 8. At 32 the range
    // table already bounds the mask.
    const bool bMaskRule = H[10] >= 32.0 || H[11] < std::ldexp(1.0, static_cast<int>(H[10]));
    if (H[1] == 4.0 || H[6] > H[7] || !bGunRule || !bMaskRule)
        return Hud;
    Hud.bValid = true;
    double Hv[5] = {};
    if (ZvkReadNumbers(Object, "hv", HvRanges, 5, Hv))
    {
        Hud.bHasMapVitals = true;
        Hud.Health = static_cast<int32_t>(Hv[1]);
        Hud.Armor = static_cast<int32_t>(Hv[2]);
        Hud.Grenades = static_cast<int32_t>(Hv[3]);
        Hud.HookBits = static_cast<int32_t>(Hv[4]);
    }
    BoolField(Object, "walk", Hud.bWalking);
    Hud.bHasQ3Look = BoolField(Object, "q3", Hud.bQ3Look);
    // A ghost with an unusable id or tick is skipped whole, so the two are set together or not at
    // all.
    if (const auto Ghost = Object.find("wrghost"); Ghost != Object.end() && Ghost->is_object())
    {
        const auto Id = Ghost->find("id");
        const auto Tick = Ghost->find("tick");
        if (Id != Ghost->end() && Id->is_string() && !Id->get_ref<const std::string&>().empty() &&
            Id->get_ref<const std::string&>().size() <= 128 && Tick != Ghost->end() && Tick->is_number() &&
            std::isfinite(Tick->get<double>()) && Tick->get<double>() >= 0.0 && Tick->get<double>() <= 10800000.0)
        {
            Hud.RecordGhostId = Id->get<std::string>();
            Hud.RecordGhostTick = Tick->get<double>();
        }
    }
    Hud.MovementWeapon = static_cast<int32_t>(H[1]);
    Hud.GunIndex = static_cast<int32_t>(H[2]);
    Hud.Ammo = static_cast<int32_t>(H[3]);
    Hud.AmmoCapacity = static_cast<int32_t>(H[4]);
    Hud.WeaponTimerMs = static_cast<int32_t>(H[5]);
    Hud.ReloadRemainingMs = static_cast<int32_t>(H[6]);
    Hud.ReloadLengthMs = static_cast<int32_t>(H[7]);
    Hud.GunReadoutAlpha = static_cast<int32_t>(H[8]);
    Hud.ShotCounter = static_cast<int32_t>(H[9]);
    Hud.CheckpointCount = static_cast<int32_t>(H[10]);
    Hud.CheckpointsHitMask = static_cast<uint64_t>(H[11]);
    Hud.BestMs = static_cast<int32_t>(H[12]);
    Hud.MoveKeys = static_cast<int32_t>(H[13]);
    double Hc[3] = {};
    // Replaces the count of 32 from "h" and adds the upper half of the mask. A count of 40 has 8
    // upper bits, so that number must be below 256; if the check fails, the state stays at 32
    // checkpoints.
    if (Hud.CheckpointCount == 32 && ZvkReadNumbers(Object, "hc", HcRanges, 3, Hc) && Hc[2] < std::ldexp(1.0, static_cast<int>(Hc[1]) - 32))
    {
        Hud.CheckpointCount = static_cast<int32_t>(Hc[1]);
        Hud.CheckpointsHitMask |= static_cast<uint64_t>(Hc[2]) << 32;
    }
    double Cpv[9] = {};
    if (ZvkReadNumbers(Object, "cpv", CpvRanges, 9, Cpv))
    {
        const int32_t Index = static_cast<int32_t>(Cpv[2]);
        const bool bFinish = Cpv[1] == 1.0;
        // A finish carries -1; any other split must name a checkpoint that the mask shows as hit.
        // This has to follow "hc", since index 35 needs the full count and bit 35. The upper limit
        // of 63 in CpvRanges keeps the shift within 64 bits.
        const bool bIndexRule = bFinish ? Index == -1
                                        : Index >= 0 && Index < Hud.CheckpointCount && ((Hud.CheckpointsHitMask >> Index) & 1u) != 0;
        if (bIndexRule)
        {
            FZvkHudSplit& Split = Hud.SplitNotice;
            Split.bShown = true;
            Split.bFinish = bFinish;
            Split.CheckpointIndex = Index;
            Split.Seconds = Cpv[3] * 0.001;
            Hud.SplitNoticeAlpha = static_cast<float>(Cpv[4] / 255.0);
            for (int Comparison = 0; Comparison < 3; ++Comparison)
            {
                Split.bHasComparison[Comparison] = ((static_cast<int>(Cpv[5]) >> Comparison) & 1) != 0;
                Split.ComparisonMs[Comparison] = static_cast<int64_t>(Cpv[6 + Comparison]);
            }
        }
    }
    double G[13] = {};
    if (ZvkReadNumbers(Object, "g", GRanges, 13, G))
    {
        Hud.bAirborne = true;
        zvk_strafe_model& Model = Hud.AccelReadout;
        Model.wish_speed = static_cast<float>(G[0]);
        Model.wish_heading = static_cast<float>(G[1]);
        Model.acceleration = static_cast<float>(G[2]);
        Model.frame_time = static_cast<float>(G[3]);
        Model.step_limit = static_cast<float>(G[4]);
        Model.walking = static_cast<int32_t>(G[5]);
        Model.has_wish = static_cast<int32_t>(G[6]);
        Model.has_velocity = static_cast<int32_t>(G[7]);
        Model.mode = static_cast<int32_t>(G[8]);
        Model.strafe_acceleration = static_cast<float>(G[9]);
        Model.strafe_wish_speed = static_cast<float>(G[10]);
        Model.stop_acceleration = static_cast<float>(G[11]);
        Hud.WishAngle = static_cast<float>(G[12]);
    }
    return Hud;
}
