/*
 * Puts the console widget on its layer of the widget host for this object's lifetime and passes
 * the calls to open, close, clear and refill it on to the widget. Opening gives the keyboard to
 * the entry. Closing and destruction clear the focus only while the console holds it, so focus
 * that has gone elsewhere is left alone.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWindowLayer.h"

#include "Platform/Ui/Core/ZvkUiApp.h"

// Pawn is declared before Widget, so it is already filled when Make reads it. The widget takes it
// weakly, and this member keeps it alive.
FZvkConsoleWindow::FZvkConsoleWindow(hv::UiApp& InApp, std::shared_ptr<IZvkConsoleWindowPawn> InPawn, std::function<hv::Visibility()> Visibility)
    : App(InApp), Pawn(std::move(InPawn)), Widget(SZvkConsole::Make(Pawn))
{
    Widget->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(std::move(Visibility));
    App.AddLayer(Widget, Layer);
}

FZvkConsoleWindow::~FZvkConsoleWindow()
{
    if (HoldsFocus())
        App.SetKeyboardFocus(nullptr, hv::FocusCause::Cleared);
    App.RemoveLayer(Widget);
}

bool FZvkConsoleWindow::HoldsFocus() const
{
    // The climb starts at the focused widget itself; with nothing focused it ends at once and the
    // last line returns false.
    for (std::shared_ptr<hv::Widget> Each = App.GetFocusedWidget(); Each; Each = Each->GetPaintParent())
        if (Each == Widget)
            return true;
    return App.GetFocusedWidget() && App.GetFocusedWidget() == Widget->GetEntry();
}

void FZvkConsoleWindow::Open()
{
    Widget->RefreshLines();
    Widget->Open();
    FocusInput();
}

void FZvkConsoleWindow::BeginClose()
{
    Widget->BeginClose();
    // The game has the keyboard back at once, while the window slides out.
    if (HoldsFocus())
        App.SetKeyboardFocus(nullptr, hv::FocusCause::Cleared);
}

void FZvkConsoleWindow::ResetInput()
{
    Widget->ResetEntry();
}

void FZvkConsoleWindow::FocusInput()
{
    App.SetKeyboardFocus(Widget->GetEntry());
}

bool FZvkConsoleWindow::ClearLines()
{
    Widget->ClearLines();
    return true;
}

bool FZvkConsoleWindow::IsClosing() const
{
    return Widget->IsClosing();
}
