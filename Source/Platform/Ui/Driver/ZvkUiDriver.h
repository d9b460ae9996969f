#pragma once

#include "Platform/Ui/Core/ZvkUiApp.h"

#include <memory>
#include <string>

namespace hv
{
// Drives a widget tree without a window: a 1920x1080 viewport, the
// fixed-advance font, a clock that moves only when told, and input aimed at
// widgets by their tag. Every input is followed by a frame, as a window
// would paint one before the next event.
class UiDriver
{
public:
    explicit UiDriver(UiVec ViewportSize = {1920.0f, 1080.0f});

    UiApp& GetApp() { return App; }
    void AddLayer(std::shared_ptr<Widget> Root, int32_t ZOrder = 0) { App.AddLayer(std::move(Root), ZOrder); }
    void Frame(float DeltaSeconds = 1.0f / 60.0f) { App.RunFrame(DeltaSeconds); }
    // Frames of 1/60 s until Seconds have passed on the fake clock.
    void Advance(double Seconds);

    // The first widget with the tag, searched from the roots down through
    // every child (painted or not); null when none has it.
    std::shared_ptr<Widget> Find(const std::string& Tag) const;
    // Screen rectangle as last painted; zero when the widget was not painted.
    UiRect GeometryOf(const std::string& Tag) const;
    std::string TextOf(const std::string& Tag) const;
    // Painted in the last frame and not hidden.
    bool IsShown(const std::string& Tag) const;
    UiVec CentreOf(const std::string& Tag) const;

    // False when no widget has the tag or nothing took the input.
    bool Click(const std::string& Tag, const std::string& Button = "LeftMouseButton");
    bool DoubleClick(const std::string& Tag);
    bool ClickAt(UiVec Position, const std::string& Button = "LeftMouseButton");
    bool MoveTo(UiVec Position);
    bool Hover(const std::string& Tag);
    bool MouseDown(UiVec Position, const std::string& Button = "LeftMouseButton");
    bool MouseUp(UiVec Position, const std::string& Button = "LeftMouseButton");
    // Down at From, moved in Steps to To, up there.
    bool Drag(UiVec From, UiVec To, int32_t Steps = 4);
    bool Wheel(UiVec Position, float Delta);
    bool PressKey(const std::string& Key, ModifierKeys Modifiers = {});
    // Each code point as its own character event.
    void Type(const std::string& Utf8);

    std::string Dump() const { return App.GetDrawList().Dump(); }

private:
    UiApp App;
};
}
