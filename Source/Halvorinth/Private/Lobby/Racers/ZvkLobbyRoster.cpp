/*
 * Turns a roster message into the client's player list and brings what is keyed by racer in step
 * with it. Parsing builds the complete list aside and installs it once the last entry has passed,
 * so a rejected message leaves the client as it was. After that the sid map is rebuilt, the tracks
 * and shot records of racers no longer shown are dropped, and the session hook runs last, on
 * finished state. The queries further down read the same list to decide who is shown, whether
 * another player spectates and whether state lines are worth sending.
 */
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"

#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Public/ZvkLobbyMessages.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cmath>

namespace
{
constexpr size_t MostRosterPlayers = 256;

// OutValue stays as it was when the key is missing or no number, but is overwritten before the
// finite test. ReadPlayer reuses one variable for several fields, so the result must be tested
// before the value is read.
bool FiniteNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue)
{
    const auto Found = Object.find(Key);
    if (Found == Object.end() || !Found->is_number())
        return false;
    OutValue = Found->get<double>();
    return std::isfinite(OutValue);
}

// Only a JSON true counts; a number 1 or a text "true" reads as false.
bool TrueField(const hv::FZvkJson& Object, const char* Key)
{
    const auto Found = Object.find(Key);
    return Found != Object.end() && Found->is_boolean() && Found->get<bool>();
}

std::string TextField(const hv::FZvkJson& Object, const char* Key, int Limit)
{
    const std::string* Text = ZvkJsonString(Object, Key);
    return Text != nullptr ? ZvkSanitizeText(*Text, Limit) : std::string();
}

// A text under "fingerprint" wins over "key", even if trimming leaves nothing of it. The key is
// used only when it decodes as hex; otherwise the fingerprint is empty.
std::string ReadFingerprint(const hv::FZvkJson& Object)
{
    if (const std::string* Text = ZvkJsonString(Object, "fingerprint"))
        return ZvkTrimSpaces(ZvkSanitizeText(*Text, 24));
    std::vector<uint8_t> Key;
    if (const std::string* Hex = ZvkJsonString(Object, "key"); Hex != nullptr && ZvkHexToBytes(*Hex, Key))
        return ZvkFingerprintOf(Key);
    return {};
}

// The name is dereferenced unchecked, so the caller must have made sure that it is there. An
// optional field that is missing or out of range keeps the player's default instead of failing the
// entry.
FZvkLobbyPlayer ReadPlayer(const hv::FZvkJson& Object, bool bOffersLiveHide, double Now)
{
    FZvkLobbyPlayer Player;
    Player.Id = TextField(Object, "id", 64);
    Player.Name = ZvkPlainName(*ZvkJsonString(Object, "name"));
    Player.Course = TextField(Object, "course", 96);
    double Value = 0.0;
    // 4294967295 is the largest uint32_t. The range is tested before the cast because converting a
    // double that does not fit is undefined.
    if (FiniteNumber(Object, "map_hash", Value) && Value >= 0.0 && Value <= 4294967295.0)
        Player.MapHash = static_cast<uint32_t>(Value);
    Player.bLoading = TrueField(Object, "loading");
    if (const std::string* Mode = ZvkJsonString(Object, "mode"); Mode != nullptr && Mode->size() <= 16)
        Player.Mode = ZvkCanonicalMode(*Mode);
    if (FiniteNumber(Object, "best", Value) && Value >= 0.1 && Value <= 86400.0)
        Player.BestSeconds = Value;
    if (FiniteNumber(Object, "ping", Value) && Value >= 0.0 && Value <= 60000.0)
        Player.PingMs = static_cast<int32_t>(Value);
    if (FiniteNumber(Object, "connected", Value) && Value >= 0.0 && Value <= 1e9)
    {
        Player.ConnectedSeconds = static_cast<int32_t>(Value);
        // The duration becomes a moment on the local clock: 120 seconds connected at Now 500 gives
        // 380.
        Player.ConnectedSince = Now - Value;
        Player.bHasConnected = true;
    }
    Player.bSpectating = TrueField(Object, "spectating");
    // The field counts only when the client's features include live hiding, whatever the entry
    // says.
    Player.bLiveHidden = bOffersLiveHide && TrueField(Object, "live_hidden");
    if (const std::string* Color = ZvkJsonString(Object, "color"); Color != nullptr && Color->size() == 3)
        Player.Color = ZvkNormalizeNameColor(*Color);
    Player.SurfaceColors = ZvkReadSurfaceColors(Object);
    const std::string* Character = ZvkJsonString(Object, "character");
    Player.Character = ZvkCanonicalCharacterId(Character != nullptr ? *Character : std::string());
    // A loadout that cannot be read takes the mode and best time with it, so this must come after
    // both were read. The -1 lies outside the accepted range of best times and cannot pass for
    // one.
    if (!ZvkJsonGetLoadout(Object, Player.Loadout))
    {
        Player.Loadout.clear();
        Player.Mode.clear();
        Player.BestSeconds = -1.0;
    }
    Player.Fingerprint = ReadFingerprint(Object);
    Player.bPrivateMessages = TrueField(Object, "pm");
    // A fraction is refused rather than cut off: 7.5 would otherwise become 7, which may be the
    // sid of another racer.
    if (FiniteNumber(Object, "sid", Value) && std::floor(Value) == Value && Value >= 1.0 && Value <= 2147483647.0)
        Player.Sid = static_cast<int32_t>(Value);
    Player.bRacers = TrueField(Object, "racers");
    if (Player.bSpectating)
        Player.Watching = TextField(Object, "watching", 64);
    return Player;
}

// Looks racers up in the client's current list, so it must run after the new list is in place.
// Entries go when their racer has left, spectates, hides or is not to be shown on this board.
template <typename FMap> void KeepShownRacers(FZvkLobbyClient& Client, FMap& Tracks)
{
    std::erase_if(Tracks, [&](const auto& Entry) {
        const FZvkLobbyPlayer* Player = Client.FindPlayer(Entry.first);
        return Player == nullptr || Player->bSpectating || Player->bLiveHidden || !Client.ShouldShowRacer(*Player);
    });
}
}

// False means that nothing in the client was changed. An empty "players" array is valid and
// empties the list.
bool ZvkParseRoster(FZvkLobbyClient& Client, const hv::FZvkJson& Message)
{
    const auto List = Message.find("players");
    if (List == Message.end() || !List->is_array() || List->size() > MostRosterPlayers)
        return false;
    const double Now = hv::MonotonicSeconds();
    std::vector<FZvkLobbyPlayer> Players;
    for (const hv::FZvkJson& Element : *List)
    {
        // One bad entry rejects the whole message. This check is also what lets ReadPlayer
        // dereference the name.
        if (!Element.is_object() || ZvkJsonString(Element, "id") == nullptr || ZvkJsonString(Element, "name") == nullptr)
            return false;
        FZvkLobbyPlayer Player = ReadPlayer(Element, Client.Features.bLiveHide, Now);
        // The earliest known moment of connection stays from roster to roster.
        if (const FZvkLobbyPlayer* Previous = Client.FindPlayer(Player.Id);
            Previous != nullptr && Previous->bHasConnected && (!Player.bHasConnected || Player.ConnectedSince > Previous->ConnectedSince))
        {
            // If the last roster put the connection at 380 and this one works out 385, 380 stays.
            // A message without the field inherits the old moment as well.
            Player.ConnectedSince = Previous->ConnectedSince;
            Player.bHasConnected = true;
        }
        Players.push_back(std::move(Player));
    }
    // Pointers handed out earlier by FindPlayer end here, as the old elements are destroyed.
    Client.Players = std::move(Players);
    Client.SidToId.clear();
    // OwnId has to be current before the next loop, which leaves the own player out of the sid
    // map. Without "you" the previous id stays.
    if (const std::string* You = ZvkJsonString(Message, "you"))
        Client.OwnId = ZvkSanitizeText(*You, 64);
    // If two players carry the same sid, the later one in the list takes it.
    for (const FZvkLobbyPlayer& Player : Client.Players)
        if (Player.Sid > 0 && !ZvkSameRacerId(Player.Id, Client.OwnId))
            Client.SidToId[Player.Sid] = Player.Id;
    if (const std::string* Server = ZvkJsonString(Message, "server"))
        Client.ServerName = ZvkTrimSpaces(ZvkSanitizeText(*Server, 40));
    double Limit = 0.0;
    if (FiniteNumber(Message, "max_players", Limit) && Limit >= 0.0 && Limit <= 4096.0)
        Client.MaxPlayers = static_cast<int32_t>(Limit);
    KeepShownRacers(Client, Client.SpectateTracks);
    KeepShownRacers(Client, Client.RaceTracks);
    KeepShownRacers(Client, Client.ShotRecords);
    if (Client.OnSessionChanged)
        Client.OnSessionChanged();
    return true;
}

// The pointer reaches into Players and holds only until the next roster is installed. With
// duplicate ids the first entry wins.
const FZvkLobbyPlayer* FZvkLobbyClient::FindPlayer(std::string_view Id) const
{
    for (const FZvkLobbyPlayer& Player : Players)
        if (ZvkSameRacerId(Player.Id, Id))
            return &Player;
    return nullptr;
}

// Without map sessions all players pass. With them, nobody does until the own board is set and no
// course request is open, and a player who is still loading is left out.
bool FZvkLobbyClient::ShouldShowRacer(const FZvkLobbyPlayer& Player) const
{
    if (!Features.bMapSessions)
        return true;
    if (!bOwnBoardSet || !RequestedCourse.empty() || Player.bLoading)
        return false;
    // The hash must agree too, so two boards with the same course id but different map hashes do
    // not show each other's racers.
    return ZvkSameRacerId(Player.Course, OwnBoard.Course) && Player.MapHash == OwnBoard.MapHash;
}

// Looks only for another player who spectates, no matter whom they watch. SendLobbyState adds the
// HUD state on this answer.
bool FZvkLobbyClient::IsRacerPresent() const
{
    for (const FZvkLobbyPlayer& Player : Players)
        if (Player.bSpectating && !ZvkSameRacerId(Player.Id, OwnId))
            return true;
    return false;
}

// Decides through IsWatched whether state lines go out. A hide that is merely requested already
// counts, so lines stop without waiting for it to be on.
bool FZvkLobbyClient::HasRacerToFollow() const
{
    if (bLiveHideOn || bLiveHideRequested)
        return false;
    for (const FZvkLobbyPlayer& Player : Players)
        if (!ZvkSameRacerId(Player.Id, OwnId) && ShouldShowRacer(Player) && (Player.bSpectating || Player.bRacers))
            return true;
    return false;
}
