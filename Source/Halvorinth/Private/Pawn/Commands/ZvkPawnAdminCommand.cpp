/*
 * Runs an admin command line from the console against the lobby client's requests, or against null
 * requests when there is no client, and prints the reply. The context is built from the same
 * client pointer in both cases.
 */
#include "Game/Lobby/Public/Slots/ZvkAdminCommand.h"
#include "Game/Lobby/Public/ZvkLobbyAdminRequests.h"
#include "Game/Lobby/Public/ZvkPawnLobby.h"
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"

void FZvkPawnConsoleHost::HandleAdminCommand(std::string_view Rest)
{
    Pawn.HandleAdminCommand(std::string(Rest));
}

void AZvkPawn::HandleAdminCommand(const std::string& Text)
{
    FZvkLobbyClient* Client = GetLobbyClient();
    const FZvkAdminContext Context = ZvkAdminContextOf(Client);
    // Offline nothing is sent, so a client that never connected answers
    // through the null requests.
    FZvkNullLobbyAdmin Offline;
    std::string Reply;
    if (Client)
    {
        FZvkLobbyAdminRequests Requests(*Client);
        Reply = ZvkHandleAdminCommand(Text, Context, Requests);
    }
    else
        Reply = ZvkHandleAdminCommand(Text, Context, Offline);
    // An empty reply prints no line.
    if (!Reply.empty())
        ConsolePrint("SYSTEM", Reply);
}
