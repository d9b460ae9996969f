/*
 * Finds widgets by tag, works out where they were last painted and feeds mouse and key events to
 * the app at those places. The input methods run a frame after their events, so the next call sees
 * the layout that resulted. Positions come from the last paint, so a widget must have been through
 * a frame before it can be clicked or hovered by tag.
 */
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

namespace hv
{
namespace
{
// Depth first, a parent before its children. The walk over children does not stop early, so the
// test on Found keeps the first match.
std::shared_ptr<Widget> FindIn(const std::shared_ptr<Widget>& From, const std::string& Tag)
{
    if (!From)
        return nullptr;
    if (From->Tag == Tag)
        return From;
    std::shared_ptr<Widget> Found;
    From->ForEachChild([&](const std::shared_ptr<Widget>& Child) {
        if (!Found)
            Found = FindIn(Child, Tag);
    });
    return Found;
}
}

UiDriver::UiDriver(UiVec ViewportSize) : App(std::make_shared<FixedAdvanceShaper>(), ViewportSize) {}

void UiDriver::Advance(double Seconds)
{
    // The small allowance keeps rounding in the summed clock from costing an extra frame. Time
    // passes in whole frames: 0.02 s takes two, and 0 takes none.
    const double Until = App.GetTime() + Seconds - 1e-9;
    while (App.GetTime() < Until)
        Frame();
}

std::shared_ptr<Widget> UiDriver::Find(const std::string& Tag) const
{
    // Pop-ups last painted are searched first: they lie on top.
    const std::vector<std::shared_ptr<Widget>> Roots = App.GetRoots();
    for (auto Each = Roots.rbegin(); Each != Roots.rend(); ++Each)
        if (std::shared_ptr<Widget> Found = FindIn(*Each, Tag))
            return Found;
    return nullptr;
}

UiRect UiDriver::GeometryOf(const std::string& Tag) const
{
    const std::shared_ptr<Widget> Found = Find(Tag);
    return Found && Found->WasPainted() ? Found->GetLastGeometry().ScreenRect() : UiRect{};
}

std::string UiDriver::TextOf(const std::string& Tag) const
{
    const std::shared_ptr<Widget> Found = Find(Tag);
    // A missing widget and one without text both read as empty; Find tells them apart.
    return Found ? Found->GetReadableText() : std::string();
}

bool UiDriver::IsShown(const std::string& Tag) const
{
    const std::shared_ptr<Widget> Found = Find(Tag);
    return Found && Found->WasPainted();
}

UiVec UiDriver::CentreOf(const std::string& Tag) const
{
    // An unpainted widget gives (0, 0), so callers check IsShown first or they would aim at the
    // viewport's corner.
    const UiRect Rect = GeometryOf(Tag);
    return {Rect.X + 0.5f * Rect.W, Rect.Y + 0.5f * Rect.H};
}

bool UiDriver::MoveTo(UiVec Position)
{
    const bool bTaken = App.ProcessMouseMove(Position);
    Frame();
    return bTaken;
}

bool UiDriver::MouseDown(UiVec Position, const std::string& Button)
{
    const bool bTaken = App.ProcessMouseButtonDown(Position, Button);
    Frame();
    return bTaken;
}

bool UiDriver::MouseUp(UiVec Position, const std::string& Button)
{
    const bool bTaken = App.ProcessMouseButtonUp(Position, Button);
    Frame();
    return bTaken;
}

bool UiDriver::ClickAt(UiVec Position, const std::string& Button)
{
    MoveTo(Position);
    // Both results are stored before being combined; a direct || would skip the release once the
    // press was taken.
    const bool bDown = MouseDown(Position, Button);
    const bool bUp = MouseUp(Position, Button);
    return bDown || bUp;
}

bool UiDriver::Click(const std::string& Tag, const std::string& Button)
{
    if (!IsShown(Tag))
        return false;
    return ClickAt(CentreOf(Tag), Button);
}

bool UiDriver::DoubleClick(const std::string& Tag)
{
    if (!IsShown(Tag))
        return false;
    // The position is taken once, so both clicks land on the same spot even if the first moves the
    // widget. The presses are three frames, 0.05 s, apart, and only the second click's result is
    // returned.
    const UiVec At = CentreOf(Tag);
    ClickAt(At);
    return ClickAt(At);
}

bool UiDriver::Hover(const std::string& Tag)
{
    if (!IsShown(Tag))
        return false;
    MoveTo(CentreOf(Tag));
    // True means the widget was shown, not that it took the move.
    return true;
}

bool UiDriver::Drag(UiVec From, UiVec To, int32_t Steps)
{
    MoveTo(From);
    bool bTaken = MouseDown(From);
    for (int32_t Step = 1; Step <= Steps; ++Step)
    {
        // With 4 steps T is 0.25, 0.5, 0.75 and 1, so the last move ends on To. With 0 steps only
        // the release happens there.
        const float T = static_cast<float>(Step) / static_cast<float>(Steps);
        // MoveTo stands left of || so that it runs even after an earlier event was taken.
        bTaken = MoveTo(From + (To - From) * T) || bTaken;
    }
    return MouseUp(To) || bTaken;
}

bool UiDriver::Wheel(UiVec Position, float Delta)
{
    const bool bTaken = App.ProcessMouseWheel(Position, Delta);
    Frame();
    return bTaken;
}

bool UiDriver::PressKey(const std::string& Key, ModifierKeys Modifiers)
{
    const bool bTaken = App.ProcessKeyDown({Key, Modifiers});
    App.ProcessKeyUp({Key, Modifiers});
    Frame();
    return bTaken;
}

void UiDriver::Type(const std::string& Utf8)
{
    const std::vector<size_t> Starts = CodePointStarts(Utf8);
    // The last entry of Starts serves as the end of the text: "aé" has starts 0, 1 and 3, giving
    // pieces of one and two bytes. One frame follows them all.
    for (size_t Each = 0; Each + 1 < Starts.size(); ++Each)
        App.ProcessKeyChar({Utf8.substr(Starts[Each], Starts[Each + 1] - Starts[Each]), {}});
    Frame();
}
}
