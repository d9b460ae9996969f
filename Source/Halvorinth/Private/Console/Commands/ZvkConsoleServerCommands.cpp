/*
 * Answers the server commands by asking Host for its state, printing one line when a request can't
 * go ahead, and otherwise handing the request to Host. The Run methods keep no state of their own:
 * connection, watching and Hide state are read from Host anew on each call. The vote commands pass
 * through RefusedOffline first, while connect and reconnect end in the same ConnectLobby call.
 * Private messages go straight to Host without a check here.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Public/ZvkConsoleDispatch.h"
#include "Platform/Net/ZvkHostPort.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

// The commands of the server: hiding, watching, joining and leaving, votes
// and private messages.

bool FZvkConsole::RefusedOffline()
{
    // A true result means the refusal is already printed, so callers simply return and add no line
    // of their own.
    if (Host.IsOnline())
        return false;
    ConsolePrint("Join a server through the Online menu first.");
    return true;
}

void FZvkConsole::RunHide(const FZvkConsoleCall& Call)
{
    const FZvkHideState Hide = Host.GetHideState();
    const std::string Argument = hv::ZvkLowerAscii(Call.Rest);
    // The order matters: support is tested before a pending request, and both before the argument.
    // A bad argument on a server without Hide therefore gets the support line, not the usage line.
    if (!Hide.bClientConnected || !Hide.bOffered)
        ConsolePrint("This server does not support Hide yet.");
    else if (Hide.bWaiting)
        ConsolePrint("Waiting for the server to confirm Hide.");
    else if (Argument == "on" || Argument == "1")
        Host.SetLiveHide(true);
    else if (Argument == "off" || Argument == "0")
        Host.SetLiveHide(false);
    else if (!Argument.empty())
        ConsolePrint("Use hide on or hide off.");
    else
        ConsolePrint(Hide.bOn ? "Hide on: your live route is private. Public WR ghosts remain."
                              : "Hide off: your live route is visible. Use hide on.");
}

void FZvkConsole::RunSpectate(const FZvkConsoleCall& Call)
{
    if (!Call.Rest.empty() && Call.Rest != "1" && Call.Rest != "0")
        ConsolePrint("Use spectate to watch, or spectate 0 to join the game.");
    else if (Call.Rest == "0")
        Host.StopSpectating();
    else
        Host.StartSpectating();
}

void FZvkConsole::RunFollow(const FZvkConsoleCall& Call)
{
    std::string Out;
    // Out is filled by the host. It is printed on failure, and also on success when the host left
    // something to say.
    if (!Host.IsSpectating())
        ConsolePrint("Enter spectate first to follow a player.");
    else if (Call.Rest.empty())
        Host.FollowNextRacer();
    else if (!Host.FollowPlayerByName(Call.Rest, Out) || !Out.empty())
        ConsolePrint(Out);
}

void FZvkConsole::RunConnect(const FZvkConsoleCall& Call)
{
    if (Call.Rest.empty())
        return ConsolePrint("Type connect <host[:port]>; the port is 27961 unless given. Play > Online lists the servers.");
    std::string ServerHost;
    int32_t Port = 0;
    // The default port is passed into the parser, so Port is complete afterwards and can be
    // compared and printed as it is.
    if (!hv::ZvkParseHostPort(Call.Rest, ZvkDefaultServerPort, ServerHost, Port))
        return ConsolePrint("That is not a server address: a host name or IP, with :port when it is not 27961.");
    if (RefusedForPendingChanges("Apply or discard your settings before joining a server."))
        return;
    std::string LastHost;
    int32_t LastPort = 0;
    // The last server counts only while online, so after a disconnect the same address can be
    // joined again. On host "arena" at port 27961, "connect ARENA" stops here: case is ignored and
    // the default port matches.
    if (Host.IsOnline() && Host.GetLastServer(LastHost, LastPort) && hv::ZvkEqualsIgnoreCase(LastHost, ServerHost) && LastPort == Port)
        return ConsolePrint("You are already on that server.");
    ConsolePrint("Joining " + ServerHost + ":" + std::to_string(Port) + "...");
    Host.ConnectLobby(ServerHost, Port);
}

void FZvkConsole::RunReconnect(const FZvkConsoleCall&)
{
    std::string LastHost;
    int32_t LastPort = 0;
    // The last server is looked up before pending settings are considered, so a player with
    // nowhere to rejoin isn't told to apply settings first.
    if (!Host.GetLastServer(LastHost, LastPort))
        ConsolePrint("No server to rejoin yet. Use connect <host[:port]>, or Play > Online.");
    else if (!RefusedForPendingChanges("Apply or discard your settings before joining a server."))
    {
        ConsolePrint("Rejoining " + LastHost + ":" + std::to_string(LastPort) + "...");
        Host.ConnectLobby(LastHost, LastPort);
    }
}

void FZvkConsole::RunDisconnect(const FZvkConsoleCall&)
{
    // A join still under way counts too, so disconnect can also break off a connection attempt.
    if (!Host.IsOnline() && !Host.IsConnecting())
        return ConsolePrint("You are not on a server.");
    Host.DisconnectLobby();
    ConsolePrint("Left the server.");
    Host.OpenFrontEndWindow("play");
}

void FZvkConsole::RunCallVote(const FZvkConsoleCall& Call)
{
    if (!RefusedOffline())
        Host.CallVoteCommand(Call.Rest);
}

void FZvkConsole::RunVote(const FZvkConsoleCall& Call)
{
    if (RefusedOffline())
        return;
    // An empty id means the text named no course; a bare "vote" is expected to end in the same
    // usage line.
    const std::string Course = Host.ResolveCourseId(Call.Rest);
    if (Course.empty())
        ConsolePrint("Use vote <map name>.");
    else
        Host.VoteForCourse(Course);
}

void FZvkConsole::RunVoteYes(const FZvkConsoleCall&)
{
    if (!RefusedOffline())
        Host.CastVote(true);
}

void FZvkConsole::RunVoteNo(const FZvkConsoleCall&)
{
    if (!RefusedOffline())
        Host.CastVote(false);
}

void FZvkConsole::RunMsg(const FZvkConsoleCall& Call)
{
    // The last argument tells the host whether the player typed the line or it came from another
    // command source.
    Host.SendPrivateMessageCommand("/msg", Call.Rest, Call.Source == EZvkCommandSource::Typed);
}

void FZvkConsole::RunReply(const FZvkConsoleCall& Call)
{
    Host.SendPrivateMessageCommand("/r", Call.Rest, Call.Source == EZvkCommandSource::Typed);
}
