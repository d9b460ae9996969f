#pragma once

#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Panels/ZvkSingleChildWidget.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FZvkEmojiCatalog;
class FZvkUiSettings;
struct FZvkEmojiEntry;
namespace hv
{
class EditableText;
class SizeBox;
class TextBlock;
class UiApp;
}

struct FZvkEmojiPickerArgs
{
    // The short suggestion list under a field, in place of the window.
    bool bCompact = false;
    hv::Delegate<void(const FZvkEmojiEntry&)> OnEmojiPicked;
    // Escape or the window's close button.
    hv::Delegate<void()> OnDismiss;
    // Null: the game's catalogue and ui.json store.
    const FZvkEmojiCatalog* Catalog = nullptr;
    FZvkUiSettings* Settings = nullptr;
};

// One group of the catalogue: its label and the shortcode of its first
// emoji (none for "All categories").
struct FZvkEmojiCategory
{
    const char* Label;
    const char* Anchor;
};
const std::vector<FZvkEmojiCategory>& ZvkEmojiCategories();

// The entry's name and its shortcode between colons.
std::string ZvkEmojiTooltipText(const FZvkEmojiEntry& Entry);

// Chooses an emoji: a window with a search field, the recently used ones, a
// paged grid of 8 x 4 and the category buttons; or, compact, at most five
// rows that its host filters and drives. It reports picks and dismissals
// and never closes itself.
class SZvkEmojiPicker : public hv::SingleChildWidget
{
public:
    static constexpr int32_t Columns = 8;
    static constexpr int32_t PageSize = 32;
    static constexpr size_t RecentCount = 8;

    static std::shared_ptr<SZvkEmojiPicker> Make(FZvkEmojiPickerArgs Args);

    // True when at least one emoji matches; the same text again (letter case
    // aside) changes nothing.
    bool SetFilter(const std::string& Text);
    // False only with no results; compact lists wrap around.
    bool MoveSelection(int32_t Delta);
    bool CommitSelection();
    // Through App when given: a host that has just placed the picker.
    void FocusSearch(hv::UiApp* App = nullptr);
    bool CanPage(int32_t Delta) const;
    void Page(int32_t Delta);
    void SelectCategory(int32_t Index);
    // Moves the shortcode to the front of ui.json's recent list (saved only
    // when that changes it), then reports the pick.
    void Pick(const FZvkEmojiEntry& Entry);

    const std::vector<const FZvkEmojiEntry*>& GetResults() const { return Results; }
    int32_t GetSelected() const { return Selected; }
    int32_t GetCategory() const { return Category; }
    std::string GetPageText() const;
    std::string GetPreviewText() const { return PreviewText; }

    bool SupportsKeyboardFocus() const override { return !bCompact; }
    hv::Reply OnPreviewKeyDown(const hv::UiGeometry& Where, const hv::KeyEvent& Event) override;
    hv::Reply OnMouseWheel(const hv::UiGeometry& Where, const hv::PointerEvent& Event) override;

private:
    void BuildFull();
    void BuildCompact();
    std::shared_ptr<hv::Widget> MakeRecentRow();
    std::shared_ptr<hv::Widget> MakeCategoryRow();
    std::shared_ptr<hv::Widget> MakeCell(int32_t Index);
    void RebuildGrid();
    void ShowPreview(const FZvkEmojiEntry* Entry);
    void ApplyCategory();

    const FZvkEmojiCatalog* Catalog = nullptr;
    FZvkUiSettings* Settings = nullptr;
    int32_t Category = 0;
    bool bCompact = false;
    std::optional<std::string> LastQuery;
    std::vector<const FZvkEmojiEntry*> Results;
    int32_t Selected = -1;
    hv::Delegate<void(const FZvkEmojiEntry&)> OnEmojiPicked;
    hv::Delegate<void()> OnDismiss;
    std::shared_ptr<hv::SizeBox> GridHost;
    std::shared_ptr<hv::EditableText> SearchBox;
    std::string PreviewText;
    bool bSettingSearch = false;
};
