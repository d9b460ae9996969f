#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace hv
{
class TcpLoopbackListener;
}

struct FZvkStandInOptions
{
    // 0 lets the system choose a free port.
    int Port = 0;
    // The server stops by itself after this long, and after this long
    // without any connection or line.
    double LifetimeSeconds = 60.0;
    double IdleSeconds = 10.0;
    std::string Course = "hv_first_steps";
    std::string Mode = "LEGACY";
    std::vector<std::string> Features = {"identity", "loadouts", "speed_records", "splits64", "segmented_runs", "run_speeds"};
    // A fixed server id (32 lower-case hex digits) for its identity challenges.
    std::string ServerId = "00112233445566778899aabbccddeeff";
    // Accepts connections and reads, but never writes a byte.
    bool bSilent = false;
    // Rows per records page, at most 100.
    int PageRows = 100;
    // The admin password the server accepts; empty accepts none.
    std::string AdminPassword;
    // Every demo_put is answered with a demo_error of this reason; empty
    // keeps demos.
    std::string DemoRefusal;
};

// A small game server of our own for building and testing the client: it
// answers the handshake, identity proof, pings, time submissions and
// records listings, keeps everything in memory and listens on 127.0.0.1
// only. Run() returns when its lifetime or idle time is over, or on Stop().
class FZvkStandInServer
{
public:
    explicit FZvkStandInServer(FZvkStandInOptions InOptions);
    ~FZvkStandInServer();

    bool Listen(std::string& OutError);
    int Port() const;
    void Run();
    // One round: waits at most WaitMs for bytes, then reads, answers and
    // writes. False once the server should stop.
    bool Step(int WaitMs);
    void Stop() { bStopWanted = true; }
    // Closes every connection at once, as a crashed server would.
    void DropConnections();

    // Counts over the whole run, readable from any thread.
    std::atomic<int64_t> LinesReceived{0};
    std::atomic<int64_t> LinesSent{0};
    std::atomic<int64_t> ProofsVerified{0};
    std::atomic<int64_t> ProofsRefused{0};
    std::atomic<int64_t> ConnectionsAccepted{0};
    // Connections the peer closed or that failed; not those DropConnections cut.
    std::atomic<int64_t> ConnectionsClosed{0};

    // Sees every line a peer sends before the server handles it; a reply
    // that is not empty goes back to that peer as a line of its own. For
    // tests that check what a client sends.
    std::function<std::string(const std::string& Line)> AnswerLine;
    // A racer with no connection of its own, racing the server's course in
    // every roster from now on.
    void SeatRacer(const std::string& Id, const std::string& Name);

    struct FRow
    {
        std::string Id;
        std::string Player;
        std::string Identity;
        double Seconds = 0.0;
        std::string RecordedAt;
        std::string Loadout;
    };

    // Puts a row on a board, as if a player had posted it.
    void AddRecord(const std::string& Course, const std::string& Mode, uint32_t MapHash, uint32_t RulesHash, const FRow& Row);

    // A record ghost the server keeps for a board.
    struct FGhost
    {
        std::string Course;
        std::string Mode;
        uint32_t MapHash = 0;
        uint32_t RulesHash = 0;
        std::string Record;
        std::string Holder = "Runner";
        double Seconds = 0.0;
        std::vector<uint8_t> Bytes;
        // The holder's figure, as the uploader sent it; without a character
        // the ghost is described without one.
        std::string Character = {};
        int32_t Gun = 0;
    };
    // Keeps the ghost (replacing the board's), listed in later welcomes.
    void AddGhost(const FGhost& Ghost);
    // Asks every welcomed client for its replay of the ghost's record.
    void AskForGhost(const FGhost& Wanted);
    // Ghosts kept, the uploaded ones included.
    std::vector<FGhost> Ghosts;

    // A course file the server offers for download (feature "maps").
    struct FCourseFile
    {
        std::string Id;
        std::string Title;
        std::vector<uint8_t> Bytes;
    };
    void AddCourse(const FCourseFile& Course);
    std::vector<FCourseFile> Courses;

    // A map package the server offers (feature "packages"): its
    // package.json and the files it lists, by path.
    struct FPackage
    {
        std::string Id;
        std::string Title;
        std::string Manifest;
        std::map<std::string, std::vector<uint8_t>> Files;
    };
    void AddPackage(const FPackage& Package);
    std::vector<FPackage> Packages;
    // pkg_get requests heard, as sent.
    std::vector<std::string> PackageRequests;
    // Piece bytes sent before the server goes quiet, as a cut line would;
    // -1 never.
    int64_t PackageByteBudget = -1;

    // Demo archives received into the private archive, by demo id.
    std::map<std::string, std::vector<uint8_t>> DemoArchive;

private:
    struct FPeer;
    void Accept();
    bool Pump(FPeer& Peer);
    void HandleLine(FPeer& Peer, const std::string& Line);
    void Send(FPeer& Peer, const std::string& Json);
    void SendWelcome(FPeer& Peer, bool bIdentified);
    void SendRecordsPage(FPeer& Peer, const std::string& Line);
    void StoreSubmission(FPeer& Peer, const std::string& Line, bool bSegmented);
    void SendSegmentedRecords(FPeer& Peer, const std::string& Line);
    // The racers family: roster, spectating, racers flag and state relay.
    struct FRacerSeat
    {
        std::string Id;
        std::string Name;
        int Sid = 0;
        bool bSpectating = false;
        bool bRacers = false;
        std::string Watching;
    };
    void TakeSeat(FPeer& Peer, const std::string& Id, const std::string& Name);
    void LeaveSeat(FPeer& Peer);
    void HandleRacerLine(FPeer& Peer, const std::string& Type, const std::string& Line);
    void SendRosters();
    void RelayState(FPeer& From, const std::string& Line);
    std::map<const FPeer*, FRacerSeat> Seats;
    std::vector<FRacerSeat> SeatedRacers;
    int NextSid = 1;

    void HandleGhostLine(FPeer& Peer, const std::string& Type, const std::string& Line);
    std::string GhostListJson(const std::string& Course) const;
    void ForEachWelcomedPeer(const std::function<void(FPeer&)>& Visit);
    std::string CourseListJson() const;
    void SendCourse(FPeer& Peer, const std::string& Line);
    std::string PackageListJson() const;
    void SendPackageFiles(FPeer& Peer, const std::string& Line);
    void HandleDemoLine(FPeer& Peer, const std::string& Type, const std::string& Line);
    void HandleVoteLine(FPeer& Peer, const std::string& Type, const std::string& Line);
    void HandleAdminLine(FPeer& Peer, const std::string& Line);

    // The one server vote: its id, course, kind and yes votes so far.
    struct FServerVote
    {
        int64_t Id = 0;
        std::string Course;
        std::string Kind;
        int Yes = 0;
        bool bRunning = false;
    };
    FServerVote Vote;
    std::map<const FPeer*, bool> AdminPeers;

    struct FDemoUpload
    {
        std::string Id;
        size_t Size = 0;
        std::string Sha256;
        std::vector<uint8_t> Bytes;
    };
    std::map<const FPeer*, FDemoUpload> DemoUploads;

    struct FGhostUpload
    {
        FGhost Ghost;
        size_t Size = 0;
        std::string Sha256;
    };
    std::map<const FPeer*, FGhostUpload> GhostUploads;
    // Record id to the time asked for, for the ghost it becomes.
    std::map<std::string, double> AskedGhostSeconds;

    void SendPersonalState(FPeer& Peer, const std::string& Line);

    // A show: the presenter's demo, started once all of its bytes came in;
    // each viewer gets the whole demo and then the presenter's controls.
    struct FShow
    {
        const FPeer* Presenter = nullptr;
        std::string Id;
        std::string Host;
        std::string Name;
        std::string BoardJson;
        double Seconds = 0.0;
        double Duration = 0.0;
        size_t Size = 0;
        std::string Sha256;
        std::vector<uint8_t> Bytes;
        bool bStarted = false;
        std::string ControlJson;
        // Viewer to whether it said it is ready to watch.
        std::map<const FPeer*, bool> Viewers;
    };
    std::vector<FShow> Shows;
    void HandlePresentLine(FPeer& Peer, const std::string& Type, const std::string& Line);
    // The name and public key a peer said hello with.
    std::pair<std::string, std::vector<uint8_t>> HelloOf(const FPeer& Peer) const;
    void SendShowList(FPeer& Peer);
    void EndShow(const std::string& Id);
    void LeaveShows(const FPeer& Peer);
    void SendAudience(FShow& Show);
    void SendShowTo(FPeer& Viewer, const FShow& Show);

    FZvkStandInOptions Options;
    std::unique_ptr<hv::TcpLoopbackListener> Listener;
    std::vector<std::unique_ptr<FPeer>> Peers;
    // Board text (course|mode|map|rules|loadout, lower case) to its rows.
    std::map<std::string, std::vector<FRow>> Boards;
    std::map<std::string, std::vector<FRow>> SegmentedBoards;
    struct FSavePoint
    {
        int64_t Revision = 0;
        std::string PointJson = "null";
    };
    // Player (identity or name) and board text to the save point kept.
    std::map<std::string, FSavePoint> SavePoints;
    int64_t NextRowId = 1;
    int64_t SnapshotCounter = 1;
    std::atomic<bool> bStopWanted{false};
    bool bStarted = false;
    std::chrono::steady_clock::time_point StartedAt;
    std::chrono::steady_clock::time_point LastActivityAt;
};
