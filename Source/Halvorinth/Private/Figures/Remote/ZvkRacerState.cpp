/*
 * Reads racer states from JSON, buffers them in a track that plays them back a little late, and
 * writes the player's own state as a line of the same format. ZvkParseRacerState stamps each state
 * with its receive time, AddSample stores it, and Sample blends the two states around the delayed
 * playback time. MappedOffset puts sender clocks on the receiver's time line for AddSample, Sample
 * and GetBufferLead alike. Samples are searched front to back, so they have to be added in time
 * order.
 */
#include "Game/Figures/Public/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkAngleLerp.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "zvk_forcejump_net.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr size_t MostSamples = 64;
constexpr double TrackWindowSeconds = 1.5;
constexpr double MostHoldSeconds = 0.25;
// The square of 1024 units, compared with a squared distance so that no root is needed.
constexpr double SnapDistanceSquared = 1048576.0;

bool ReadNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_number())
        return false;
    OutValue = Found->get<double>();
    // OutValue may already be overwritten when this returns false, so callers use it only after a
    // true result.
    return std::isfinite(OutValue);
}

bool ReadVector(const hv::FZvkJson& Object, const char* Key, size_t Count, double Limit, double* Out)
{
    // The limit applies to both signs, and the table holds three ranges, so Count must not exceed
    // 3.
    const FZvkNumberRange Range{-Limit, Limit, false};
    const FZvkNumberRange Ranges[3] = {Range, Range, Range};
    return ZvkReadNumbers(Object, Key, Ranges, Count, Out);
}

bool IsWhole(double Value) { return std::floor(Value) == Value; }

constexpr int32_t RollMarker = 8;
constexpr int32_t FirstRollMove = 5;
constexpr int32_t LastRollMove = 8;
constexpr int32_t MostJumpMs = 30000;

bool IsRollMove(int32_t Move) { return Move >= FirstRollMove && Move <= LastRollMove; }

// "roll": a roll kind 1 to 4 and a time within that roll's move.
bool ReadRoll(const hv::FZvkJson& Object, zvk_forcejump_roll& Out)
{
    static constexpr FZvkNumberRange Ranges[2] = {{1, 4, true}, {0, 1e9, true}};
    double Values[2] = {};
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
    if (IsRollMove(View.roll_move))
    {
        Decoded.MoveFlags = RollMarker;
        Decoded.Move = View.roll_move;
        Decoded.MoveElapsedMs = View.roll_time;
    }
    else
    {
        Decoded.Move = View.flip_move;
        Decoded.MoveElapsedMs = View.flip_time;
    }
    // Packs three values into one word: pose time from bit 16, pose in bits 8 to 11, attack in bit
    // 0. A pose time of 200 with pose 3 and an attack gives 0x00C80301. The clamp to 30000 keeps
    // the time within its 16 bits.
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
    // Without a valid "fj" the roll is not looked at either, and Out stays as it was.
    if (!ZvkReadNumbers(Object, "fj", Ranges, 4, Values))
        return;
    zvk_forcejump_roll Roll{};
    const bool bRoll = ReadRoll(Object, Roll);
    const zvk_forcejump_net Net{static_cast<int32_t>(Values[0]), static_cast<int32_t>(Values[1]), static_cast<int32_t>(Values[2]),
                                static_cast<int32_t>(Values[3])};
    zvk_forcejump_view View{};
    int32_t Charge = 0;
    // A packed value the library refuses falls through to the plain form. For plain input,
    // [40,2,350,1] becomes charge 40, move 2, 350 ms elapsed and jump word 1.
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
    // Applies to both forms and replaces the move set above, so a roll wins over a flip sent with
    // it; charge and jump word are kept.
    if (bRoll)
    {
        Out.MoveFlags = RollMarker;
        Out.Move = Roll.roll + 4;
        Out.MoveElapsedMs = Roll.time;
    }
}

// A plain state after a decoded one keeps the decoded layout, so that the
// figure does not jump between the two forms.
FZvkRacerForceJump ContinuedForceJump(const FZvkRacerForceJump& Plain)
{
    FZvkRacerForceJump Continued;
    Continued.Kind = 5;
    Continued.Charge = std::clamp(Plain.Charge, 0, 100);
    if (IsRollMove(Plain.Move))
    {
        Continued.MoveFlags = RollMarker;
        Continued.Move = Plain.Move;
        Continued.MoveElapsedMs = Plain.MoveElapsedMs;
    }
    else if (Plain.Move >= 1 && Plain.Move <= 4)
    {
        // Only flips carry the attack bit over. The plain form has no pose or pose time, so those
        // bits stay zero.
        Continued.Move = Plain.Move;
        Continued.MoveElapsedMs = Plain.MoveElapsedMs;
        Continued.JumpWord = Plain.JumpWord != 0 ? 1u : 0u;
    }
    return Continued;
}

uint32_t JumpCounter(uint32_t Flags) { return (Flags >> 8) & 0xFFu; }

// The low flag bits, plus the jump mark when the counter moved since Previous.
uint32_t FlagsAgainst(const FZvkRacerState& State, const FZvkRacerState* Previous)
{
    uint32_t Flags = State.Flags & 0xFFFFu;
    // The counter sits in bits 8 to 15 and is compared for difference, not for growth, so a wrap
    // from 255 to 0 still counts as a jump. Flags 0x0501 after 0x0401 give 0x10501. Both states
    // need flags, or a missing counter would look like a change.
    if (Previous != nullptr && State.bHasFlags && Previous->bHasFlags && JumpCounter(State.Flags) != JumpCounter(Previous->Flags))
        Flags |= 0x10000u;
    return Flags;
}

double Lerp(double From, double To, double Alpha) { return From + (To - From) * Alpha; }

double Clamp(double Value, double Low, double High) { return std::min(std::max(Value, Low), High); }
}

bool FZvkRacerTrack::MappedOffset(double& OutOffset) const
{
    bool bFirst = true;
    for (const FZvkRacerState& State : Samples)
    {
        if (State.SenderClock < 0.0)
            return false;
        const double Lead = State.ReceivedAt - State.SenderClock;
        OutOffset = bFirst ? Lead : std::min(OutOffset, Lead);
        bFirst = false;
    }
    return !bFirst;
}

void FZvkRacerTrack::AddSample(const FZvkRacerState& State, double Delay, bool* OutLate)
{
    if (OutLate != nullptr)
    {
        *OutLate = false;
        // Lateness is judged before the new state is stored, while back() is still its
        // predecessor. The state is late when playback had already passed that predecessor: with
        // the predecessor due at 50.00 and a delay of 0.1, arrival at 50.13 is late and at 50.08
        // is not. Sender gaps above 0.25 seconds or backward clocks are not counted as late.
        if (Delay >= 0.0 && !Samples.empty())
        {
            const FZvkRacerState& Last = Samples.back();
            const double Step = State.SenderClock - Last.SenderClock;
            if (State.SenderClock >= 0.0 && Last.SenderClock >= 0.0 && Step >= 0.0 && Step <= 0.25)
            {
                double Offset = 0.0;
                const double Due = MappedOffset(Offset) ? Last.SenderClock + Offset : Last.ReceivedAt;
                *OutLate = State.ReceivedAt > Due + Delay;
            }
        }
    }
    Samples.push_back(State);
    // The converted state is stored with kind 5, so a run of plain states after a decoded one is
    // converted one after the other. A state of kind 0 ends the run.
    if (Samples.size() >= 2 && Samples[Samples.size() - 2].ForceJump.Kind == 5 && State.ForceJump.Kind == 1)
        Samples.back().ForceJump = ContinuedForceJump(State.ForceJump);
    const double Newest = State.ReceivedAt;
    size_t Drop = 0;
    // Two samples are kept however old they are, so that there is still a pair to blend after a
    // long gap. The cap of 64 below then applies to what the window left.
    while (Samples.size() - Drop > 2 && Newest - Samples[Drop].ReceivedAt > TrackWindowSeconds)
        ++Drop;
    if (Samples.size() - Drop > MostSamples)
        Drop = Samples.size() - MostSamples;
    Samples.erase(Samples.begin(), Samples.begin() + static_cast<std::ptrdiff_t>(Drop));
}

// Gives the state at Now minus Delay. Before the first sample it returns that sample, after the
// last it holds the newest, and in between it blends the neighbours. It returns false only for an
// empty track and leaves Out alone then.
bool FZvkRacerTrack::Sample(double Now, double Delay, FZvkRacerState& Out) const
{
    if (Samples.empty())
        return false;
    double Offset = 0.0;
    const bool bMapped = MappedOffset(Offset);
    const auto Mapped = [&](const FZvkRacerState& State) { return bMapped ? State.SenderClock + Offset : State.ReceivedAt; };
    const double Playback = Now - Delay;
    if (Mapped(Samples.front()) >= Playback)
    {
        Out = Samples.front();
        // There is no earlier sample to compare the jump counter with, so the mark is left off.
        Out.Flags = Out.Flags & 0xFFFFu;
        return true;
    }
    size_t Next = 1;
    while (Next < Samples.size() && Mapped(Samples[Next]) < Playback)
        ++Next;
    if (Next == Samples.size())
    {
        const FZvkRacerState& Newest = Samples.back();
        Out = Newest;
        Out.Flags = FlagsAgainst(Newest, Samples.size() > 1 ? &Samples[Samples.size() - 2] : nullptr);
        // Position is held rather than extended; only the run time and shot sequence go on, for at
        // most 0.25 seconds. The sequence advances 125 per second, so it gains 31.25 at most. Idle
        // or flying racers get no advance.
        const double Ahead = std::max(0.0, std::min(Playback - Mapped(Newest), MostHoldSeconds));
        if (!(Newest.bHasFlags && (Newest.Flags & 0x0018u) != 0))
        {
            if (Out.RunState == 1 && Out.RunSeconds >= 0.0)
                Out.RunSeconds += Ahead;
            if (Out.ShotSequence >= 0.0)
                Out.ShotSequence += Ahead * 125.0;
        }
        return true;
    }
    const FZvkRacerState& Before = Samples[Next - 1];
    const FZvkRacerState& After = Samples[Next];
    double DistanceSquared = 0.0;
    for (int Axis = 0; Axis < 3; ++Axis)
        DistanceSquared += (After.Position[Axis] - Before.Position[Axis]) * (After.Position[Axis] - Before.Position[Axis]);
    // A move of more than 1024 units between two samples is taken as a jump to a new place:
    // blending would slide the figure across the map. At 1100 units the later sample shows at
    // once, at 900 the two are blended.
    if (DistanceSquared > SnapDistanceSquared)
    {
        Out = After;
        Out.Flags = FlagsAgainst(After, &Before);
        return true;
    }
    const double Span = Mapped(After) - Mapped(Before);
    const double Alpha = Span > 0.0 ? Clamp((Playback - Mapped(Before)) / Span, 0.0, 1.0) : 1.0;
    // The search stopped at the first sample not earlier than playback, so this is true only when
    // playback lands exactly on After. Until then values that cannot be blended, such as run state
    // and weapon, come from Before.
    const bool bFromAfter = Playback >= Mapped(After);
    Out = bFromAfter ? After : Before;
    // Each sample is compared with its own predecessor, so a jump mark shows from the moment its
    // sample becomes current and lasts until the next one does.
    Out.Flags = bFromAfter ? FlagsAgainst(After, &Before) : FlagsAgainst(Before, Next >= 2 ? &Samples[Next - 2] : nullptr);
    for (int Axis = 0; Axis < 3; ++Axis)
    {
        Out.Position[Axis] = Lerp(Before.Position[Axis], After.Position[Axis], Alpha);
        Out.Velocity[Axis] = Lerp(Before.Velocity[Axis], After.Velocity[Axis], Alpha);
    }
    Out.Pitch = static_cast<float>(Lerp(Before.Pitch, After.Pitch, Alpha));
    Out.Yaw = ZvkLerpAngle(Before.Yaw, After.Yaw, static_cast<float>(Alpha));
    const FZvkRacerForceJump& JumpFrom = Before.ForceJump;
    const FZvkRacerForceJump& JumpTo = After.ForceJump;
    // Time is blended only within one run of the same move. When a move restarts, its elapsed time
    // drops, and blending would play it backwards. Going from 100 to 140 ms, halfway gives 120.
    if (JumpFrom.Move != 0 && JumpFrom.Move == JumpTo.Move && JumpTo.MoveElapsedMs >= JumpFrom.MoveElapsedMs)
        Out.ForceJump.MoveElapsedMs =
            static_cast<int32_t>(std::floor(Lerp(JumpFrom.MoveElapsedMs, JumpTo.MoveElapsedMs, Alpha) + 0.5));
    // The tick is blended only while both samples name the same ghost and it does not run
    // backwards; otherwise the value from the chosen sample stays. The run time and shot sequence
    // below follow the same pattern, so a restart does not count down to zero.
    if (!Before.Hud.RecordGhostId.empty() && hv::ZvkEqualsIgnoreCase(Before.Hud.RecordGhostId, After.Hud.RecordGhostId) &&
        Before.Hud.RecordGhostTick >= 0.0 && Before.Hud.RecordGhostTick <= After.Hud.RecordGhostTick)
        Out.Hud.RecordGhostTick = Lerp(Before.Hud.RecordGhostTick, After.Hud.RecordGhostTick, Alpha);
    if (Before.RunSeconds >= 0.0 && After.RunSeconds >= 0.0 && Before.RunState == After.RunState &&
        Before.RunSeconds <= After.RunSeconds)
        Out.RunSeconds = Lerp(Before.RunSeconds, After.RunSeconds, Alpha);
    if (Before.ShotSequence >= 0.0 && Before.ShotSequence <= After.ShotSequence && After.ShotSequence - Before.ShotSequence <= 4096.0)
        Out.ShotSequence = Lerp(Before.ShotSequence, After.ShotSequence, Alpha);
    return true;
}

// Seconds of buffered motion left ahead of playback, negative once playback has run past the
// newest sample. A newest sample mapped to 20.05 with Now 20.08 and Delay 0.1 leaves 0.07.
double FZvkRacerTrack::GetBufferLead(double Now, double Delay) const
{
    if (Samples.empty())
        return 0.0;
    double Offset = 0.0;
    const FZvkRacerState& Newest = Samples.back();
    return (MappedOffset(Offset) ? Offset + Newest.SenderClock : Newest.ReceivedAt) - (Now - Delay);
}

bool ZvkParseRacerState(const hv::FZvkJson& Object, double Now, FZvkRacerState& OutState)
{
    FZvkRacerState State;
    double Angles[2] = {0.0, 0.0};
    // Position, velocity and angles are required. The fields after them are optional, and a bad
    // one keeps its default without failing the state. OutState is written only at the end, so a
    // failed parse leaves it untouched.
    if (!Object.is_object() || !ReadVector(Object, "p", 3, 1000000.0, State.Position) ||
        !ReadVector(Object, "v", 3, 100000.0, State.Velocity) || !ReadVector(Object, "a", 2, 10000.0, Angles))
        return false;
    State.ReceivedAt = Now;
    State.Pitch = static_cast<float>(Angles[0]);
    State.Yaw = static_cast<float>(Angles[1]);
    State.Hud = ZvkParseHudStateFields(Object);
    double Value = 0.0;
    if (ReadNumber(Object, "t", Value) && Value >= 0.0 && Value <= 86400.0)
        State.RunSeconds = Value;
    if (ReadNumber(Object, "k", Value) && Value >= 0.0 && Value <= 1e9)
        State.SenderClock = Value;
    if (ReadNumber(Object, "r", Value))
        State.RunState = static_cast<int32_t>(Clamp(std::trunc(Value), 0.0, 2.0));
    if (ReadNumber(Object, "cp", Value))
        State.Checkpoint = static_cast<int32_t>(Clamp(std::trunc(Value), 0.0, 64.0));
    if (ReadNumber(Object, "f", Value) && IsWhole(Value) && Value >= 0.0 && Value <= 65535.0)
    {
        State.Flags = static_cast<uint32_t>(Value);
        State.bHasFlags = true;
    }
    std::string WeaponError;
    State.bHasWeapon = Object.contains("w") && ZvkParseRemoteWeaponState(Object, State.Weapon, WeaponError);
    if (ReadNumber(Object, "rk", Value) && (Value == 1.0 || Value == 2.0))
        State.Rank = static_cast<int32_t>(Value);
    ReadForceJump(Object, State.ForceJump);
    OutState = State;
    return true;
}

FZvkRacerForceJump ZvkRacerForceJumpOf(const zvk_forcejump_state& State)
{
    FZvkRacerForceJump Record;
    // Kind 5 is kept, any other non-zero kind becomes 1, and 0 stays 0.
    Record.Kind = State.kind == 5 ? 5 : State.kind != 0 ? 1 : 0;
    Record.Charge = State.power;
    Record.MoveFlags = static_cast<int32_t>(State.flags);
    Record.MoveElapsedMs = State.move_time;
    Record.Move = State.move;
    Record.JumpWord = State.anim;
    return Record;
}

zvk_forcejump_state ZvkForceJumpStateOf(const FZvkRacerForceJump& ForceJump)
{
    zvk_forcejump_state State{};
    State.kind = ForceJump.Kind;
    State.power = ForceJump.Charge;
    State.flags = static_cast<uint32_t>(ForceJump.MoveFlags);
    State.move_time = ForceJump.MoveElapsedMs;
    State.move = ForceJump.Move;
    State.anim = ForceJump.JumpWord;
    return State;
}

std::string ZvkFormatForceJump(const FZvkRacerForceJump& ForceJump)
{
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
        if (bRoll)
            std::snprintf(Text + Written, sizeof(Text) - static_cast<size_t>(Written), ",\"roll\":[%d,%d]", Roll.roll, Roll.time);
        return Text;
    }
    if (IsRollMove(ForceJump.Move))
    {
        // A plain roll goes out with a zero flip and a zero code, so the reader takes the plain
        // branch and then applies the roll.
        std::snprintf(Text, sizeof(Text), ",\"fj\":[%d,0,0,0],\"roll\":[%d,%d]", std::clamp(ForceJump.Charge, 0, 100), ForceJump.Move - 4,
                      std::clamp(ForceJump.MoveElapsedMs, 0, zvk_forcejump_duration_ms(ForceJump.Move) - 1));
        return Text;
    }
    const int32_t Move = std::clamp(ForceJump.Move, 0, 4);
    // A zero phase with a value would read as the packed form.
    const int32_t Elapsed = Move == 0 ? 0 : std::clamp(ForceJump.MoveElapsedMs, 0, 799);
    std::snprintf(Text, sizeof(Text), ",\"fj\":[%d,%d,%d,%d]", std::clamp(ForceJump.Charge, 0, 100), Move, Elapsed,
                  ForceJump.JumpWord != 0 ? 1 : 0);
    return Text;
}

std::string ZvkFormatStateLine(const FZvkOwnStateLine& Values, std::string_view ExtraText)
{
    // These limits match those of ZvkParseRacerState, which refuses the whole state when a vector
    // is out of range.
    const auto Position = [&](int Axis) { return Clamp(Values.Position[Axis], -1000000.0, 1000000.0); };
    const auto Velocity = [&](int Axis) { return Clamp(Values.Velocity[Axis], -100000.0, 100000.0); };
    const double Pitch = Clamp(Values.Pitch, -10000.0, 10000.0);
    const double Yaw = Clamp(std::fmod(static_cast<double>(Values.Yaw), 360.0), -10000.0, 10000.0);
    char RunText[32] = "null";
    if (Values.RunSeconds >= 0.0 && Values.RunSeconds <= 86400.0)
        std::snprintf(RunText, sizeof(RunText), "%.3f", Values.RunSeconds);
    const double Clock = Values.SenderClock >= 1e9 ? 1e9 : Values.SenderClock > 0.0 ? Values.SenderClock : 0.0;
    std::string Extension;
    if (Values.Flags >= 0 && Values.Flags <= 65535)
        Extension += ",\"f\":" + std::to_string(Values.Flags);
    if (Values.Weapon != nullptr)
        Extension += ZvkAppendWeaponState(*Values.Weapon);
    if (Values.Hud != nullptr)
        Extension += ZvkFormatHudStateFields(*Values.Hud, Values.bRemoteVitals);
    // The extra text goes into the open JSON object as it is, so it has to be empty or start with
    // a comma and hold complete members.
    Extension += ExtraText;
    char Line[512];
    std::snprintf(Line, sizeof(Line),
                  "{\"type\":\"state\",\"p\":[%.1f,%.1f,%.1f],\"v\":[%.0f,%.0f,%.0f],\"a\":[%.1f,%.1f],\"t\":%s,\"r\":%d,\"cp\":%d,"
                  "\"k\":%.3f",
                  Position(0), Position(1), Position(2), Velocity(0), Velocity(1), Velocity(2), Pitch, Yaw, RunText,
                  std::clamp(Values.RunState, 0, 2), std::clamp(Values.Checkpoint, 0, 64), Clock);
    return std::string(Line) + Extension + "}\n";
}
