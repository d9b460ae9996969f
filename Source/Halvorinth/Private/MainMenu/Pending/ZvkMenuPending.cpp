/*
 * Keeps an editable copy of the stored preferences beside the profile and moves values between the
 * two. Pages write into the copy and then call MarkPendingEdited, which compares it with the
 * profile and updates the dirty flag and the registered widgets. Apply hands the copy to the pawn
 * and, if the save succeeded, takes the stored values back; Discard takes them back without
 * saving. The status line and the review list are worked out from the same two copies whenever
 * they are asked for. The free functions at the end turn modifier sets and style names into
 * comparable form.
 */
#include "Game/MainMenu/Public/ZvkMenuPending.h"

#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "zvk.h"


namespace
{
// Selected when the stored last course is empty after normalizing.
constexpr const char* MenuStartCourse = "hv_vector";

const FZvkPreferences& Saved()
{
    return FZvkLocalProfile::Get().GetPreferences();
}

// Replaces the first %s and inserts the value as it is, so a percent sign in a name does no harm.
// The pattern must contain %s: without it the position is npos and replace throws.
std::string Filled(std::string_view Pattern, std::string_view Value)
{
    std::string Text(Pattern);
    Text.replace(Text.find("%s"), 2, Value);
    return Text;
}
}

FZvkMenuPending::FZvkMenuPending(FZvkMenuPendingHooks InHooks) : PendingPreferences(Saved()), Hooks(std::move(InHooks))
{
    SelectedCourseId = ZvkNormalizeCourseId(PendingPreferences.lastCourse);
    if (SelectedCourseId.empty())
        SelectedCourseId = MenuStartCourse;
}

// Must follow each direct write to PendingPreferences, or the flag and buttons go stale. The full
// comparison lets an edit back to the stored value clear the flag, and dropping the old message
// lets the computed status show again.
void FZvkMenuPending::MarkPendingEdited()
{
    bSettingsDirty = !(PendingPreferences == Saved());
    SettingsStatusText.clear();
    bSettingsStatusIsError = false;
    RefreshApplyButtons();
}

void FZvkMenuPending::RefreshApplyButtons()
{
    for (const FZvkApplyButtonEntry& Entry : ApplyButtonRegistrations)
    {
        const std::shared_ptr<hv::Widget> Widget = Entry.Widget.lock();
        if (!Widget)
            continue;
        // These widgets stay visible and are just greyed out; their visibility is never touched
        // here.
        if (Entry.bEnableOnly)
            Widget->EnabledAttr.Set(bSettingsDirty);
        else if (bSettingsDirty)
            Widget->VisibilityAttr.Set(hv::Visibility::Visible);
        else
            // A button keeps its place in the footer; anything else folds away.
            Widget->VisibilityAttr.Set(dynamic_cast<hv::Button*>(Widget.get()) ? hv::Visibility::Hidden : hv::Visibility::Collapsed);
    }
}

// A clean copy can be replaced without touching the flag or the buttons, since it equals the
// profile before and after.
void FZvkMenuPending::SyncFromPreferences()
{
    // The player's pending edits win over the console's.
    if (bSettingsDirty)
        return;
    PendingPreferences = Saved();
    if (Hooks.IsSettingsWindowOpen && Hooks.IsSettingsWindowOpen() && Hooks.RebuildSettingsPage)
        Hooks.RebuildSettingsPage();
}

void FZvkMenuPending::RegisterApplyButton(const std::shared_ptr<hv::Widget>& Widget, bool bEnableOnly)
{
    // Pages are rebuilt and their widgets die, so entries that have expired are dropped here and
    // the list does not grow with each rebuild.
    std::erase_if(ApplyButtonRegistrations, [](const FZvkApplyButtonEntry& Entry) { return Entry.Widget.expired(); });
    ApplyButtonRegistrations.push_back({Widget, bEnableOnly});
    RefreshApplyButtons();
}

// A message left by Apply or Discard comes first, then the clean state, then the count. The count
// can be 0 with the flag set when the profile was saved elsewhere with the same values after the
// last edit.
std::string FZvkMenuPending::GetStatusText() const
{
    if (!SettingsStatusText.empty())
        return SettingsStatusText;
    if (!bSettingsDirty)
        return "No unsaved changes";
    const size_t Count = BuildReviewList().size();
    if (Count == 0)
        return "Unsaved changes";
    return std::to_string(Count) + " unsaved " + (Count == 1 ? "change" : "changes");
}

std::vector<FZvkReviewLine> FZvkMenuPending::BuildReviewList() const
{
    return ZvkBuildReviewList(Saved(), PendingPreferences);
}

std::vector<std::string> FZvkMenuPending::CollectReviewLines() const
{
    return ZvkCollectReviewLines(BuildReviewList());
}

std::vector<std::string> FZvkMenuPending::ReviewPanelLines() const
{
    std::vector<std::string> Lines = CollectReviewLines();
    if (Lines.empty())
        Lines.push_back("Nothing to apply.");
    return Lines;
}

// Compares modifiers as bits rather than text, so a set that does not parse equals an empty one.
bool FZvkMenuPending::PendingChangesBoard() const
{
    return !ZvkSameBoardStyle(PendingPreferences.movement, Saved().movement) ||
           ZvkModifierBitsOf(PendingPreferences.movementWeapons) != ZvkModifierBitsOf(Saved().movementWeapons);
}

uint32_t FZvkMenuPending::BoardModifiersToShow() const
{
    const AZvkPawn* Pawn = Hooks.GetPawn ? Hooks.GetPawn() : nullptr;
    const bool bInRace = Hooks.IsInRace && Hooks.IsInRace();
    // In these two situations the saved modifiers do not apply, so none are shown. Without a pawn
    // the saved set is returned.
    if (Pawn && (Pawn->RogueRun->IsActive() || (bInRace && Pawn->CourseHasMapWeapons())))
        return 0;
    return ZvkModifierBitsOf(Saved().movementWeapons);
}

void FZvkMenuPending::Apply()
{
    AZvkPawn* Pawn = Hooks.GetPawn ? Hooks.GetPawn() : nullptr;
    if (!Pawn)
        return;
    PendingPreferences.player = ZvkPlainNameCopy(PendingPreferences.player);
    PendingPreferences.lastCourse = Pawn->IsOnline() ? Pawn->GetCourseId() : SelectedCourseId;
    // Both are taken before ApplyPreferences, which changes the rules and the stored gun. The gun
    // is copied as a string because Saved() reads the live profile.
    const uint32_t RulesHashBefore = Pawn->Run().GetRulesHash();
    const std::string GunBefore = Saved().gun;

    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    Profile.MarkSaveFromSettingsApply();
    Pawn->ApplyPreferences(PendingPreferences);
    if (!Profile.GetLastError().empty())
    {
        // The copy stays for another try or a Discard; the pawn posted the reason too.
        SettingsStatusText = Profile.GetLastError();
        bSettingsStatusIsError = true;
        // The cleaned name may have altered the copy, so the flag is worked out again rather than
        // assumed.
        bSettingsDirty = !(PendingPreferences == Saved());
        RefreshApplyButtons();
        return;
    }
    // Comes before AppliedStatus, which reads the gun from the copy and so names the one really
    // stored.
    RetakeFromProfile();
    SettingsStatusText = AppliedStatus(*Pawn, RulesHashBefore, GunBefore);
}

std::string FZvkMenuPending::AppliedStatus(AZvkPawn& Pawn, uint32_t RulesHashBefore, const std::string& GunBefore) const
{
    std::string Status = "Settings applied.";
    const std::string ModeLabel = ZvkReplaceStyleNamesForDisplay(Pawn.GetModeLabel());
    if (Pawn.Run().GetRulesHash() != RulesHashBefore)
    {
        // Asked before the race check, so a spectator is told about the next race and not about a
        // restart.
        if (Pawn.Mode().Is(EZvkPawnMode::Spectate))
        {
            Status = Filled("Settings applied. You will race %s when you join.", ModeLabel);
            Pawn.PostNotice("LOADOUT", Filled("You'll race %s when you join", ModeLabel));
        }
        else if (Hooks.IsInRace && Hooks.IsInRace())
        {
            Status = Filled("Settings applied. Your run restarted at the spawn: it counts on %s.", ModeLabel);
            Pawn.PostNotice("LOADOUT", ModeLabel + " \xC2\xB7 restarted at spawn");
        }
        else
            Status = Filled("Settings applied. Your runs count on %s.", ModeLabel);
    }
    const std::string& Gun = PendingPreferences.gun;
    const int32_t GunIndex = ZvkGunIndexFromId(Gun);
    // An id the catalogue does not know gives -1 and adds no sentence. A change of case alone is
    // no new gun.
    if (!ZvkQuakeArsenalOnly() && !hv::ZvkEqualsIgnoreCase(Gun, GunBefore) && GunIndex != -1)
        Status += hv::ZvkEqualsIgnoreCase(Gun, "none") ? std::string(" Primary weapon: No Weapon.")
                                                       : Filled(" Primary weapon: %s.", ZvkGunInfoAt(GunIndex).Name);
    return Status;
}

void FZvkMenuPending::Discard()
{
    RetakeFromProfile();
    SettingsStatusText = "Changes discarded.";
    if (Hooks.IsSettingsWindowOpen && Hooks.IsSettingsWindowOpen() && Hooks.RebuildSettingsPage)
        Hooks.RebuildSettingsPage();
}

// For "F80" the editor keeps "f80" while the copy and the field get its readable form. Text with
// no readable form becomes auto, which is never custom. MarkPendingEdited runs just when the
// stored text really changes, so a repeated choice leaves the status message standing.
void FZvkMenuPending::SetPendingSuitColor(std::string_view ColorText, bool bTyped)
{
    std::string& Suit = PendingPreferences.suitColor;
    if (hv::ZvkEqualsIgnoreCase(ColorText, "auto"))
    {
        SuitColorEditor.NormalizedColor.clear();
        SuitColorEditor.bCustom = false;
        if (!hv::ZvkEqualsIgnoreCase(Suit, "auto"))
        {
            Suit = "auto";
            MarkPendingEdited();
        }
        return;
    }
    SuitColorEditor.NormalizedColor = ZvkNormalizeNameColor(ColorText);
    const std::string Readable = ZvkReadableNameColor(SuitColorEditor.NormalizedColor);
    const std::string Value = Readable.empty() ? "auto" : Readable;
    SuitColorEditor.bCustom = bTyped && Value != "auto";
    SuitColorEditor.FieldText = Readable;
    if (!hv::ZvkEqualsIgnoreCase(Suit, Value))
    {
        Suit = Value;
        MarkPendingEdited();
    }
}

// Shared by Apply and Discard. It leaves SettingsStatusText alone, so both set their message
// afterwards.
void FZvkMenuPending::RetakeFromProfile()
{
    PendingPreferences = Saved();
    bSettingsDirty = !(PendingPreferences == Saved());
    RefreshApplyButtons();
    bUnappliedPromptOpen = false;
    bSettingsStatusIsError = false;
}

uint32_t ZvkModifierBitsOf(std::string_view MovementWeapons)
{
    uint32_t Mask = 0;
    // The view need not end in a zero byte, so it is copied into a string before the C function
    // reads it.
    if (MovementWeapons.empty() || !zvk_loadout_parse(std::string(MovementWeapons).c_str(), &Mask))
        return 0;
    return Mask & ZVK_LOADOUT_ALL;
}

// Follows the table's order, not the bit order: 10 is 8 + 2 and gives "Haste + Plasma". No known
// bit gives "Plain".
std::string ZvkModifierNames(uint32_t Bits)
{
    static constexpr std::pair<uint32_t, const char*> Names[] = {
        {ZVK_LOADOUT_HS, "Haste"}, {ZVK_LOADOUT_RL, "Rocket"}, {ZVK_LOADOUT_PG, "Plasma"}, {ZVK_LOADOUT_FJ, "Force Jump"}};
    std::string Text;
    for (const auto& [Bit, Name] : Names)
        if (Bits & Bit)
            Text += (Text.empty() ? "" : " + ") + std::string(Name);
    return Text.empty() ? "Plain" : Text;
}

// An empty style stands for CPM on either side, so "" matches "cpm" but not "LEGACY".
bool ZvkSameBoardStyle(std::string_view A, std::string_view B)
{
    return hv::ZvkEqualsIgnoreCase(A.empty() ? "CPM" : A, B.empty() ? "CPM" : B);
}
