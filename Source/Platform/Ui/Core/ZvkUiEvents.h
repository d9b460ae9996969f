#pragma once

#include "Platform/Ui/Core/ZvkUiGeometry.h"

#include <memory>
#include <string>

namespace hv
{
class Widget;

struct ModifierKeys
{
    bool bShift = false;
    bool bControl = false;
    bool bAlt = false;
};

// Buttons and keys carry the engine's key names ("LeftMouseButton", "Tab").
struct PointerEvent
{
    UiVec ScreenPosition;
    UiVec Delta;
    std::string Button;
    float WheelDelta = 0.0f;
    ModifierKeys Modifiers;
};

struct KeyEvent
{
    std::string Key;
    ModifierKeys Modifiers;
    bool bRepeat = false;
};

struct CharEvent
{
    std::string Utf8;
    ModifierKeys Modifiers;
};

// A handler's answer: whether the event stops here, and what the
// application should do about capture and focus.
class Reply
{
public:
    static Reply Handled() { return Reply(true); }
    static Reply Unhandled() { return Reply(false); }

    Reply& CaptureMouse(std::shared_ptr<Widget> Target)
    {
        Capture = std::move(Target);
        return *this;
    }
    Reply& ReleaseMouseCapture()
    {
        bReleaseCapture = true;
        return *this;
    }
    Reply& SetFocus(std::shared_ptr<Widget> Target)
    {
        Focus = std::move(Target);
        return *this;
    }

    bool IsHandled() const { return bHandled; }
    const std::shared_ptr<Widget>& GetCapture() const { return Capture; }
    bool ReleasesCapture() const { return bReleaseCapture; }
    const std::shared_ptr<Widget>& GetFocus() const { return Focus; }

private:
    explicit Reply(bool bInHandled) : bHandled(bInHandled) {}
    bool bHandled = false;
    bool bReleaseCapture = false;
    std::shared_ptr<Widget> Capture;
    std::shared_ptr<Widget> Focus;
};

enum class CursorKind : unsigned char
{
    Default,
    TextEdit,
    Hand,
    ResizeLeftRight,
    ResizeUpDown,
    GrabHand,
    Hidden,
};

// Why a widget lost keyboard focus: editable text commits differently on each.
enum class FocusCause : unsigned char
{
    Mouse,
    Navigation,
    SetDirectly,
    Cleared,
};
}
