/*
 * Converts between racer states and the JSON text they travel as. ZvkParseRacerState checks each
 * field and builds a state, while ZvkFormatStateLine clamps the player's own values to the same
 * ranges and writes a newline-ended object. ZvkFormatForceJump writes the "fj" and "roll" members
 * that ReadForceJump takes in. A new limit has to change on both sides, or lines written here may
 * be refused when read.
 */
#include "Game/Figures/Public/ZvkRacerStateLine.h"

#include "Game/Weapons/Public/ZvkWeaponState.h"
#include "zvk_forcejump_net.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr int32_t MostJumpMs = 30000;

bool ReadNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_number())
        return false;
    OutValue = Found->get<double>();
    return std::isfinite(OutValue);
}

bool ReadVector(const hv::FZvkJson& Object, const char* Key, size_t Count, double Limit, double* Out)
{
    const FZvkNumberRange Range{-Limit, Limit, false};
    const FZvkNumberRange Ranges[3] = {Range, Range, Range};
    return ZvkReadNumbers(Object, Key, Ranges, Count, Out);
}

bool IsWhole(double Value) { return std::floor(Value) == Value; }

// "roll": a roll kind 1 to 4 and a time within that roll's move.
bool ReadRoll(const hv::FZvkJson& Object, zvk_forcejump_roll& Out)
{
    static constexpr FZvkNumberRange Ranges[2] = {{1, 4, true}, {0, 1e9, true}};
    double Values[2] = {};
    // Out is filled only once both numbers pass, so the caller's zeroed roll stays zeroed on
    // failure.
    if (!ZvkReadNumbers(Object, "roll", Ranges, 2, Values) ||
        Values[1] >= zvk_forcejump_duration_ms(static_cast<int32_t>(Values[0]) + 4))
        return false;
    Out.roll = static_cast<int32_t>(Values[0]);
    Out.time = static_cast<int32_t>(Values[1]);
    return true;
}

// A view the library unpacked, in the record's layout.
FZvkRacerForceJump DecodedForceJump(const zvk_forcejump_view& View, int32_t Charge)
{
    FZvkRacerForceJump Decoded;
    Decoded.Kind = 5;
    Decoded.Charge = std::clamp(Charge, 0, 100);
    if (ZvkIsForceJumpRoll(View.roll_move))
    {
        Decoded.MoveFlags = ZvkForceJumpRollMarker;
        Decoded.Move = View.roll_move;
        Decoded.MoveElapsedMs = View.roll_time;
    }
    else
    {
        Decoded.Move = View.flip_move;
        Decoded.MoveElapsedMs = View.flip_time;
    }
    // Any non-zero attack becomes a single set bit, and the pose is cut to four bits so that it
    // cannot spill into the time above it.
    Decoded.JumpWord = static_cast<uint32_t>(std::clamp(View.pose_time, 0, MostJumpMs)) << 16 |
                       (static_cast<uint32_t>(View.pose) & 0xFu) << 8 | (View.attack != 0 ? 1u : 0u);
    return Decoded;
}

// "fj": four whole numbers within their maxima, else nothing; a zero phase
// with a value is the library's packed form. "roll" rides along.
void ReadForceJump(const hv::FZvkJson& Object, FZvkRacerForceJump& Out)
{
    static constexpr FZvkNumberRange Ranges[4] = {{0, 100, true}, {0, 4, true}, {0, 799, true}, {0, 1, true}};
    double Values[4] = {};
    if (!ZvkReadNumbers(Object, "fj", Ranges, 4, Values))
        return;
    zvk_forcejump_roll Roll{};
    const bool bRoll = ReadRoll(Object, Roll);
    const zvk_forcejump_net Net{static_cast<int32_t>(Values[0]), static_cast<int32_t>(Values[1]), static_cast<int32_t>(Values[2]),
                                static_cast<int32_t>(Values[3])};
    zvk_forcejump_view View{};
    int32_t Charge = 0;
    // A phase of zero with a code above zero, such as [40,0,350,0], is tried as packed. [40,0,0,0]
    // is plain: charge 40 and no move.
    if (Net.flip_move == 0 && Net.code > 0 && zvk_forcejump_unpack_net(&Net, bRoll ? &Roll : nullptr, &View, &Charge))
        Out = DecodedForceJump(View, Charge);
    else
    {
        Out.Kind = 1;
        Out.Charge = Net.power;
        Out.Move = Net.flip_move;
        Out.MoveElapsedMs = Net.code;
        Out.JumpWord = static_cast<uint32_t>(Net.attack);
    }
    if (bRoll)
    {
        Out.MoveFlags = ZvkForceJumpRollMarker;
        // Roll 3 becomes move 7, the numbering that ZvkIsForceJumpRoll and the duration lookup
        // work with.
        Out.Move = Roll.roll + 4;
        Out.MoveElapsedMs = Roll.time;
    }
}

double Clamp(double Value, double Low, double High) { return std::min(std::max(Value, Low), High); }
}

bool ZvkParseRacerState(const hv::FZvkJson& Object, double Now, FZvkRacerState& OutState)
{
    // Fields are gathered in a local state, so the caller's copy changes only when the parse
    // succeeds.
    FZvkRacerState State;
    double Angles[2] = {0.0, 0.0};
    if (!Object.is_object() || !ReadVector(Object, "p", 3, 1000000.0, State.Position) ||
        !ReadVector(Object, "v", 3, 100000.0, State.Velocity) || !ReadVector(Object, "a", 2, 10000.0, Angles))
        return false;
    State.ReceivedAt = Now;
    State.Pitch = static_cast<float>(Angles[0]);
    State.Yaw = static_cast<float>(Angles[1]);
    State.Hud = ZvkParseHudStateFields(Object);
    double Value = 0.0;
    // An out-of-range time is dropped instead of clamped, so the default stays. A "null" from the
    // formatter is not a number and ends the same way.
    if (ReadNumber(Object, "t", Value) && Value >= 0.0 && Value <= 86400.0)
        State.RunSeconds = Value;
    if (ReadNumber(Object, "k", Value) && Value >= 0.0 && Value <= 1e9)
        State.SenderClock = Value;
    if (ReadNumber(Object, "r", Value))
        State.RunState = static_cast<int32_t>(Clamp(std::trunc(Value), 0.0, 2.0));
    if (ReadNumber(Object, "cp", Value))
        State.Checkpoint = static_cast<int32_t>(Clamp(std::trunc(Value), 0.0, 64.0));
    // Flags are bits, so clamping or rounding would invent a different set. A fraction or a value
    // above 65535 leaves bHasFlags false instead.
    if (ReadNumber(Object, "f", Value) && IsWhole(Value) && Value >= 0.0 && Value <= 65535.0)
    {
        State.Flags = static_cast<uint32_t>(Value);
        State.bHasFlags = true;
    }
    std::string WeaponError;
    // The weapon is parsed only when "w" is present. A failed parse just leaves bHasWeapon false,
    // and its error text is dropped.
    State.bHasWeapon = Object.contains("w") && ZvkParseRemoteWeaponState(Object, State.Weapon, WeaponError);
    if (ReadNumber(Object, "rk", Value) && (Value == 1.0 || Value == 2.0))
        State.Rank = static_cast<int32_t>(Value);
    ReadForceJump(Object, State.ForceJump);
    OutState = State;
    return true;
}

std::string ZvkFormatForceJump(const FZvkRacerForceJump& ForceJump)
{
    // Empty text adds nothing to a line; the other results start with a comma, ready to follow an
    // earlier member.
    if (ForceJump.Kind == 0)
        return {};
    char Text[96];
    if (ForceJump.Kind == 5)
    {
        const zvk_forcejump_state State = ZvkForceJumpStateOf(ForceJump);
        zvk_forcejump_view View{};
        zvk_forcejump_view_from_state(&State, &View);
        zvk_forcejump_net Net{};
        zvk_forcejump_roll Roll{};
        const bool bRoll = zvk_forcejump_pack_net(&View, ForceJump.Charge, &Net, &Roll) != 0;
        int Written = std::snprintf(Text, sizeof(Text), ",\"fj\":[%d,%d,%d,%d]", Net.power, Net.flip_move, Net.code, Net.attack);
        // Written is the length of the first part, so the roll is appended over its terminator.
        if (bRoll)
            std::snprintf(Text + Written, sizeof(Text) - static_cast<size_t>(Written), ",\"roll\":[%d,%d]", Roll.roll, Roll.time);
        return Text;
    }
    if (ZvkIsForceJumpRoll(ForceJump.Move))
    {
        std::snprintf(Text, sizeof(Text), ",\"fj\":[%d,0,0,0],\"roll\":[%d,%d]", std::clamp(ForceJump.Charge, 0, 100), ForceJump.Move - 4,
                      std::clamp(ForceJump.MoveElapsedMs, 0, zvk_forcejump_duration_ms(ForceJump.Move) - 1));
        return Text;
    }
    const int32_t Move = std::clamp(ForceJump.Move, 0, 4);
    // A zero phase with a value would read as the packed form.
    const int32_t Elapsed = Move == 0 ? 0 : std::clamp(ForceJump.MoveElapsedMs, 0, 799);
    // Charge 120, move 2, 900 ms and jump word 7 come out as [100,2,799,1], within the maxima
    // ReadForceJump accepts.
    std::snprintf(Text, sizeof(Text), ",\"fj\":[%d,%d,%d,%d]", std::clamp(ForceJump.Charge, 0, 100), Move, Elapsed,
                  ForceJump.JumpWord != 0 ? 1 : 0);
    return Text;
}

std::string ZvkFormatStateLine(const FZvkOwnStateLine& Values, std::string_view ExtraText)
{
    const auto Position = [&](int Axis) { return Clamp(Values.Position[Axis], -1000000.0, 1000000.0); };
    const auto Velocity = [&](int Axis) { return Clamp(Values.Velocity[Axis], -100000.0, 100000.0); };
    const double Pitch = Clamp(Values.Pitch, -10000.0, 10000.0);
    // Full turns are taken off and the sign is kept: 725 becomes 5 and -370 becomes -10.
    const double Yaw = Clamp(std::fmod(static_cast<double>(Values.Yaw), 360.0), -10000.0, 10000.0);
    char RunText[32] = "null";
    if (Values.RunSeconds >= 0.0 && Values.RunSeconds <= 86400.0)
        std::snprintf(RunText, sizeof(RunText), "%.3f", Values.RunSeconds);
    // Negative clocks become 0 and large ones stop at 1e9, the highest value the parser takes. NaN
    // fails both comparisons and also gives 0.
    const double Clock = Values.SenderClock >= 1e9 ? 1e9 : Values.SenderClock > 0.0 ? Values.SenderClock : 0.0;
    std::string Extension;
    // Flags outside 16 bits are left out, which the reader sees as a state without flags.
    if (Values.Flags >= 0 && Values.Flags <= 65535)
        Extension += ",\"f\":" + std::to_string(Values.Flags);
    if (Values.Weapon != nullptr)
        Extension += ZvkAppendWeaponState(*Values.Weapon);
    if (Values.Hud != nullptr)
        Extension += ZvkFormatHudStateFields(*Values.Hud, Values.bRemoteVitals);
    Extension += ExtraText;
    // Only the fixed members go through this buffer, where the clamps bound their length. The
    // extension varies in length, so it is joined as a string, and the closing brace comes after
    // it.
    char Line[512];
    std::snprintf(Line, sizeof(Line),
                  "{\"type\":\"state\",\"p\":[%.1f,%.1f,%.1f],\"v\":[%.0f,%.0f,%.0f],\"a\":[%.1f,%.1f],\"t\":%s,\"r\":%d,\"cp\":%d,"
                  "\"k\":%.3f",
                  Position(0), Position(1), Position(2), Velocity(0), Velocity(1), Velocity(2), Pitch, Yaw, RunText,
                  std::clamp(Values.RunState, 0, 2), std::clamp(Values.Checkpoint, 0, 64), Clock);
    return std::string(Line) + Extension + "}\n";
}
