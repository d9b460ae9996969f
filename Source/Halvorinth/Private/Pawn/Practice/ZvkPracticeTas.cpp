// Slow motion, pause, single steps and rewind: the time control of a frame
// and the run marks that using them leaves.
#include "Game/Console/Public/ZvkInfoTexts.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Longer frames count as this much for held keys, the paused budget and rewinding: a two-second
// hitch is taken as 0.25 s.
constexpr double LongestFrameSeconds = 0.25;
constexpr double MostPausedMicros = 1000000.0;
// Caps a held rewind and paused stepping per frame; rewinds queued while paused are not cut by it.
constexpr int32_t MostTicksPerFrame = 8;
const char* const RewindMark = "\xE2\x97\x80\xE2\x97\x80";

int32_t Percent(float Factor)
{
    return static_cast<int32_t>(std::lround(Factor * 100.0f));
}
}

// Gives the first refusal that fits, so the order of the tests decides which message is shown.
// Without bNeedsMovement the chain ends before the noclip, posed and auto-drive tests, which is
// how slow motion stays allowed there.
bool FZvkPractice::CheckTasAllowed(std::string& OutReason, bool bNeedsMovement) const
{
    // An empty reason means yes, so text left over from the caller would read as a refusal.
    OutReason.clear();
    if (!Pawn.HasBegunPlay() || !Pawn.GetCollisionWorld())
        OutReason = "Load a map first.";
    else if (Pawn.Demos->IsPlaying() || Pawn.DemoPlayback->IsDemoActive())
        OutReason = "Not while a demo plays: its own controls pause and seek it.";
    else if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        OutReason = "Spectating, you have no run to slow down: team f races again.";
    else if (Pawn.RogueRun->IsActive())
        OutReason = "Not in a roguelite run: it keeps full speed.";
    else if (Pawn.Mode().Is(EZvkPawnMode::Editor))
        OutReason = "The editor has no run to slow down.";
    else if (!Pawn.Downloads->GetWantedCourse().empty())
        OutReason = "Wait for the map to finish loading.";
    else if (!bNeedsMovement)
        return true;
    else if (Pawn.Mode().Is(EZvkPawnMode::Noclip))
        OutReason = "Leave noclip first (noclip again): it has no run to pause or rewind.";
    else if (Pawn.Mode().Is(EZvkPawnMode::Posed) || Pawn.Input().AutoDrive().bActive)
        OutReason = "Pause, frame advance and rewind need normal player movement.";
    return OutReason.empty();
}

// A running run is converted once, as the IsRunMarkedTas test keeps later calls out. With an idle
// timer there is no run to convert, so the flags are set ahead for the next one.
void FZvkPractice::MarkRunAsTas()
{
    Tas.bTasUsed = true;
    if (Pawn.Run().GetTimer().state == ZVK_TIMER_RUNNING && !Pawn.Run().IsRunMarkedTas())
        MakeRunSegmented();
    else if (Pawn.Run().GetTimer().state == ZVK_TIMER_IDLE && !Pawn.Run().IsTasRun() && !Pawn.Run().IsRunMarkedTas() &&
             !Pawn.Run().IsRunTurnedToPractice())
    {
        Pawn.Run().SetTasRun(true);
        Pawn.Run().SetRunMarkedTas(true);
        ShowSegmentedBoard();
    }
}

void FZvkPractice::MakeRunSegmented()
{
    // Read before the run is marked and its replay dropped, so it tells how the run stood until
    // now.
    const bool bCounted = Pawn.Run().RunCounts();
    Pawn.Run().SetRunMarkedTas(true);
    Pawn.Run().DropRunReplay();
    // The rules, map and loadout held for the run must still match the present ones for it to race
    // on as segmented.
    const bool bSameBoard = Pawn.Run().GetRunRulesHash() == Pawn.Run().GetRulesHash() && Pawn.Run().GetRunMapHash() == Pawn.GetMapHash() &&
                            hv::ZvkEqualsIgnoreCase(Pawn.Run().GetRunLoadout(), Pawn.Run().GetLoadoutName());
    // The demo is marked last, and only when the run counted and the board matches; if that fails,
    // the run takes the uncounted path below.
    if (bCounted && bSameBoard && Pawn.MarkDemoSegmented())
    {
        // Raced on as a segmented run: its own board, no timed comparison,
        // and the demo recording goes on.
        Pawn.Run().SetTargets(FZvkRunTarget{}, FZvkRunTarget{});
        Pawn.Run().SetTasRun(true);
        Pawn.Run().BeginRunRecord();
        ShowSegmentedBoard();
        return;
    }
    Pawn.Run().StopRunCounting();
    Pawn.Demos->RestartRecording();
}

void FZvkPractice::SetTasPaused(bool bPause)
{
    // Pausing twice changes nothing, so a repeated call neither empties the step budget nor marks
    // the run again.
    if (Tas.bPaused == bPause)
        return;
    Tas.bPaused = bPause;
    Tas.StepHold.Release();
    Tas.PausedMicros = 0.0;
    if (!bPause)
        return;
    zvk_sim& Sim = Pawn.Run().EditSim();
    // With both states equal there is nothing left to interpolate, and the picture rests on the
    // current tick. Clearing the accumulator drops the part tick, so that steps, handed out as
    // whole ticks, start on a tick boundary.
    std::memcpy(&Sim.previous, &Sim.current, sizeof Sim.previous);
    Sim.accumulator = 0;
    MarkRunAsTas();
}

void FZvkPractice::SetTimescale(float Scale)
{
    // NaN and infinity become normal speed. Finite values are stored unclamped, and
    // GetTasTimeScale limits them to 0..1. The carry is zeroed so that a remainder from the old
    // speed is not spent at the new one.
    RunTimescale = std::isfinite(Scale) ? Scale : 1.0f;
    RunTimescaleCarry = 0.0;
}

// Leaves the pause and the speed alone. ComputeFrameStep calls it on each frame with input
// blocked, so a key whose release was never seen does not stay held, and queued presses are lost
// too.
void FZvkPractice::ReleaseTasKeys()
{
    Tas.StepHold.Release();
    Tas.RewindHold.Release();
    Tas.bRewinding = false;
    Tas.RewindCarryMicros = 0.0;
    Tas.QueuedSteps = 0;
    Tas.QueuedRewinds = 0;
}

void FZvkPractice::ResetTasState()
{
    SetTimescale(1.0f);
    ReleaseTasKeys();
    Tas.bPaused = false;
    Tas.PausedMicros = 0.0;
    Tas.bHoldActive = false;
    Tas.HoldUntilSeconds = 0.0;
    Tas.bHoldEndPassed = false;
    ClearRewindHistory();
}

std::string FZvkPractice::ReplySlowMotion()
{
    const float Next = ZvkNextSlowMotion(RunTimescale);
    std::string Reason;
    // Asked only on the way to a slower speed, so going back to normal is never refused. A refusal
    // returns with the speed unchanged, which OnTasSlowPressed relies on.
    if (Next < 1.0f && !CheckTasAllowed(Reason, false))
        return Reason;
    SetTimescale(Next);
    UpdateTasHold();
    if (Next >= 1.0f)
        return "Normal speed.";
    MarkRunAsTas();
    return "Slow motion " + std::to_string(Percent(Next)) + "%: in a run it makes the run TAS.";
}

void FZvkPractice::OnTasSlowPressed()
{
    if (Pawn.Input().IsInputBlocked())
        return;
    const float Before = RunTimescale;
    const std::string Reply = ReplySlowMotion();
    // An unchanged speed means the reply is a refusal; a successful change posts no notice, as
    // GetTasHudText shows the speed.
    if (RunTimescale == Before)
        Pawn.PostNotice("SYSTEM", Reply);
}

void FZvkPractice::OnTasPausePressed()
{
    if (Pawn.Input().IsInputBlocked())
        return;
    std::string Reason;
    // Leaving a pause skips the check, so a pause can be ended even where a new one would be
    // refused.
    if (Tas.bPaused)
        SetTasPaused(false);
    else if (CheckTasAllowed(Reason, true))
        SetTasPaused(true);
    else
        Pawn.PostNotice("SYSTEM", Reason);
}

void FZvkPractice::OnTasStepPressed()
{
    std::string Reason;
    if (Pawn.Input().IsInputBlocked())
        return;
    if (!CheckTasAllowed(Reason, true))
        return Pawn.PostNotice("SYSTEM", Reason);
    // The first press while running only pauses; a tick is stepped from the next press on.
    if (!Tas.bPaused)
        return SetTasPaused(true);
    // The queued step answers the press itself, and the hold adds its own steps through Advance in
    // ComputeFrameStep.
    ++Tas.QueuedSteps;
    Tas.StepHold.Start();
}

void FZvkPractice::OnTasStepReleased()
{
    Tas.StepHold.Release();
}

void FZvkPractice::OnTasRewindPressed()
{
    std::string Reason;
    if (Pawn.Input().IsInputBlocked())
        return;
    if (!CheckTasAllowed(Reason, true))
        return Pawn.PostNotice("SYSTEM", Reason);
    Tas.bRewindLimitShown = false;
    // Paused, a press queues one tick back. Unpaused, nothing is queued: ComputeFrameStep turns
    // the time the key is held into ticks.
    if (Tas.bPaused)
        ++Tas.QueuedRewinds;
    Tas.RewindHold.Start();
    Tas.bRewinding = true;
    MarkRunAsTas();
}

void FZvkPractice::OnTasRewindReleased()
{
    Tas.RewindHold.Release();
    Tas.bRewinding = false;
    Tas.RewindCarryMicros = 0.0;
}

// Lets go of the step and rewind keys; bPaused keeps its value.
void FZvkPractice::ReleaseTasPause()
{
    OnTasStepReleased();
    OnTasRewindReleased();
}

// True means the name was recognised, even if the command was refused; the reason is then in
// OutReply.
bool FZvkPractice::HandleCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply)
{
    if (Name != "tas_pause" && Name != "tas_step" && Name != "tas_rewind" && Name != "tas_slowmo")
        return false;
    AnswerTasCommand(Name, Arguments, OutReply);
    UpdateTasHold();
    return true;
}

void FZvkPractice::AnswerTasCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply)
{
    OutReply.clear();
    if (Arguments.find_first_not_of(" \t") != std::string::npos)
    {
        OutReply = Name + " takes nothing: bind it to a key (Settings > Controls > TAS).";
        return;
    }
    if (Name == "tas_slowmo")
    {
        OutReply = ReplySlowMotion();
        return;
    }
    if (Name == "tas_pause" && Tas.bPaused)
    {
        SetTasPaused(false);
        OutReply = "Running again.";
        return;
    }
    // A refusal is written straight into OutReply and becomes the answer.
    if (!CheckTasAllowed(OutReply, true))
        return;
    if (Name == "tas_pause")
    {
        SetTasPaused(true);
        OutReply = "Paused: tas_step advances one tick, tas_rewind goes one back.";
    }
    else if (Name == "tas_step" && Tas.bPaused)
        ++Tas.QueuedSteps;
    else if (Name == "tas_step")
    {
        SetTasPaused(true);
        OutReply = "Paused: tas_step again advances one tick.";
    }
    else
    {
        Tas.bRewindLimitShown = false;
        // Queued rewinds are spent only while paused, so the pause comes first. It returns early
        // if already paused, hence the separate mark below.
        SetTasPaused(true);
        ++Tas.QueuedRewinds;
        MarkRunAsTas();
    }
}

float FZvkPractice::GetTasTimeScale() const
{
    // At full speed, neither paused nor rewinding, every case reads 1: the
    // mode and the demo playback are asked only otherwise.
    if (!Tas.bPaused && !Tas.RewindHold.bHeld && RunTimescale >= 1.0f)
        return 1.0f;
    if (Pawn.Mode().Is(EZvkPawnMode::Spectate) || Pawn.Demos->IsPlaying())
        return 1.0f;
    if (Tas.bPaused || Tas.RewindHold.bHeld)
        return 0.0f;
    return std::clamp(RunTimescale, 0.0f, 1.0f);
}

std::string FZvkPractice::GetTasHudText() const
{
    // Most frames neither rewind, pause nor slow down: whether a demo plays
    // is asked only when there is a mark to show.
    const bool bMarked = Tas.bRewinding || Tas.bPaused || RunTimescale < 1.0f;
    if (!bMarked || Pawn.Demos->IsPlaying() || Pawn.Mode().Is(EZvkPawnMode::Spectate))
        return {};
    if (Tas.bRewinding)
        return RewindMark;
    if (Tas.bPaused)
        return "PAUSED";
    // Rounding could reach either end: 0.996 would read 100% and 0.004 would read 0%, so they show
    // as 99% and 1%.
    return std::to_string(std::clamp(Percent(RunTimescale), 1, 99)) + "%";
}

// OutMicros and OutScaledSeconds must hold the frame's normal values on entry: at full speed they
// are left as they are. Rewinding and pausing overwrite them and return early, and slow motion
// replaces them at the end.
void FZvkPractice::ComputeFrameStep(float DeltaSeconds, int64_t& OutMicros, float& OutScaledSeconds, int32_t& OutRewindTicks)
{
    OutRewindTicks = 0;
    if (Pawn.Input().IsInputBlocked())
        ReleaseTasKeys();
    Tas.bRewinding = Tas.RewindHold.bHeld;
    UpdateTasHold();
    const double Frame = std::isfinite(DeltaSeconds) ? std::clamp(static_cast<double>(DeltaSeconds), 0.0, LongestFrameSeconds) : 0.0;
    // Real time spent paused is the budget for steps, so holding the key cannot step faster than
    // real time for long.
    Tas.PausedMicros = Tas.bPaused ? std::min(Tas.PausedMicros + Frame * 1000000.0, MostPausedMicros) : 0.0;
    // Unpaused, with neither key held and no rewind carried, a frame leaves
    // the same state whether a run goes on or not: the pawn is asked only
    // otherwise.
    const bool bIdle = !Tas.bPaused && !Tas.StepHold.bHeld && !Tas.RewindHold.bHeld && Tas.RewindCarryMicros == 0.0;
    const bool bNoRun = bIdle || !Pawn.Mode().Is(EZvkPawnMode::Race) || Pawn.Input().AutoDrive().bActive || Pawn.RogueRun->IsActive() ||
                        Pawn.Demos->IsPlaying();
    // At least 1, since it is divided by below.
    const double TickMicros = static_cast<double>(std::max<int64_t>(Pawn.Run().GetSim().tick_length, 1));
    if (bNoRun)
    {
        // Presses made without a run are dropped so that they don't fire later. Slow motion below
        // still applies.
        Tas.QueuedSteps = 0;
        Tas.QueuedRewinds = 0;
        Tas.bRewinding = false;
    }
    else
    {
        const int32_t Steps = Tas.QueuedSteps + Tas.StepHold.Advance(Frame);
        const int32_t Rewinds = Tas.QueuedRewinds + Tas.RewindHold.Advance(Frame);
        Tas.QueuedSteps = 0;
        Tas.QueuedRewinds = 0;
        Tas.bRewinding = Tas.RewindHold.bHeld;
        if (Tas.bRewinding && !Tas.bPaused)
        {
            // Rewinding follows the slow-motion speed. A 0.02 s frame at half speed gives 10000
            // microseconds; with 8000 to a tick, that is one tick back and 2000 carried.
            const double Micros = Frame * 1000000.0 * std::clamp(static_cast<double>(RunTimescale), 0.0, 1.0) + Tas.RewindCarryMicros;
            const double Whole = std::floor(Micros / TickMicros);
            OutRewindTicks = static_cast<int32_t>(std::min(Whole, static_cast<double>(MostTicksPerFrame)));
            // All whole ticks are taken off, even those beyond the cap, so a long frame leaves no
            // backlog: of 31 ticks, 8 are rewound and 23 forgotten.
            Tas.RewindCarryMicros = Micros - Whole * TickMicros;
            OutMicros = 0;
            OutScaledSeconds = 0.0f;
            return;
        }
        Tas.RewindCarryMicros = 0.0;
        if (Tas.bPaused)
        {
            OutMicros = 0;
            OutScaledSeconds = 0.0f;
            // A rewind wins over steps in the same frame, and those steps are lost, as their queue
            // is already empty.
            if (Rewinds >= 1)
                OutRewindTicks = Rewinds;
            else if (Steps >= 1 && Tas.PausedMicros > 0.0)
            {
                // Rounding up lets a first press act at once: with 3000 microseconds saved and
                // 8000 to a tick, one tick runs and the budget drops to 0, not below. Steps over
                // the limit are not kept.
                const int32_t Ticks = std::min({Steps, static_cast<int32_t>(std::ceil(Tas.PausedMicros / TickMicros)), MostTicksPerFrame});
                Tas.PausedMicros = std::max(Tas.PausedMicros - Ticks * TickMicros, 0.0);
                OutMicros = static_cast<int64_t>(Ticks * TickMicros);
                OutScaledSeconds = static_cast<float>(static_cast<double>(OutMicros) / 1000000.0);
            }
            return;
        }
    }
    if (RunTimescale >= 1.0f)
        return;
    OutMicros = ZvkAccumulateScaledTime(std::max(DeltaSeconds, 0.0f), std::clamp(RunTimescale, 0.0f, 1.0f), RunTimescaleCarry);
    OutScaledSeconds = RunTimescale * DeltaSeconds;
}

void FZvkPractice::ControlFrame(float DeltaSeconds, int64_t& InOutMicroseconds, float& InOutTurnSeconds)
{
    int32_t Rewinds = 0;
    ComputeFrameStep(DeltaSeconds, InOutMicroseconds, InOutTurnSeconds, Rewinds);
    if (Rewinds <= 0)
        return;
    // Done here, before the caller gets its time back, and the frame then plays nothing forward.
    RewindTicks(Rewinds);
    InOutMicroseconds = 0;
}

void FZvkPractice::TickFrame(float DeltaSeconds)
{
    TickSavePoint(DeltaSeconds);
    SyncPracticePoint();
}

void FZvkPractice::AfterFrame(float, int32_t TicksRun)
{
    if (TicksRun < 1 || !Tas.bPaused)
        return;
    // A stepped tick is shown where it ended, without interpolation.
    zvk_sim& Sim = Pawn.Run().EditSim();
    std::memcpy(&Sim.previous, &Sim.current, sizeof Sim.previous);
    // GetTasTimeScale reads 0 while paused, so the stepped time is added here: two ticks of 8 ms
    // advance the clock by 0.016 s.
    Pawn.View().AdvanceScaledClock(TicksRun * std::max(Pawn.Run().GetRules().command_msec, 1) / 1000.0);
}
