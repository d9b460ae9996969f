#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/Pawn/Commands/ZvkConsoleFocus.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <utility>

namespace
{
// A timed run turns into practice after this long under the menu in one stretch.
constexpr double LongestMenuSeconds = 600.0;
}

// The desktop, its windows, the lobby and the master-server clients and the
// race overlay are the front end's; the pawn keeps its open flag and the
// run guard.
void AZvkPawn::BuildFrontEnd()
{
    if (FrontEndPart.IsBuilt())
        return;
    CreateLobbyClient();
    FrontEnd->Build();
    FrontEndPart.SetBuilt(true);
    CreateConsole();
    FrontEndPart.PendingNotices.TakeFrom(FZvkLocalProfile::Get());
    Run().FilePreviousBest();
    Run().RefreshBoardBest();
}

// The lobby client's input and dispatch first, so that the windows read
// what it just heard.
void AZvkPawn::TickFrontEnd(float DeltaSeconds)
{
    TickLobby();
    FrontEnd->Tick(DeltaSeconds);
}

void AZvkPawn::TearDownFrontEnd()
{
    DestroyConsole();
    FrontEnd->TearDown();
    FrontEndPart.SetBuilt(false);
    PawnMode.Close(EZvkPawnOverlay::Menu);
}

void AZvkPawn::SetFrontEndOpen(bool bOpen, bool bQuickMenu)
{
    // Before the front end stands, only the wish is kept.
    if (!FrontEndPart.IsBuilt())
    {
        bOpen ? PawnMode.Open(EZvkPawnOverlay::Menu) : PawnMode.Close(EZvkPawnOverlay::Menu);
        return;
    }
    // Opening or closing the menus takes the keyboard from the console and
    // the chat; an opening menu also lets go of what the race held, while
    // keys held through a closing one count in the race at once.
    CloseConsole();
    CloseChat();
    if (bOpen)
        InputPart.ReleaseHeldInput();
    if (bOpen && !bQuickMenu && FrontEndPart.IsRaceEntered() && !IsInCourse())
        LeaveRaceForMenu();
    // Leaving the main menu over a loaded course enters its race.
    const bool bClosing = Mode().HasOverlay(EZvkPawnOverlay::Menu) && !bOpen;
    if (bClosing && GetCollisionWorld())
        FrontEndPart.SetRaceEntered(true);
    bOpen ? PawnMode.Open(EZvkPawnOverlay::Menu) : PawnMode.Close(EZvkPawnOverlay::Menu);
    FrontEnd->GetRaceOverlay().SyncChatWindows();
    ZvkSetPlayerInputMode(*this, bOpen ? hv::InputMode::UiOnly : hv::InputMode::GameOnly);
    FrontEnd->OnFrontEndOpenChanged(bOpen, bQuickMenu);
    if (bClosing && FrontEndPart.IsRestartOnClose())
    {
        FrontEndPart.SetRestartOnClose(false);
        ResetToStart();
    }
    if (!bOpen)
    {
        const bool bWatching = Mode().Is(EZvkPawnMode::Spectate) || Demos->IsPlaying();
        for (const FZvkDeferredNotice& Notice : FrontEndPart.PendingNotices.TakeDue(FZvkLocalProfile::Get(), bWatching))
            PostNotice(Notice.Tag, Notice.Text);
    }
}

void AZvkPawn::OpenFrontEndWindow(const std::string& Page)
{
    if (hv::ZvkEqualsIgnoreCase(Page, "music"))
    {
        // The music player stands beside the race, over the quick menu.
        if (!Mode().HasOverlay(EZvkPawnOverlay::Menu))
            SetFrontEndOpen(true, true);
        return;
    }
    const bool bFromRace = IsInCourse();
    SetFrontEndOpen(true, false);
    IZvkMenus& Menus = FrontEnd->GetMenus();
    if (bFromRace)
        Menus.MarkOpenedOverRace();
    std::string Error;
    if (!Menus.ShowFrontEndPage(Page, Error))
        ConsolePrint("CONSOLE", Error);
}

void AZvkPawn::LeaveRaceForMenu()
{
    StopDemoPlayback();
    if (!FrontEndPart.IsRaceEntered())
        return;
    FrontEndPart.SetRaceEntered(false);
    FrontEndPart.SetRestartOnClose(true);
    Run().StopRunCounting();
}

bool AZvkPawn::IsInCourse() const
{
    return FrontEndPart.IsRaceEntered() && (!GetCourseId().empty() || RogueRun->IsActive());
}

bool AZvkPawn::IsMenuOverRace() const
{
    return Mode().HasOverlay(EZvkPawnOverlay::Menu) && FrontEndPart.IsRaceEntered() && Mode().Is(EZvkPawnMode::Race) && !Demos->IsPlaying() &&
           (!RogueRun->IsActive() || IsOnline());
}

void AZvkPawn::TickMenuRunGuard(float DeltaSeconds)
{
    const FZvkLobbyClient* Client = GetLobbyClient();
    const bool bConnected = Client && Client->IsConnected();
    if (!Mode().HasOverlay(EZvkPawnOverlay::Menu))
    {
        FrontEndPart.ResetMenuClock();
        FrontEndPart.FollowConnection(bConnected);
        Run().ClearTurnedToPractice();
        return;
    }
    if (!IsMenuOverRace())
    {
        FrontEndPart.NoteConnection(bConnected);
        return;
    }
    const double UnderMenu = FrontEndPart.AddMenuTime(DeltaSeconds);
    if (FrontEndPart.WatchConnection(bConnected, Client && Client->IsConnecting(), DeltaSeconds) && !Run().IsRunTurnedToPractice())
        Run().TurnRunToPractice(false);
    if (UnderMenu >= LongestMenuSeconds && !Run().IsRunTurnedToPractice())
        Run().TurnRunToPractice(true);
}
