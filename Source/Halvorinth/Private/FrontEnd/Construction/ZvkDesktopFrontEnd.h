#pragma once

#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"

#include <memory>

class AZvkPawn;
class FZvkWindowManager;
class SZvkShell;

// The desktop the pawn stands on: its window manager in session mode, the
// session window, the shell with its taskbar, tray and start menu over the
// viewport, the boot screen and the sign-in window. Built at begin play when
// there are widgets to build (a window, or the headless widget host), taken
// down at end play.
class FZvkDesktopFrontEnd final : public IZvkFrontEnd
{
public:
    explicit FZvkDesktopFrontEnd(AZvkPawn& InPawn);
    ~FZvkDesktopFrontEnd() override;

    void Build() override;
    void TearDown() override;
    void Tick(float DeltaSeconds) override;

    IZvkWindowManager& GetWindowManager() override;
    IZvkRaceOverlay& GetRaceOverlay() override { return RaceOverlay; }
    IZvkMenus& GetMenus() override { return Menus; }
    void OnFrontEndOpenChanged(bool bOpen, bool bQuickMenu) override;

    // What the desktop's builders made; null before Build and after TearDown.
    const std::shared_ptr<FZvkWindowManager>& GetDesktopWindows() const;
    const std::shared_ptr<SZvkShell>& GetShell() const;
    void OpenSignIn();
    void OpenAboutBox();

private:
    struct FParts;
    AZvkPawn& Pawn;
    std::unique_ptr<FParts> Parts;
    FZvkNullRaceOverlay RaceOverlay;
    FZvkNullMenus Menus;
};
