/*
 * Posts lines into the pawn's chat log, tells listeners about them and plays the matching sounds.
 * Lines are built by the functions in ZvkNoticeLines and ZvkVoteLines and go through
 * AppendChatLine, while the notice and console lists are filtered from the same log on request.
 * The lobby client may be null, so each use of it is guarded.
 */
#include "Game/Lobby/Notices/ZvkRoomTags.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Lobby/Public/ZvkVoteLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// The pawn's log of everything the player is told in words.

namespace
{
// Whether the name and fingerprint of an announced finish are the player's own.
bool IsSelf(const FZvkLobbyClient* Lobby, const std::string& Player, const std::string& Fingerprint)
{
    // A fingerprint decides alone when there is one, so another player with the same name is not
    // taken for the player. Names are compared, without colour codes or case, only when it is
    // missing.
    if (!Fingerprint.empty())
        return Lobby && Lobby->IsOwnFingerprint(Fingerprint);
    return hv::ZvkEqualsIgnoreCase(ZvkPlainName(Player), ZvkPlainName(FZvkLocalProfile::Get().GetPreferences().player));
}
}

void AZvkPawn::AppendChatLine(FZvkChatLine Line)
{
    OnChatLine.Broadcast(Chat().Append(std::move(Line)));
}

void AZvkPawn::PostNotice(const std::string& Name, const std::string& Text, bool bNotice, bool bFromServer, const std::string& Prefix)
{
    AppendChatLine(ZvkMakeNoticeLine(Name, Text, bNotice, bFromServer, Prefix, hv::MonotonicSeconds()));
    // Read back from the log because the sequence number is not part of the line as built.
    const FZvkChatLine& Posted = Chat().GetChatLog().back();
    OnNoticePosted.Broadcast(FZvkNotice{Posted.Sequence, Posted.Name, Posted.Text, Posted.Time});
    // Only other players' chat makes this sound; notices and server lines stay silent here.
    if (!bNotice && !bFromServer)
        PlayUiEventSound(ZvkChatSoundEvent, false);
}

void AZvkPawn::ConsolePrint(const std::string& Name, const std::string& Text)
{
    AppendChatLine(ZvkMakeConsoleOutputLine(Name, Text, hv::MonotonicSeconds()));
    OnConsolePrinted.Broadcast(Name, Text);
}

std::vector<FZvkNotice> AZvkPawn::GetNotices() const
{
    std::vector<FZvkNotice> Notices;
    // Built anew on each call, so a notice is gone from the list once the log has dropped its
    // line.
    for (const FZvkChatLine& Line : Chat().GetChatLog())
        if (Line.bNotice && !Line.bConsoleOnly)
            Notices.push_back({Line.Sequence, Line.Name, Line.Text, Line.Time});
    return Notices;
}

std::vector<std::string> AZvkPawn::GetConsoleLines() const
{
    std::vector<std::string> Lines;
    for (const FZvkChatLine& Line : Chat().GetChatLog())
        if (Line.bConsoleOnly)
            Lines.push_back(Line.Name + ": " + Line.Text);
    return Lines;
}

void AZvkPawn::PostPersonalBestNotice(const FZvkRecordMessage& Message)
{
    const double Now = hv::MonotonicSeconds();
    // Added before the podium check, so finishes that get no chat line still show in the feed.
    ZvkAddFinishFeedRow(Chat().EditFinishFeed(), Message, Now);
    if (std::optional<FZvkChatLine> Line = ZvkMakePersonalBestLine(Message, Now))
        AppendChatLine(std::move(*Line));
}

void AZvkPawn::PostRecordNotice(const FZvkRecordMessage& Message)
{
    AppendChatLine(ZvkMakeServerRecordLine(Message, hv::MonotonicSeconds()));
    if (!IsSelf(GetLobbyClient(), Message.Player, Message.Fingerprint))
        PlayUiEventSound(ZvkChatSoundEvent, false);
}

void AZvkPawn::PostPresenceNotice(const std::string& Player, const std::string& Event, const std::string& EventServer)
{
    const FZvkLobbyClient* Lobby = GetLobbyClient();
    std::optional<FZvkPresenceNotice> Notice =
        ZvkMakePresenceNotice(Player, Event, EventServer, Lobby ? Lobby->ServerName : std::string(), hv::MonotonicSeconds());
    if (!Notice)
        return;
    AppendChatLine(std::move(Notice->Line));
    // Only the Line member was moved from, so SoundEvent can still be read.
    if (Notice->SoundEvent != 0)
        PlayUiEventSound(Notice->SoundEvent, false);
}

void AZvkPawn::PostVoteNotice(const FZvkVoteStatus& Status)
{
    FZvkLobbyClient* Lobby = GetLobbyClient();
    // An empty caller id is not taken as the player's own, so such a vote is treated as someone
    // else's.
    const bool bOwnVote = !Status.CallerId.empty() && Lobby && Lobby->IsOwnFingerprint(Status.CallerId);
    // A voted course missing here is fetched ahead by the download flow.
    FZvkVoteNotice Notice = ZvkObserveVote(Chat().GetVoteNotices(), Status, bOwnVote, hv::MonotonicSeconds());
    // The vote state has been updated by now even if there is no line, which is how a repeated
    // pending status stays quiet.
    if (!Notice.Line)
        return;
    AppendChatLine(std::move(*Notice.Line));
    if (Notice.bPlayChatSound)
        PlayUiEventSound(ZvkChatSoundEvent, false);
}

bool AZvkPawn::IsChatLineBlocked(const FZvkChatLine& Line) const
{
    const FZvkLobbyClient* Lobby = GetLobbyClient();
    // Notices, room lines and chat without a fingerprint are not blocked. IsSenderBlocked is a
    // callback that may be unset, so it is tested before it is called.
    return Line.Kind == EZvkChatLineKind::Chat && !Line.Fingerprint.empty() && Lobby && Lobby->IsSenderBlocked &&
           Lobby->IsSenderBlocked(Line.Fingerprint);
}
