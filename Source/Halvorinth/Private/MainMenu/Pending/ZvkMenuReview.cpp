/*
 * Compares the saved preferences with the pending ones and lists each difference it finds as a
 * label, an old value and a new value. ZvkBuildReviewList runs one helper per group of
 * preferences; the helpers append to the same vector, so the order of the calls is the order of
 * the list. Their texts go through ZvkAddReviewLine, which shortens both values.
 * ZvkCollectReviewLines then turns a finished list into one display string per line.
 */
#include "Game/MainMenu/Public/ZvkMenuPending.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkSettingValues.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkText.h"
#include "Game/Quake3/Public/ZvkQ3Skins.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <array>
#include <cstdio>

namespace
{
using FLines = std::vector<FZvkReviewLine>;

// The first Count characters (code points) of UTF-8 text.
std::string_view FirstCharacters(std::string_view Text, size_t Count)
{
    size_t Seen = 0;
    // Only a byte that is not a UTF-8 continuation byte (10xxxxxx) counts, so the cut never splits
    // a character. With "aéb" and Count 2, the bytes at 0 and 1 raise Seen to 2, the one at 2 is
    // skipped, and the b at 3 ends the loop with the three bytes of "aé". The result is a view
    // into Text, valid only as long as the text behind it.
    for (size_t At = 0; At < Text.size(); ++At)
        if ((static_cast<unsigned char>(Text[At]) & 0xC0) != 0x80 && Seen++ == Count)
            return Text.substr(0, At);
    return Text;
}

std::string AxisText(double Value)
{
    char Buffer[64];
    std::snprintf(Buffer, sizeof Buffer, "%.6f", Value);
    std::string Text = Buffer;
    // "1.500000" becomes "1.5". The zeros of "10.000000" go only as far as the point, which
    // protects the zero of the 10; the point itself is dropped next, leaving "10".
    Text.erase(Text.find_last_not_of('0') + 1);
    if (!Text.empty() && Text.back() == '.')
        Text.pop_back();
    return Text;
}

const char* OnOff(bool bOn)
{
    return bOn ? "On" : "Off";
}

// Values that differ only in letter case count as unchanged for every comparison made through
// this.
bool SameText(std::string_view A, std::string_view B)
{
    return hv::ZvkEqualsIgnoreCase(A, B);
}

// The weapon slots of the position overrides, in the order the list shows them.
struct FPositionSlot
{
    // The key looked up in the Overrides of the weapon positions; Name is only shown.
    const char* Slot;
    const char* Name;
};
constexpr FPositionSlot PositionSlots[] = {{"gauntlet", "Livewire"}, {"machinegun", "Machinegun"}, {"rocket", "Rocket launcher"},
                                           {"plasma", "Plasma gun"}, {"grenade", "Grenade launcher"}, {"bfg", "BFG"}};

struct FSkinSlot
{
    // A pointer to member, so one row reads the same field from both the saved and the pending
    // preferences.
    std::string FZvkPreferenceValues::*Field;
    EZvkQ3SkinKind Kind;
    const char* Name;
};
const FSkinSlot SkinSlots[] = {
    {&FZvkPreferenceValues::q3GauntletSkin, EZvkQ3SkinKind::Gauntlet, "Livewire"},
    {&FZvkPreferenceValues::q3MachinegunSkin, EZvkQ3SkinKind::Machinegun, "Machinegun"},
    {&FZvkPreferenceValues::q3RocketSkin, EZvkQ3SkinKind::Rocket, "Rocket launcher"},
    {&FZvkPreferenceValues::q3GrenadeSkin, EZvkQ3SkinKind::Grenade, "Grenade launcher"},
    {&FZvkPreferenceValues::q3PlasmaSkin, EZvkQ3SkinKind::Plasma, "Plasma gun"},
    {&FZvkPreferenceValues::q3BfgSkin, EZvkQ3SkinKind::Bfg, "BFG"},
};

// The figures' roster names, as the character page shows them.
std::string CharacterName(std::string_view Id)
{
    // Every id whose canonical form is not the Android's reads as "Circuit".
    return ZvkCanonicalCharacterId(Id) == ZvkAndroidCharacterId ? "Android" : "Circuit";
}

// The skin's catalog name, or Otherwise when the id is empty or the catalog has no such skin of
// this kind. Otherwise must not be null, since it becomes a std::string.
std::string SkinName(std::string_view Id, EZvkQ3SkinKind Kind, const char* Otherwise)
{
    const FZvkQ3Skin* Skin = Id.empty() ? nullptr : ZvkFindSkin(ZvkSkinCatalog(), Id, Kind);
    return Skin ? Skin->Name : Otherwise;
}

std::string LandingMarkerStyle(const FZvkPreferences& P)
{
    return SkinName(P.landingMarker, EZvkQ3SkinKind::Marker, P.landingIcon ? "Halvorinth" : "Shadow");
}

const char* LandingMarkers(const FZvkPreferences& P)
{
    // The circle decides first: while it is off, landingOthers makes no difference to the text.
    return !P.landingCircle ? "Off" : P.landingOthers ? "Everyone" : "Yours";
}

std::string BoardStyle(const std::string& Style)
{
    // An empty style is shown as CPM, put in before the display names are replaced.
    return ZvkReplaceStyleNamesForDisplay(Style.empty() ? "CPM" : Style);
}

// The label a setting's help line begins with.
std::string SettingLabel(const FZvkConsoleCommandInfo* Row, const FZvkPreferences& Value)
{
    const std::string Help = ZvkDescribeSetting(Row, Value);
    // Without a colon, find gives npos and the whole help line becomes the label.
    return Help.substr(0, Help.find(':'));
}

void AddSettingLines(FLines& Lines, const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    // Walks the console's command table and compares settings by their text values, so a new row
    // marked bSetting is reviewed without a change here.
    for (const FZvkConsoleCommandInfo& Row : ZvkConsoleCommands())
    {
        if (!Row.bSetting)
            continue;
        const std::string Old = ZvkGetSettingValue(&Row, Saved);
        const std::string New = ZvkGetSettingValue(&Row, Pending);
        if (SameText(Old, New))
            continue;
        // The name's line carries no values; two empty ones make ZvkCollectReviewLines print the
        // label alone.
        if (std::string_view(Row.Name) == "name")
            ZvkAddReviewLine(Lines, "Player name changed", "", "");
        else
            ZvkAddReviewLine(Lines, SettingLabel(&Row, Saved), Old, New);
    }
}

void AddKeyLines(FLines& Lines, const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    // All the key maps and the key table share one line, however many bindings changed.
    if (!ZvkKeyMapsEqual(Saved.ActionKeys, Pending.ActionKeys) || !ZvkKeyMapsEqual(Saved.q3Keys, Pending.q3Keys) ||
        !ZvkKeyMapsEqual(Saved.chatKeys, Pending.chatKeys) || Saved.keyTable != Pending.keyTable)
        ZvkAddReviewLine(Lines, "Key bindings changed", "", "");
    if (Saved.crosshairPlacement != Pending.crosshairPlacement)
        ZvkAddReviewLine(Lines, "Crosshair position", Saved.crosshairPlacement == 0 ? "Centered" : "Dynamic",
                         Pending.crosshairPlacement == 0 ? "Centered" : "Dynamic");
    // These two keys are also listed with their old and new key, in addition to the general line
    // above.
    const std::array<std::pair<const char*, const char*>, 2> ChatKeys = {{{"QuickChat", "Quick chat key"}, {"Chat", "Chat window key"}}};
    for (const auto& [Action, What] : ChatKeys)
    {
        const hv::FZvkKey Old = Saved.GetActionKey(Action);
        const hv::FZvkKey New = Pending.GetActionKey(Action);
        // Compared by the key's name, but shown by its display name.
        if (Old.GetName() != New.GetName())
            ZvkAddReviewLine(Lines, What, Old.GetDisplayName(), New.GetDisplayName());
    }
}

void AddPositionLines(FLines& Lines, const FZvkWeaponPositions& Saved, const FZvkWeaponPositions& Pending)
{
    if (Saved == Pending)
        return;
    ZvkAddVectorReviewLines(Lines, "All weapons", Saved.All, Pending.All);
    for (const FPositionSlot& Slot : PositionSlots)
    {
        const auto Old = Saved.Overrides.find(Slot.Slot);
        const auto New = Pending.Overrides.find(Slot.Slot);
        const bool bOld = Old != Saved.Overrides.end();
        const bool bNew = New != Pending.Overrides.end();
        // A slot without an override uses the shared position. Two overrides are compared axis by
        // axis; gaining or losing one is listed as a switch between "Shared" and "Custom", even if
        // its numbers match the shared ones.
        if (bOld && bNew)
            ZvkAddVectorReviewLines(Lines, Slot.Name, Old->second, New->second);
        else if (bOld)
            ZvkAddReviewLine(Lines, Slot.Name, "Custom", "Shared");
        else if (bNew)
            ZvkAddReviewLine(Lines, Slot.Name, "Shared", "Custom");
    }
}

void AddLookLines(FLines& Lines, const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    if (Saved.grenadeFuseBar != Pending.grenadeFuseBar)
        ZvkAddReviewLine(Lines, "Grenade fuse bar", OnOff(Saved.grenadeFuseBar), OnOff(Pending.grenadeFuseBar));
    if (!SameText(Saved.landingMarker, Pending.landingMarker))
        ZvkAddReviewLine(Lines, "Landing marker style", LandingMarkerStyle(Saved), LandingMarkerStyle(Pending));
    // The string_view makes this compare the characters; two plain const char* would compare
    // addresses.
    if (std::string_view(LandingMarkers(Saved)) != LandingMarkers(Pending))
        ZvkAddReviewLine(Lines, "Landing markers", LandingMarkers(Saved), LandingMarkers(Pending));
    if (Saved.raceTriggerMarkers != Pending.raceTriggerMarkers)
        ZvkAddReviewLine(Lines, "Race trigger markers", OnOff(Saved.raceTriggerMarkers), OnOff(Pending.raceTriggerMarkers));
    if (!SameText(Saved.character, Pending.character))
        ZvkAddReviewLine(Lines, "Character", CharacterName(Saved.character), CharacterName(Pending.character));
    // One line stands for all the looks, without saying which one changed.
    if (!ZvkSameLooks(Saved, Pending))
        ZvkAddReviewLine(Lines, "Material colors", "saved", "changed");
}

void AddQuakeLines(FLines& Lines, const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    if (Saved.q3Look != Pending.q3Look)
        ZvkAddReviewLine(Lines, "Weapon look", Saved.q3Look ? "Quake III" : "Halvorinth", Pending.q3Look ? "Quake III" : "Halvorinth");
    // An empty folder setting is shown as "automatic".
    if (!SameText(Saved.q3Install, Pending.q3Install))
        ZvkAddReviewLine(Lines, "Quake III folder", Saved.q3Install.empty() ? "automatic" : Saved.q3Install,
                         Pending.q3Install.empty() ? "automatic" : Pending.q3Install);
    for (const FSkinSlot& Slot : SkinSlots)
        if (!SameText(Saved.*Slot.Field, Pending.*Slot.Field))
            ZvkAddReviewLine(Lines, std::string(Slot.Name) + " skin", SkinName(Saved.*Slot.Field, Slot.Kind, "Quake III"),
                             SkinName(Pending.*Slot.Field, Slot.Kind, "Quake III"));
}

void AddBoardLines(FLines& Lines, const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    if (!ZvkSameBoardStyle(Saved.movement, Pending.movement))
        ZvkAddReviewLine(Lines, "Movement style", BoardStyle(Saved.movement), BoardStyle(Pending.movement));
    // Compared as bits, so two spellings that give the same set of modifiers produce no line.
    const uint32_t Old = ZvkModifierBitsOf(Saved.movementWeapons);
    const uint32_t New = ZvkModifierBitsOf(Pending.movementWeapons);
    if (Old != New)
        ZvkAddReviewLine(Lines, "Modifiers", ZvkModifierNames(Old), ZvkModifierNames(New));
}
}

// Both values are cut to ZvkReviewValueLength characters and copied, so callers may pass views of
// temporaries. What is kept at full length.
void ZvkAddReviewLine(std::vector<FZvkReviewLine>& Lines, std::string What, std::string_view Old, std::string_view New)
{
    Lines.push_back({std::move(What), std::string(FirstCharacters(Old, ZvkReviewValueLength)),
                     std::string(FirstCharacters(New, ZvkReviewValueLength))});
}

void ZvkAddVectorReviewLines(std::vector<FZvkReviewLine>& Lines, const std::string& Name, const FZvkWeaponOffset& Old,
                             const FZvkWeaponOffset& New)
{
    const std::array<std::pair<char, double FZvkWeaponOffset::*>, 3> Axes = {
        {{'X', &FZvkWeaponOffset::X}, {'Y', &FZvkWeaponOffset::Y}, {'Z', &FZvkWeaponOffset::Z}}};
    // Only axes that differ get a line, by exact comparison. X going from 1.5 to 2 under "All
    // weapons" gives "All weapons X", "1.5", "2".
    for (const auto& [Letter, Axis] : Axes)
        if (Old.*Axis != New.*Axis)
            ZvkAddReviewLine(Lines, Name + " " + Letter, AxisText(Old.*Axis), AxisText(New.*Axis));
}

std::vector<FZvkReviewLine> ZvkBuildReviewList(const FZvkPreferences& Saved, const FZvkPreferences& Pending)
{
    FLines Lines;
    AddSettingLines(Lines, Saved, Pending);
    AddKeyLines(Lines, Saved, Pending);
    AddPositionLines(Lines, Saved.weaponPosition, Pending.weaponPosition);
    AddLookLines(Lines, Saved, Pending);
    AddQuakeLines(Lines, Saved, Pending);
    AddBoardLines(Lines, Saved, Pending);
    // Has to come after all the helpers: it catches a difference none of them listed, so the
    // result is never empty when the two preferences compare unequal.
    if (Lines.empty() && !(Saved == Pending))
        ZvkAddReviewLine(Lines, "Other settings", "saved", "changed");
    return Lines;
}

std::vector<std::string> ZvkCollectReviewLines(const std::vector<FZvkReviewLine>& Lines)
{
    std::vector<std::string> Texts;
    Texts.reserve(Lines.size());
    // A line with values reads "Grenade fuse bar  Off → On"; the escaped bytes are the arrow in
    // UTF-8. The label stands alone only if both values are empty.
    for (const FZvkReviewLine& Line : Lines)
        Texts.push_back(Line.Old.empty() && Line.New.empty() ? Line.What : Line.What + "  " + Line.Old + " \xE2\x86\x92 " + Line.New);
    return Texts;
}
