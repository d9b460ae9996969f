/*
 * Adapts the pawn to the interface through which the race overlay reads the game, so that the
 * overlay's widgets need not know the pawn. The only data kept here is the sample buffer behind
 * GetNetStats; the rest is read from its source on each call.
 */
#pragma once

#include "Game/RaceOverlay/Overlay/ZvkRaceOverlayHost.h"

class AZvkPawn;

// The overlay's reading of the pawn, its lobby client and the preferences.
class FZvkPawnOverlayHost final : public IZvkRaceOverlayHost
{
public:
    explicit FZvkPawnOverlayHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

    double Now() const override;
    const FZvkLobbyVotes* GetVotes() const override;
    const FZvkVoteNotices* GetVoteAnswers() const override;
    const std::vector<FZvkChatLine>& GetChatLog() const override;
    const std::vector<FZvkFinishFeedEntry>& GetFinishFeed() const override;
    bool IsChatLineBlocked(const FZvkChatLine& Line) const override;
    bool IsFrontEndOpen() const override;
    bool IsConsoleOpen() const override;
    bool IsChatOpen() const override;
    bool IsQuickChat() const override;
    bool IsMapVoteVisible() const override;
    bool HasDemoControls() const override;
    double GetDownloadProgress() const override;
    std::string GetDownloadStatusText() const override;
    // Not const, unlike the other readers, because it fills Samples. The result points into this
    // object, and the next call overwrites what it points to.
    const FZvkLagometerSamples* GetNetStats() override;
    std::string GetNetReadout() const override;
    bool ShowsFrameRate() const override;
    int32_t GetSpeedometerLayout() const override;
    std::vector<int32_t> ListChatChannels() const override;
    int32_t GetChatChannel() const override;
    void SetPublicChatChannel(int32_t Channel) override;
    void CloseChat() override;
    void OpenChatWindow() override;
    void ToggleConsole() override;
    void CloseConsole() override;
    void CloseFrontEnd() override;
    std::string GetChatKeyHint() const override;

private:
    // Held by reference and not owned, so the pawn has to outlive this host.
    AZvkPawn& Pawn;
    // Refilled on every read; its storage stays, so a frame allocates nothing.
    FZvkLagometerSamples Samples;
};
