// Reading loadout.json: every key that is missing, of the wrong type or out
// of range leaves its field as it was.

#include "Game/Profile/Preferences/ZvkLoadoutJson.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkQuakeSkins.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include "zvk.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace
{
// A missing member, another type and false all give false.
bool HoldsTrue(const hv::FZvkJson& Object, const char* Key)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    return Member && Member->is_boolean() && Member->get<bool>();
}

void ReadBool(const hv::FZvkJson& Object, const char* Key, bool& InOutValue)
{
    if (const hv::FZvkJson* Member = ZvkMember(Object, Key); Member && Member->is_boolean())
        InOutValue = Member->get<bool>();
}

// Both bounds are included. A value outside them is dropped and not clamped: 150 for a range of 70
// to 140 leaves the field alone.
void ReadNumber(const hv::FZvkJson& Object, const char* Key, double Low, double High, float& InOutValue)
{
    double Value = 0;
    if (ZvkFiniteNumber(Object, Key, Value) && Value >= Low && Value <= High)
        InOutValue = static_cast<float>(Value);
}

void ReadWhole(const hv::FZvkJson& Object, const char* Key, int32_t Low, int32_t High, int32_t& InOutValue)
{
    double Value = 0;
    // 100.0 passes as whole and 100.5 does not. The range is tested before the cast, because
    // converting a double that does not fit into int32_t is undefined.
    if (ZvkFiniteNumber(Object, Key, Value) && std::trunc(Value) == Value && Value >= Low && Value <= High)
        InOutValue = static_cast<int32_t>(Value);
}

// The index of the name the string equals, ignoring case.
void ReadChoice(const hv::FZvkJson& Object, const char* Key, std::initializer_list<const char*> Names, int32_t& InOutValue)
{
    const std::string* Text = ZvkStringMember(Object, Key);
    if (!Text)
        return;
    // The position in the list is the stored value, so "dynamic" in {"centered", "dynamic"} gives
    // 1. Reordering the names at a call would change what is stored; an unknown text changes
    // nothing.
    int32_t Index = 0;
    for (const char* Name : Names)
    {
        if (hv::ZvkEqualsIgnoreCase(*Text, Name))
        {
            InOutValue = Index;
            return;
        }
        ++Index;
    }
}

// Any string: 1 for "white", 0 for everything else.
void ReadColourChoice(const hv::FZvkJson& Object, const char* Key, int32_t& InOutValue)
{
    // Unlike ReadChoice, an unknown text is not ignored: "red" sets the field to 0.
    if (const std::string* Text = ZvkStringMember(Object, Key))
        InOutValue = hv::ZvkEqualsIgnoreCase(*Text, "white") ? 1 : 0;
}

void ReadSkin(const hv::FZvkJson& Object, const char* Key, std::string& InOutValue)
{
    // Any string replaces the field, in the form ZvkSanitizeSkinId gives it.
    if (const std::string* Text = ZvkStringMember(Object, Key))
        InOutValue = ZvkSanitizeSkinId(*Text);
}

// Walks the given actions and not the members of the file, so unknown members are passed over. A
// bad entry costs only itself: its action keeps the former key and the rest are still read.
template <typename TActions, typename FAccepts>
void ReadKeyEntries(const hv::FZvkJson& Object, const char* Key, const TActions& Actions, size_t MinChars, size_t MaxChars,
                    FAccepts Accepts, FZvkKeyMap& Map)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member || !Member->is_object())
        return;
    for (const char* Action : Actions)
    {
        const std::string* Name = ZvkStringMember(*Member, Action);
        if (!Name)
            continue;
        const size_t Length = ZvkCharacterCount(*Name);
        if (const hv::FZvkKey KeyOfName(*Name); Length >= MinChars && Length <= MaxChars && Accepts(KeyOfName))
            Map.Set(Action, KeyOfName);
    }
}

// Actions 11 to 25, which loadout.json carries.
const std::vector<const char*>& LoadoutActions()
{
    // Built on the first call and kept. The loop starts after the primary actions, which this file
    // does not carry.
    static const std::vector<const char*> Actions = [] {
        std::vector<const char*> Names;
        for (size_t Index = ZvkPrimaryActionCount; Index < ZvkActionCount; ++Index)
            Names.push_back(ZvkActionNames()[Index].Name);
        return Names;
    }();
    return Actions;
}

void ReadKeys(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    // Only this group has a lower bound of 0, so an empty name gets as far as ZvkIsBindableKey
    // here; the other two groups drop it by its length.
    ReadKeyEntries(Object, "q3Keys", ZvkQuakeWeaponActions, 0, 63, ZvkIsBindableKey, Preferences.q3Keys);
    ReadKeyEntries(Object, "chatKeys", ZvkChatActionNames(), 1, 64, ZvkIsBindableKeyOrExtra, Preferences.chatKeys);
    ReadKeyEntries(Object, "keys", LoadoutActions(), 1, 64, ZvkIsBindableKey, Preferences.ActionKeys);
}

void ReadQuakeOptions(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    // An empty path is accepted and stored. One with a line break is refused whole, and the former
    // path stays.
    if (const std::string* Install = ZvkStringMember(Object, "q3Install");
        Install && ZvkCharacterCount(*Install) <= 1023 && Install->find_first_of("\r\n") == std::string::npos)
        Preferences.q3Install = *Install;
    ReadBool(Object, "q3Look", Preferences.q3Look);
    // The member name and the field both follow from the kind, so the two helpers have to agree on
    // the kinds listed.
    for (int Kind : ZvkQuakeSkinKinds)
        ReadSkin(Object, ZvkSkinKeyForKind(Kind).c_str(), ZvkProfileSkinField(Preferences, Kind));
    // The text is stored as the file spells it, so comparisons with this field have to ignore
    // case.
    if (const std::string* Primary = ZvkStringMember(Object, "q3Primary");
        Primary && (hv::ZvkEqualsIgnoreCase(*Primary, "machinegun") || hv::ZvkEqualsIgnoreCase(*Primary, "gauntlet")))
        Preferences.q3Primary = *Primary;
}

void ReadGun(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    // The lookup takes a C string, which ends at the first zero character. Without the test for
    // one, a name with a tail behind it could be found by its front part and then stored whole.
    if (const std::string* Gun = ZvkStringMember(Object, "gun"); Gun && ZvkCharacterCount(*Gun) <= 32 &&
                                                                  Gun->find('\0') == std::string::npos && zvk_gun_by_name(Gun->c_str()))
        Preferences.gun = *Gun;
    // The later assignment wins: "noWeapon" overrides a valid "gun", and the arsenal-only setting
    // overrides both with the first row of the gun table.
    if (HoldsTrue(Object, "noWeapon"))
        Preferences.gun = "none";
    if (ZvkQuakeArsenalOnly())
        Preferences.gun = zvk_gun_table()->name;
}

void ReadViewAndHud(const hv::FZvkJson& Object, FZvkPreferences& P)
{
    // Case counts here, unlike in ReadChoice: "Third" leaves the camera as it was.
    if (const std::string* Camera = ZvkStringMember(Object, "camera"); Camera && (*Camera == "first" || *Camera == "third"))
        P.camera = *Camera == "third" ? 1 : 0;
    ReadNumber(Object, "thirdPersonFov", 70, 140, P.thirdPersonFov);
    ReadNumber(Object, "thirdPersonDistance", 60, 300, P.thirdPersonDistance);
    ReadBool(Object, "showRacers", P.showRacers);
    ReadBool(Object, "showGhost", P.showGhost);
    ReadBool(Object, "showRecordGhost", P.showRecordGhost);
    ReadNumber(Object, "musicVolume", 0, 1, P.musicVolume);
    ReadNumber(Object, "crosshairSize", 50, 250, P.crosshairSize);
    ReadBool(Object, "raceTriggerMarkers", P.raceTriggerMarkers);
    ReadBool(Object, "grenadeFuseBar", P.grenadeFuseBar);
    // Assigned and not merely read: a missing or mistyped member turns the icon off, whereas the
    // ReadBool lines keep the former value.
    P.landingIcon = HoldsTrue(Object, "landingIcon");
    ReadSkin(Object, "landingMarker", P.landingMarker);
    ReadBool(Object, "landingCircle", P.landingCircle);
    ReadBool(Object, "landingOthers", P.landingOthers);
    ReadChoice(Object, "crosshairPlacement", {"centered", "dynamic"}, P.crosshairPlacement);
    ReadBool(Object, "showCrosshair", P.showCrosshair);
    ReadChoice(Object, "crosshairStyle", {"plus", "dot", "line"}, P.crosshairStyle);
    ReadWhole(Object, "speedometerSize", 50, 180, P.speedometerSize);
    ReadWhole(Object, "timerSize", 50, 180, P.timerSize);
    ReadWhole(Object, "speedometerFont", 0, 10, P.speedometerFont);
    ReadWhole(Object, "timerFont", 0, 10, P.timerFont);
    // Files from before the Xolonium font kept 0 for what is now font 10.
    if (!HoldsTrue(Object, "hudFontXolonium"))
    {
        // This has to follow the two font reads. It also applies when the file names no font and
        // the field is still 0; once the marker is true, a 0 stays 0.
        if (P.speedometerFont == 0)
            P.speedometerFont = 10;
        if (P.timerFont == 0)
            P.timerFont = 10;
    }
    ReadColourChoice(Object, "speedometerColour", P.speedometerColour);
    ReadBool(Object, "startSpeed", P.startSpeed);
    ReadBool(Object, "jumpSpeeds", P.jumpSpeeds);
    ReadColourChoice(Object, "jumpSpeedsColour", P.jumpSpeedsColour);
    ReadNumber(Object, "gamma", 0.5, 2, P.gamma);
    ReadNumber(Object, "zoomFov", 10, 70, P.zoomFov);
    ReadBool(Object, "showClipBrushes", P.showClipBrushes);
    ReadBool(Object, "fullbright", P.fullbright);
    ReadBool(Object, "showFPS", P.showFPS);
    ReadBool(Object, "lagometer", P.lagometer);
}

// loadout.json keeps a course that preferences.json cannot name (a local
// course), together with the course preferences.json got instead.
void ReadLastCourse(const hv::FZvkJson& Object, FZvkPreferences& Preferences)
{
    const std::string* Course = ZvkStringMember(Object, "lastCourse");
    const std::string* Over = ZvkStringMember(Object, "lastCourseOver");
    // The kept course counts only while preferences.json still names the course it was stored
    // over. If "lastCourseOver" is hv_aperture and preferences.json now says hv_vector, a newer
    // choice was made there and it stands.
    if (!Course || !Over || !hv::ZvkEqualsIgnoreCase(ZvkNormalizeCourseId(Preferences.lastCourse), ZvkNormalizeCourseId(*Over)))
        return;
    const std::string Normalised = ZvkNormalizeCourseId(*Course);
    // A course that is no longer available leaves the one from preferences.json in place.
    if (!Normalised.empty() && ZvkIsCourseAvailable(Normalised))
        Preferences.lastCourse = Normalised;
}

// Wants exactly six digits and no leading #. HexDigit and HexByte check nothing themselves and
// depend on this having passed.
bool IsHexColour(const std::string& Text)
{
    if (Text.size() != 6)
        return false;
    for (char C : Text)
        if (!((C >= '0' && C <= '9') || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F')))
            return false;
    return true;
}

int HexDigit(char C)
{
    // In ASCII the digits come before the letters, so one comparison separates them. Setting bit
    // 0x20 makes a letter lower case: F becomes f, and f - a + 10 is 15.
    return C <= '9' ? C - '0' : (C | 0x20) - 'a' + 10;
}

uint8_t HexByte(const std::string& Text, size_t At)
{
    // Reads two characters, so At may be at most the size less two. "7A" gives 7 * 16 + 10 = 122.
    return static_cast<uint8_t>(HexDigit(Text[At]) * 16 + HexDigit(Text[At + 1]));
}
}

void FZvkLocalProfile::ReadStrafeHelperDesign(const hv::FZvkJson* Kept, FZvkPreferences& P, bool bKeepDesign)
{
    // The design is first derived from the style, 0 for style 3 and 1 for any other, unless the
    // caller asks to keep it. This comes before the test of Kept so that it also happens without a
    // file.
    if (!bKeepDesign)
        P.strafeHelperDesign = P.strafeHelperStyle == 3 ? 0 : 1;
    if (!Kept || !Kept->is_object())
        return;
    const hv::FZvkJson& Object = *Kept;
    // Of the known designs only 0 and 6 are taken as they are; any other, such as 3, becomes 1. An
    // unknown name leaves the design as it stands.
    if (const std::string* Name = ZvkStringMember(Object, "strafeHelperDesign"))
        if (const int Design = ZvkFindHelperStyle(*Name); Design >= 0)
            P.strafeHelperDesign = Design == 0 || Design == 6 ? Design : 1;
    // Each boolean changes its own bit only. "WD" is at index 2, so true sets the bit of value 4
    // and false clears it; a line the file does not name keeps its state.
    if (const hv::FZvkJson* Lines = ZvkMember(Object, "classicLines"); Lines && Lines->is_object())
        for (int32_t Bit = 0; Bit < static_cast<int32_t>(std::size(ZvkClassicLineNames)); ++Bit)
            if (const hv::FZvkJson* Line = ZvkMember(*Lines, ZvkClassicLineNames[Bit]); Line && Line->is_boolean())
                P.classicLines = Line->get<bool>() ? P.classicLines | (1 << Bit) : P.classicLines & ~(1 << Bit);
    ReadNumber(Object, "classicLineWidth", 0.25, 5, P.classicLineWidth);
    ReadNumber(Object, "classicOffset", 0, 2, P.classicOffset);
    ReadNumber(Object, "classicCutoff", 0, 230, P.classicCutoff);
    // The six digits cover red, green and blue; alpha has a member of its own below.
    if (const std::string* Colour = ZvkStringMember(Object, "classicActiveColor"); Colour && IsHexColour(*Colour))
    {
        P.classicActiveColor.R = HexByte(*Colour, 0);
        P.classicActiveColor.G = HexByte(*Colour, 2);
        P.classicActiveColor.B = HexByte(*Colour, 4);
    }
    // ReadWhole needs an int32_t, so the byte goes through a local. When the member is missing or
    // refused, for instance 10 with a lower bound of 25, the old alpha is written back unchanged.
    int32_t ActiveAlpha = P.classicActiveColor.A;
    ReadWhole(Object, "classicActiveAlpha", 25, 255, ActiveAlpha);
    P.classicActiveColor.A = static_cast<uint8_t>(ActiveAlpha);
    ReadWhole(Object, "classicInactiveAlpha", 0, 255, P.classicInactiveAlpha);
    ReadChoice(Object, "classicStyle", {"fan", "ticks", "dial"}, P.classicStyle);
    if (const std::string* Line = ZvkStringMember(Object, "classicLine"))
        if (const int Design = ZvkFindHelperLineDesign(*Line); Design >= 0)
            P.classicLine = Design;
}

// P.lastCourse must already hold the course from preferences.json, since ReadLastCourse compares
// against it at the end.
void FZvkLocalProfile::ReadLoadoutJson(const hv::FZvkJson* Kept, FZvkPreferences& P, bool bKeepDesign)
{
    // Called before the object is tested, because the design gets its derived value even when
    // nothing was kept.
    ReadStrafeHelperDesign(Kept, P, bKeepDesign);
    const bool bObject = Kept && Kept->is_object();
    // The arsenal-only setting forces the style with or without a file. Otherwise any string other
    // than "q3" turns it off, and a missing one leaves it alone.
    if (ZvkQuakeArsenalOnly())
        P.weaponStyle = true;
    else if (const std::string* Style = bObject ? ZvkStringMember(*Kept, "weaponStyle") : nullptr)
        P.weaponStyle = hv::ZvkEqualsIgnoreCase(*Style, "q3");
    if (!bObject)
        return;
    const hv::FZvkJson& Object = *Kept;
    ReadQuakeOptions(Object, P);
    ReadKeys(Object, P);
    ReadBool(Object, "wheelWeapon", P.wheelWeapon);
    ReadNumber(Object, "yawSpeed", 0, 3600, P.yawSpeed);
    ReadNumber(Object, "pitchSpeed", 0, 3600, P.pitchSpeed);
    ReadGun(Object, P);
    ReadBool(Object, "showGun", P.showGun);
    ReadBool(Object, "translucentGun", P.translucentGun);
    // Assigned without a test, so the former position does not survive, whatever the file holds.
    P.weaponPosition = ZvkReadWeaponPosition(Object);
    // Cleared first, so a file without the member ends with no movement weapons and not with the
    // former ones.
    P.movementWeapons.clear();
    if (const std::string* Weapons = ZvkStringMember(Object, "movementWeapons"))
        ZvkCanonicalLoadout(*Weapons, P.movementWeapons);
    ReadViewAndHud(Object, P);
    ReadLastCourse(Object, P);
}
