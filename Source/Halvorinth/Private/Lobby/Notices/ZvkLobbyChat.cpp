#include "Game/Lobby/Notices/ZvkRoomTags.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Lobby/Public/ZvkNoticeLines.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// Other players' chat lines as the lobby hands them on: posted into the log
// like any line, then told who sent them, so that a block list can hide them.
// The connection's status lines and errors go into the same log.

namespace
{
constexpr const char* NearbyChatTag = "^xacf[Nearby] ";

bool IsNewestText(const std::vector<FZvkChatLine>& Log, const std::string& Text)
{
    return !Log.empty() && hv::ZvkEqualsIgnoreCase(Log.back().Text, ZvkChatText(Text));
}
}

void AZvkPawn::OnLobbyChat(const std::string& Sender, const std::string& Text, bool bFromServer)
{
    PostNotice(Sender, Text, false, bFromServer);
    if (!bFromServer)
        TagChatLineSender(Text);
}

void AZvkPawn::OnLobbyGlobalChat(const std::string& Sender, const std::string& Text, const std::string& Room)
{
    const FZvkLobbyClient* Client = GetLobbyClient();
    PostNotice(Sender, Text, false, false, ZvkGlobalChatRoomTag(Room, Client ? Client->ServerName : std::string()));
    if (IsNewestText(Chat().GetChatLog(), Text))
        Chat().Newest()->Server = std::string(ZvkRoomName(Room));
    TagChatLineSender(Text);
}

void AZvkPawn::OnLobbyNearbyChat(const std::string& Sender, const std::string& Text)
{
    PostNotice(Sender, Text, false, false, NearbyChatTag);
    TagChatLineSender(Text);
}

void AZvkPawn::OnLobbyStatusText(const std::string& Text)
{
    FZvkChatLine Line;
    Line.Name = "SERVER";
    Line.Text = ZvkChatText(Text);
    Line.Time = hv::MonotonicSeconds();
    Line.bNotice = 1;
    Line.Kind = EZvkChatLineKind::System;
    AppendChatLine(std::move(Line));
}

void AZvkPawn::OnLobbyError(const std::string& Text)
{
    // A failed connection reports its reason as the status just logged:
    // that line comes to the notices instead of a second one.
    FZvkChatLine* Newest = Chat().Newest();
    if (Newest && Newest->Kind == EZvkChatLineKind::System && IsNewestText(Chat().GetChatLog(), Text))
        Newest->Kind = EZvkChatLineKind::Notice;
    else
        PostNotice("SYSTEM", Text);
}

void AZvkPawn::TagChatLineSender(const std::string& Text)
{
    const FZvkLobbyClient* Client = GetLobbyClient();
    if (Client && IsNewestText(Chat().GetChatLog(), Text))
        Chat().Newest()->Fingerprint = Client->LastChatFingerprint;
}
