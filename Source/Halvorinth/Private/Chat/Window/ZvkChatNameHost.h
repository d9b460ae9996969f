#pragma once

#include "Game/Chat/Public/ZvkChatWindowPawn.h"
#include "Game/RaceOverlay/Public/ZvkNameHit.h"

#include <memory>

// The people column's names as they ask the chat window's pawn: its room's
// racers, the private-message client and its block list.
class FZvkChatNameHost final : public IZvkNameHitHost
{
public:
    explicit FZvkChatNameHost(std::weak_ptr<IZvkChatWindowPawn> InPawn) : Pawn(std::move(InPawn)) {}

    bool HasPrivateMessages() const override;
    std::string FindRacerFingerprint(std::string_view Name) const override;
    std::string GetOwnFingerprint() const override;
    void OpenConversation(const std::string& Fingerprint, const std::string& Name) override;
    void ShowRacerInfo(const std::string& Fingerprint) override;
    bool IsBlocked(std::string_view Fingerprint) const override;
    bool SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError) override;
    void PostNotice(const std::string& Tag, const std::string& Text) override;

private:
    std::weak_ptr<IZvkChatWindowPawn> Pawn;
};
