/*
 * Decides what a key pressed in a Controls slot does to the pending preferences, and supplies the
 * labels, hints and weapon rows shown around it. The functions on FZvkPreferences edit the copy
 * they are given and answer with a changed flag and a sentence; those on FZvkMenuPending run them
 * on the menu's copy and pass the outcome on to the menu. In both assign functions the refusals
 * come before the first edit, so a refused key leaves the copy as it was. The saved preferences
 * are read, never written, and serve only SyncQuakeBinds.
 */
#include "Game/Settings/Public/ZvkControlsModel.h"

#include "Game/MainMenu/Public/ZvkMenuPending.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cctype>

namespace
{
struct FZvkActionText
{
    const char* Action;
    const char* Label;
    const char* Hint;
};

// Matching is exact and case-sensitive. BuildControlsLink also finds a row on the page by its
// label, so a label is more than display text. The \x escapes are UTF-8 bytes; such an escape
// takes in every hex digit after it, so the space that follows each sequence has to stay.
constexpr FZvkActionText ActionTexts[] = {
    {"Forward", "Move forward", ""},
    {"Back", "Move backward", ""},
    {"Left", "Strafe left", ""},
    {"Right", "Strafe right", ""},
    {"Jump", "Jump", "The mouse wheel also jumps (see Mouse wheel). Force Jump uses this key."},
    {"Crouch", "Crouch", ""},
    {"Walk", "Walk", "About 160 UPS. Gives traction on SLICK."},
    {"Restart", "Restart run", ""},
    {"SavePoint", "Save point", "Tap to set your restart spawn \xC2\xB7 hold to clear"},
    {"SavePosition", "Save Position", "Remember your position, momentum and view for practice"},
    {"RestorePosition", "Restore Position", "Return to the saved state. The run moves to the TAS leaderboard."},
    {"Noclip", "Noclip / explore map", "Fly through the map, fire to go faster; disables runs and saves until you restart"},
    {"TasSlow", "Slow motion",
     "100% \xE2\x86\x92 50% \xE2\x86\x92 25% \xE2\x86\x92 10%. In a run it moves the run to the TAS leaderboard."},
    {"TasPause", "Pause / resume", "The mouse still aims while paused. Online you are hidden from others while slowed or paused."},
    {"TasStep", "Frame advance", "Paused: one tick (8 ms) with the keys you hold; hold to repeat. Running: pauses."},
    {"TasRewind", "Rewind", "Hold to go back up to 30 seconds of this run; paused, one tick a press."},
    {"Camera", "Switch camera", ""},
    {"Zoom", "Zoom (hold)", ""},
    {"ClipBrushes", "Show / hide clip brushes", ""},
    {"Fire", "Fire weapon", ""},
    {"Reload", "Reload", "Reloads your gun. An empty magazine reloads by itself."},
    {"Gun", "Your gun", "Always carried, for show: it never moves you or changes a time."},
    {"Rocket", "Rocket launcher", ""},
    {"Plasma", "Plasma rifle", ""},
    {"Grenade", "Grenade launcher", "Weapon courses only"},
    {"Q3Gauntlet", "Livewire", "Q3 key"},
    {"Q3Machinegun", "Machinegun", "Q3 key"},
    {"Q3Grenade", "Grenade launcher", "Q3 key"},
    {"Q3Rocket", "Rocket launcher", ""},
    {"Q3Plasma", "Plasma gun", ""},
    {"Q3Bfg", "BFG", "Q3 key \xC2\xB7 on maps with a BFG"},
    {"Hook", "Grappling hook", "Held; on maps with a hook"},
    {"QuickChat", "Quick chat", "One line over the race. Enter sends and closes it, Tab switches channel, Esc cancels."},
    {"Chat", "Chat window", "History and players; stays open after you send. Enter while typing sends."},
};

const FZvkActionText* FindText(std::string_view Action)
{
    for (const FZvkActionText& Row : ActionTexts)
        if (Action == Row.Action)
            return &Row;
    return nullptr;
}

bool IsChatAction(std::string_view Action)
{
    for (const char* Chat : ZvkChatActionNames())
        if (Action == Chat)
            return true;
    return false;
}

FZvkKeyEditResult Refused(std::string Text)
{
    return {.bChanged = false, .Status = std::move(Text), .bStatusIsError = true};
}

// A bind that may have left a movement action without a key says so.
FZvkKeyEditResult BoundWithWarning(const FZvkPreferences& Pending)
{
    // Must be called after BindKey, since it looks at the state the edit left. It covers all
    // movement actions, so an unrelated bind repeats the warning while one of them still lacks a
    // key.
    std::string Warning = ZvkUnboundMoveKeysWarning(Pending);
    // Read before the text is moved out below; after the move the content of Warning is
    // unspecified.
    const bool bWarn = !Warning.empty();
    return {.bChanged = true, .Status = std::move(Warning), .bStatusIsError = bWarn};
}

// A refusal has a text but no change, a plain bind a change but no text, and a cleared movement
// key has both, so the two parts are tested separately. The status is written after the edit is
// marked.
void Show(FZvkMenuPending& Menu, const FZvkKeyEditResult& Result)
{
    if (Result.bChanged)
        Menu.MarkPendingEdited();
    if (!Result.Status.empty())
    {
        Menu.SettingsStatusText = Result.Status;
        Menu.bSettingsStatusIsError = Result.bStatusIsError;
    }
}
}

std::string ZvkActionDisplayName(std::string_view Action)
{
    const FZvkActionText* Row = FindText(Action);
    return Row ? Row->Label : std::string(Action);
}

std::string ZvkActionHint(std::string_view Action)
{
    const FZvkActionText* Row = FindText(Action);
    return Row ? Row->Hint : std::string();
}

FZvkKeyEditResult ZvkAssignActionKey(FZvkPreferences& Pending, const FZvkPreferences& Saved, std::string_view Action, int32_t Slot,
                                     const hv::FZvkKey& Key)
{
    // Decides between two ways of storing a key: bindable actions go through BindKey with a slot,
    // the others have a single key in the profile's table and ignore Slot.
    const bool bBindable = ZvkFindBindableAction(Action) != nullptr;
    // Has to come before the other checks, or Delete would be bound like an ordinary key. For an
    // action that is not bindable, such as Reload, this is skipped and Delete does become its key.
    if (bBindable && Key.GetName() == "Delete")
    {
        Pending.BindKey(Action, Slot, hv::FZvkKey());
        return BoundWithWarning(Pending);
    }
    if (!ZvkIsBindableKey(Key))
        return Refused("That key is reserved (Esc, Tab, Enter, Y, ~, F1, F2). Choose another key.");
    // F11 passes ZvkIsBindableKey, so it needs a refusal of its own with its own reason.
    if (Key.GetName() == "F11")
        return Refused("F11 switches fullscreen, as Alt+Enter does. Choose another key.");
    // Only a chat action blocks the key. One held by another action goes on to the bind: giving W
    // to Back hands Back's old S to Forward.
    if (const std::optional<std::string> Chat = Pending.FindActionForKey(Key); Chat && IsChatAction(*Chat))
    {
        const std::string Label = ZvkActionDisplayName(*Chat);
        return Refused(Key.GetDisplayName() + " opens " + Label + ". Choose another key, or change " + Label + " under Chat first.");
    }
    if (bBindable)
    {
        Pending.BindKey(Action, Slot, Key);
        return BoundWithWarning(Pending);
    }
    ZvkProfileBindKey(Pending, Action, Key);
    // Runs after the new key is stored, so the sync works from the edited copy.
    Pending.SyncQuakeBinds(Saved);
    return {.bChanged = true, .Status = {}, .bStatusIsError = false};
}

FZvkKeyEditResult ZvkAssignChatKey(FZvkPreferences& Pending, std::string_view ChatAction, const hv::FZvkKey& Key)
{
    // A wider test than for action slots: Y and Enter pass, and F11 has no refusal here.
    if (!ZvkIsBindableKeyOrExtra(Key))
        return Refused("That key is reserved (Esc, Tab, ~, F1, F2). Choose another key.");
    // A key held by the other chat action is let through, and the two trade: with Y on Quick chat
    // and Enter on Chat, giving Y to Chat leaves Enter on Quick chat.
    if (const std::optional<std::string> Other = Pending.FindQ3ActionForKey(Key); Other && !IsChatAction(*Other))
    {
        const std::string Label = ZvkActionDisplayName(*Other);
        return Refused(Key.GetDisplayName() + " is bound to " + Label + ". Choose another key, or change " + Label + " first.");
    }
    Pending.BindKey(ChatAction, 0, Key);
    return {.bChanged = true, .Status = {}, .bStatusIsError = false};
}

std::string ZvkUnboundMoveKeysWarning(const FZvkPreferences& Pending)
{
    const std::vector<std::string> Missing = Pending.GetUnboundMoveActions();
    if (Missing.empty())
        return {};
    std::string Names;
    for (size_t Index = 0; Index < Missing.size(); ++Index)
    {
        // The last name is joined with " and ", the ones before it with a comma. Three names give
        // "forward, left and right", two give "forward and right", and a single one takes "has"
        // instead of "have".
        if (Index > 0)
            Names += Index + 1 == Missing.size() ? " and " : ", ";
        // The cast to unsigned char is needed because std::tolower is undefined for negative
        // values other than EOF, and plain char may be signed.
        for (const char Letter : Missing[Index])
            Names += static_cast<char>(std::tolower(static_cast<unsigned char>(Letter)));
    }
    return "Warning: " + Names + (Missing.size() == 1 ? " has" : " have") +
           " no key. Bind one before Apply, or Restore puts the defaults back.";
}

// Copies field by field so that settings of other pages, such as fov, stay as edited. A new
// control preference has to be added here to be restored. UseKeyTable is set to true outright, not
// taken from the defaults.
void ZvkRestoreDefaultControls(FZvkPreferences& Pending)
{
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    Pending.ActionKeys = Defaults.ActionKeys;
    Pending.q3Keys = Defaults.q3Keys;
    Pending.chatKeys = Defaults.chatKeys;
    Pending.sensitivity = Defaults.sensitivity;
    Pending.invertY = Defaults.invertY;
    Pending.scrollJump = Defaults.scrollJump;
    Pending.wheelWeapon = Defaults.wheelWeapon;
    Pending.keyTable = Defaults.keyTable;
    Pending.yawSpeed = Defaults.yawSpeed;
    Pending.pitchSpeed = Defaults.pitchSpeed;
    Pending.UseKeyTable = true;
}

void ZvkBindActionKey(FZvkMenuPending& Menu, std::string_view Action, int32_t Slot, const hv::FZvkKey& Key)
{
    Show(Menu, ZvkAssignActionKey(Menu.PendingPreferences, FZvkLocalProfile::Get().GetPreferences(), Action, Slot, Key));
}

void ZvkBindChatKey(FZvkMenuPending& Menu, std::string_view ChatAction, const hv::FZvkKey& Key)
{
    Show(Menu, ZvkAssignChatKey(Menu.PendingPreferences, ChatAction, Key));
}

void ZvkRestoreDefaultControls(FZvkMenuPending& Menu)
{
    // Picks the overload on FZvkPreferences, so this is no recursion. The edit is marked without a
    // comparison, even if all keys were at their defaults already.
    ZvkRestoreDefaultControls(Menu.PendingPreferences);
    Menu.MarkPendingEdited();
}

// An empty key means that the slot has nothing to show. Slot 0 of a bindable action without listed
// keys falls back to GetActionKey; a higher slot past the end stays empty.
hv::FZvkKey ZvkPendingKeyFor(const FZvkPreferences& Pending, std::string_view Action, int32_t Slot)
{
    if (!ZvkFindBindableAction(Action))
    {
        if (Slot != 0)
            return {};
        if (const hv::FZvkKey* Quake = Pending.q3Keys.Find(Action))
            return *Quake;
        return Pending.ActionKeys.KeyOf(Action);
    }
    const std::vector<hv::FZvkKey> Keys = Pending.GetActionKeys(Action);
    if (Slot >= 0 && static_cast<size_t>(Slot) < Keys.size())
        return Keys[Slot];
    return Slot == 0 ? Pending.GetActionKey(Action) : hv::FZvkKey();
}

std::string ZvkControlsLinkAction(const FZvkPreferences& Pending, std::string_view Action)
{
    // The same condition selects the Quake III list in ZvkControlsWeaponGroup. The two must agree,
    // or a link would show the key of an action that has no row on the page.
    if (!Pending.weaponStyle && !ZvkQuakeArsenalOnly())
        return std::string(Action);
    if (hv::ZvkEqualsIgnoreCase(Action, "Gun"))
        return "Q3Machinegun";
    for (const char* Weapon : {"Rocket", "Plasma", "Grenade"})
        if (hv::ZvkEqualsIgnoreCase(Action, Weapon))
            return std::string("Q3") + Weapon;
    return std::string(Action);
}

FZvkWeaponGroup ZvkControlsWeaponGroup(const FZvkPreferences& Pending)
{
    if (ZvkQuakeArsenalOnly() || Pending.weaponStyle)
        return {ZvkQuakeArsenalOnly() ? "Weapons" : "Weapons \xC2\xB7 Q3 style",
                {"Fire", "Q3Gauntlet", "Q3Machinegun", "Q3Grenade", "Q3Rocket", "Q3Plasma", "Q3Bfg", "Hook"}};
    return {"Weapons", {"Fire", "Reload", "Gun", "Rocket", "Plasma", "Grenade", "Hook"}};
}

int32_t ZvkWheelChoice(const FZvkPreferences& Pending)
{
    // scrollJump wins over wheelWeapon, so a weapons flag that is still set does not show while
    // the wheel jumps.
    return Pending.scrollJump ? 0 : Pending.wheelWeapon ? 1 : 2;
}

bool ZvkSetWheelChoice(FZvkPreferences& Pending, const FZvkPreferences& Saved, int32_t Choice)
{
    // For jump only scrollJump is compared, since wheelWeapon has no say then. With both flags
    // false, choice 2 matches on both counts and returns false, while choice 1 differs in
    // wheelWeapon and goes on.
    if (Pending.scrollJump == (Choice == 0) && (Choice == 0 || Pending.wheelWeapon == (Choice == 1)))
        return false;
    Pending.scrollJump = Choice == 0;
    if (Choice != 0)
        Pending.wheelWeapon = Choice == 1;
    Pending.SyncQuakeBinds(Saved);
    return true;
}
