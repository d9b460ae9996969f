#pragma once

#include "Game/Profile/Public/ZvkCourseNote.h"
#include "Game/Profile/Public/ZvkMapPackage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class FZvkLobbyClient;

// What the download flow asks of the pawn and of the rest of the game.
class IZvkDownloadFlowHost
{
public:
    virtual ~IZvkDownloadFlowHost() = default;
    virtual void PostNotice(const std::string& Tag, const std::string& Text) = 0;
    virtual void ConsolePrint(const std::string& Tag, const std::string& Text) = 0;
    virtual bool IsOnline() const = 0;
    virtual double Now() const = 0;
    // The catalogue's display name and credit; empty when it has none.
    virtual std::string CatalogueDisplayName(const std::string& CourseId) const = 0;
    virtual std::string CatalogueCredit(const std::string& CourseId) const = 0;
    virtual std::string CourseVariantPath(const std::string& CourseId, uint32_t MapHash, const std::string& Sha256) const = 0;
    virtual std::string MapsDir() const = 0;
    virtual std::string LastCourse() const = 0;
    // The lobby's server name, else host:port.
    virtual std::string ServerLabel() const = 0;
    virtual void RequestCatalogueRescan() = 0;
    virtual void StopDemoPlayback() = 0;
    // The pawn's side of a room course change: demo playback, the map vote,
    // chat choices and remote figures.
    virtual void PrepareForRoomCourse() = 0;
    // Selects and loads the room course with the current style, then the
    // board, the spectator camera and the quick menu follow.
    virtual void ApplyRoomCourse(const std::string& Course, const std::string& Mode) = 0;
    // The room's course must be fetched first: board rows, overlay, quick
    // menu; the open front end closes for a player who just joined.
    virtual void ShowWantedCourse(bool bJustJoined) = 0;
    // Runs Work off the game thread.
    virtual void RunInBackground(std::function<void()> Work) = 0;
};

// The pawn's course download flow: decides when the room's course must be
// fetched, fetches ahead for a map vote, retries a wanted course 3 times 5 s
// apart, stores or installs what arrives off the game thread and switches
// to the course once it is on this PC. Game thread, except the stores.
class FZvkDownloadFlow
{
public:
    static constexpr int64_t LargestPrefetchedPackage = 33'554'432;
    static constexpr double RetrySeconds = 5.0;
    static constexpr int32_t MostAttempts = 3;

    FZvkDownloadFlow(IZvkDownloadFlowHost& InHost, FZvkLobbyClient* InLobby);
    ~FZvkDownloadFlow();

    void SetLobby(FZvkLobbyClient* InLobby) { Lobby = InLobby; }
    // Binds the lobby client's download callbacks to this flow.
    void BindLobbyCallbacks();
    void OnJoined();
    void OnRoomCourse(const std::string& CourseId, const std::string& Mode);
    void StartCourseDownload(const std::string& CourseId, bool bQuiet);
    void SetPrefetch(const std::string& CourseId, bool bQuiet);
    void Tick();
    bool NeedsCourseDownload(const std::string& CourseId) const;
    std::string GetServerCoursePath(const std::string& CourseId) const;
    std::string GetDownloadStatusText() const;
    double GetDownloadProgress() const;

    void OnDownloadFailed(const std::string& CourseId, const std::string& Reason);
    void OnCourseDownloadDone(const FZvkCourseDescriptor& Course, const std::vector<uint8_t>& Bytes);
    void OnPackageDownloadDone(const FZvkPackageDescriptor& Package, const std::string& StagingDir);
    // Kept names the copy the player's own file of the course's name was
    // kept as, empty when none was needed.
    void OnCourseSaved(const FZvkCourseDescriptor& Course, bool bStored, const std::string& Error,
                       const std::string& Kept = std::string());

    const std::string& GetWantedCourse() const { return WantedCourse; }
    const std::string& GetPrefetchCourse() const { return PrefetchCourse; }
    const std::string& GetRoomCourse() const { return RoomCourse; }
    int32_t GetAttempts() const { return Attempts; }
    double GetRetryAt() const { return RetryAt; }
    bool IsSaving(const std::string& CourseId) const;

private:
    // A download runs and shows on the status line: any but a course
    // fetched ahead that nobody asked for.
    bool ShowsDownload() const;

    struct FSaved
    {
        FZvkCourseDescriptor Course;
        bool bStored = false;
        std::string Error;
        std::string Kept;
    };
    // Outcomes of background stores, handed back to the game thread; a flow
    // that is gone leaves them unread.
    struct FOutbox
    {
        std::mutex Mutex;
        std::vector<FSaved> Saved;
    };

    bool IsMissing(const std::string& CourseId, bool bUnwelcomedMissing) const;
    std::string DisplayName(const std::string& CourseId, const std::string& Fallback) const;
    bool IsQuietPrefetch(const std::string& CourseId) const;
    void DeliverSaved();

    IZvkDownloadFlowHost& Host;
    FZvkLobbyClient* Lobby = nullptr;
    std::string RoomCourse;
    std::string RoomMode;
    bool bJustJoined = false;
    bool bCourseRestoreDone = false;
    std::string WantedCourse;
    std::string WantedMode;
    std::string PrefetchCourse;
    bool bPrefetchQuiet = false;
    int32_t Attempts = 0;
    double RetryAt = 0.0;
    std::set<std::string> Saving;
    // Background stores started and not yet handed back: while none is out,
    // the outbox can hold nothing and its lock is not taken.
    int32_t StoresOut = 0;
    std::shared_ptr<FOutbox> Outbox = std::make_shared<FOutbox>();
};

// "by" and the maker from a credit of the form "map by X (original ...)";
// any other credit as it is.
std::string ZvkCreditLine(const std::string& Credit);
