/*
 * Sends the player's lobby requests and holds them to their rates. For the watch target, racer
 * visibility and appearance, a setter stores the wanted value and tries to send it; if the rate
 * limit holds it back, wanted and sent values still differ, and TickRacerRequests tries again.
 * That retry needs the tick to be called regularly. Chat and course choices are not retried here,
 * and ResetRacers returns the racer state and its limits to their starting values.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
constexpr double SpectateInterval = 0.5;
constexpr double AppearanceInterval = 0.25;
constexpr double CourseRequestInterval = 1.0;
constexpr double MostRacersTokens = 3.0;

// Rounds up, so 0.2 shows as 0:01 and 0:00 appears only when nothing is left. Minutes don't roll
// into hours: 3600 gives 60:00.
std::string MinutesAndSeconds(double Seconds)
{
    const int Whole = static_cast<int>(std::ceil(std::max(0.0, Seconds)));
    char Text[32];
    std::snprintf(Text, sizeof(Text), "%d:%02d", Whole / 60, Whole % 60);
    return Text;
}
}

void FZvkLobbyClient::SetSpectating(bool bOn)
{
    if (!bWelcomed || !Features.bRoster || bOn == bSpectatingOnServer)
        return;
    bSpectatingOnServer = bOn;
    if (!bOn)
        SpectateTracks.clear();
    ShotRecords.clear();
    RaceTracks.clear();
    SpectateTarget.clear();
    SpectateTargetSent.clear();
    // Tells "no target sent yet" apart from "an empty target was sent", which SendSpectateState
    // treats differently.
    bSpectateTargetSent = false;
    SendJson(hv::FZvkJson{{"type", "spectate"}, {"on", bOn}});
}

void FZvkLobbyClient::SetSpectateTarget(const std::string& Id)
{
    SpectateTarget = ZvkSanitizeText(Id, 64);
    SendSpectateState();
}

void FZvkLobbyClient::SendSpectateState()
{
    if (!bWelcomed || !Features.bRoster || !Features.bSpectateInfo || !bSpectatingOnServer)
        return;
    // Before the first send, an empty target is not worth a message. After it, any change is,
    // including one back to empty, which goes out as a null watch.
    if (bSpectateTargetSent ? ZvkSameRacerId(SpectateTarget, SpectateTargetSent) : SpectateTarget.empty())
        return;
    const double Now = hv::MonotonicSeconds();
    // Returns without touching the sent values, so the change stays due for a later tick.
    if (Now < SpectateAllowedAt)
        return;
    hv::FZvkJson Message{{"type", "spectate"}, {"on", true}};
    Message["watch"] = SpectateTarget.empty() ? hv::FZvkJson(nullptr) : hv::FZvkJson(SpectateTarget);
    SendJson(Message);
    SpectateTargetSent = SpectateTarget;
    bSpectateTargetSent = true;
    SpectateAllowedAt = Now + SpectateInterval;
}

void FZvkLobbyClient::SetRacersVisible(bool bOn)
{
    bRacersShown = bOn;
    if (!bOn)
        RaceTracks.clear();
    SendRacersFlag();
}

void FZvkLobbyClient::SendRacersFlag()
{
    // Compares with the last value sent, so switching off and on again between sends costs no
    // message.
    if (!bWelcomed || !Features.bRoster || !Features.bRacers || bRacersShown == RacersSent)
        return;
    const double Now = hv::MonotonicSeconds();
    // Refills one token a second, up to three: three quick changes go out at once and a fourth
    // waits. With 0.5 tokens left, 0.4 seconds later there are 0.9, still too few.
    RacersTokens = std::min(MostRacersTokens, RacersTokens + std::max(0.0, Now - RacersRefilledAt));
    RacersRefilledAt = Now;
    if (RacersTokens < 1.0)
        return;
    RacersTokens -= 1.0;
    RacersSent = bRacersShown;
    SendJson(hv::FZvkJson{{"type", "racers"}, {"on", bRacersShown}});
}

void FZvkLobbyClient::SetLiveHide(bool bOn)
{
    // One request at a time: further changes are ignored while one is pending. bLiveHideOn is not
    // changed here, only the request flags are.
    if (!bWelcomed || !Features.bLiveHide || bLiveHidePending || bOn == bLiveHideOn)
        return;
    bLiveHideRequested = bOn;
    bLiveHidePending = true;
    SendRawLine(bOn ? "{\"type\":\"live_hide\",\"on\":true}\n" : "{\"type\":\"live_hide\",\"on\":false}\n");
}

double FZvkLobbyClient::LiveHideSecondsLeft() const
{
    // Counts down locally from the last received value, and only while the clock runs: 600 seconds
    // received 45 seconds ago give 555, or still 600 when paused.
    const double Elapsed = bLiveHideCounting ? std::max(0.0, hv::MonotonicSeconds() - LiveHideReceivedAt) : 0.0;
    return std::max(0.0, LiveHideRemaining - Elapsed);
}

std::string FZvkLobbyClient::GetLiveHideStatusText() const
{
    if (!bWelcomed || !Features.bLiveHide || !Features.bHideQuota)
        return bLiveHideOn ? "ON" : "OFF";
    if (!bLiveHideKnown)
        return "Checking allowance...";
    const char* State = !bLiveHideOn ? "OFF" : bLiveHideCounting ? "ON" : "Paused";
    return std::string(State) + "  " + MinutesAndSeconds(LiveHideSecondsLeft());
}

std::string FZvkLobbyClient::GetLiveHideHelpText() const
{
    std::string Text = "Hide your live model and trail from everyone. Public WR ghosts remain available.";
    if (!bWelcomed || !Features.bLiveHide || !Features.bHideQuota)
        return Text;
    Text += "\n60 minutes per rolling 72 hours, shared across both servers.\nOnly time spent hidden while racing counts.\nOff, "
            "spectating and demo playback pause the clock.";
    if (!bLiveHideKnown)
        return Text + "\nChecking your remaining allowance...";
    Text += "\n" + MinutesAndSeconds(LiveHideSecondsLeft()) + " remaining. Time returns gradually, 72 hours after it was used.";
    // The refill delay is measured from the moment it was received, so the time since then is
    // taken off, whether or not the hide clock is running.
    const double UntilRefill = std::ceil(std::max(0.0, LiveHideRefill - (hv::MonotonicSeconds() - LiveHideReceivedAt)));
    if (UntilRefill > 0.0)
    {
        // Rounds up to whole minutes: 3661 seconds become 62 minutes, shown as 1h 02m.
        const int Minutes = static_cast<int>(std::ceil(UntilRefill / 60.0));
        char Line[64];
        std::snprintf(Line, sizeof(Line), "\nTime starts returning in %dh %02dm.", Minutes / 60, Minutes % 60);
        Text += Line;
    }
    return Text;
}

void FZvkLobbyClient::UpdatePlayerAppearance(const std::string& ColorSetting, const FZvkSurfaceColors& Colors,
                                             const std::string& Character)
{
    // An empty character, or a name color that normalizes to nothing, keeps the earlier choice.
    // The three surface colors are replaced on every call.
    if (!Character.empty())
        CharacterId = ZvkCanonicalCharacterId(Character);
    SurfaceColors.fabric = ZvkNormalizeSurfaceColor(Colors.fabric);
    SurfaceColors.armor = ZvkNormalizeSurfaceColor(Colors.armor);
    SurfaceColors.visor = ZvkNormalizeSurfaceColor(Colors.visor);
    if (const std::string Color = ZvkNormalizeNameColor(ColorSetting); !Color.empty())
        NameColor = Color;
    SendAppearance();
}

void FZvkLobbyClient::SendAppearance()
{
    if (!bWelcomed || !Features.bAppearance || NameColor.empty())
        return;
    const bool bColorSame = hv::ZvkEqualsIgnoreCase(NameColor, NameColorSent);
    // A feature the server lacks counts as unchanged, otherwise its difference would cause a new
    // message after every interval.
    const bool bSurfaceSame = !Features.bSurfaceColors || SurfaceColors == SurfaceColorsSent;
    const bool bCharacterSame = !Features.bCharacters || CharacterId == CharacterSent;
    if (bColorSame && bSurfaceSame && bCharacterSame)
        return;
    const double Now = hv::MonotonicSeconds();
    if (Now < AppearanceAllowedAt)
        return;
    hv::FZvkJson Message{{"type", "appearance"}, {"color", NameColor}};
    if (Features.bSurfaceColors)
    {
        ZvkWriteSurfaceColors(Message, SurfaceColors);
        // Noted as sent only when it is part of the message, so the comparison above stays true to
        // what went out.
        SurfaceColorsSent = SurfaceColors;
    }
    if (Features.bCharacters)
    {
        Message["character"] = CharacterId;
        CharacterSent = CharacterId;
    }
    SendJson(Message);
    NameColorSent = NameColor;
    AppearanceAllowedAt = Now + AppearanceInterval;
}

void FZvkLobbyClient::SendChat(const std::string& Text, bool bGlobal, bool bMap)
{
    if (!bWelcomed || ZvkTrimSpaces(Text).empty())
        return;
    hv::FZvkJson Message{{"type", "chat"}, {"text", ZvkCleanChatText(Text)}};
    // A channel is named only if the server offers network or map chat; otherwise a plain message
    // goes without one.
    const bool bMapOffered = Features.bMapChat && Features.bMapSessions;
    if (bMap)
    {
        // With both flags set the map channel wins, but network chat must be offered too. An
        // unoffered channel drops the message instead of sending it elsewhere.
        if (!bMapOffered || (bGlobal && !Features.bNetworkChat))
            return;
        Message["channel"] = "map";
    }
    else if (bGlobal)
    {
        if (!Features.bNetworkChat)
            return;
        Message["channel"] = "global";
    }
    else if (Features.bNetworkChat || bMapOffered)
        Message["channel"] = "server";
    SendJson(Message);
}

bool FZvkLobbyClient::SelectCourse(const std::string& Course)
{
    if (!bWelcomed || !Features.bMapSessions)
        return false;
    // Only a course in RoomCourses can be asked for, compared without regard to case. A refusal
    // here doesn't use up the one-second interval.
    if (std::none_of(RoomCourses.begin(), RoomCourses.end(), [&](const std::string& Id) { return hv::ZvkEqualsIgnoreCase(Id, Course); }))
        return false;
    const double Now = hv::MonotonicSeconds();
    if (Now < CourseRequestAllowedAt)
        return false;
    CourseRequestAllowedAt = Now + CourseRequestInterval;
    // The run top is flushed and sent while RequestedCourse still holds its old value and before
    // select_course goes out. Keep this order, or it would follow the course change.
    if (bRunTopTracking)
        FlushRunTop();
    SendRunTop(true);
    RequestedCourse = Course;
    // Tracks and shot records gathered before the change would otherwise linger into the new
    // course.
    ClearRacerTracks();
    SendJson(hv::FZvkJson{{"type", "select_course"}, {"course", Course}});
    return true;
}

void FZvkLobbyClient::TickRacerRequests()
{
    // If a step changes Generation, the remaining ones are skipped, so one tick doesn't carry on
    // across such a change.
    const uint64_t Started = Generation;
    SendAppearance();
    if (Generation == Started)
        SendSpectateState();
    if (Generation == Started)
        SendRacersFlag();
}

void FZvkLobbyClient::ResetRacers()
{
    Players.clear();
    OwnId.clear();
    ServerName.clear();
    MaxPlayers = 0;
    SidToId.clear();
    ClearRacerTracks();
    bSpectatingOnServer = false;
    SpectateTarget.clear();
    SpectateTargetSent.clear();
    bSpectateTargetSent = false;
    SpectateAllowedAt = 0.0;
    // bRacersShown is left alone, so a wish to see racers differs from this again and is sent once
    // the client is welcomed.
    RacersSent = false;
    // Starts with a full bucket, and the zero times around it let the first request of each kind
    // go without waiting.
    RacersTokens = MostRacersTokens;
    RacersRefilledAt = 0.0;
    AppearanceAllowedAt = 0.0;
    RequestedCourse.clear();
    CourseRequestAllowedAt = 0.0;
}
