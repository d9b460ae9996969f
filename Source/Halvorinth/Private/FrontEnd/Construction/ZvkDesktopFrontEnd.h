#pragma once

class IZvkChatWindow;

#include "Game/FrontEnd/Public/Slots/ZvkFrontEnd.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"

#include <memory>

class AZvkPawn;
class FZvkDesktopFrontEnd;
class FZvkServerBrowser;
struct FZvkPlayFeed;
class FZvkWindowManager;
class SZvkShell;

// The main menu or the in-race quick menu while it is up over the viewport.
class FZvkDesktopMenus final : public IZvkMenus
{
public:
    explicit FZvkDesktopMenus(FZvkDesktopFrontEnd& InFrontEnd) : FrontEnd(InFrontEnd) {}

    bool HasMainMenu() const override { return MainMenu != nullptr; }
    bool HasQuickMenu() const override { return QuickMenu != nullptr; }
    bool QuickMenuHasFocus() const override;
    void QuickMenuKeyDown(std::string_view Key) override
    {
        if (QuickMenu)
            QuickMenu->KeyDown(Key);
    }
    bool ShowQuickPage(int32_t Page, std::string& OutError) override;
    // The page words go the front end's way: it opens, then the menu shows the page.
    bool ShowFrontEndPage(std::string_view Page, std::string& OutError) override;
    void MarkOpenedOverRace() override
    {
        if (MainMenu)
            MainMenu->MarkOpenedOverRace();
    }

    std::shared_ptr<IZvkMainMenu> MainMenu;
    std::shared_ptr<IZvkQuickMenu> QuickMenu;

private:
    FZvkDesktopFrontEnd& FrontEnd;
};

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
    // The overlay over the race once built; the null one before and after.
    IZvkRaceOverlay& GetRaceOverlay() override;
    IZvkMenus& GetMenus() override { return Menus; }
    void OnFrontEndOpenChanged(bool bOpen, bool bQuickMenu) override;

    // What the desktop's builders made; null before Build and after TearDown.
    const std::shared_ptr<FZvkWindowManager>& GetDesktopWindows() const;
    const std::shared_ptr<SZvkShell>& GetShell() const;
    void OpenSignIn();
    void OpenAboutBox();
    void OpenRecordBook() override;
    // Opens the front end with the main menu at a front-end page name;
    // false with the menu's sentence for a name that names no page, or
    // when there is no menu to show it.
    bool ShowFrontEndPage(std::string_view Name, std::string& OutError);
    const std::shared_ptr<IZvkMainMenu>& GetMainMenu() const { return Menus.MainMenu; }
    // The master-server client, from Build to TearDown, with or without widgets.
    FZvkServerBrowser* GetServerBrowser() const;

    bool FindServerNamed(const std::string& Name, std::string& OutHost, int32_t& OutPort) const override;
    std::string FindServerCountry(const std::string& Host, int32_t Port) const override;
    void PointToServerList(const std::string& Sentence) override;
    void ShowRacerProfile(const std::string& Fingerprint) override;
    // Why the player was last sent to the server list; empty for never.
    const std::string& GetServersNote() const { return ServersNote; }
    // The pawn's open chat is the one-line quick chat, not the chat window.
    bool IsQuickChat() const { return bQuickChat; }
    void SetQuickChat(bool bOn) { bQuickChat = bOn; }
    // The demo transport window is up; false before Build.
    bool HasDemoControls() const;
    // The race chat's window body and quick field; null before Build.
    IZvkChatWindow* GetChatWindow() const;

private:
    struct FParts;
    class FMenuHost;
    void OpenMainMenu();
    void DropMainMenu();
    void OpenQuickMenu();
    void DropQuickMenu();
    friend class FZvkDesktopMenus;
    AZvkPawn& Pawn;
    std::unique_ptr<FParts> Parts;
    // Shared so that the menu's readouts can hold it weakly.
    std::shared_ptr<FZvkPlayFeed> PlayFeed;
    FZvkNullRaceOverlay RaceOverlay;
    FZvkDesktopMenus Menus{*this};
    std::string ServersNote;
    bool bQuickChat = false;
};
