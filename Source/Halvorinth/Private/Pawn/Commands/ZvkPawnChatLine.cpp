// What the player types into the chat: a line for the server's channel, a
// private message, or the sentence that says why it is not sent.
#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

void AZvkPawn::SendChatLine(const std::string& Typed)
{
    const std::string Text = ZvkTruncateText(ZvkTrimSpaces(Typed), ZvkLongestChatMessage);
    if (Text.empty())
        return;
    const size_t Blank = Text.find(' ');
    const std::string Word = hv::ZvkLowerAscii(Text.substr(0, Blank));
    const std::string Rest = Blank == std::string::npos ? std::string() : Text.substr(Blank + 1);
    if (Word == "/msg" || Word == "/w" || Word == "/r")
        return PrivateMessages->SendCommand(Word, Rest, false);
    if (Word.starts_with('/'))
        return PostNotice("CONSOLE", "Open the console with ~ to enter commands. Chat is for messages.");
    FZvkLobbyClient* Client = GetLobbyClient();
    if (!Client || !Client->IsConnected())
        return PostNotice("SYSTEM", "Connect through the Servers menu to chat with other players.");
    // Nearby chat needs the map sessions it speaks to as well.
    if (Chat().Channels().bMap && !(Client->Features.bMapChat && Client->Features.bMapSessions))
        return PostNotice("SYSTEM", "This server does not support Nearby chat. Select Server to chat here.");
    // Global is the chat's first choice wherever it is offered; a server of
    // one room hears the line on its own channel.
    Client->SendChat(Text, Chat().Channels().bGlobal && Client->Features.bNetworkChat, Chat().Channels().bMap);
}
