/*
 * Handles keys and mouse for the menu, with the title taking input before the desktop does. Escape
 * undoes one layer per press: start menu, open window menus, dialogs, title, race, the topmost
 * window, then the server or the Play window. Each step returns once it has acted, so the order of
 * the tests is the order in which things close. A click that leaves the title records its time,
 * which shields the desktop from the rest of a double click.
 */
#include "Game/Desktop/Public/ZvkShell.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Platform/Ui/Controls/ZvkKeyNames.h"

namespace
{
constexpr double DoubleClickShield = 0.5;

// The console opens on this key; it never leaves the title, so the console
// can open over it.
bool IsConsoleKey(const std::string& Key)
{
    return Key == "Tilde";
}

// Keys that do not leave the title: no key at all, modifiers, mouse buttons
// and the console's keys.
bool KeepsTitle(const std::string& Key)
{
    return Key.empty() || hv::IsModifierKeyName(Key) || hv::IsMouseButtonName(Key) || IsConsoleKey(Key);
}
}

hv::Reply SZvkMainMenu::OnKeyDown(const hv::UiGeometry& Geometry, const hv::KeyEvent& Event)
{
    const bool bEscape = Event.Key == "Escape";
    const std::shared_ptr<IZvkMainMenuHost> Live = PinHost();
    const std::shared_ptr<FZvkWindowManager> Manager = WindowManager.lock();
    if (bEscape)
    {
        if (const std::shared_ptr<SZvkShell> Shell = Live ? Live->GetShell() : nullptr; Shell && Shell->TakeStartMenuOpen())
            return hv::Reply::Handled();
        if (Manager)
        {
            bool bClosedMenu = false;
            // Every window is asked, with CloseMenus on the left of the ||; the other way round,
            // the first closed menu would short-circuit the calls for the remaining windows.
            for (const FZvkMenuWindowSpec& Row : ZvkMenuWindowSpecs())
                if (const std::shared_ptr<SZvkWindow> Window = Manager->GetWindow(Row.WindowId))
                    bClosedMenu = Window->CloseMenus() || bClosedMenu;
            if (bClosedMenu)
                return hv::Reply::Handled();
        }
        // Comes before the title test, so Escape closes a quit dialog standing over the title and
        // the title stays.
        if (bQuitDialogShown)
        {
            HideQuitDialog();
            return hv::Reply::Handled();
        }
        if (IsUnappliedDialogShown() && IsSettingsDirty())
        {
            CancelUnappliedDialog();
            return hv::Reply::Handled();
        }
    }
    if (bTitleShown && !bQuitDialogShown)
    {
        if (KeepsTitle(Event.Key))
            return hv::SingleChildWidget::OnKeyDown(Geometry, Event);
        // A held key is swallowed but does not leave the title; that takes a fresh press.
        if (!Event.bRepeat)
            LeaveTitle();
        return hv::Reply::Handled();
    }
    // The map grid's keys come with the Local page's grid.
    if (!bEscape)
        return hv::SingleChildWidget::OnKeyDown(Geometry, Event);

    if (bOpenedOverRace && IsInRace())
    {
        ReturnToRun();
        return hv::Reply::Handled();
    }
    const int32_t Topmost = TopmostMenuSlot();
    if (Topmost == 1)
    {
        CloseMapWindow();
        return hv::Reply::Handled();
    }
    // Slots 2 and up close one at a time, and the topmost is then looked up again. With slot 3
    // over slot 2, Escape closes 3, focuses 2 and takes its page as current; with none left, Play
    // is opened.
    if (Topmost >= 2)
    {
        CloseWindowSlot(Topmost);
        const int32_t Next = TopmostMenuSlot();
        if (Next < 0)
            SetPage(EZvkMenuPage::Play);
        else
        {
            if (Manager)
                Manager->FocusWindow(ZvkMenuWindowSpecOf(Next).WindowId);
            // Assigned directly, since the window is already open; SetPage on Play would also
            // close the other windows and leave the race.
            CurrentPage = SlotPage[static_cast<size_t>(Next)];
        }
        return hv::Reply::Handled();
    }
    if (CurrentPage != EZvkMenuPage::Play)
    {
        SetPage(EZvkMenuPage::Play);
        return hv::Reply::Handled();
    }
    // Holding Escape can close window after window, but stops here: returning to the server or
    // closing Play needs a new press.
    if (Event.bRepeat)
        return hv::Reply::Handled();
    if (IsOnline())
    {
        ReturnToServer();
        return hv::Reply::Handled();
    }
    if (Manager && !bTornDown)
    {
        const std::string Play = ZvkMenuWindowSpecOf(0).WindowId;
        if (Manager->GetWindowState(Play) != EZvkWindowState::Closed)
            Manager->CloseWindow(Play, false, false);
        // With Play closed, the menu takes the focus itself so that later keys still reach this
        // handler.
        FocusMenu();
    }
    return hv::Reply::Handled();
}

hv::Reply SZvkMainMenu::OnMouseButtonDown(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event)
{
    if (bTitleShown && !bQuitDialogShown)
    {
        LeaveTitle();
        // Only a mouse click starts the shield; leaving the title by key keeps the desk clickable
        // at once.
        TitleLeftTime = MonotonicSeconds();
        return hv::Reply::Handled();
    }
    return hv::SingleChildWidget::OnMouseButtonDown(Geometry, Event);
}

hv::Reply SZvkMainMenu::OnMouseDoubleClick(const hv::UiGeometry& Geometry, const hv::PointerEvent& Event)
{
    if (TitleLeftTime >= 0.0 && MonotonicSeconds() - TitleLeftTime < DoubleClickShield)
        return hv::Reply::Handled();
    return hv::SingleChildWidget::OnMouseDoubleClick(Geometry, Event);
}
