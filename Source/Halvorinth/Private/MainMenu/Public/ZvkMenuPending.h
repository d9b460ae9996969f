#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
class Widget;
}
class AZvkPawn;

// --- Review of what Apply would change ---

// One difference between the saved and the pending preferences.
struct FZvkReviewLine
{
    std::string What;
    // Each at most 24 characters.
    std::string Old;
    std::string New;

    friend bool operator==(const FZvkReviewLine&, const FZvkReviewLine&) = default;
};

inline constexpr size_t ZvkReviewValueLength = 24;

// Appends a line, cutting each value to its first 24 characters.
void ZvkAddReviewLine(std::vector<FZvkReviewLine>& Lines, std::string What, std::string_view Old, std::string_view New);
// One line "Name X", "Name Y", "Name Z" per axis that differs, values with
// at most six decimals and no trailing zeros.
void ZvkAddVectorReviewLines(std::vector<FZvkReviewLine>& Lines, const std::string& Name, const FZvkWeaponOffset& Old,
                             const FZvkWeaponOffset& New);
// The differences in their fixed order; "Other settings" when the two
// differ only in what no line names.
std::vector<FZvkReviewLine> ZvkBuildReviewList(const FZvkPreferences& Saved, const FZvkPreferences& Pending);
// "What  Old → New", or What alone when it has no values.
std::vector<std::string> ZvkCollectReviewLines(const std::vector<FZvkReviewLine>& Lines);

// --- The pending copy of the settings window ---

// What the suit palette's colour editor shows of the pending suit colour.
struct FZvkSuitColorEditor
{
    // Lower-case three hex digits; empty for "auto".
    std::string NormalizedColor;
    // A typed colour: no preset swatch shows as chosen.
    bool bCustom = false;
    std::string FieldText;
};

// A widget that follows the dirty flag: enabled while dirty (bEnableOnly),
// else shown while dirty.
struct FZvkApplyButtonEntry
{
    std::weak_ptr<hv::Widget> Widget;
    bool bEnableOnly = false;
};

// What the pending copy needs of the menu that holds it.
struct FZvkMenuPendingHooks
{
    // The menu's pawn; null when it has none.
    std::function<AZvkPawn*()> GetPawn{};
    // The menu stands over a race.
    std::function<bool()> IsInRace{};
    // The settings window is open and its current page is to be rebuilt.
    std::function<bool()> IsSettingsWindowOpen{};
    std::function<void()> RebuildSettingsPage{};
};

// The copy of the preferences every settings row edits; nothing reaches
// the game until Apply hands it to the pawn. The saved value is always the
// profile's.
class FZvkMenuPending
{
public:
    explicit FZvkMenuPending(FZvkMenuPendingHooks InHooks);

    // The step every setter of the pending copy ends with (the menu's
    // MarkSettingsDirty): the dirty flag recomputed, the message cleared.
    void MarkPendingEdited();
    void RefreshApplyButtons();
    // A console change of the saved value: taken over unless edits are pending.
    void SyncFromPreferences();
    // Appends a widget that follows the dirty flag; gone widgets are dropped.
    void RegisterApplyButton(const std::shared_ptr<hv::Widget>& Widget, bool bEnableOnly);

    // The status line: the message, else the count of unsaved changes.
    std::string GetStatusText() const;
    bool IsStatusError() const { return bSettingsStatusIsError; }
    std::vector<FZvkReviewLine> BuildReviewList() const;
    std::vector<std::string> CollectReviewLines() const;
    // The pending-changes panel: the review lines, or "Nothing to apply.".
    std::vector<std::string> ReviewPanelLines() const;

    // Applying would change the race board (style or modifiers).
    bool PendingChangesBoard() const;
    // The saved modifiers, 0 where a board label names none of them.
    uint32_t BoardModifiersToShow() const;

    void Apply();
    void Discard();
    // The swatches' "auto" and presets (typed false) and the typed field.
    void SetPendingSuitColor(std::string_view ColorText, bool bTyped);

    FZvkPreferences PendingPreferences;
    bool bSettingsDirty = false;
    std::string SettingsStatusText;
    bool bSettingsStatusIsError = false;
    std::vector<FZvkApplyButtonEntry> ApplyButtonRegistrations;
    // The "Settings not applied" prompt is open.
    bool bUnappliedPromptOpen = false;
    // The course chosen on the Local page; Apply keeps it as the last course offline.
    std::string SelectedCourseId;
    FZvkSuitColorEditor SuitColorEditor;

private:
    void RetakeFromProfile();
    std::string AppliedStatus(AZvkPawn& Pawn, uint32_t RulesHashBefore, const std::string& GunBefore) const;

    FZvkMenuPendingHooks Hooks;
};

// The low four bits of a movement-weapon set text: rocket launcher 1,
// plasma gun 2, Force Jump 4, Haste 8; 0 for an empty or unknown text.
uint32_t ZvkModifierBitsOf(std::string_view MovementWeapons);
// "Plain" for none, else "Haste", "Rocket", "Plasma", "Force Jump" joined by " + ".
std::string ZvkModifierNames(uint32_t Bits);
// The same board style: ignoring case, an empty style standing for "CPM".
bool ZvkSameBoardStyle(std::string_view A, std::string_view B);
