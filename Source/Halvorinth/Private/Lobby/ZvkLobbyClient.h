/*
 * Offers the game-server client in three forms: a narrow interface for run reporting, a null form
 * that stays offline, and the full client that speaks JSON lines over TCP. The interface gives the
 * board-side questions offline answers, so a form overrides them just when it has a server to ask.
 * The full client answers most of them straight from its fields, which are public and hold the
 * connection, session, run top and records state. Results reach the rest of the game through the
 * handler members, while the socket and its queues stay private.
 */
#pragma once

#include "Lobby/ZvkBoardKey.h"
#include "Lobby/ZvkIdentityKeys.h"
#include "Lobby/ZvkLobbyClientState.h"
#include "Lobby/ZvkLobbyReceiveQueue.h"
#include "Preferences/ZvkSurfaceColors.h"
#include "ZvkJson.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// Declared here without their headers, which is enough for the smart pointers that hold them at
// the end of the client.
class HostLookup;
class TcpStream;
}

// The game-server client: the run reports and the run's live top list.
class IZvkLobbyClient
{
public:
    // Lets the owner delete any form of the client through a pointer to this interface.
    virtual ~IZvkLobbyClient() = default;

    virtual bool IsConnected() const = 0;
    // Reports not yet sent go out before the pawn ends play.
    virtual void FlushPendingReports() = 0;

    // The run's entry in the server's live top list.
    virtual bool IsRunTopActive() const = 0;
    // Course, style, both hashes and loadout together name the board, as in FZvkBoardKey; the same
    // course with other hashes is another board.
    virtual void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                             const std::string& Loadout) = 0;
    virtual void NoteRunSpeed(float Speed, bool bPostable) = 0;
    virtual void FlushRunTop() = 0;
    virtual void ClearRunTop() = 0;

    // The board side of a joined server. The forms here are a client that
    // joined nothing: no welcome, no boards, nothing to post to.
    virtual bool IsWelcomed() const { return false; }
    // The default is the refusal, so a new form that forgets to override it posts nothing.
    virtual bool CanSubmitTime() const { return false; }
    virtual bool ServerHasModifierBoards(const std::string&) const { return false; }
    virtual std::string GetRoomCourseId() const { return {}; }
    virtual bool OffersSegmentedRuns() const { return false; }
    virtual bool LetsRacersPickCourse() const { return false; }
    virtual bool IdentifiesPlayers() const { return false; }
    virtual bool IsIdentified() const { return false; }
    virtual bool IsOwnFingerprint(std::string_view) const { return false; }
};

// Does nothing: it never connects until the lobby client lands, so the
// game stays offline.
class FZvkNullLobbyClient final : public IZvkLobbyClient
{
public:
    // Just the methods without a default are overridden; the board-side questions keep the
    // interface's answers.
    bool IsConnected() const override { return false; }
    void FlushPendingReports() override {}
    bool IsRunTopActive() const override { return false; }
    void BeginRunTop(const std::string&, const std::string&, uint32_t, uint32_t, const std::string&) override {}
    void NoteRunSpeed(float, bool) override {}
    void FlushRunTop() override {}
    void ClearRunTop() override {}
};

// The one connection to a game server: one JSON object per line over TCP.
// Everything runs on the game thread inside Tick and the calls below, except
// the host-name lookup.
class FZvkLobbyClient final : public IZvkLobbyClient
{
public:
    FZvkLobbyClient();
    // Defined out of line because destroying the unique_ptr to TcpStream needs the full type,
    // which this header does not have.
    ~FZvkLobbyClient() override;
    // Copying is ruled out, as two clients cannot own one socket and its half-sent queue.
    // Declaring this also keeps the compiler from adding a move.
    FZvkLobbyClient(const FZvkLobbyClient&) = delete;
    FZvkLobbyClient& operator=(const FZvkLobbyClient&) = delete;

    // Connection.
    void Connect(const std::string& Host, int InPort, const std::string& Name, const std::string& NameColorSetting,
                 const FZvkSurfaceColors& Colors, const std::string& Character);
    // Connect replaces nothing by itself in this declaration; the state it works on is the
    // transport and session groups of fields below.
    void Disconnect();
    void Tick();
    void SendJson(const FZvkJson& Message);
    void SendRawLine(std::string_view Line);
    bool SendChunkLine(std::string_view Line);
    bool SendAdminJson(const FZvkJson& Message);
    void CloseConnection();
    void FailConnection(const std::string& Reason);
    void SetStatusText(const std::string& Text);
    // The length is passed along with the bytes, so the line does not have to end in a null
    // character.
    bool HandleLine(const uint8_t* Bytes, size_t Length);

    // Identity.
    void SetIdentityKeys(const FZvkIdentityKeyPair& Pair);
    bool IsOwnFingerprint(std::string_view Text) const override;

    // Boards and times.
    bool ServerHasModifierBoards(const std::string& Loadout) const override;
    // Const, as are CanSubmitTime and BuildSubmission: asking changes no member, and spending a
    // token is left to TakeSubmitToken.
    double SubmitAllowance() const;
    bool CanSubmitTime() const override;
    void SubmitTime(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash, double Seconds,
                    const std::vector<double>& Splits, const std::string& LoadoutSource, const FZvkRunSpeedStats& Speeds);
    void SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                            const FZvkRunSpeedStats& Speeds, const std::string& RunId);
    void SendRunTop(bool bForce);
    bool GetBoardSpeeds(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                        FZvkBoardSpeeds& OutSpeeds) const;
    void SendPersonalPut(const FZvkJson& Message);
    bool SendFeatureRequest(const FZvkJson& Message);

    // Records listings.
    void RequestRecords(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                        const std::string& LoadoutSource);
    void RequestSegmentedRecords(const FZvkBoardKey& Board);
    // Returns its own copy, so a list being shown stays valid when a later answer replaces
    // SegmentedRows.
    std::vector<FZvkRunRecord> GetSegmentedRecords(const FZvkBoardKey& Board) const;
    bool IsServerCourseBoard(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                             const std::string& Loadout) const;

    // IZvkLobbyClient.
    bool IsConnected() const override { return bConnected; }
    void FlushPendingReports() override;
    // Answers from the tracking flag alone, so it can be true while nothing is waiting to be sent,
    // and it does not tell whether the client is connected.
    bool IsRunTopActive() const override { return bRunTopTracking; }
    void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                     const std::string& Loadout) override;
    void NoteRunSpeed(float Speed, bool bReportable) override;
    void FlushRunTop() override;
    void ClearRunTop() override;
    // Separate from IsConnected: the connection can be up while the server has not yet welcomed
    // the client. The vote code tests the welcome before it sends.
    bool IsWelcomed() const override { return bWelcomed; }
    // Empty until a room course has been set, and a copy, so it does not follow later changes.
    std::string GetRoomCourseId() const override { return RoomCourse; }
    // This and the next two answers depend on what Features holds for the server, not on the state
    // of the connection.
    bool OffersSegmentedRuns() const override { return Features.bSegmentedRuns; }
    bool LetsRacersPickCourse() const override { return Features.bMapSessions; }
    bool IdentifiesPlayers() const override { return Features.bIdentity; }
    // Reads bIdentityActive and not bIdentityProofSent, so having sent a proof does not yet count
    // as being identified.
    bool IsIdentified() const override { return bIdentityActive; }

    // Handlers, bound by the front end; unbound ones are skipped.
    std::function<void(const std::string&)> OnStatus;
    // Calling an empty std::function throws, so each handler needs a test before its call.
    // Assigning one replaces the handler bound before.
    std::function<void(const std::string&)> OnError;
    // The rows are passed by value, so the handler gets a list of its own that it may keep or move
    // from.
    std::function<void(std::vector<FZvkRunRecord>)> OnRecordsComplete;
    std::function<void(const std::string&, const std::string&)> OnRoomCourseChanged;
    std::function<void(const std::string&, const std::string&)> OnNameRejected;
    // The one handler that is a list: several listeners can be added side by side, and adding one
    // must not overwrite the others.
    std::vector<std::function<void(const FZvkJson&)>> OnFeatureMessage;
    // Returns an answer, unlike the plain notifications, so the caller needs a fallback of its own
    // when nothing is bound.
    std::function<bool(const std::string&)> IsSenderBlocked;
    std::function<void(const std::string&, const std::string&, bool)> OnChat;
    std::function<void(const std::string&, const std::string&, const std::string&)> OnGlobalChat;
    std::function<void(const std::string&, const std::string&)> OnMapChat;
    std::function<void(const std::string&, const std::string&, const std::string&)> OnPresence;
    std::function<void(const FZvkRecordAnnouncement&)> OnRecordAnnounced;
    std::function<void(bool)> OnLiveHide;
    std::function<void()> OnSessionChanged;
    std::function<void(bool, const std::string&)> OnServerNotice;
    std::function<void(const FZvkJson&)> OnPersonalState;
    std::function<void(const FZvkFinishInfo&)> OnFinish;
    std::function<void()> OnSegmentedRecordsChanged;
    // Answers in two ways: the returned bool, and a string filled through the last parameter.
    std::function<bool(const std::string&, const std::string&, std::string&)> CheckKnownServerHandler;
    std::function<void(const std::string&, const std::string&)> RememberServerHandler;
    // Whether a course id is on this PC; by default the course catalogue.
    std::function<bool(const std::string&)> IsCourseOnThisPc;

    // Transport.
    uint64_t Generation = 0;
    bool bConnected = false;
    // Kept apart from bConnected because a connected client may still be waiting for its welcome,
    // and both must be true before session messages make sense.
    bool bWelcomed = false;
    std::string StatusText = "Offline";
    int Port = 27961;
    std::string ServerAddressText;
    double ConnectStartedAt = 0.0;
    double LastHeardAt = 0.0;
    double LastPingAt = 0.0;
    // A list, so more than one ping can be awaiting its answer at a time.
    std::vector<double> PendingPings;
    // Negative stands for no measurement yet, which a real round trip of 0 ms could not be told
    // from otherwise. The vote code falls back to half a second for it.
    int32_t RoundTripMs = -1;
    double LastRttReportAt = 0.0;
    bool bRapidPing = false;
    int32_t DroppedStateLines = 0;
    FZvkNetStats NetStats;

    // Session.
    std::string PlayerName;
    std::string CharacterId = "relay";
    FZvkSurfaceColors SurfaceColors;
    std::string NameColor;
    // This and the two fields after it mirror CharacterId, SurfaceColors and NameColor, so what
    // was sent can differ from what is now chosen.
    std::string CharacterSent;
    FZvkSurfaceColors SurfaceColorsSent;
    std::string NameColorSent;
    bool bPrivateMessagesAttached = false;
    FZvkServerFeatures Features;
    std::string RoomCourse;
    std::string RoomMode;
    std::vector<std::string> RoomCourseIds;
    std::vector<std::string> RoomCourses;
    std::string OwnId;
    bool bHelloHadKey = false;
    bool bIdentityProofSent = false;
    bool bIdentityActive = false;
    std::string ProvenServerId;
    std::vector<std::string> ServerIdentityTexts;
    FZvkServerIdentityInfo ServerIdentityInfo;
    std::string PostingBlockCode;
    std::string PostingBlockMessage;
    // A double, so it can hold part of a token; it starts at three.
    double SubmitTokens = 3.0;
    double SubmitTokensTime = 0.0;
    bool bAdminLoggedIn = false;
    int32_t AdminCommandsSent = 0;
    std::string LastChatFingerprint;
    bool bLiveHideOn = false;
    bool bLiveHidePending = false;
    bool bLiveHideRequested = false;
    bool bLiveHideKnown = false;
    bool bLiveHideCounting = false;
    double LiveHideRemaining = 0.0;
    double LiveHideRefill = 0.0;
    double LiveHideReceivedAt = 0.0;
    bool bUpdateRequired = false;

    // Run top and speed awards.
    FZvkBoardKey RunTopBoard;
    double RunTopSpeed = 0.0;
    bool bRunTopTracking = false;
    bool bRunTopUnreportable = false;
    // The waiting report has its own board and speed, so it can belong to another board than the
    // run now being tracked.
    FZvkBoardKey PendingRunTopBoard;
    double PendingRunTopSpeed = 0.0;
    bool bRunTopPending = false;
    double RunTopNextSendTime = 0.0;
    // Names the board BoardSpeeds belongs to. One board's speeds are held at a time, so they mean
    // nothing without this key.
    FZvkBoardKey SpeedsBoard;
    FZvkBoardSpeeds BoardSpeeds;

    // Records listings.
    FZvkBoardKey OwnBoard;
    // Needed because a default key, with empty text and zero hashes, does not by itself say
    // whether a board was chosen.
    bool bOwnBoardSet = false;
    std::string RecordsRequestId;
    std::string RecordsSnapshot;
    std::string StaleRecordsRequestId;
    std::vector<FZvkRunRecord> RecordsRows;
    // Holds each id once, which lets a row that shows up on two pages be recognised.
    std::set<std::string> RecordsSeenIds;
    int32_t RecordsExpectedOffset = 0;
    // Starts at -1 because 0 is a real total, that of an empty board.
    int32_t RecordsTotal = -1;
    // Likewise -1 for none, as offset 0 is where the first page starts.
    int32_t RecordsNextRequestOffset = -1;
    bool bRecordsActive = false;
    bool bRecordsRefreshWanted = false;
    bool bRecordsComplete = false;
    double RecordsNextSendTime = 0.0;
    double RecordsRequestTime = 0.0;
    FZvkBoardKey SegmentedBoard;
    std::string SegmentedRequestId;
    // Starts in the past: at a clock reading of 0 it already lies ten seconds back, where a start
    // of 0 would look like a request made just now.
    double SegmentedRequestTime = -10.0;
    std::vector<FZvkRunRecord> SegmentedRows;

    FZvkIdentityKeyPair IdentityKeys;

private:
    // The caller passes the limit, so different kinds of line can be held to different sizes of
    // queue.
    bool QueueLine(std::string_view Line, size_t Limit);
    void OpenSocket(const std::string& Address);
    void ResetSession();
    void ReportRecordsComplete(std::vector<FZvkRunRecord> Rows);
    // A newer state of each racer follows, so stale ones go unparsed.
    void DropStaleStateLines();
    void TickPings(double Now);
    bool TickRecords(double Now);
    bool WriteQueued();
    void HandlePong();
    void SendHello();
    bool IsCourseOnServer(const std::string& Course) const;
    void ApplyCourseChange(const FZvkJson& Message);
    bool HandleWelcome(const FZvkJson& Message);
    bool HandleCourse(const FZvkJson& Message);
    bool HandleError(const FZvkJson& Message);
    bool AnswerIdentityChallenge(const FZvkJson& Message);
    void StartRecordsRequest();
    void QueueRecordsRequest(int32_t Offset);
    void EndRecordsListing(bool bKeepStaleId);
    void DropOwnBoard();
    bool HandleRecordsPage(const FZvkJson& Message);
    bool HandleRecordsChanged(const FZvkJson& Message);
    bool HandleSegmentedRecords(const FZvkJson& Message);
    void HandleBoardSpeeds(const FZvkJson& Message);
    void HandleSpeeds(const FZvkJson& Message, const FZvkBoardKey& Board);
    bool MayPost() const;
    // Fills OutMessage and changes no member, so a submission that fails to build costs no token.
    bool BuildSubmission(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits,
                         const std::string& LoadoutSource, const FZvkRunSpeedStats& Speeds, FZvkJson& OutMessage) const;
    void TakeSubmitToken();
    void ResetRunTop();

    std::unique_ptr<hv::TcpStream> Socket;
    // Shared, not unique, because the lookup runs off the game thread and can then outlive the
    // client's own pointer to it.
    std::shared_ptr<hv::HostLookup> Resolve;
    FZvkLobbyReceiveQueue ReceiveQueue;
    std::string SendQueue;
    // Offset of the first unsent byte, so a partial write need not shift the string: with 300
    // bytes queued and an offset of 120, 180 are left.
    size_t SendFront = 0;
};
