/*
 * Shows and minimises one Record Book window, which the window manager keeps after its first
 * opening. The order on opening matters: the window is registered if missing, the front end is
 * brought up, and then the window is restored, focused and its content given the keyboard.
 */
#include "Game/FrontEnd/Construction/ZvkFrontEndRecordBook.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/RecordBook/Public/Slots/ZvkRecordBookWindowMaker.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

void ZvkOpenRecordBook(AZvkPawn& Pawn, const std::shared_ptr<FZvkWindowManager>& Manager, hv::UiApp& App)
{
    if (!Manager)
        return;
    if (!Manager->HasWindow(ZvkRecordBookWindowId))
    {
        FZvkRecordBookHooks Hooks;
        // The window can outlast the pawn, so the hook holds a handle and does nothing once the
        // pawn is gone.
        Hooks.OnCloseRequested = [Held = hv::Handle<AZvkPawn>(&Pawn)] {
            if (AZvkPawn* Live = Held.Get())
                Live->HideRecordBook();
        };
        FZvkWindowSpec Spec = ZvkMakeRecordBookWindow(Pawn, std::move(Hooks));
        // The caption's close button minimises too: the rows and history stay.
        Spec.CanClose = [Weak = std::weak_ptr<FZvkWindowManager>(Manager)] {
            // The manager keeps this spec, so a shared pointer captured here would make the
            // manager hold itself alive.
            if (const std::shared_ptr<FZvkWindowManager> Live = Weak.lock())
                Live->MinimizeWindow(ZvkRecordBookWindowId, false);
            // False refuses the close, so the window stays registered and the next opening finds
            // it instead of making another.
            return false;
        };
        // Registered as closed; the restore below shows it, on the first opening as on later ones.
        Manager->OpenWindow(Spec, EZvkWindowState::Closed);
    }
    if (!Pawn.Mode().HasOverlay(EZvkPawnOverlay::Menu))
        Pawn.SetFrontEndOpen(true, false);
    Manager->RestoreWindow(ZvkRecordBookWindowId, false);
    Manager->FocusWindow(ZvkRecordBookWindowId);
    if (const FZvkWindowRecord* Record = Manager->FindWindowRecord(ZvkRecordBookWindowId); Record && Record->Spec.Content)
        App.SetKeyboardFocus(Record->Spec.Content);
}

void ZvkMinimizeRecordBook(FZvkWindowManager& Manager)
{
    if (!Manager.HasWindow(ZvkRecordBookWindowId))
        return;
    // A restoring window is tested for separately from an open one; in other states the window is
    // left alone.
    if (Manager.GetWindowState(ZvkRecordBookWindowId) == EZvkWindowState::Open || Manager.IsWindowRestoring(ZvkRecordBookWindowId))
        Manager.MinimizeWindow(ZvkRecordBookWindowId, false);
}
