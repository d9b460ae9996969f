/*
 * Keeps a watcher's demo in time with its presenter and words the texts about shows. On the
 * presenting side ZvkPresenterControlDue says when to report and ZvkTakePresenterControl builds
 * the report. On the watching side ZvkFollowPresenter works out where the presenter is by now and
 * answers with a seek or a slight change of speed. The announcer keeps its own memory between
 * calls, while the other functions work on what the caller passes in.
 */
#include "Game/Demos/Public/ZvkPresentationSteps.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double JumpDistance = 0.5;
constexpr double PausedTolerance = 0.0001;
constexpr double CatchUpPerSecond = 0.2;
constexpr double SlowestCatchUp = 0.9;
constexpr double FastestCatchUp = 1.1;
constexpr double PausedReportSeconds = 1.8;
constexpr double AnnouncementMemorySeconds = 60.0;
constexpr double DurationTolerance = 0.001;
}

// The rate eases from Cur to Rate, and the position adds up that easing rate over the control's
// age. OutKeep is the share of the gap still open, 1 while paused. With T 10, Rate 1 and Cur 0, an
// age of one ease time leaves about 0.37 and moves the position to 10 plus about 0.37 ease times.
double ZvkPresenterPosition(const FZvkPresentControl& Control, double Now, double Duration, double& OutKeep)
{
    OutKeep = 1.0;
    double Position = Control.T;
    if (!Control.bPaused)
    {
        // Age is what the control had already aged on arrival; a negative total counts as zero.
        const double Age = std::max(Now - Control.ReceivedAt + Control.Age, 0.0);
        OutKeep = std::exp(-Age / ZvkDemoRateEaseSeconds);
        Position += Control.Rate * Age + (Control.Cur - Control.Rate) * ZvkDemoRateEaseSeconds * (1.0 - OutKeep);
    }
    // A negative duration counts as zero, because clamp needs its bounds in order.
    return std::clamp(Position, 0.0, std::max(Duration, 0.0));
}

FZvkFollowOutcome ZvkFollowPresenter(FZvkDemoPlayer& Player, const FZvkPresentControl& Control, bool bShowLive, double Now,
                                     bool& bThirdPerson)
{
    FZvkFollowOutcome Outcome;
    if (!bShowLive || Control.Seq < 0)
        return Outcome;
    double Keep = 1.0;
    const double Position = ZvkPresenterPosition(Control, Now, Player.Duration(), Keep);
    const double Behind = Position - Player.Time;
    // Must be worked out before the player's pause state and seek count are overwritten below, or
    // those changes would go unnoticed.
    const bool bJump = Control.Seeks != Player.LastSeeks || Control.bPaused != Player.bPaused || std::abs(Behind) > JumpDistance;
    Player.bPaused = Control.bPaused;
    Player.Rate = Control.Rate;
    // The shown rate and camera are taken once per control, so later frames with the same Seq
    // leave them alone.
    if (Control.Seq != Player.LastSeq)
    {
        Player.ShownRate = static_cast<float>(Control.Rate + (Control.Cur - Control.Rate) * Keep);
        const bool bPresenterThird = Control.Cam == 3;
        if (Player.bFollowCamera && bThirdPerson != bPresenterThird)
        {
            bThirdPerson = bPresenterThird;
            Outcome.bViewChanged = true;
        }
        Player.LastSeq = Control.Seq;
    }
    Player.LastSeeks = Control.Seeks;
    // While paused even a gap just over 0.0001 seconds is closed by a seek; while playing, a small
    // gap is left to the catch-up.
    if (bJump || (Control.bPaused && std::abs(Behind) > PausedTolerance))
    {
        Outcome.bSeek = true;
        Outcome.SeekTo = Position;
        return Outcome;
    }
    // Half a second behind gives 1 + 0.2 * 0.5 = 1.1, so the speed limits are reached just where a
    // jump takes over.
    Outcome.CatchUp = std::clamp(1.0 + CatchUpPerSecond * Behind, SlowestCatchUp, FastestCatchUp);
    return Outcome;
}

bool ZvkPresenterControlDue(const FZvkDemoPlayer& Player, double Now)
{
    // Once the interval has passed, a changed or playing demo is due at once; a paused, unchanged
    // one waits 1.8 seconds more.
    return Now >= Player.NextControlTime && (Player.bControlDirty || !Player.bPaused || Now >= Player.NextControlTime + PausedReportSeconds);
}

// Each call uses up a sequence number, clears the dirty mark and puts off the next report, so call
// it only for a control that will be sent.
FZvkPresentControl ZvkTakePresenterControl(FZvkDemoPlayer& Player, bool bThirdPerson, double Now)
{
    ++Player.ControlSeq;
    FZvkPresentControl Control;
    Control.T = Player.Time;
    Control.Rate = Player.Rate;
    Control.Cur = Player.ShownRate;
    Control.Seq = Player.ControlSeq;
    Control.Seeks = Player.SeekCount;
    Control.Cam = bThirdPerson ? 3 : 1;
    Control.bPaused = Player.bPaused;
    Player.bControlDirty = false;
    Player.NextControlTime = Now + ZvkPresentControlInterval;
    return Control;
}

std::string ZvkShowListText(const FZvkLobbyShow& Show)
{
    return Show.Name + " — " + ZvkCourseDisplayName(Show.Board.Course) + " · " + ZvkReplaceStyleNamesForDisplay(Show.Board.Mode) + " · " +
           ZvkFormatRaceTime(Show.Seconds);
}

// Ids, course and mode match without regard to case and the duration within a millisecond; hashes
// and loadout must be equal.
bool ZvkDemoMatchesShow(const FZvkDemoMeta& Meta, double Duration, const FZvkLobbyShow& Show)
{
    return hv::ZvkEqualsIgnoreCase(Meta.Id, Show.Id) && hv::ZvkEqualsIgnoreCase(Meta.Course, Show.Board.Course) &&
           hv::ZvkEqualsIgnoreCase(Meta.Mode, Show.Board.Mode) && Meta.MapHash == Show.Board.MapHash && Meta.RulesHash == Show.Board.RulesHash &&
           Meta.Loadout == Show.Board.Loadout && std::abs(Duration - Show.Duration) <= DurationTolerance;
}

std::string ZvkPresentationStatusText(const FZvkDemoPlayer& Player, const FZvkLobbyPresentation& Record, bool bLive)
{
    if (Player.Mode == EZvkDemoPlayerMode::Local)
        return {};
    if (!bLive)
        return "Show ended · Returning to session";
    if (Player.Mode == EZvkDemoPlayerMode::Watching)
        return Player.bFollowing ? "Following presenter" : "Independent playback · Back to presenter to rejoin";
    if (!Record.bPresentStarted)
        return "Uploading demo… · Starts paused";
    std::string Text = "Presenting · " + std::to_string(Record.AudienceCount) + " watching";
    // A negative ready count leaves that part out.
    if (Record.ReadyCount >= 0)
        Text += " · " + std::to_string(Record.ReadyCount) + " ready";
    return Text;
}

// The stages are tested in order, and a map still to be downloaded hides the demo's progress.
std::string ZvkPresentationJoinStatusText(std::string_view PendingId, const FZvkLobbyPresentation& Record,
                                          const std::function<bool(const std::string&)>& NeedsDownload)
{
    if (PendingId.empty())
        return {};
    const FZvkLobbyShow* Listed = Record.FindShow(PendingId);
    // A show that is no longer listed falls back to the course of the watched show.
    const std::string& Course = Listed != nullptr ? Listed->Board.Course : Record.WatchedShow.Board.Course;
    if (!Course.empty() && NeedsDownload && NeedsDownload(Course))
        return "Loading map… " + ZvkCourseDisplayName(Course);
    if (!Record.ReceivedDemo.empty())
        return "Joining playback…";
    if (Record.ExpectedSize < 1)
        return "Receiving demo…";
    // Multiplying first keeps the fraction in whole numbers: 512 of 2048 gives 25. The check above
    // rules out a division by zero.
    const int64_t Percent = std::clamp<int64_t>(static_cast<int64_t>(Record.ReceiveBuffer.size()) * 100 / Record.ExpectedSize, 0, 100);
    return "Receiving demo… " + std::to_string(Percent) + "%";
}

// Announced holds the ids already handled while listed, and AnnouncedAt the time of each
// announcement, which outlasts the listing.
std::vector<FZvkLobbyShow> FZvkShowAnnouncer::Update(const std::vector<FZvkLobbyShow>& Shows, bool bAvailable, double Now,
                                                     const std::function<bool(const std::string&)>& IsHostBlocked)
{
    // Both memories are dropped, so every show counts as new once presentations are available
    // again.
    if (!bAvailable)
    {
        Announced.clear();
        AnnouncedAt.clear();
        return {};
    }
    const auto Listed = [&](const std::string& Id) {
        return std::any_of(Shows.begin(), Shows.end(), [&](const FZvkLobbyShow& Show) { return hv::ZvkEqualsIgnoreCase(Show.Id, Id); });
    };
    std::erase_if(Announced, [&](const std::string& Id) { return !Listed(Id); });
    std::erase_if(AnnouncedAt, [&](const auto& Entry) { return Now - Entry.second > AnnouncementMemorySeconds; });
    std::vector<FZvkLobbyShow> Due;
    for (const FZvkLobbyShow& Show : Shows)
    {
        const std::string Key = hv::ZvkLowerAscii(Show.Id);
        // The id is inserted before the host is checked, so a blocked host's show stays quiet
        // while listed even if the block is lifted.
        if (!Announced.insert(Key).second || (IsHostBlocked && IsHostBlocked(Show.Host)))
            continue;
        const auto Last = AnnouncedAt.find(Key);
        // A show that vanishes and returns 30 seconds after its announcement is not announced
        // again.
        if (Last != AnnouncedAt.end() && Now - Last->second < AnnouncementMemorySeconds)
            continue;
        AnnouncedAt[Key] = Now;
        Due.push_back(Show);
    }
    return Due;
}

// The text opens with a space and lacks a subject, so it needs a name in front.
std::string ZvkShowAnnouncementText(const FZvkLobbyShow& Show)
{
    return " is presenting a " + ZvkCourseDisplayName(Show.Board.Course) + " run · Start > Live streaming";
}
