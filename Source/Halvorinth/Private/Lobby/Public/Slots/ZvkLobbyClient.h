#pragma once

// Sections, in order:
//   The client's slot and its null form
//   The client
//     Connection
//     Identity
//     Boards and times
//     Records listings
//     Roster and other racers
//     Spectating, racers, live hide, appearance, chat and course requests
//     Record ghosts
//     Course downloads
//     Package downloads
//     Demo uploads
//     Shows
//     Admin commands
//     Map ratings
//     IZvkLobbyClient
//     Handlers
//     Transport state
//     Session state
//     Run top and speed awards
//     Records listing state
//     Record ghost state
//     Course download state
//     Package download state
//     Ratings, uploads, shows, votes and identity keys
//     Roster and racer tracks
//     Requests about how the server treats the player
//     Message handling and requests
//     Socket, host lookup and queues
//   Roster parsing

#include "Game/Figures/Public/ZvkRacerStateLine.h"
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkLobbyClientState.h"
#include "Game/Lobby/Demos/ZvkLobbyDemoUpload.h"
#include "Game/Lobby/Ghosts/ZvkLobbyGhostTypes.h"
#include "Game/Lobby/Public/ZvkBoardKey.h"
#include "Game/Lobby/Public/ZvkCourseDownload.h"
#include "Game/Lobby/Public/ZvkLobbyPresentation.h"
#include "Game/Lobby/Public/ZvkLobbyReceiveQueue.h"
#include "Game/Lobby/Public/ZvkMapRatings.h"
#include "Game/Lobby/Public/ZvkPackageDownload.h"
#include "Game/Lobby/Public/ZvkShotEvents.h"
#include "Game/Online/Public/Slots/ZvkUpdateRequired.h"
#include "Game/Pawn/Public/RacerRecords/ZvkLobbyPlayer.h"
#include "Game/Pawn/Public/ZvkSubsystemSlot.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
class HostLookup;
class HttpTransport;
class TcpStream;
}
class FZvkLobbyVotes;
class FZvkMapMirror;
struct FZvkDemoMeta;

// --- The client's slot and its null form ---

// The game-server client: the run reports and the run's live top list.
class IZvkLobbyClient
{
public:
    virtual ~IZvkLobbyClient() = default;

    virtual bool IsConnected() const = 0;
    // Reports not yet sent go out before the pawn ends play.
    virtual void FlushPendingReports() = 0;

    // The run's entry in the server's live top list.
    virtual bool IsRunTopActive() const = 0;
    virtual void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                             const std::string& Loadout) = 0;
    virtual void NoteRunSpeed(float Speed, bool bPostable) = 0;
    virtual void FlushRunTop() = 0;
    virtual void ClearRunTop() = 0;

    // The board side of a joined server. The forms here are a client that
    // joined nothing: no welcome, no boards, nothing to post to.
    virtual bool IsWelcomed() const { return false; }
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
    bool IsConnected() const override { return false; }
    void FlushPendingReports() override {}
    bool IsRunTopActive() const override { return false; }
    void BeginRunTop(const std::string&, const std::string&, uint32_t, uint32_t, const std::string&) override {}
    void NoteRunSpeed(float, bool) override {}
    void FlushRunTop() override {}
    void ClearRunTop() override {}
};

// --- The client ---

// The one connection to a game server: one JSON object per line over TCP.
// Everything runs on the game thread inside Tick and the calls below, except
// the host-name lookup.
class FZvkLobbyClient final : public IZvkLobbyClient
{
public:
    FZvkLobbyClient();
    ~FZvkLobbyClient() override;
    FZvkLobbyClient(const FZvkLobbyClient&) = delete;
    FZvkLobbyClient& operator=(const FZvkLobbyClient&) = delete;

    // --- Connection ---
    // Where every client tells of a server that turns this version away:
    // the game's update state once the online services put theirs in.
    static TZvkSubsystemSlot<IZvkUpdateRequired, FZvkNullUpdateRequired>& UpdateRequired();
    void Connect(const std::string& Host, int InPort, const std::string& Name, const std::string& NameColorSetting,
                 const FZvkSurfaceColors& Colors, const std::string& Character);
    void Disconnect();
    // A connect whose socket is not up yet: the host lookup or the handshake.
    bool IsConnecting() const { return !bConnected && (Resolve || Socket); }
    // The last measured round trip in milliseconds; below zero before one.
    int32_t GetLastPingMs() const { return RoundTripMs; }
    // As the server named itself; empty when it sent no name.
    const std::string& GetServerName() const { return ServerName; }
    void Tick();
    void SendJson(const hv::FZvkJson& Message);
    void SendRawLine(std::string_view Line);
    bool SendChunkLine(std::string_view Line);
    bool SendAdminJson(const hv::FZvkJson& Message);
    void CloseConnection();
    void FailConnection(const std::string& Reason);
    void SetStatusText(const std::string& Text);
    bool HandleLine(const uint8_t* Bytes, size_t Length);

    // --- Identity ---
    void SetIdentityKeys(const FZvkIdentityKeyPair& Pair);
    bool IsOwnFingerprint(std::string_view Text) const override;

    // --- Boards and times ---
    bool ServerHasModifierBoards(const std::string& Loadout) const override;
    double SubmitAllowance() const;
    bool CanSubmitTime() const override;
    void SubmitTime(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash, double Seconds,
                    const std::vector<double>& Splits, const std::string& LoadoutSource, const FZvkRunSpeedStats& Speeds);
    void SubmitSegmentedRun(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds,
                            const std::string& RunId);
    void SendRunTop(bool bForce);
    bool GetBoardSpeeds(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                        FZvkBoardSpeeds& OutSpeeds) const;
    void SendPersonalPut(const hv::FZvkJson& Message);
    bool SendFeatureRequest(const hv::FZvkJson& Message);

    // --- Records listings ---
    void RequestRecords(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                        const std::string& LoadoutSource);
    void RequestSegmentedRecords(const FZvkBoardKey& Board);
    std::vector<FZvkRunRecord> GetSegmentedRecords(const FZvkBoardKey& Board) const;
    bool IsServerCourseBoard(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash,
                             const std::string& Loadout) const;

    // --- Roster and other racers ---
    const FZvkLobbyPlayer* FindPlayer(std::string_view Id) const;
    bool ShouldShowRacer(const FZvkLobbyPlayer& Player) const;
    bool IsRacerPresent() const;
    bool HasRacerToFollow() const;
    // Queues the own state line, or nothing; the shot fields ride along
    // for a shot tick of 0 or more.
    void SendState(const FZvkOwnStateLine& Values, FZvkShotEventChannel* Shots, int32_t ShotTick);
    bool HandleRacerState(const hv::FZvkJson& Message);
    bool HandleRacerStates(const hv::FZvkJson& Message);
    void ClearRacerTracks();
    size_t QueuedSendBytes() const { return SendQueue.size() - SendFront; }

    // --- Spectating, racers, live hide, appearance, chat and course requests ---
    void SetSpectating(bool bOn);
    void SetSpectateTarget(const std::string& Id);
    void SendSpectateState();
    void SetRacersVisible(bool bOn);
    void SendRacersFlag();
    void SetLiveHide(bool bOn);
    double LiveHideSecondsLeft() const;
    std::string GetLiveHideStatusText() const;
    std::string GetLiveHideHelpText() const;
    void UpdatePlayerAppearance(const std::string& ColorSetting, const FZvkSurfaceColors& Colors, const std::string& Character);
    void SendAppearance();
    void SendChat(const std::string& Text, bool bGlobal, bool bMap);
    bool SelectCourse(const std::string& Course);

    // --- Record ghosts ---
    // One download and one upload at a time.
    bool RequestGhost(const FZvkBoardKey& Board);
    void CancelGhostDownload();
    const FZvkGhostInfo* FindGhostInfo(const FZvkBoardKey& Board) const;
    bool HasGhostDownloadFor(const FZvkBoardKey& Board) const;
    void HandleGhostList(const hv::FZvkJson& Message, const std::string& Course);
    void HandleGhostMessage(const hv::FZvkJson& Message);
    void SendGhostChunks(double Now);
    // The stall and answer time-outs; false when the connection went.
    bool TickGhostExchange(double Now);
    int64_t GhostSizeLimit() const;

    // --- Course downloads ---
    // Courses the server sends over the lobby, one at a time.
    bool ParseCourseList(const hv::FZvkJson& Message, std::vector<FZvkCourseDescriptor>& OutCourses) const;
    const FZvkCourseDescriptor* FindServerCourse(const std::string& CourseId) const;
    bool RequestCourse(const std::string& CourseId);
    // The stall time-out; false when the connection went.
    bool TickCourseDownload(double Now);

    // --- Package downloads ---
    // Map packages the server sends file by file over the lobby or, when a
    // mirror is configured, over HTTPS; one at a time.
    bool ParsePackageList(const hv::FZvkJson& Message, std::vector<FZvkPackageDescriptor>& OutPackages) const;
    const FZvkPackageDescriptor* FindServerPackage(const std::string& CourseId) const;
    bool RequestPackage(const std::string& CourseId, const std::string& MapsDir);
    bool StartPackageDownload(const std::string& CourseId, const std::string& MapsDir) { return RequestPackage(CourseId, MapsDir); }
    bool OffersPackages() const { return Features.bPackages; }
    bool IsPackageDownloadActive() const { return bPackageDownloadActive; }
    bool IsCourseDownloadActive() const { return bCourseDownloadActive; }
    const FZvkPackageDownload& GetPackageDownload() const { return PackageDownload; }
    const FZvkCourseDownload& GetCourseDownload() const { return CourseDownload; }
    // The mirror's base URL from now on; a certificate file, when given, is
    // the only one trusted (for peers of our own).
    void SetMapMirror(std::string BaseUrl, std::string TrustedCertificateFile = {});
    // The mirror's stall checks and the 30 s stall rule; false when the
    // connection went.
    bool TickPackageDownload(double Now);

    // --- Demo uploads ---
    // Demo archive uploads, one at a time.
    bool StartDemoUpload(const std::string& Id, const FZvkBoardKey& Board, double Seconds, const std::vector<uint8_t>& Archive,
                         const std::string& Sha256, bool bSegmented);
    void SendDemoChunks(double Now);
    void HandleDemoArchiveMessage(const std::string& Type, const hv::FZvkJson& Message);
    void CancelDemoUpload(bool bOk, const std::string& Reason);

    // --- Shows ---
    // The own demo streamed to the server, or another player's watched.
    bool ArePresentationsAvailable() const;
    bool StartPresentation(const FZvkDemoMeta& Meta, const std::vector<uint8_t>& Bytes);
    void EndPresentation();
    bool WatchPresentation(const std::string& ShowId);
    void LeavePresentation();
    void SendPresentControl(const FZvkPresentControl& Control);
    void SendPresentReadyView();
    void SendPresentChunks(double Now);
    void HandlePresentMessage(const std::string& Type, const hv::FZvkJson& Message);

    // --- Admin commands ---
    // Each true when its message was queued.
    bool AdminLogin(const std::string& Password);
    bool AdminLogout();
    bool AdminKick(const std::string& Name);
    bool AdminBan(const std::string& Name, bool bBan);
    bool AdminHide(const std::string& Name, bool bHide);
    bool AdminRelease(const std::string& Name);
    bool AdminClaim(const std::string& Name, const std::string& Player, bool bAll);
    bool AdminMap(const std::string& Course);
    bool AdminTime(int32_t Minutes);
    bool AdminCancelVote();
    bool AdminStopPresentation(const std::string& PresentationId);

    // --- Map ratings ---
    bool OffersMapRatings() const;
    void RefreshMapRating(const std::string& CourseId, bool bForce);
    // Queues the courses in one go, so one request asks for all that fit.
    void RefreshMapRatings(const std::vector<std::string>& CourseIds, bool bForce);
    // The cache as the course picker reads it: summaries, request state, scope.
    const FZvkMapRatings& GetMapRatings() const { return MapRatings; }
    // The ids of the courses the server listed, in its order.
    std::vector<std::string> GetServerCourseIds() const;
    bool SetMapRating(const std::string& CourseId, int32_t Stars);
    void TickMapRatings(double Now);

    // --- IZvkLobbyClient ---
    bool IsConnected() const override { return bConnected; }
    void FlushPendingReports() override;
    bool IsRunTopActive() const override { return bRunTopTracking; }
    void BeginRunTop(const std::string& CourseId, const std::string& Style, uint32_t MapHash, uint32_t RulesHash,
                     const std::string& Loadout) override;
    void NoteRunSpeed(float Speed, bool bReportable) override;
    void FlushRunTop() override;
    void ClearRunTop() override;
    bool IsWelcomed() const override { return bWelcomed; }
    std::string GetRoomCourseId() const override { return RoomCourse; }
    bool OffersSegmentedRuns() const override { return Features.bSegmentedRuns; }
    bool LetsRacersPickCourse() const override { return Features.bMapSessions; }
    bool IdentifiesPlayers() const override { return Features.bIdentity; }
    bool IsIdentified() const override { return bIdentityActive; }

    // --- Handlers ---
    // Bound by the front end; unbound ones are skipped.
    std::function<void(const std::string&)> OnStatus;
    std::function<void(const std::string&)> OnError;
    std::function<void(std::vector<FZvkRunRecord>)> OnRecordsComplete;
    std::function<void(const std::string&, const std::string&)> OnRoomCourseChanged;
    std::function<void(const std::string&, const std::string&)> OnNameRejected;
    std::vector<std::function<void(const hv::FZvkJson&)>> OnFeatureMessage;
    std::function<bool(const std::string&)> IsSenderBlocked;
    std::function<void(const std::string&, const std::string&, bool)> OnChat;
    std::function<void(const std::string&, const std::string&, const std::string&)> OnGlobalChat;
    std::function<void(const std::string&, const std::string&)> OnMapChat;
    std::function<void(const std::string&, const std::string&, const std::string&)> OnPresence;
    std::function<void(const FZvkRecordAnnouncement&)> OnRecordAnnounced;
    std::function<void(bool)> OnLiveHide;
    std::function<void()> OnSessionChanged;
    std::function<void(bool, const std::string&)> OnServerNotice;
    std::function<void(const hv::FZvkJson&)> OnPersonalState;
    std::function<void(const FZvkFinishInfo&)> OnFinish;
    std::function<void()> OnSegmentedRecordsChanged;
    std::function<bool(const std::string&, const std::string&, std::string&)> CheckKnownServerHandler;
    std::function<void(const std::string&, const std::string&)> RememberServerHandler;
    std::function<void()> OnGhostsChanged;
    std::function<void(const FZvkGhostInfo&)> OnGhostAvailable;
    std::function<void(const FZvkBoardKey&, const std::string&)> OnGhostRemoved;
    std::function<void(const FZvkGhostInfo&, const std::vector<uint8_t>&)> OnGhostArrived;
    std::function<void(const FZvkBoardKey&, const std::string&)> OnGhostFailed;
    std::function<bool(const FZvkBoardKey&, const std::string&, double, std::vector<uint8_t>&)> ProvideUploadGhost;
    std::function<FZvkGhostAppearance(const FZvkBoardKey&, const std::vector<uint8_t>&)> ProvideGhostAppearance;
    std::function<void(const std::string&, const std::string&)> OnGhostUploadEnded;
    std::function<void(const std::string&, bool, const std::string&)> OnDemoUploadEnded;
    std::function<void(const FZvkCourseDescriptor&, const std::vector<uint8_t>&)> OnCourseDownloaded;
    std::function<void(const std::string&, const std::string&)> OnCourseDownloadFailed;
    std::function<void(const FZvkPackageDescriptor&, const std::string&)> OnPackageDownloaded;
    std::function<void(const std::string&, const std::string&)> OnPackageDownloadFailed;
    // The front end merges the server's courses into the course catalogue.
    std::function<void(const std::vector<FZvkCourseDescriptor>&)> MergeServerCourses;
    // Whether a course id is on this PC; by default the course catalogue.
    std::function<bool(const std::string&)> IsCourseOnThisPc;

    // --- Transport state ---
    uint64_t Generation = 0;
    bool bConnected = false;
    bool bWelcomed = false;
    std::string StatusText = "Offline";
    int Port = 27961;
    std::string ServerAddressText;
    double ConnectStartedAt = 0.0;
    double LastHeardAt = 0.0;
    double LastPingAt = 0.0;
    std::vector<double> PendingPings;
    int32_t RoundTripMs = -1;
    double LastRttReportAt = 0.0;
    bool bRapidPing = false;
    int32_t DroppedStateLines = 0;
    FZvkNetStats NetStats;

    // --- Session state ---
    std::string PlayerName;
    std::string CharacterId = "relay";
    FZvkSurfaceColors SurfaceColors;
    std::string NameColor;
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

    // --- Run top and speed awards ---
    FZvkBoardKey RunTopBoard;
    double RunTopSpeed = 0.0;
    bool bRunTopTracking = false;
    bool bRunTopUnreportable = false;
    FZvkBoardKey PendingRunTopBoard;
    double PendingRunTopSpeed = 0.0;
    bool bRunTopPending = false;
    double RunTopNextSendTime = 0.0;
    FZvkBoardKey SpeedsBoard;
    FZvkBoardSpeeds BoardSpeeds;

    // --- Records listing state ---
    FZvkBoardKey OwnBoard;
    bool bOwnBoardSet = false;
    std::string RecordsRequestId;
    std::string RecordsSnapshot;
    std::string StaleRecordsRequestId;
    std::vector<FZvkRunRecord> RecordsRows;
    std::set<std::string> RecordsSeenIds;
    int32_t RecordsExpectedOffset = 0;
    int32_t RecordsTotal = -1;
    int32_t RecordsNextRequestOffset = -1;
    bool bRecordsActive = false;
    bool bRecordsRefreshWanted = false;
    bool bRecordsComplete = false;
    double RecordsNextSendTime = 0.0;
    double RecordsRequestTime = 0.0;
    FZvkBoardKey SegmentedBoard;
    std::string SegmentedRequestId;
    double SegmentedRequestTime = -10.0;
    std::vector<FZvkRunRecord> SegmentedRows;

    // --- Record ghost state ---
    std::vector<FZvkGhostInfo> ServerGhosts;
    FZvkGhostDownload GhostDownload;
    FZvkGhostUpload GhostUpload;
    double GhostByteBudget = 2'000'000.0;
    double GhostMessageBudget = 300.0;
    double GhostBudgetTime = -1.0;
    FZvkGhostCounters GhostSent;

    // --- Course download state ---
    // The bytes held stay across connections for a resume.
    std::vector<FZvkCourseDescriptor> ServerCourses;
    FZvkCourseDownload CourseDownload;
    bool bCourseDownloadActive = false;
    int32_t MapGetsSent = 0;

    // --- Package download state ---
    // The staged files stay across connections.
    std::vector<FZvkPackageDescriptor> ServerPackages;
    std::map<std::string, size_t> ServerPackageIndex;
    FZvkPackageDownload PackageDownload;
    bool bPackageDownloadActive = false;
    std::string MirrorBaseUrl;
    std::string MirrorCertificateFile;
    bool bMirrorBaseResolved = false;
    std::shared_ptr<hv::HttpTransport> MirrorTransport;
    std::shared_ptr<FZvkMapMirror> MirrorJobs;
    int64_t MirrorBytesCounted = 0;
    int32_t MirrorFilesKept = 0;
    int32_t MirrorFailures = 0;
    // Why the last mirror set was given up for the lobby connection.
    std::string MirrorFallbackReason;
    int32_t PkgGetsSent = 0;
    double MirrorRetryAt = 0.0;
    // The running job set: when it started, the bytes it is to bring, and
    // when it last brought a worthwhile amount (a file, or enough bytes).
    double MirrorJobsStartedAt = 0.0;
    int64_t MirrorJobsBytes = 0;
    double MirrorHeardAt = 0.0;
    int64_t MirrorHeardBytes = 0;
    double PackageStartedAt = 0.0;

    // --- Ratings, uploads, shows, votes and identity keys ---
    FZvkMapRatings MapRatings;
    FZvkDemoUpload DemoUpload;
    FZvkLobbyPresentation Presentation;
    // Server votes, the map vote, the course change and the time limit.
    std::unique_ptr<FZvkLobbyVotes> Votes;

    FZvkIdentityKeyPair IdentityKeys;

    // --- Roster and racer tracks ---
    // Keyed by racer id.
    std::vector<FZvkLobbyPlayer> Players;
    std::string ServerName;
    int32_t MaxPlayers = 0;
    std::map<int32_t, std::string> SidToId;
    std::map<std::string, FZvkRacerTrack, FZvkRacerIdLess> SpectateTracks;
    std::map<std::string, FZvkRacerTrack, FZvkRacerIdLess> RaceTracks;
    std::map<std::string, FZvkShotEventReceiver, FZvkRacerIdLess> ShotRecords;
    int32_t Rank = 0;

    // --- Requests about how the server treats the player ---
    bool bSpectatingOnServer = false;
    std::string SpectateTarget;
    std::string SpectateTargetSent;
    bool bSpectateTargetSent = false;
    double SpectateAllowedAt = 0.0;
    bool bRacersShown = true;
    bool RacersSent = false;
    double RacersTokens = 3.0;
    double RacersRefilledAt = 0.0;
    double AppearanceAllowedAt = 0.0;
    std::string RequestedCourse;
    double CourseRequestAllowedAt = 0.0;

private:
    // --- Message handling and requests ---
    friend class FZvkLobbyVotes;
    void ApplyRoomGhosts(const hv::FZvkJson& Message);
    void ResetGhostExchange();
    void EndGhostDownload(const std::string& Reason, bool bSendCancel);
    void SendGhostCancel();
    void EndGhostUpload(const std::string& Reason);
    void AnswerGhostRequest(const hv::FZvkJson& Message);
    void SkipGhostRequest(const std::string& Record);
    void RefillGhostBudget(double Now);
    void HandleGhostAvailable(const hv::FZvkJson& Message);
    void HandleGhostRemoved(const hv::FZvkJson& Message);
    void HandleGhostMeta(const hv::FZvkJson& Message);
    void HandleGhostChunk(const hv::FZvkJson& Message);
    void HandleGhostDone(const hv::FZvkJson& Message);
    void HandleGhostError(const hv::FZvkJson& Message);
    bool IsDownloadedRecord(const hv::FZvkJson& Message) const;
    void ReadWelcomeCourses(const hv::FZvkJson& Message, const FZvkServerFeatures& Offered);
    void EndCourseDownload(const std::string& CourseId, const std::string& Reason, bool bKeep);
    void HandleCourseListMessage(const hv::FZvkJson& Message);
    void HandleMapChunk(const hv::FZvkJson& Message);
    void HandleMapDone(const hv::FZvkJson& Message);
    void HandleMapError(const hv::FZvkJson& Message);
    void ReadWelcomePackages(const hv::FZvkJson& Message, const FZvkServerFeatures& Offered);
    void HandlePackageMessage(const hv::FZvkJson& Message);
    void HandlePackagePiece(const hv::FZvkJson& Message, const std::string& Type, int32_t File);
    void RequestPackageFile();
    void EndPackageDownload(const std::string& Reason, bool bDiscard);
    void StartPackageMirrorJobs();
    void CheckDownloadStall(double Now);
    void DropMirrorJobs();
    // Drops the mirror set and goes on over the lobby connection; a set
    // that fell silent also keeps the mirror unused for a while.
    void FallBackFromMirror(double Now, std::string Reason, bool bRestMirror);
    void ResetPackageSession();
    void HandleWatchedShowMessage(const std::string& Type, const hv::FZvkJson& Message, double Now);
    // One 8 KiB piece of an upload from the offset, queued as a chunk line;
    // its size, or 0 when it was not queued or the connection went.
    size_t SendUploadPiece(const char* Type, const std::string& Id, const std::vector<uint8_t>& Bytes, size_t Offset);
    bool SendAdminCommand(const char* Command, const hv::FZvkJson& Members);
    bool SendAdminName(const char* Command, const std::string& Name);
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
    void ApplyCourseChange(const hv::FZvkJson& Message);
    // The inbound message types HandleLine knows, one row each: the type or
    // its prefix, whether it waits for the welcome, its feature and handler.
    struct FInboundType;
    static const FInboundType InboundTypes[];
    static const FInboundType* FindInboundType(const std::string& Type);
    bool HandleWelcome(const hv::FZvkJson& Message);
    bool HandleCourse(const hv::FZvkJson& Message);
    bool HandleError(const hv::FZvkJson& Message);
    bool AnswerIdentityChallenge(const hv::FZvkJson& Message);
    void StartRecordsRequest();
    void QueueRecordsRequest(int32_t Offset);
    void EndRecordsListing(bool bKeepStaleId);
    void DropOwnBoard();
    bool HandleRecordsPage(const hv::FZvkJson& Message);
    bool HandleRecordsChanged(const hv::FZvkJson& Message);
    bool HandleSegmentedRecords(const hv::FZvkJson& Message);
    void HandleBoardSpeeds(const hv::FZvkJson& Message);
    void HandleSpeeds(const hv::FZvkJson& Message, const FZvkBoardKey& Board);
    bool MayPost() const;
    bool BuildSubmission(const FZvkBoardKey& Board, double Seconds, const std::vector<double>& Splits, const std::string& LoadoutSource,
                         const FZvkRunSpeedStats& Speeds, hv::FZvkJson& OutMessage) const;
    void TakeSubmitToken();
    void ResetRunTop();
    void ResetRacers();
    void TickRacerRequests();

    // --- Socket, host lookup and queues ---
    std::unique_ptr<hv::TcpStream> Socket;
    std::shared_ptr<hv::HostLookup> Resolve;
    FZvkLobbyReceiveQueue ReceiveQueue;
    std::string SendQueue;
    size_t SendFront = 0;
};

// --- Roster parsing ---

// Applies one roster message; false leaves the previous roster whole.
bool ZvkParseRoster(FZvkLobbyClient& Client, const hv::FZvkJson& Message);
