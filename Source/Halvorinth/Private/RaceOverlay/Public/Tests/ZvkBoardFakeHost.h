/*
 * Plays the board's host from plain public fields: a test fills them, the getters hand them back,
 * and the board's asks are logged or change them. bRoster is the switch behind several server
 * answers, so filling Offered or Roster alone does not bring a server up. Asks about racers and
 * notices go into Actions as text, in call order, while clicks, segmented toggles and records
 * requests are kept apart. Blocking and the segmented toggle also change what later reads return.
 */
#pragma once

#include "Game/RaceOverlay/Board/ZvkBoardHost.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// The race as a board test sets it: the server's offers and roster, the
// raced board and its times, the binds; the asks are recorded.
struct FZvkBoardFakeHost final : IZvkBoardHost
{
    // While false, Offers, IsWelcomed, HasPrivateMessages and GetRoomCourseId answer as if there
    // were no server, whatever the other fields hold; GetRoster still returns the list.
    bool bRoster = false;
    bool bWelcomed = true;
    bool bProved = false;
    std::set<std::string> Offered;
    std::vector<FZvkLobbyPlayer> Roster;
    std::string OwnId;
    int32_t Cap = 0;
    std::string ServerName;
    std::string ServerHost = "127.0.0.1";
    int32_t ServerPort = 27960;
    double ClockLeft = -1.0;
    std::string Course = "hv_zz_loop";
    FZvkBrowsedBoard Raced{"CPM", "", 0, false};
    bool bSpectating = false;
    bool bTakesLoadout = true;
    std::vector<FZvkRunRecord> Times;
    std::string SelfName;
    std::set<std::string> BoundKeys;
    std::set<std::string> Presenters;

    // One list for several kinds of ask, so a test can check their order too: blocking "f1" adds
    // "Block f1", and a racer action adds the action, a space and the racer's id.
    std::vector<std::string> Actions;
    int32_t SegmentedToggles = 0;
    int32_t Clicks = 0;

    bool HasServerRoster() const override { return bRoster; }
    // The set compares std::string keys only, so the view is copied into a string for the lookup.
    bool Offers(std::string_view Feature) const override { return bRoster && Offered.count(std::string(Feature)) > 0; }
    bool IsWelcomed() const override { return bRoster && bWelcomed; }
    bool IsIdentityProved() const override { return bProved; }
    const std::vector<FZvkLobbyPlayer>& GetRoster() const override { return Roster; }
    std::string GetOwnRosterId() const override { return OwnId; }
    int32_t GetPlayerCap() const override { return Cap; }
    std::string GetServerName() const override { return ServerName; }
    std::string GetServerHost() const override { return ServerHost; }
    int32_t GetServerPort() const override { return ServerPort; }
    double GetMapClockSeconds() const override { return ClockLeft; }
    std::string GetCourseId() const override { return Course; }
    FZvkBrowsedBoard GetRacedBoard() const override { return Raced; }
    bool IsSpectating() const override { return bSpectating; }
    bool ServerTakesLoadout() const override { return bTakesLoadout; }
    std::vector<FZvkRunRecord> GetBoardTimes() const override { return Times; }
    // An empty SelfName matches nobody, not even a racer without a name; the second argument is
    // ignored.
    bool IsSelf(std::string_view Player, std::string_view) const override { return !SelfName.empty() && Player == SelfName; }
    bool IsKeyFree(std::string_view Key) const override { return BoundKeys.count(std::string(Key)) == 0; }
    bool PresentsShow(std::string_view RacerId) const override { return Presenters.count(std::string(RacerId)) > 0; }
    void RacerAction(const std::string& Action, const std::string& RacerId) override { Actions.push_back(Action + " " + RacerId); }
    void ToggleSegmentedBoard() override
    {
        ++SegmentedToggles;
        // The raced board flips as well as the counter, so the next GetRacedBoard already shows
        // the other kind.
        Raced.bSegmented = !Raced.bSegmented;
    }
    void PlayClick() override { ++Clicks; }
    bool HasPrivateMessages() const override { return bRoster && Offered.count("private_messages") > 0; }
    std::string FindRacerFingerprint(std::string_view Name) const override
    {
        // The names must match exactly; of two racers with the same name, the first in the roster
        // wins.
        for (const FZvkLobbyPlayer& P : Roster)
            if (P.Name == Name)
                return P.Fingerprint;
        return {};
    }
    std::string GetOwnFingerprint() const override { return OwnFingerprint; }
    void OpenConversation(const std::string& Fingerprint, const std::string& Name) override { Actions.push_back("Message " + Fingerprint + " " + Name); }
    void ShowRacerInfo(const std::string& Fingerprint) override { Actions.push_back("Info " + Fingerprint); }
    bool IsBlocked(std::string_view Fingerprint) const override { return Blocked.count(std::string(Fingerprint)) > 0; }
    bool SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError) override
    {
        // A set BlockError refuses both blocking and unblocking before anything is logged or
        // changed. On success OutError keeps what the caller had in it.
        if (!BlockError.empty())
        {
            OutError = BlockError;
            return false;
        }
        Actions.push_back((bBlock ? "Block " : "Unblock ") + Fingerprint);
        // insert and erase return different types; the casts to void let both stand in one
        // conditional expression.
        bBlock ? (void)Blocked.insert(Fingerprint) : (void)Blocked.erase(Fingerprint);
        return true;
    }
    void PostNotice(const std::string& Tag, const std::string& Text) override { Actions.push_back(Tag + ": " + Text); }
    bool SendRecordsRequest(const hv::FZvkJson& Message) override
    {
        // Recorded before the answer is given, so a request answered with false is in the list
        // too.
        Requests.push_back(Message);
        return bAnswersRecords;
    }
    std::shared_ptr<hv::FZvkJson> CompileRecordsQuery(std::string_view QueryText) override
    {
        // The query text is not parsed: it goes unchanged into "select", and the result is never
        // null.
        return std::make_shared<hv::FZvkJson>(hv::FZvkJson{{"type", "db_query"}, {"select", std::string(QueryText)}});
    }

    std::string GetRoomCourseId() const override { return bRoster ? Course : std::string(); }
    double Now() const override { return NowSeconds; }
    int32_t GetOwnPingMs() const override { return OwnPingMs; }
    bool GetMapRating(double& OutAverage, int32_t& OutVotes) const override
    {
        // Zero votes still count as a rating; only a negative count answers false, and then both
        // outputs stay untouched.
        if (RatingVotes < 0)
            return false;
        OutAverage = RatingAverage;
        OutVotes = RatingVotes;
        return true;
    }
    bool GetRacedBoardSpeeds(FZvkBoardSpeedAwards& OutSpeeds) const override
    {
        // The speeds are copied out even when the answer is false, so a caller has to go by the
        // return value.
        OutSpeeds = RacedSpeeds;
        return bRacedSpeeds;
    }

    // Stands still until a test moves it.
    double NowSeconds = 1000.0;
    int32_t OwnPingMs = -1;
    // -1 votes: the server has no rating of the course.
    double RatingAverage = 0.0;
    int32_t RatingVotes = -1;
    bool bRacedSpeeds = false;
    FZvkBoardSpeedAwards RacedSpeeds;
    std::string OwnFingerprint;
    std::set<std::string> Blocked;
    std::string BlockError;
    bool bAnswersRecords = false;
    std::vector<hv::FZvkJson> Requests;

    // The reference points into Roster, so a later AddRacer may leave it dangling; change the
    // racer before adding the next. An empty OnCourse takes Course as it is at this moment.
    FZvkLobbyPlayer& AddRacer(const std::string& Id, const std::string& Name, bool bSpectator = false, const std::string& OnCourse = "")
    {
        FZvkLobbyPlayer Player;
        Player.Id = Id;
        Player.Name = Name;
        Player.bSpectating = bSpectator;
        Player.Course = OnCourse.empty() ? Course : OnCourse;
        Player.Mode = "CPM";
        Player.PingMs = 40;
        Roster.push_back(Player);
        return Roster.back();
    }
    // Finishes of racers "r0", "r1", ... at 10 s, 11 s, ...
    void AddTimes(int32_t Count)
    {
        // AddTimes(3) appends r0, r1 and r2 at 10, 11 and 12 s. A second call starts at r0 again
        // and adds to the rows already there.
        for (int32_t Index = 0; Index < Count; ++Index)
        {
            FZvkRunRecord Row;
            Row.player = "r" + std::to_string(Index);
            Row.course = Course;
            Row.mode = Raced.Style;
            Row.seconds = 10.0 + Index;
            Times.push_back(Row);
        }
    }
};
