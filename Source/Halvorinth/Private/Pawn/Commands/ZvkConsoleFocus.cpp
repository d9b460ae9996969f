/*
 * Remembers which widget had the keyboard before the console took it and gives the keyboard back
 * afterwards. Save stores the focused widget, and ZvkReturnConsoleKeyboard later picks the
 * receiver: the map vote, an open menu or the game. The saved widget is used only in the menu case
 * and is forgotten in all three.
 */
#include "Game/Pawn/Commands/ZvkConsoleFocus.h"

#include "Game/Pawn/Public/ZvkPawn.h"

#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

namespace
{
// Null without a current viewport host, so every caller checks it.
hv::UiApp* WidgetApp()
{
    hv::UiViewportHost* Host = hv::UiViewportHost::GetCurrent();
    return Host ? &Host->GetApp() : nullptr;
}
}

void FZvkSavedFocus::Save()
{
    hv::UiApp* App = WidgetApp();
    Saved = App ? App->GetFocusedWidget() : nullptr;
}

bool FZvkSavedFocus::Restore()
{
    // The widget may have been destroyed since Save; the caller then has to find another target.
    const std::shared_ptr<hv::Widget> Widget = Saved.lock();
    hv::UiApp* App = WidgetApp();
    if (!Widget || !App)
        return false;
    App->SetKeyboardFocus(Widget, hv::FocusCause::SetDirectly);
    return true;
}

void FZvkSavedFocus::GiveKeyboardToGame()
{
    if (hv::UiApp* App = WidgetApp(); App && App->GetFocusedWidget())
        App->SetKeyboardFocus(nullptr, hv::FocusCause::SetDirectly);
}

void ZvkReturnConsoleKeyboard(AZvkPawn& Pawn, FZvkSavedFocus& Saved)
{
    const IZvkMenus& Menus = Pawn.FrontEnd->GetMenus();
    // A visible map vote comes before an open menu.
    if (Pawn.IsMapVoteVisible())
        Pawn.InputWindows->FocusMapVote();
    else if (Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu) && (Menus.HasMainMenu() || Menus.HasQuickMenu()))
    {
        ZvkSetPlayerInputMode(Pawn, hv::InputMode::UiOnly);
        // Tries the saved widget, then the main menu, then the quick menu.
        if (!Saved.Restore() && !Pawn.InputWindows->FocusMainMenu())
            Pawn.InputWindows->FocusQuickMenu();
    }
    else
    {
        ZvkSetPlayerInputMode(Pawn, hv::InputMode::GameOnly);
        Pawn.InputWindows->FocusGameViewport();
        FZvkSavedFocus::GiveKeyboardToGame();
    }
    Saved.Forget();
}

void ZvkSetPlayerInputMode(AZvkPawn& Pawn, hv::InputMode Mode)
{
    hv::PlayerController* Controller = Pawn.GetController();
    if (!Controller)
        return;
    Controller->SetInputMode(Mode);
    // The cursor shows in every mode except GameOnly.
    Controller->bShowMouseCursor = Mode != hv::InputMode::GameOnly;
}
