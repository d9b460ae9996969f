#pragma once

#include "Game/RaceOverlay/Board/ZvkLobbyBoardHost.h"

class AZvkPawn;

// The board's reading of the pawn: the lobby client while online, the
// board the pawn races and the server's rows of it.
class FZvkPawnBoardHost final : public FZvkLobbyBoardHost
{
public:
    explicit FZvkPawnBoardHost(AZvkPawn& InPawn) : Pawn(InPawn) {}

    FZvkLobbyClient* GetOnlineClient() const override;
    std::string GetCourseId() const override;
    FZvkBrowsedBoard GetRacedBoard() const override;
    // The pawn keeps no spectating flag of its own yet.
    bool IsSpectating() const override { return false; }
    bool ServerTakesLoadout() const override;
    // Online the server's rows of the board; offline the local history's.
    std::vector<FZvkRunRecord> GetBoardTimes() const override;
    uint64_t GetBoardTimesRevision() const override;
    bool GetRacedBoardSpeeds(FZvkBoardSpeedAwards& OutSpeeds) const override;
    bool IsSelf(std::string_view Player, std::string_view IdentityKey) const override;
    // The binds are the console's; until it lends them every key is free.
    bool IsKeyFree(std::string_view) const override { return true; }
    bool PresentsShow(std::string_view) const override { return false; }
    void RacerAction(const std::string& Action, const std::string& RacerId) override;
    void ToggleSegmentedBoard() override;
    void PlayClick() override {}
    bool HasPrivateMessages() const override { return Offers("private_messages"); }
    // The pawn has no conversation window to open yet.
    void OpenConversation(const std::string&, const std::string&) override {}
    void ShowRacerInfo(const std::string& Fingerprint) override;
    // No block list is kept on this side yet: nothing is blocked, and a
    // block is refused rather than reported done.
    bool IsBlocked(std::string_view) const override { return false; }
    bool SetBlocked(const std::string&, bool, std::string&) override { return false; }
    void PostNotice(const std::string& Tag, const std::string& Text) override;

private:
    AZvkPawn& Pawn;
};
