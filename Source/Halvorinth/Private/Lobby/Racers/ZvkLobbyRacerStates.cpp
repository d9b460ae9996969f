/*
 * Sends the player's own racer state and files the states of others into tracks kept per racer.
 * While spectating, HandleRacerState takes single states into SpectateTracks; while not
 * spectating, HandleRacerStates takes batches into RaceTracks, so bSpectatingOnServer decides
 * which stream counts. Both stamp samples with the local monotonic clock and report late ones to
 * NetStats.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Services/ZvkClock.h"

#include <cmath>

namespace
{
constexpr size_t MostQueuedBytesForState = 16384;
constexpr size_t MostBatchedStates = 256;
constexpr int ShotTextBudget = 4000;

bool IsFiniteVector(const double* Values) { return std::isfinite(Values[0]) && std::isfinite(Values[1]) && std::isfinite(Values[2]); }
}

void FZvkLobbyClient::SendState(const FZvkOwnStateLine& Values, FZvkShotEventChannel* Shots, int32_t ShotTick)
{
    // A state is dropped, not kept for later, when too much is queued, so old positions don't pile
    // up on a slow link. Testing bLiveHideRequested as well as bLiveHideOn stops the states as
    // soon as hiding is asked for. JSON numbers can't express NaN or infinity, hence the finite
    // checks.
    if (!bWelcomed || !Features.bRoster || bSpectatingOnServer || bLiveHideOn || bLiveHideRequested ||
        QueuedSendBytes() > MostQueuedBytesForState || !IsFiniteVector(Values.Position) || !IsFiniteVector(Values.Velocity) ||
        !std::isfinite(Values.Pitch) || !std::isfinite(Values.Yaw))
        return;
    FZvkOwnStateLine Sent = Values;
    if (!Features.bWeaponRelay)
        Sent.Weapon = nullptr;
    Sent.bRemoteVitals = Features.bRemoteVitals;
    std::string Tail;
    if (Features.bForceJump && Values.ForceJump != nullptr)
        Tail += ZvkFormatForceJump(*Values.ForceJump);
    if (Features.bSpectateInfo && Rank != 0 && IsRacerPresent())
        Tail += ",\"rk\":" + std::to_string(Rank);
    std::string Line = ZvkFormatStateLine(Sent, {});
    if (Features.bWeaponRelay && Shots != nullptr && ShotTick >= 0)
    {
        // The line is first formatted without shots to learn its length: 600 characters leave 3400
        // for shot text.
        const int Budget = ShotTextBudget - static_cast<int>(Line.size());
        // The cast wraps the tick at 65536, so 65541 is passed as 5.
        const std::string ShotText =
            Shots->BuildStateFields(static_cast<uint16_t>(ShotTick), hv::MonotonicSeconds(), Budget);
        if (ShotText.size() > 1)
            Line = ZvkFormatStateLine(Sent, ShotText);
    }
    // Relies on the line ending in two closing characters, the brace and the newline, and on each
    // piece of Tail bringing its own leading comma.
    Line.insert(Line.size() - 2, Tail);
    SendRawLine(Line);
}

bool FZvkLobbyClient::HandleRacerState(const hv::FZvkJson& Message)
{
    const std::string* RawId = ZvkJsonString(Message, "id");
    const double Now = hv::MonotonicSeconds();
    FZvkRacerState State;
    // False is kept for a message that can't be read; a valid one that is merely unwanted returns
    // true.
    if (RawId == nullptr || !ZvkParseRacerState(Message, Now, State))
        return false;
    if (!bSpectatingOnServer)
        return true;
    const std::string Id = ZvkSanitizeText(*RawId, 64);
    const FZvkLobbyPlayer* Player = FindPlayer(Id);
    if (Player != nullptr && Player->bLiveHidden)
        return true;
    // With map sessions an unknown racer is ignored; without them it still gets a track.
    if (Features.bMapSessions && (Player == nullptr || !ShouldShowRacer(*Player)))
        return true;
    FZvkShotEventList Events;
    // Shots are applied just for a known racer who is not spectating and is not this player.
    if (!ZvkSameRacerId(Id, OwnId) && Player != nullptr && !Player->bSpectating && ZvkParseShotEvents(Message, Events))
        State.ShotSequence = static_cast<double>(ShotRecords[Id].Apply(Events, Now));
    bool bLate = false;
    SpectateTracks[Id].AddSample(State, ZvkWatchTrackDelay, &bLate);
    NetStats.NoteSample(bLate, Now);
    return true;
}

bool FZvkLobbyClient::HandleRacerStates(const hv::FZvkJson& Message)
{
    if (!Features.bRoster || !Features.bRacers || !bRacersShown || bSpectatingOnServer)
        return true;
    const auto List = Message.find("s");
    if (List == Message.end() || !List->is_array())
        return true;
    const double Now = hv::MonotonicSeconds();
    const size_t Count = std::min(List->size(), MostBatchedStates);
    // A bad element is skipped by itself, and the rest of the batch is still used. Elements past
    // the first 256 are ignored.
    for (size_t Index = 0; Index < Count; ++Index)
    {
        const hv::FZvkJson& Element = (*List)[Index];
        if (!Element.is_object())
            continue;
        const auto Sid = Element.find("i");
        if (Sid == Element.end() || !Sid->is_number())
            continue;
        const double SidValue = Sid->get<double>();
        // Must come before the cast, since converting a double outside the int32_t range is
        // undefined. 3.5 and 0 are skipped.
        if (!std::isfinite(SidValue) || std::floor(SidValue) != SidValue || SidValue < 1.0 || SidValue > 2147483647.0)
            continue;
        const auto Named = SidToId.find(static_cast<int32_t>(SidValue));
        if (Named == SidToId.end() || ZvkSameRacerId(Named->second, OwnId))
            continue;
        FZvkRacerState State;
        if (!ZvkParseRacerState(Element, Now, State))
            continue;
        const FZvkLobbyPlayer* Player = FindPlayer(Named->second);
        if ((Player != nullptr && Player->bLiveHidden) || (Features.bMapSessions && (Player == nullptr || !ShouldShowRacer(*Player))))
            continue;
        bool bLate = false;
        RaceTracks[Named->second].AddSample(State, ZvkRaceTrackDelay, &bLate);
        NetStats.NoteSample(bLate, Now);
    }
    return true;
}

void FZvkLobbyClient::ClearRacerTracks()
{
    SpectateTracks.clear();
    RaceTracks.clear();
    ShotRecords.clear();
}
