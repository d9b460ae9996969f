/*
 * Answers what the people column asks about a name by passing each question to the chat window's
 * pawn. The pawn is held weakly and locked anew in each call, so a host that outlives it gives
 * empty or false answers and drops its actions. Names are first turned into fingerprints, and the
 * block and conversation calls then work on those.
 */
#include "Game/Chat/Window/ZvkChatNameHost.h"

#include "Game/Chat/Public/ZvkChatState.h"
#include "Game/Online/Public/ZvkPrivateMessages.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

bool FZvkChatNameHost::HasPrivateMessages() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock();
    return Live && Live->HasPrivateMessages();
}

std::string FZvkChatNameHost::FindRacerFingerprint(std::string_view Name) const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock();
    // Both sides are compared by their key, not their raw text. A name whose key is empty is
    // refused, as it would match any racer whose key is empty too. If two racers share a key, the
    // first one with a fingerprint wins.
    const std::string Wanted = ZvkChatNameKey(Name);
    if (!Live || Wanted.empty())
        return {};
    for (const FZvkChatPerson& Player : Live->GetPlayers())
        if (!Player.Fingerprint.empty() && ZvkChatNameKey(Player.Name) == Wanted)
            return Player.Fingerprint;
    return {};
}

std::string FZvkChatNameHost::GetOwnFingerprint() const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock();
    if (!Live)
        return {};
    const std::string Own = Live->GetOwnPlayerId();
    for (const FZvkChatPerson& Player : Live->GetPlayers())
        if (!Own.empty() && hv::ZvkEqualsIgnoreCase(Player.Id, Own))
            return Player.Fingerprint;
    return {};
}

void FZvkChatNameHost::OpenConversation(const std::string& Fingerprint, const std::string&)
{
    if (const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock())
        Live->OpenConversation(Fingerprint);
}

void FZvkChatNameHost::ShowRacerInfo(const std::string& Fingerprint)
{
    if (const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock())
        Live->ShowRacerInfo(Fingerprint);
}

bool FZvkChatNameHost::IsBlocked(std::string_view Fingerprint) const
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock();
    if (!Live)
        return false;
    const std::string Print(Fingerprint);
    const FZvkPrivateMessages* Messages = Live->GetPrivateMessages();
    // The client's block list decides when there is a client; otherwise the pawn's own answer is
    // used.
    return Messages ? Messages->IsBlocked(Print) : Live->IsSenderBlocked(Print);
}

bool FZvkChatNameHost::SetBlocked(const std::string& Fingerprint, bool bBlock, std::string& OutError)
{
    const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock();
    FZvkPrivateMessages* Messages = Live ? Live->GetPrivateMessages() : nullptr;
    if (!Messages)
    {
        OutError = "Private messages work on servers that offer them.";
        return false;
    }
    return Messages->SetBlocked(Fingerprint, bBlock, OutError);
}

void FZvkChatNameHost::PostNotice(const std::string& Tag, const std::string& Text)
{
    if (const std::shared_ptr<IZvkChatWindowPawn> Live = Pawn.lock())
        Live->PostNotice(Tag, Text);
}
