// The console's commands of the server and the game around the race:
// joining and leaving, votes, live hide, following a racer, the chat
// window's keys and quitting.
#include "Game/Console/Public/ZvkResolveCourseId.h"
#include "Game/Pawn/Commands/ZvkPawnConsoleHost.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/FrontEnd/Public/Slots/ZvkChatKeys.h"
#include "Platform/App/ZvkAppExit.h"

bool FZvkPawnConsoleHost::IsSpectating() const
{
    return Pawn.Mode().Is(EZvkPawnMode::Spectate);
}

// The reply text is emptied before the racer is looked up, so a caller that reuses one string for
// several commands cannot show what an earlier call left in it.
bool FZvkPawnConsoleHost::FollowPlayerByName(std::string_view Name, std::string& OutText)
{
    OutText.clear();
    return Pawn.Spectating->FollowRacerByName(std::string(Name), OutText);
}

void FZvkPawnConsoleHost::FollowNextRacer()
{
    Pawn.Spectating->FollowNextRacer();
}

FZvkHideState FZvkPawnConsoleHost::GetHideState() const
{
    return Pawn.ServerCommands->GetHideState();
}

void FZvkPawnConsoleHost::SetLiveHide(bool bOn)
{
    Pawn.ServerCommands->SetLiveHide(bOn);
}

void FZvkPawnConsoleHost::HandleAdminCommand(std::string_view Rest)
{
    Pawn.ServerCommands->AdminCommand(std::string(Rest));
}

bool FZvkPawnConsoleHost::IsConnecting() const
{
    return Pawn.ServerCommands->IsConnecting();
}

bool FZvkPawnConsoleHost::GetLastServer(std::string& OutHost, int32_t& OutPort) const
{
    return Pawn.ServerCommands->GetLastServer(OutHost, OutPort);
}

// The host view is copied into a string because the pawn's call takes one. The port is passed on
// as given, with no range check at this step.
void FZvkPawnConsoleHost::ConnectLobby(std::string_view Host, int32_t Port)
{
    Pawn.ConnectLobby(std::string(Host), Port);
}

void FZvkPawnConsoleHost::DisconnectLobby()
{
    Pawn.disconnectlobby();
}

void FZvkPawnConsoleHost::CastVote(bool bYes)
{
    Pawn.CastVote(bYes);
}

void FZvkPawnConsoleHost::CallVoteCommand(std::string_view Rest)
{
    Pawn.ServerCommands->CallVote(std::string(Rest));
}

std::string FZvkPawnConsoleHost::ResolveCourseId(std::string_view Text) const
{
    return ZvkResolveCourseId(Text);
}

// The text goes on unchanged as a course id, so typed text has to pass through ResolveCourseId
// first. The pawn's own VoteForCourse then hands the id to its server commands.
void FZvkPawnConsoleHost::VoteForCourse(std::string_view CourseId)
{
    Pawn.VoteForCourse(std::string(CourseId));
}

void FZvkPawnConsoleHost::RandomMapCommand()
{
    Pawn.ServerCommands->RandomMap();
}

// The request goes to the application and not through the pawn; DisconnectLobby is not called here
// first.
void FZvkPawnConsoleHost::QuitGame()
{
    hv::RequestAppExit();
}

void FZvkPawnConsoleHost::OpenQuickChat()
{
    ZvkOpenQuickChat(Pawn);
}

void FZvkPawnConsoleHost::OpenChatWindow()
{
    ZvkOpenChatWindow(Pawn);
}

// messagemode2 chats on the nearby channel for one line, messagemode3 on
// the private one.
void FZvkPawnConsoleHost::OpenChatInMode(int32_t Mode)
{
    // Mode 2 is the sole value tested: 2 opens the Map channel, and 3 or whatever other number
    // arrives opens the private one.
    ZvkOpenQuickChatOn(Pawn, Mode == 2 ? FZvkChatChannels::Map : FZvkChatChannels::Private);
}
