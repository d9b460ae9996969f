/*
 * Turns demo console calls into calls on Host after checking the argument and the current state.
 * Commands that open a demo or a presentation first pass RefusedForPendingChanges, and close the
 * console only if Host reports success. Commands that need a number share DemoNumberGiven, which
 * prints its own refusal, so its callers just do nothing on false.
 */
#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Console/Public/ZvkConsoleDispatch.h"

#include <cstdlib>

// The demo commands: the player's own demos, the ones shown on a server,
// and the playing demo's seek, speed, camera and frame export.

namespace
{
// Reads the leading integer and stops at a decimal point, so "2.7" gives 2 and ".5" gives 0.
int32_t WholeNumber(const std::string& Text)
{
    return static_cast<int32_t>(std::strtol(Text.c_str(), nullptr, 10));
}
}

void FZvkConsole::StartDemo(const std::string& Rest, const char* Usage, bool (IZvkConsoleHost::*Start)(std::string_view))
{
    // The order matters: a missing argument prints the usage text without touching the
    // pending-changes check, and Start runs only once that check has passed.
    if (Rest.empty())
        ConsolePrint(Usage);
    else if (!RefusedForPendingChanges() && (Host.*Start)(Rest))
        Host.CloseConsole();
}

bool FZvkConsole::DemoNumberGiven(const std::string& Rest)
{
    // Playback is checked before the number, so without a demo the player is told to start one
    // whatever was typed.
    if (!Host.IsPlayingDemo())
        ConsolePrint("Play a demo first: Play > My demos.");
    else if (!ZvkIsPlainNumber(Rest))
        ConsolePrint("Enter a number after the command.");
    else
        return true;
    return false;
}

void FZvkConsole::RunDemoFolder(const FZvkConsoleCall&)
{
    Host.OpenDemoFolder();
}

void FZvkConsole::RunDemoPlay(const FZvkConsoleCall& Call)
{
    StartDemo(Call.Rest, "Use demo_play <id>; demos lists your files, or open Play > My demos.", &IZvkConsoleHost::PlayDemoFile);
}

void FZvkConsole::RunDemoPresent(const FZvkConsoleCall& Call)
{
    StartDemo(Call.Rest, "Use demo_present <id>; demos lists your own recordings.", &IZvkConsoleHost::PresentDemo);
}

void FZvkConsole::RunDemoWatch(const FZvkConsoleCall& Call)
{
    // Without an argument this only lists presentations, which is allowed while menu changes are
    // pending.
    if (Call.Rest.empty())
        for (const auto& [Show, Description] : Host.ListPresentations())
            ConsolePrint(Show + "  " + Description);
    else if (!RefusedForPendingChanges() && Host.WatchPresentation(Call.Rest))
        Host.CloseConsole();
}

void FZvkConsole::RunDemoLive(const FZvkConsoleCall&)
{
    Host.FollowPresenter();
}

void FZvkConsole::RunDemoStop(const FZvkConsoleCall&)
{
    Host.StopDemoPlayback();
}

void FZvkConsole::RunDemoPause(const FZvkConsoleCall&)
{
    Host.PauseDemo();
}

void FZvkConsole::RunDemoResume(const FZvkConsoleCall&)
{
    Host.ResumeDemo();
}

void FZvkConsole::RunDemoSeek(const FZvkConsoleCall& Call)
{
    // Fractions and signs pass the number check, so "-1.5" reaches Host as -1.5.
    if (DemoNumberGiven(Call.Rest))
        Host.SeekDemo(std::strtod(Call.Rest.c_str(), nullptr));
}

void FZvkConsole::RunDemoSpeed(const FZvkConsoleCall& Call)
{
    if (DemoNumberGiven(Call.Rest))
        Host.SetDemoSpeed(std::strtod(Call.Rest.c_str(), nullptr));
}

void FZvkConsole::RunDemoView(const FZvkConsoleCall& Call)
{
    if (DemoNumberGiven(Call.Rest))
        Host.SetDemoView(WholeNumber(Call.Rest));
}

void FZvkConsole::RunDemoExport(const FZvkConsoleCall& Call)
{
    if (!DemoNumberGiven(Call.Rest))
        return;
    Host.StartFrameExport(WholeNumber(Call.Rest));
    Host.CloseConsole();
}
