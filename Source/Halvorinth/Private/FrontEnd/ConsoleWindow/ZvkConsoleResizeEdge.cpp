/*
 * Turns a drag of the console's bottom edge into a new height fraction. The press records where it
 * began and captures the mouse, moves report uncommitted fractions, and release or loss of the
 * capture commits the height read back from the owner.
 */
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleResizeEdge.h"

#include "Game/Console/Public/ZvkConsoleHeight.h"
#include "Platform/Ui/Core/ZvkUiApp.h"

#include <algorithm>

namespace
{
float Limited(float Fraction)
{
    return std::clamp(Fraction, ZvkLowestConsoleHeight, ZvkHighestConsoleHeight);
}
}

SZvkConsoleResizeEdge::SZvkConsoleResizeEdge(FArguments InArguments) : Arguments(std::move(InArguments))
{
    Tag = "ConsoleResizeEdge";
    Cursor = hv::CursorKind::ResizeUpDown;
    ToolTipText = std::string("Drag the bottom edge to resize the console.");
}

bool SZvkConsoleResizeEdge::HoldsCapture() const
{
    const hv::UiApp* App = GetApp();
    return App && App->GetMouseCaptor().get() == this;
}

hv::Reply SZvkConsoleResizeEdge::OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event)
{
    if (Event.Button != "LeftMouseButton")
        return hv::Reply::Unhandled();
    PressY = Event.ScreenPosition.Y;
    PressFraction = Arguments.Height.Get();
    // Screen pixels for a fraction of 1, at least 1 so that a move never divides by zero. At scale
    // 1.5 and 1000 units this is 1500, so 150 pixels down add 0.1.
    PixelsPerUnit = std::max(Where.ToScreen.ScaleX() * Arguments.AvailableHeight.Get(), 1.0f);
    return hv::Reply::Handled().CaptureMouse(shared_from_this());
}

hv::Reply SZvkConsoleResizeEdge::OnMouseMove(const hv::UiGeometry&, const hv::PointerEvent& Event)
{
    if (!HoldsCapture())
        return hv::Reply::Unhandled();
    // Measured from the press, not from the previous move, so rounding and clamping don't add up
    // over a long drag.
    Arguments.OnHeightChanged.Execute(Limited((Event.ScreenPosition.Y - PressY) / PixelsPerUnit + PressFraction), false);
    return hv::Reply::Handled();
}

hv::Reply SZvkConsoleResizeEdge::OnMouseButtonUp(const hv::UiGeometry&, const hv::PointerEvent&)
{
    if (!HoldsCapture())
        return hv::Reply::Unhandled();
    Commit();
    return hv::Reply::Handled().ReleaseMouseCapture();
}

void SZvkConsoleResizeEdge::OnMouseCaptureLost()
{
    Commit();
}

void SZvkConsoleResizeEdge::Commit()
{
    Arguments.OnHeightChanged.Execute(Limited(Arguments.Height.Get()), true);
}
