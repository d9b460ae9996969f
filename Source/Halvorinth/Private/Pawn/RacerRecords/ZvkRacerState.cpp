/*
 * Keeps a short history of a racer's states and plays it back Delay seconds behind, which evens
 * out irregular arrivals. AddSample appends and trims the history; Sample finds the stored states
 * around the playback time and blends them. Sample, GetBufferLead and the lateness test place
 * states on the local clock through MappedOffset, which works from the stored samples. States are
 * kept in the order they are added and are not sorted here.
 */
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Game/Pawn/Public/ZvkAngleLerp.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr size_t MostSamples = 64;
constexpr double TrackWindowSeconds = 1.5;
constexpr double MostHoldSeconds = 0.25;
// The square of 1024 units, compared with a squared distance so that no root is needed.
constexpr double SnapDistanceSquared = 1048576.0;

// A plain state after a decoded one keeps the decoded layout, so that the
// figure does not jump between the two forms.
FZvkRacerForceJump ContinuedForceJump(const FZvkRacerForceJump& Plain)
{
    FZvkRacerForceJump Continued;
    // Kind 5 on the stored result makes the next plain state continue in turn. A move that is
    // neither a roll nor 1 to 4 leaves the move, its time and the jump word at their defaults.
    Continued.Kind = 5;
    Continued.Charge = std::clamp(Plain.Charge, 0, 100);
    if (ZvkIsForceJumpRoll(Plain.Move))
    {
        Continued.MoveFlags = ZvkForceJumpRollMarker;
        Continued.Move = Plain.Move;
        Continued.MoveElapsedMs = Plain.MoveElapsedMs;
    }
    else if (Plain.Move >= 1 && Plain.Move <= 4)
    {
        Continued.Move = Plain.Move;
        Continued.MoveElapsedMs = Plain.MoveElapsedMs;
        Continued.JumpWord = Plain.JumpWord != 0 ? 1u : 0u;
    }
    return Continued;
}

// Bits 8 to 15, so 0x0201 gives 2. FlagsAgainst tests for a difference, so a wrap from 255 to 0
// still counts as a jump.
uint32_t JumpCounter(uint32_t Flags) { return (Flags >> 8) & 0xFFu; }

// The low flag bits, plus the jump mark when the counter moved since Previous.
uint32_t FlagsAgainst(const FZvkRacerState& State, const FZvkRacerState* Previous)
{
    uint32_t Flags = State.Flags & 0xFFFFu;
    if (Previous != nullptr && State.bHasFlags && Previous->bHasFlags && JumpCounter(State.Flags) != JumpCounter(Previous->Flags))
        Flags |= 0x10000u;
    return Flags;
}

double Lerp(double From, double To, double Alpha) { return From + (To - From) * Alpha; }

double Clamp(double Value, double Low, double High) { return std::min(std::max(Value, Low), High); }
}

// The offset from sender clock to local clock is the least arrival minus clock, since extra delay
// can only raise that: 2.0 and 2.03 give 2.0. An empty track, or one state with a negative clock,
// gives false, and OutOffset must then not be used.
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
        if (Delay >= 0.0 && !Samples.empty())
        {
            const FZvkRacerState& Last = Samples.back();
            const double Step = State.SenderClock - Last.SenderClock;
            // Only a step of 0 to 0.25 s between two clocked states is judged, so a longer pause
            // or a step back is not counted as late.
            if (State.SenderClock >= 0.0 && Last.SenderClock >= 0.0 && Step >= 0.0 && Step <= 0.25)
            {
                double Offset = 0.0;
                // Clock 1.0 with offset 0.5 is due at 1.5, and with a delay of 0.1 an arrival
                // after 1.6 is late. The new state is not stored yet, so its own delay cannot
                // shift the offset.
                const double Due = MappedOffset(Offset) ? Last.SenderClock + Offset : Last.ReceivedAt;
                *OutLate = State.ReceivedAt > Due + Delay;
            }
        }
    }
    Samples.push_back(State);
    if (Samples.size() >= 2 && Samples[Samples.size() - 2].ForceJump.Kind == 5 && State.ForceJump.Kind == 1)
        Samples.back().ForceJump = ContinuedForceJump(State.ForceJump);
    const double Newest = State.ReceivedAt;
    size_t Drop = 0;
    // The window stops at two samples, so that after a pause there is still a pair to blend and to
    // compare jump counters.
    while (Samples.size() - Drop > 2 && Newest - Samples[Drop].ReceivedAt > TrackWindowSeconds)
        ++Drop;
    if (Samples.size() - Drop > MostSamples)
        Drop = Samples.size() - MostSamples;
    Samples.erase(Samples.begin(), Samples.begin() + static_cast<std::ptrdiff_t>(Drop));
}

bool FZvkRacerTrack::Sample(double Now, double Delay, FZvkRacerState& Out) const
{
    if (Samples.empty())
        return false;
    double Offset = 0.0;
    const bool bMapped = MappedOffset(Offset);
    // Samples are placed all by sender clock or all by arrival, never mixed, as the two scales may
    // lie far apart.
    const auto Mapped = [&](const FZvkRacerState& State) { return bMapped ? State.SenderClock + Offset : State.ReceivedAt; };
    const double Playback = Now - Delay;
    if (Mapped(Samples.front()) >= Playback)
    {
        Out = Samples.front();
        Out.Flags = Out.Flags & 0xFFFFu;
        return true;
    }
    size_t Next = 1;
    while (Next < Samples.size() && Mapped(Samples[Next]) < Playback)
        ++Next;
    // Past the newest sample the position is held. Only the run clock and the shot sequence move
    // on, by at most 0.25 s; 0.2 s adds 25 to the shot sequence. Either flag bit in 0x0018 stops
    // both.
    if (Next == Samples.size())
    {
        const FZvkRacerState& Newest = Samples.back();
        Out = Newest;
        Out.Flags = FlagsAgainst(Newest, Samples.size() > 1 ? &Samples[Samples.size() - 2] : nullptr);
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
    // The loop stopped at the first sample not earlier than Playback, so Before lies earlier and
    // After at it or later.
    const FZvkRacerState& Before = Samples[Next - 1];
    const FZvkRacerState& After = Samples[Next];
    double DistanceSquared = 0.0;
    for (int Axis = 0; Axis < 3; ++Axis)
        DistanceSquared += (After.Position[Axis] - Before.Position[Axis]) * (After.Position[Axis] - Before.Position[Axis]);
    if (DistanceSquared > SnapDistanceSquared)
    {
        Out = After;
        Out.Flags = FlagsAgainst(After, &Before);
        return true;
    }
    const double Span = Mapped(After) - Mapped(Before);
    const double Alpha = Span > 0.0 ? Clamp((Playback - Mapped(Before)) / Span, 0.0, 1.0) : 1.0;
    const bool bFromAfter = Playback >= Mapped(After);
    // Fields that are not blended below come from Before until playback reaches After, so they do
    // not change early.
    Out = bFromAfter ? After : Before;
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
    // Blended only within one move whose time has not gone back: 100 and 150 ms give 125 halfway.
    // Otherwise the value copied above stays.
    if (JumpFrom.Move != 0 && JumpFrom.Move == JumpTo.Move && JumpTo.MoveElapsedMs >= JumpFrom.MoveElapsedMs)
        Out.ForceJump.MoveElapsedMs =
            static_cast<int32_t>(std::floor(Lerp(JumpFrom.MoveElapsedMs, JumpTo.MoveElapsedMs, Alpha) + 0.5));
    if (!Before.Hud.RecordGhostId.empty() && hv::ZvkEqualsIgnoreCase(Before.Hud.RecordGhostId, After.Hud.RecordGhostId) &&
        Before.Hud.RecordGhostTick >= 0.0 && Before.Hud.RecordGhostTick <= After.Hud.RecordGhostTick)
        Out.Hud.RecordGhostTick = Lerp(Before.Hud.RecordGhostTick, After.Hud.RecordGhostTick, Alpha);
    // A changed run state or a run clock that went back is a break, across which blending would
    // show times that never occurred.
    if (Before.RunSeconds >= 0.0 && After.RunSeconds >= 0.0 && Before.RunState == After.RunState &&
        Before.RunSeconds <= After.RunSeconds)
        Out.RunSeconds = Lerp(Before.RunSeconds, After.RunSeconds, Alpha);
    if (Before.ShotSequence >= 0.0 && Before.ShotSequence <= After.ShotSequence && After.ShotSequence - Before.ShotSequence <= 4096.0)
        Out.ShotSequence = Lerp(Before.ShotSequence, After.ShotSequence, Alpha);
    return true;
}

// Positive while newer samples still wait to be played, negative once playback has passed the
// newest: 12.2 against 12.25 gives -0.05.
double FZvkRacerTrack::GetBufferLead(double Now, double Delay) const
{
    if (Samples.empty())
        return 0.0;
    double Offset = 0.0;
    const FZvkRacerState& Newest = Samples.back();
    return (MappedOffset(Offset) ? Offset + Newest.SenderClock : Newest.ReceivedAt) - (Now - Delay);
}

FZvkRacerForceJump ZvkRacerForceJumpOf(const zvk_forcejump_state& State)
{
    FZvkRacerForceJump Record;
    // Kinds other than 0 and 5 are folded into 1, so ZvkForceJumpStateOf cannot restore them.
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
