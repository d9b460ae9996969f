#include "Game/Pawn/Commands/ZvkConsoleFocus.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>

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
    FrontEnd->Build();
    FrontEndPart.SetBuilt(true);
    CreateConsole();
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
    // Opening or closing the menus takes the keyboard from the console.
    CloseConsole();
    // Leaving the main menu over a loaded course enters its race.
    if (Mode().HasOverlay(EZvkPawnOverlay::Menu) && !bOpen && GetCollisionWorld())
        FrontEndPart.SetRaceEntered(true);
    bOpen ? PawnMode.Open(EZvkPawnOverlay::Menu) : PawnMode.Close(EZvkPawnOverlay::Menu);
    ZvkSetPlayerInputMode(*this, bOpen ? hv::InputMode::UiOnly : hv::InputMode::GameOnly);
    FrontEnd->OnFrontEndOpenChanged(bOpen, bQuickMenu);
}

bool AZvkPawn::IsMenuOverRace() const
{
    return Mode().HasOverlay(EZvkPawnOverlay::Menu) && FrontEndPart.IsRaceEntered() && Mode().Is(EZvkPawnMode::Race) && !Demos->IsPlaying() &&
           (!bRogueRunActive || IsOnline());
}

void AZvkPawn::TickMenuRunGuard(float DeltaSeconds)
{
    if (!Mode().HasOverlay(EZvkPawnOverlay::Menu))
    {
        FrontEndPart.ResetMenuClock();
        Run().ClearTurnedToPractice();
        return;
    }
    if (!IsMenuOverRace())
        return;
    const double UnderMenu = FrontEndPart.AddMenuTime(DeltaSeconds);
    // The countdown after a lost server connection comes with the lobby client.
    if (UnderMenu >= LongestMenuSeconds && !Run().IsRunTurnedToPractice())
        Run().TurnRunToPractice(true);
}
