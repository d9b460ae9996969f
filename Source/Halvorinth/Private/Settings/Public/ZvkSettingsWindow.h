#pragma once

#include "Game/MainMenu/Public/ZvkMenuPages.h"
#include "Game/Profile/Public/ZvkPreferences.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Game/Settings/Public/ZvkGraphicsModel.h"
#include "Game/Settings/Public/ZvkQ3FolderBrowse.h"
#include "Game/Settings/Public/ZvkSettingRows.h"
#include "Platform/Ui/Core/ZvkUiAttribute.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SZvkMainMenu;
namespace hv
{
class VerticalBox;
class ScrollBox;
class EditableText;
class KeySelector;
enum class ScrollPlacement : unsigned char;
}

using FZvkIntField = int32_t FZvkPreferences::*;
using FZvkFloatField = float FZvkPreferences::*;
using FZvkBoolField = bool FZvkPreferences::*;
using FZvkTextField = std::string FZvkPreferences::*;

// The settings window of one menu: the frame, its search over every row
// of every settings page, the rail, and the rows and controls the pages
// are built of. Every control reads the menu's pending copy each frame and
// ends an edit with the menu's MarkSettingsDirty; nothing reaches the game
// before Apply.
class FZvkSettingsWindow : public std::enable_shared_from_this<FZvkSettingsWindow>
{
public:
    explicit FZvkSettingsWindow(SZvkMainMenu& InMenu);

    // The menu's window, made on first use.
    static std::shared_ptr<FZvkSettingsWindow> Of(SZvkMainMenu& Menu);

    std::shared_ptr<hv::Widget> BuildFrame(EZvkMenuPage Page);
    // A page's content alone, its rows registered under its id.
    std::shared_ptr<hv::Widget> BuildPage(EZvkMenuPage Page);
    // Builds every settings page but Except once, so that the search knows their rows.
    void RegisterAllRows(EZvkMenuPage Except);
    bool HasRegisteredAll() const { return bRegisteredAll; }

    // The search.
    void SetSearchQuery(const std::string& Text);
    const std::string& GetSearchQuery() const { return SearchQuery; }
    const std::vector<FZvkSettingRowInfo>& GetSearchResults() const { return SearchResults; }
    int32_t GetSearchHighlight() const { return SearchHighlight; }
    // Shows the hit's page and jumps to its row (or to the row that would show it).
    bool OpenSettingsPage(const FZvkSettingRowInfo& Hit);
    bool ScrollToRow(const FZvkSettingRowInfo& Row, bool bFlash);
    float RowFlashOpacity(const hv::Widget* Row) const;
    // A jump named from outside the window: Target brought to Placement in
    // its scroll box at once (or as soon as it has been laid out), and
    // FlashRow, when given, flashed.
    void ScrollToWidget(const std::shared_ptr<hv::Widget>& Target, hv::ScrollPlacement Placement, const std::shared_ptr<hv::Widget>& FlashRow);
    // The shown page's scroll box to its end; false when the page has none.
    bool ScrollPageToEnd();
    void ScrollToEnd(const std::shared_ptr<hv::ScrollBox>& Scroll);
    // The first widget tagged Tag in the frame shown last; null when none.
    std::shared_ptr<hv::Widget> FindShown(std::string_view Tag) const;
    // The search's row that holds Widget or lies inside it; null when none.
    std::shared_ptr<hv::Widget> RowAround(const std::shared_ptr<hv::Widget>& Widget) const;
    std::string HiddenRowNote(const FZvkSettingRowInfo& Row) const;
    FZvkSettingRowRegistry& GetRegistry() { return *Registry; }
    // The clock the flash reads; tests set their own.
    std::function<double()> Clock;
    // The weapon skins the Graphics page offers; the content folder's unless a test sets its own.
    std::function<std::vector<FZvkQ3Skin>(EZvkQ3SkinKind)> SkinsOfKind;

    // Rows and groups.
    std::shared_ptr<hv::Widget> BuildSettingRow(const std::string& Title, const std::string& Hint, std::shared_ptr<hv::Widget> Control,
                                                FZvkSettingRowArgs Args = {});
    std::shared_ptr<hv::Widget> BuildSettingsGroup(const std::string& Title, std::shared_ptr<hv::Widget> Trailing = nullptr);
    std::shared_ptr<hv::Widget> BuildToggleButton(std::string Tag, std::string Label, std::function<bool()> IsOn, std::function<void()> OnClick);
    // A lit toggle over a pending yes/no value that flips it.
    std::shared_ptr<hv::Widget> BuildPendingToggle(std::string Tag, std::string Label, FZvkBoolField Field);
    std::shared_ptr<hv::Widget> BuildTogglePair(std::string TagA, std::string LabelA, FZvkBoolField A, std::string TagB, std::string LabelB,
                                                FZvkBoolField B);

    // Controls.
    std::shared_ptr<hv::Widget> BuildSegmentRow(FZvkIntField Field, std::vector<std::string> Labels, const std::string& Tag, float Width = 330.0f);
    // Segments over any getter (-1: none lit) and setter; choosing the lit one does nothing.
    std::shared_ptr<hv::Widget> BuildSegmentChoiceRow(const std::string& Tag, std::vector<std::string> Labels, std::function<int32_t()> Get,
                                                      std::function<void(int32_t)> Set);
    std::shared_ptr<hv::Widget> BuildIntSpinRow(FZvkIntField Field, int32_t Min, int32_t Max, int32_t Step, std::string Suffix);
    std::shared_ptr<hv::Widget> BuildFloatSpinRow(FZvkFloatField Field, float Min, float Max, float Step, std::string Suffix, float Scale = 1.0f);
    std::shared_ptr<hv::Widget> BuildCheckRow(FZvkBoolField Field);
    std::shared_ptr<hv::Widget> BuildTextRow(FZvkTextField Field, const std::string& Tag, std::string HintText);
    std::shared_ptr<hv::Widget> BuildKeyCap(hv::Attribute<std::string> Text, int32_t SizeClass);
    std::shared_ptr<hv::Widget> BuildHintLine(const std::string& Text, std::shared_ptr<hv::Widget> Trailing);
    // The slider and value box pair of the spin rows.
    std::shared_ptr<hv::Widget> MakeSliderRow(double Min, double Max, double Step, std::function<double()> Get, std::function<void(double)> Set,
                                              float Scale, std::string Unit, bool bInteger);
    // A link to a row of another page.
    std::shared_ptr<hv::Widget> BuildFlatButton(std::string Tag, std::string Label, EZvkMenuPage Page, std::string RowLabel);
    std::shared_ptr<hv::Widget> BuildRestoreDefaultsRow(const std::string& Title, const std::string& Hint, std::string Tag,
                                                        std::function<void()> Restore);
    std::shared_ptr<hv::ScrollBox> MakePageScrollBox();
    // A key cap showing the action's pending key; clicked, the Controls page at its row.
    std::shared_ptr<hv::Widget> BuildControlsLink(std::string Tag, std::string Action, bool bSmall, bool bLarge);
    // One key slot of an action's row: the cap and the selector over it.
    std::shared_ptr<hv::Widget> BuildKeySlot(const std::string& Action, int32_t Slot, bool bChat, std::shared_ptr<hv::KeySelector>* OutSelector);
    // What the front-end page names scroll to on the Controls page.
    std::shared_ptr<hv::ScrollBox> GetControlsScrollBox() const { return ControlsScrollBox.lock(); }
    std::shared_ptr<hv::Widget> GetControlsRunTitle() const { return ControlsRunTitle.lock(); }
    std::shared_ptr<hv::KeySelector> GetControlsSelector(const std::string& Action) const;

    FZvkPreferences& Pending();
    SZvkMainMenu& GetMenu() { return Menu; }
    void MarkDirty();

    // Apply, and a new window mode, size or vsync to the running window: a
    // new size or mode waits for Keep and goes back by itself otherwise.
    void ApplyPending();
    // Sets the running window; false with the reason. The app's window unless a test sets its own.
    std::function<bool(const FZvkDisplayChoice&, std::string&)> PushDisplay;
    FZvkKeepDisplayCountdown& GetDisplayCountdown() { return DisplayCountdown; }
    void TickDisplayCountdown();
    // Each frame: the display count-down and an open folder choice.
    void TickPageWork();
    void KeepDisplay();
    void RevertDisplay();
    // The page the rows being built belong to: outside a page build, the menu's current page.
    EZvkMenuPage GetBuildingPage() const;

    // The weapon position block's choices, kept across page builds and never saved.
    int32_t WeaponPositionScope = 0;
    int32_t WeaponPreviewChoice = 2;

private:
    std::shared_ptr<hv::Widget> BuildRail();
    std::shared_ptr<hv::Widget> BuildFooter();
    std::shared_ptr<hv::Widget> BuildReviewList();
    void BuildSearchResults();
    void OnSearchTextChanged(const std::string& Text);
    bool OnSearchKey(const std::string& Key);

    std::shared_ptr<hv::Widget> BuildAudioPage();
    std::shared_ptr<hv::Widget> BuildQuickPage();
    std::shared_ptr<hv::Widget> BuildEmptyPage(EZvkMenuPage Page);
    void RestoreDefaultAudio();
    std::shared_ptr<hv::Widget> BuildControlsPage();
    std::shared_ptr<hv::Widget> BuildGraphicsPage();
    std::shared_ptr<hv::Widget> BuildRacePage();
    // One weapon kind's skin combo; none when the catalogue offers no skin of the kind.
    std::shared_ptr<hv::Widget> BuildQ3SkinRow(const std::string& RowTag, const std::string& ComboTag, const std::string& Title, EZvkQ3SkinKind Kind,
                                               FZvkTextField Field, const std::string& Keywords);
    void BrowseQ3Folder();
    void ResetWindowPositions();
    std::unique_ptr<FZvkQ3FolderBrowse> Q3Browse;
    std::weak_ptr<hv::ScrollBox> ControlsScrollBox;
    FZvkKeepDisplayCountdown DisplayCountdown;
    std::shared_ptr<std::vector<FZvkResolution>> Resolutions;
    std::weak_ptr<hv::Widget> ControlsRunTitle;
    std::map<std::string, std::weak_ptr<hv::KeySelector>> ControlsSelectors;

    std::weak_ptr<hv::Widget> MenuWidget;
    SZvkMainMenu& Menu;
    std::shared_ptr<FZvkSettingRowRegistry> Registry = std::make_shared<FZvkSettingRowRegistry>();
    std::optional<EZvkMenuPage> BuildingPage;
    bool bRegisteredAll = false;

    std::string SearchQuery;
    std::vector<FZvkSettingRowInfo> SearchResults;
    int32_t SearchHighlight = 0;
    std::weak_ptr<hv::EditableText> SearchBox;
    std::weak_ptr<hv::VerticalBox> SearchResultsBox;
    bool bReviewOpen = false;
    // A row of a page built this frame: scrolled to once it has been laid out.
    std::weak_ptr<hv::Widget> PendingScrollRow;
    hv::ScrollPlacement PendingScrollPlacement{};
    bool bPendingScrollEased = false;
    // Painted frames the row is scrolled to again, while the page settles.
    int32_t PendingScrollFrames = 0;
    void ScrollPendingRow();
    std::weak_ptr<hv::Widget> ShownFrame;
    // A page asked to its end: held there over its first painted frames,
    // while wrapped texts and the preview settle the page's layout.
    std::weak_ptr<hv::ScrollBox> PendingEndScroll;
    int32_t PendingEndFrames = 0;
};

// The rail's tabs in order: page, tag, icon (empty: none), label, child.
struct FZvkSettingsRailTab
{
    EZvkMenuPage Page;
    const char* Tag;
    const char* Icon;
    const char* Label;
    bool bChild;
};
const std::vector<FZvkSettingsRailTab>& ZvkSettingsRailTabs();
