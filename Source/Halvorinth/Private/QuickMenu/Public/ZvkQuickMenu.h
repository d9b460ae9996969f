#pragma once

#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct FZvkVoteStatus;
namespace hv
{
class SizeBox;
class VerticalBox;
}

enum class EZvkQuickPage : uint8_t
{
    Race = 0,
    Move = 1,
    CallVote = 2,
    NewMap = 3,
    Maps = 4,
    Extend = 5,
    Vote = 6,
    Quit = 7,
    ChangeMap = 8,
    LiveStreaming = 9,
};

// The footer's pill: server, players and ping, or a local session.
std::string ZvkQuickSessionText(const IZvkQuickMenuHost* Host);
// What quitting from the menu costs the player.
std::string ZvkQuitNoteText(const IZvkQuickMenuHost* Host);

// The menu Escape opens during a race: a header of who races what and how,
// a navigation list, and pages for the server's votes.
class SZvkQuickMenu final : public hv::SingleChildWidget, public IZvkQuickMenu
{
public:
    static std::shared_ptr<SZvkQuickMenu> Make(std::weak_ptr<IZvkQuickMenuHost> Host);
    explicit SZvkQuickMenu(std::weak_ptr<IZvkQuickMenuHost> InHost);

    std::shared_ptr<hv::Widget> GetWidget() override { return shared_from_this(); }
    void ShowPage(int32_t Page) override { ShowPage(static_cast<EZvkQuickPage>(Page < 0 || Page > 9 ? 0 : Page)); }
    int32_t GetPage() const override { return int32_t(Page); }
    bool KeyDown(std::string_view Key) override;

    void ShowPage(EZvkQuickPage NewPage);
    // Escape: the page's parent, or out of the menu from the race page.
    void GoBack();
    int32_t GetBuildCount() const { return BuildCount; }

    bool SupportsKeyboardFocus() const override { return true; }
    hv::Reply OnKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;

    bool CanCallVote() const;
    int32_t CountVotableCourses() const;
    std::string GetHeaderSubText() const;
    std::string GetPageTitle() const;

private:
    void Construct();
    void RebuildPage();
    const FZvkVoteStatus* RunningVote() const;
    bool MapSessions() const;
    double TimeLeft() const;
    bool CanExtendBy(int32_t Minutes) const;
    void CallAndClose(const char* Kind, int32_t Minutes);
    std::shared_ptr<hv::Widget> BuildHeader();
    std::shared_ptr<hv::Widget> BuildNavigation();
    std::shared_ptr<hv::Widget> BuildCallVotePage();
    std::shared_ptr<hv::Widget> BuildNewMapPage();
    std::shared_ptr<hv::Widget> BuildExtendPage();
    std::shared_ptr<hv::Widget> BuildVotePage();
    std::shared_ptr<hv::Widget> BuildSessionFooter();
    std::shared_ptr<hv::Widget> MakeFooterButton(const std::string& Tag, const std::string& Icon, const std::string& Label, float Width,
                                                 std::function<void(SZvkQuickMenu&)> OnClick);
    std::shared_ptr<hv::Widget> BuildQuitConfirmation();
    std::shared_ptr<hv::Widget> MakeChoiceButton(const std::string& Tag, const std::string& Label, std::function<bool(const SZvkQuickMenu&)> Enabled,
                                                 std::function<void(SZvkQuickMenu&)> OnClick, uint8_t Kind, float MinWidth);
    std::shared_ptr<hv::Widget> MakeNavItem(const std::string& Tag, std::function<std::string(const SZvkQuickMenu&)> Label, const std::string& Hint,
                                            std::function<bool(const SZvkQuickMenu&)> Enabled, std::function<void(SZvkQuickMenu&)> OnClick,
                                            bool bBold, std::function<bool(const SZvkQuickMenu&)> Visible);

    std::weak_ptr<IZvkQuickMenuHost> Host;
    EZvkQuickPage Page = EZvkQuickPage::Race;
    // The page the built page area shows; the race page and the quit
    // question share one.
    EZvkQuickPage BuiltPage = EZvkQuickPage::Race;
    std::shared_ptr<hv::SizeBox> PageBox;
    int32_t BuildCount = 0;
};
