#pragma once

#include "Game/QuickMenu/Public/Slots/ZvkQuickMenuMaker.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FZvkPreferences;
struct FZvkVoteStatus;
namespace hv
{
class Button;
class SizeBox;
class VerticalBox;
class Widget;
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

// The short keys of a modifier set, Haste first: "hs", "rl", "pg", "fj".
std::vector<std::string> ZvkModifierKeys(uint32_t Bits);

// One course of the server's list as its chooser sorts it.
struct FZvkMapEntry
{
    std::string Id;
    std::string Title;
    // The title with ASCII capitals lowered.
    std::string SortKey;
    std::string Author;
};
// "Unknown" unless the catalogue credits the course "map by NAME (...)";
// "Halvorinth" for an uncredited course with a map file.
std::string ZvkCourseAuthor(std::string_view CourseId);
// Sort 0 A-Z, 1 Z-A, 2 numbers low to high, 3 high to low; digit runs compare as numbers.
bool ZvkMapEntryLess(const FZvkMapEntry& A, const FZvkMapEntry& B, int32_t Mode);
void ZvkSortMapEntries(std::vector<FZvkMapEntry>& Entries, int32_t Mode);
// A text a server sent, safe to show: control characters made spaces,
// blanks collapsed, at most MaxChars characters.
std::string ZvkQuickShownText(std::string_view Text, int MaxChars);

// The quick access card's sliders.
enum class EZvkQuickSetting : uint8_t
{
    Sensitivity = 0,
    Fov = 1,
    Fov3 = 2,
    Sound = 3,
    Music = 4,
};
// "2.00", "96", "35%".
std::string ZvkFormatQuickSliderValue(EZvkQuickSetting Setting, float Value);

// The CSS cubic-bezier timing curve through (X1, Y1) and (X2, Y2) at T (0 to 1).
float ZvkCubicBezierEase(float X1, float Y1, float X2, float Y2, float T);

// The button holds the focus from the keyboard or a pad, not the mouse.
bool ZvkHoldsKeyboardFocus(const hv::Widget* Button);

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
    ~SZvkQuickMenu() override;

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

    // The navigation list's live texts and states.
    std::string GetRaceItemLabel() const;
    std::string GetHideStatusText() const;
    std::string GetHideToolTip() const;
    bool CanToggleHide() const;
    void ToggleHide();
    bool CanSpectate() const;
    std::string GetRacingCountText() const;
    std::string GetLiveCountText() const;
    std::string GetPersonalBestText() const;
    std::string GetServersOnlineText() const;
    // The current rules' modifiers.
    uint32_t GetLoadoutBits() const;

    // The race page.
    bool IsCurrentStyle(std::string_view StyleName) const;
    void ApplyMovementStyle(const std::string& StyleName);
    void ApplyModifierSet(uint32_t Mask);
    // The board the enabled choice under the pointer would switch to.
    bool GetHoverPreview(std::string& OutStyle, uint32_t& OutMask) const;
    std::string GetCaptionLabelText() const;
    std::string GetBoardLineText() const;
    std::string GetPreviewLineText() const;
    std::string GetCaptionNoteText() const;
    // The note shows only while the whole caption fits on the board's line.
    hv::Visibility GetCaptionNoteVisibility() const;

    // The quick access card. It slides in over 0.18 s and out over 0.15 s
    // on the race page; with focus, the keyboard follows it in and back out.
    void SetQuickCardShown(bool bShow, bool bAnimate = false, bool bFocus = false);
    bool IsQuickCardShown() const { return bQuickCardShown; }
    // 0 in place, 1 fully away.
    float GetQuickCardOffset() const;
    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override;
    float GetQuickSliderValue(EZvkQuickSetting Setting) const;
    void OnQuickSliderChanged(EZvkQuickSetting Setting, float Value);
    void CommitPendingSliders();
    // Stores the edited copy of the stored preferences, pending slider edits first.
    void ApplyQuickSetting(const std::function<void(FZvkPreferences&)>& Edit);
    bool HasPendingSliders() const { return PendingPreferences.has_value(); }

    // The map choosers.
    static constexpr int32_t MapRowsPerPage = 30;
    static constexpr size_t MapSearchChars = 120;
    std::vector<std::string> FilterChangeMapCourses() const;
    std::vector<std::string> FilterOfferedCourses() const;
    void OnChangeMapFilterChanged(const std::string& Text);
    void OnMapSearchChanged(const std::string& Text);
    void OnAuthorChosen(int32_t Option);
    void OnMapSortChosen(int32_t Option);
    void TurnMapPage(int32_t Delta);
    bool HasOtherListedCourse() const;
    void PickRandomCourse();
    const std::vector<std::string>& GetShownCourseIds() const { return ShownCourseIds; }
    const std::vector<std::string>& GetMapAuthorOptions() const { return MapAuthorOptions; }
    int32_t GetMapPage() const { return MapPage; }
    int32_t CountMapPages() const;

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
    using FMenuText = std::function<std::string(const SZvkQuickMenu&)>;
    using FMenuTest = std::function<bool(const SZvkQuickMenu&)>;
    std::shared_ptr<hv::Widget> MakeNavItem(const std::string& Tag, const std::string& Icon, FMenuText Label, FMenuText Hint, FMenuTest Enabled,
                                            std::function<void(SZvkQuickMenu&)> OnClick, bool bBold, FMenuTest Visible);
    std::shared_ptr<hv::Widget> BuildRacePage();
    std::shared_ptr<hv::Widget> MakeStyleSegment(int32_t Row);
    std::shared_ptr<hv::Widget> MakeModifierToggle(const std::string& Tag, const std::string& Icon, const std::string& Label, uint32_t Bit);
    std::shared_ptr<hv::Widget> BuildLiveStreamingPage();
    std::shared_ptr<hv::Widget> BuildQuickAccessCard();
    std::shared_ptr<hv::Widget> BuildChangeMapPage();
    std::shared_ptr<hv::Widget> BuildMapsPage();
    void RebuildChangeMapList();
    void RebuildMapsList();
    std::shared_ptr<hv::Widget> BuildMapListPanel(const std::vector<FZvkMapEntry>& Entries, const std::string& Current, const std::string& RowPrefix,
                                                  FMenuTest RowsEnabled, std::function<void(SZvkQuickMenu&, const std::string&)> OnPick,
                                                  bool bCurrentAsLabel);
    std::shared_ptr<hv::Widget> MakeMapFooter(const std::string& RandomTag, const std::string& CountTag, const std::string& CountText);

    std::weak_ptr<IZvkQuickMenuHost> Host;
    EZvkQuickPage Page = EZvkQuickPage::Race;
    // The page the built page area shows; the race page and the quit
    // question share one.
    EZvkQuickPage BuiltPage = EZvkQuickPage::Race;
    std::shared_ptr<hv::SizeBox> PageBox;
    int32_t BuildCount = 0;

    struct FZvkQuickChoice
    {
        std::weak_ptr<hv::Widget> Button;
        std::string StyleName;
        uint32_t ModifierBit = 0;
        bool bClear = false;
    };
    std::vector<FZvkQuickChoice> QuickChoices;
    std::weak_ptr<hv::Widget> QuickBoardBox;

    bool bQuickCardShown = false;
    float QuickCardAnimFrom = 1.0f;
    // The application's time the slide began; negative: no slide.
    double QuickCardAnimStart = -1.0;
    // 0 none, 1 the card's first control, 2 the "+ Show" button.
    uint8_t PendingFocus = 0;
    int32_t FocusAttempts = 0;
    std::weak_ptr<hv::Widget> QuickCard;
    std::weak_ptr<hv::Widget> QuickCardFirstControl;
    std::weak_ptr<hv::Widget> QuickCardOpener;
    std::optional<FZvkPreferences> PendingPreferences;

    bool bRevealCurrentCourse = false;
    std::string MapSearchText;
    std::string MapAuthorFilter;
    int32_t MapSortIndex = 0;
    std::vector<std::string> MapAuthorOptions;
    std::vector<std::string> ShownCourseIds;
    bool bMapFilterActive = false;
    std::string ChangeMapFilter;
    int32_t MapPage = 0;
    std::shared_ptr<hv::SizeBox> MapListHost;
};
