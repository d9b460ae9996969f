#pragma once

#include "Game/Desktop/Public/ZvkTaskbar.h"
#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class IZvkFontMeasurer;
namespace hv
{
class UiApp;
}
class SZvkWindowGhost;

// Catches presses on the empty desktop: runs OnClicked when a press that
// began on it ends, or its capture is lost meanwhile.
class SZvkClickAway : public hv::Widget
{
public:
    hv::Delegate<void()> OnClicked;

    hv::Reply OnMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    hv::Reply OnMouseDoubleClick(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override
    {
        return OnMouseButtonDown(Where, Event);
    }
    hv::Reply OnMouseButtonUp(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;
    void OnMouseCaptureLost() override;

protected:
    hv::UiVec ComputeDesiredSize(const hv::LayoutContext&) const override { return {}; }
    int32_t OnPaint(hv::PaintContext&, const hv::UiGeometry&, const hv::UiRect&, int32_t Layer) override { return Layer; }

private:
    bool bPressed = false;
};

// The desktop: the manager's window layer, the ghosts, the taskbar and the
// start menu over the whole viewport. It owns no windows; it tells the
// manager the desktop's size, answers where task buttons are and slides
// the taskbar away when it is not wanted.
class SZvkShell : public hv::SingleChildWidget
{
public:
    struct FArguments
    {
        // Null: a manager of the shell's own.
        std::shared_ptr<FZvkWindowManager> WindowManager;
        hv::Attribute<std::string> StatusText;
        // The tray and the LCD status display of the taskbar (null: their
        // plain stand-ins).
        std::shared_ptr<hv::Widget> Tray;
        std::shared_ptr<hv::Widget> StatusDisplay;
        // Builds the start menu; OnClose closes it. Unset: no start menu.
        std::function<std::shared_ptr<hv::Widget>(std::function<void()> OnClose)> MakeStartMenu;
        hv::Attribute<bool> ShowTaskbarInSession{false};
        // Warms the fonts' glyphs while the shell is built; none: not warmed.
        IZvkFontMeasurer* FontMeasurer = nullptr;
    };
    explicit SZvkShell(FArguments InArguments);
    ~SZvkShell() override;
    static std::shared_ptr<SZvkShell> Make(FArguments Arguments);

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    hv::Reply OnPreviewMouseButtonDown(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

    // Only in desktop mode.
    void SetStartMenuOpen(bool bOpen);
    bool IsStartMenuOpen() const { return bStartMenuOpen; }
    // Escape's first stop: whether it was open; closes it.
    bool TakeStartMenuOpen();
    std::optional<FZvkDesktopRect> GetTaskButtonRect(const std::string& Id, EZvkAnimationTarget Target) const;
    bool StartButtonPressed() const;
    void OnStartButtonClicked();

    const std::shared_ptr<FZvkWindowManager>& GetWindowManager() const { return WindowManager; }
    const std::shared_ptr<SZvkTaskbar>& GetTaskbar() const { return Taskbar; }
    float GetTaskbarHide() const { return TaskbarHide; }

    // The start button in session mode.
    std::function<void()> OnSessionStart;
    // A press on the empty desktop in session mode while the session window is open.
    std::function<void()> OnClickAway;

private:
    void Build(FArguments& Arguments);
    // Session mode with the session window open and OnClickAway set.
    bool CatchesClickAway() const;

    std::shared_ptr<FZvkWindowManager> WindowManager;
    std::shared_ptr<SZvkTaskbar> Taskbar;
    std::shared_ptr<hv::Widget> StartMenu;
    std::shared_ptr<SZvkWindowGhost> Ghost;
    bool bStartMenuOpen = false;
    hv::Attribute<bool> ShowTaskbarInSession;
    float TaskbarHide = 0.0f;
    FZvkDesktopPoint LastDesktopSize;
    // The application whose presses the shell watches.
    const hv::UiApp* PressSource = nullptr;
};
