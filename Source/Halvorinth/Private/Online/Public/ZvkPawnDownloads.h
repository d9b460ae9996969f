#pragma once

// The pawn's side of the course download flow: the flow itself and the host
// that answers it from the pawn, the catalogue and the lobby client.

#include "Game/Online/Public/Slots/ZvkCourseDownloads.h"
#include "Game/Online/Public/ZvkDownloadFlow.h"

#include <memory>

class AZvkPawn;

class FZvkPawnDownloadHost : public IZvkDownloadFlowHost
{
public:
    explicit FZvkPawnDownloadHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

    void PostNotice(const std::string& Tag, const std::string& Text) override;
    void ConsolePrint(const std::string& Tag, const std::string& Text) override;
    bool IsOnline() const override;
    double Now() const override;
    std::string CatalogueDisplayName(const std::string& CourseId) const override;
    std::string CatalogueCredit(const std::string& CourseId) const override;
    std::string CourseVariantPath(const std::string& CourseId, uint32_t MapHash, const std::string& Sha256) const override;
    std::string MapsDir() const override;
    std::string LastCourse() const override;
    std::string ServerLabel() const override;
    void RequestCatalogueRescan() override;
    void StopDemoPlayback() override;
    void PrepareForRoomCourse() override;
    void ApplyRoomCourse(const std::string& Course, const std::string& Mode) override;
    void ShowWantedCourse(bool bJustJoined) override;
    void RunInBackground(std::function<void()> Work) override;

private:
    void ClearShownBoardRows();

    AZvkPawn& Pawn;
};

struct FZvkPawnDownloads final : IZvkCourseDownloads
{
    explicit FZvkPawnDownloads(AZvkPawn& Pawn) : Host(Pawn), Flow(Host, nullptr) {}
    FZvkPawnDownloads(const FZvkPawnDownloads&) = delete;
    FZvkPawnDownloads& operator=(const FZvkPawnDownloads&) = delete;

    // Points the flow at a newly made lobby client and takes its download
    // and room-course callbacks.
    void BindLobby(FZvkLobbyClient& Client) override;
    void OnJoined() override { Flow.OnJoined(); }
    std::string GetWantedCourse() const override { return Flow.GetWantedCourse(); }
    std::string GetServerCoursePath(const std::string& CourseId) const override { return Flow.GetServerCoursePath(CourseId); }
    std::shared_ptr<IZvkPresentationCourses> MakePresentationCourses() override;
    // A vote about to change the course fetches that course ahead.
    void PrefetchVotedCourse();

    FZvkPawnDownloadHost Host;
    FZvkDownloadFlow Flow;
    FZvkLobbyClient* Lobby = nullptr;
};
