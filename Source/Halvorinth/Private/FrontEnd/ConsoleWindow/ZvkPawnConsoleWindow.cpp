/*
 * Joins a pawn to the console window: an adapter answers the window's questions from the pawn, the
 * profile, the course catalogue and the script names, and a window subclass refreshes the rows
 * when the pawn reports a chat line. Both hold the pawn by reference, so the pawn must outlive the
 * window.
 */
#include "Game/FrontEnd/Public/ZvkPawnConsoleWindow.h"

#include "Game/Console/Public/ZvkAliases.h"
#include "Game/Console/Public/ZvkCfgFiles.h"
#include "Game/Console/Public/ZvkCommandSources.h"
#include "Game/Console/Public/ZvkConsoleExecute.h"
#include "Game/FrontEnd/ConsoleWindow/ZvkConsoleWindowLayer.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Kit/Public/ZvkUiToolTip.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Ui/Window/ZvkUiViewportHost.h"

#include <algorithm>

namespace
{
// The pawn as its console window reads it.
class FPawnForWindow final : public IZvkConsoleWindowPawn
{
public:
    explicit FPawnForWindow(AZvkPawn& InPawn) : Pawn(InPawn) {}

    bool IsConsoleOpen() const override { return Pawn.Mode().HasOverlay(EZvkPawnOverlay::Console); }
    const std::vector<FZvkChatLine>& GetChatLog() const override { return Pawn.Chat().GetChatLog(); }
    void SubmitConsoleInput(const std::string& Line) override { Pawn.SubmitConsoleInput(Line); }
    void CloseConsole() override { Pawn.CloseConsole(); }
    bool IsOnline() const override { return Pawn.IsOnline(); }
    std::string GetProfileDir() const override { return FZvkLocalProfile::GetProfileDir(); }

    FZvkCompletionSources GetCompletionLists() const override
    {
        FZvkCompletionSources Lists;
        // Courses are offered without their "hv_" prefix: "hv_first_steps" becomes "first_steps",
        // and an id without the prefix stays whole.
        for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourseIds())
            Lists.Courses.push_back(Course.Id.starts_with("hv_") ? Course.Id.substr(3) : Course.Id);
        Lists.CfgFiles = ZvkListCfgFiles(GetProfileDir());
        const FZvkNameSet Aliases = ZvkScriptNameSet();
        Lists.AliasNames.assign(Aliases.begin(), Aliases.end());
        // Sorted here, so the order of the names does not depend on how the set iterates.
        std::sort(Lists.AliasNames.begin(), Lists.AliasNames.end());
        return Lists;
    }

    std::string GetUsageHint(std::string_view Line) const override
    {
        FZvkConsole& Console = Pawn.GetPlayerConsole();
        return ZvkConsoleEntryHint(Line, Console.GetConsolePreferences(), Console.GetQ3DisplayState());
    }

private:
    AZvkPawn& Pawn;
};

// The window, with the log's new lines shown as they come.
class FPawnConsoleWindow final : public FZvkConsoleWindow
{
public:
    FPawnConsoleWindow(AZvkPawn& InPawn, hv::UiApp& App)
        : FZvkConsoleWindow(App, std::make_shared<FPawnForWindow>(InPawn), [&InPawn] { return InPawn.GetConsoleVisibility(); }), Pawn(InPawn)
    {
        // The base class has built the widget by now, so a line that arrives straight after this
        // finds something to refresh.
        Subscription = Pawn.OnChatLine.Add([this](const FZvkChatLine&) { RefreshLines(); });
    }
    // The callback captures this, so it is removed here, before the base destructor lets go of the
    // widget that RefreshLines uses.
    ~FPawnConsoleWindow() override { Pawn.OnChatLine.Remove(Subscription); }

private:
    AZvkPawn& Pawn;
    uint64_t Subscription = 0;
};
}

std::shared_ptr<IZvkConsoleWindow> ZvkMakePawnConsoleWindow(AZvkPawn& Pawn)
{
    hv::UiViewportHost* Host = hv::UiViewportHost::GetCurrent();
    // Without a widget host there is no console window, and callers have to accept null.
    if (!Host)
        return nullptr;
    // Fonts and tooltips are set up first, because the window's constructor makes the console
    // widget at once.
    ZvkRegisterUiFonts(Host->GetShaper());
    ZvkUseSkinnedToolTips(Host->GetApp());
    return std::make_shared<FPawnConsoleWindow>(Pawn, Host->GetApp());
}
