// Writing loadout.json: a copy of the object last read with this program's
// keys set, replaced or removed, so that unknown keys survive a save.

#include "Game/Profile/Preferences/ZvkLoadoutJson.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Profile/Public/ZvkQuakeSkins.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include "zvk.h"

#include <algorithm>
#include <cstdio>

namespace
{
// Returns a copy, so a caller edits its own object and must assign it back to Object for the
// change to count. A member that is missing or not an object gives an empty object, so a kept
// value of the wrong type is replaced at the save.
hv::FZvkJson ObjectMember(const hv::FZvkJson& Object, const char* Key)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    return Member && Member->is_object() ? *Member : hv::FZvkJson::object();
}

// Tells whether the kept object already holds a usable gun name. The zero character is ruled out
// first because the lookup takes a C string and would stop there: a real name followed by a zero
// and other text would otherwise match as the real name.
bool KeptStringNamesAGun(const hv::FZvkJson& Object)
{
    const std::string* Gun = ZvkStringMember(Object, "gun");
    return Gun && ZvkCharacterCount(*Gun) <= 32 && Gun->find('\0') == std::string::npos && zvk_gun_by_name(Gun->c_str());
}

// Cuts UTF-8 text after Count characters without splitting one. Bytes of the form 10xxxxxx
// continue a character, so only the other bytes are counted. With "aéb" and Count 2, 'a' and the
// first byte of 'é' are counted, the second byte of 'é' is passed over, and the loop stops at 'b',
// which gives "aé".
std::string FirstCharacters(const std::string& Text, size_t Count)
{
    size_t At = 0;
    // Seen is compared before it is raised, so the break falls on the first byte of character
    // Count + 1. Text with Count characters or fewer runs to its end and comes back whole.
    for (size_t Seen = 0; At < Text.size(); ++At)
        if ((static_cast<unsigned char>(Text[At]) & 0xC0) != 0x80 && Seen++ == Count)
            break;
    return Text.substr(0, At);
}

// Merges into "keys" and "chatKeys" but rebuilds "q3Keys", so entries this program does not know
// survive in the first two and not in the third.
void WriteKeys(hv::FZvkJson& Object, const FZvkPreferences& P)
{
    hv::FZvkJson Keys = ObjectMember(Object, "keys");
    // Starts after the primary actions, so whatever the kept "keys" object says about those stays
    // as it was read. ActionKeysEqual starts at the same index, and the two must stay in step.
    for (size_t Index = ZvkPrimaryActionCount; Index < ZvkActionCount; ++Index)
    {
        const char* Action = ZvkActionNames()[Index].Name;
        Keys[Action] = P.ActionKeys.KeyOf(Action).GetName();
    }
    Object["keys"] = std::move(Keys);
    hv::FZvkJson Chat = ObjectMember(Object, "chatKeys");
    // Only sets entries: an action that is no longer in P.chatKeys keeps the key it had in the
    // kept object.
    for (const auto& [Action, Key] : P.chatKeys)
        Chat[Action] = Key.GetName();
    Object["chatKeys"] = std::move(Chat);
    Object["wheelWeapon"] = P.wheelWeapon;
    // Begins from an empty object rather than the kept one, so an action removed from P.q3Keys
    // also leaves the file.
    hv::FZvkJson Quake = hv::FZvkJson::object();
    for (const auto& [Action, Key] : P.q3Keys)
        Quake[Action] = Key.GetName();
    Object["q3Keys"] = std::move(Quake);
    Object["keyTable"] = ZvkKeyTableToJson(P);
    Object["yawSpeed"] = ZvkFloatJson(P.yawSpeed);
    Object["pitchSpeed"] = ZvkFloatJson(P.pitchSpeed);
    // An empty list removes its key. Skipping the write instead would let the list from the kept
    // object return at the next read.
    for (const auto& [Key, List] : {std::pair{"aliases", &P.aliases}, std::pair{"vars", &P.vars}})
        if (List->empty())
            Object.erase(Key);
        else
            Object[Key] = ZvkNameValueListToJson(*List);
}

// Under ZvkQuakeArsenalOnly the style and gun in P are the ones Normalise forces, so this leaves
// the choices in the kept object standing and fills in only what is missing or unusable there.
// Otherwise P decides.
void WriteWeapons(hv::FZvkJson& Object, const FZvkPreferences& P, bool bForceQuakeStyle)
{
    // Outside arsenal-only mode the style follows P. Inside it, a kept string stands whatever it
    // says, unless bForceQuakeStyle asks for "q3" to be written over it.
    if (!ZvkQuakeArsenalOnly())
        Object["weaponStyle"] = P.weaponStyle ? "q3" : "halvorinth";
    else if (bForceQuakeStyle || !ZvkStringMember(Object, "weaponStyle"))
        Object["weaponStyle"] = "q3";
    // The limit counts characters, not bytes, so a path with accented letters may take more than
    // 1023 bytes.
    Object["q3Install"] = FirstCharacters(P.q3Install, 1023);
    Object["q3Look"] = P.q3Look;
    for (int Kind : ZvkQuakeSkinKinds)
        Object[ZvkSkinKeyForKind(Kind)] = ZvkSanitizeSkinId(ZvkProfileSkinId(P, Kind));
    // Only two values can be written: "Gauntlet" in any case becomes "gauntlet", and everything
    // else, empty text included, becomes "machinegun".
    Object["q3Primary"] = hv::ZvkEqualsIgnoreCase(P.q3Primary, "gauntlet") ? "gauntlet" : "machinegun";
    // "gun" always names a real gun; "noWeapon" says that none is carried.
    const bool bKeptGun = KeptStringNamesAGun(Object);
    if (ZvkQuakeArsenalOnly())
    {
        if (!bKeptGun)
            Object["gun"] = zvk_gun_table()->name;
        // A kept true or false stands, so a choice to carry no gun outlives a save in arsenal-only
        // mode. A missing value or one of another type becomes false.
        if (const hv::FZvkJson* NoWeapon = ZvkMember(Object, "noWeapon"); !NoWeapon || !NoWeapon->is_boolean())
            Object["noWeapon"] = false;
    }
    else if (P.gun == "none")
    {
        // "none" is not written under "gun". The kept gun name stays as it is, and the first gun
        // of the table stands in when there is no usable one, so the file still names a gun while
        // "noWeapon" is true.
        if (!bKeptGun)
            Object["gun"] = zvk_gun_table()->name;
        Object["noWeapon"] = true;
    }
    else
    {
        Object["gun"] = P.gun;
        Object["noWeapon"] = false;
    }
    Object["showGun"] = P.showGun;
    Object["translucentGun"] = P.translucentGun;
    ZvkWriteWeaponPosition(Object, P.weaponPosition);
    // A constant, not a value from P, so a different kept value is overwritten at each save.
    Object["gunAmmo"] = "auto";
}

// Settings held as small numbers go to the file as words, and a number without its own test falls
// to the last word of the line. For crosshairStyle, 1 gives "dot", 2 gives "line" and anything
// else gives "plus".
void WriteViewAndHud(hv::FZvkJson& Object, const FZvkPreferences& P)
{
    Object["camera"] = P.camera == 1 ? "third" : "first";
    Object["thirdPersonFov"] = ZvkFloatJson(P.thirdPersonFov);
    Object["thirdPersonDistance"] = ZvkFloatJson(P.thirdPersonDistance);
    Object["showRacers"] = P.showRacers;
    Object["showGhost"] = P.showGhost;
    Object["showRecordGhost"] = P.showRecordGhost;
    Object["musicVolume"] = ZvkFloatJson(P.musicVolume);
    Object["crosshairSize"] = ZvkFloatJson(P.crosshairSize);
    Object["raceTriggerMarkers"] = P.raceTriggerMarkers;
    Object["grenadeFuseBar"] = P.grenadeFuseBar;
    Object["landingCircle"] = P.landingCircle;
    Object["landingOthers"] = P.landingOthers;
    Object["landingIcon"] = P.landingIcon;
    Object["landingMarker"] = ZvkSanitizeSkinId(P.landingMarker);
    Object["crosshairPlacement"] = P.crosshairPlacement == 1 ? "dynamic" : "centered";
    Object["showCrosshair"] = P.showCrosshair;
    Object["crosshairStyle"] = P.crosshairStyle == 1 ? "dot" : P.crosshairStyle == 2 ? "line" : "plus";
    Object["speedometerSize"] = P.speedometerSize;
    Object["speedometerFont"] = P.speedometerFont;
    Object["speedometerColour"] = P.speedometerColour == 1 ? "white" : "coloured";
    Object["startSpeed"] = P.startSpeed;
    Object["jumpSpeeds"] = P.jumpSpeeds;
    Object["jumpSpeedsColour"] = P.jumpSpeedsColour == 1 ? "white" : "coloured";
    Object["timerFont"] = P.timerFont;
    Object["hudFontXolonium"] = true;
    Object["timerSize"] = P.timerSize;
    Object["showFPS"] = P.showFPS;
    Object["lagometer"] = P.lagometer;
    Object["gamma"] = ZvkFloatJson(P.gamma);
    Object["fullbright"] = P.fullbright;
    Object["showClipBrushes"] = P.showClipBrushes;
    Object["zoomFov"] = ZvkFloatJson(P.zoomFov);
}

void WriteStrafeHelper(hv::FZvkJson& Object, const FZvkPreferences& P)
{
    Object["strafeHelperDesign"] = ZvkHelperStyleName(P.strafeHelperDesign);
    hv::FZvkJson Lines = ObjectMember(Object, "classicLines");
    // Bit N of classicLines belongs to name N of the table, so reordering the names changes what a
    // stored mask means. A mask of 5 (binary 101) writes true for names 0 and 2 and false for the
    // rest. Names not in the table keep their kept values.
    for (int Bit = 0; Bit < static_cast<int>(std::size(ZvkClassicLineNames)); ++Bit)
        Lines[ZvkClassicLineNames[Bit]] = (P.classicLines & (1 << Bit)) != 0;
    Object["classicLines"] = std::move(Lines);
    Object["classicLineWidth"] = ZvkFloatJson(P.classicLineWidth);
    Object["classicOffset"] = ZvkFloatJson(P.classicOffset);
    Object["classicCutoff"] = ZvkFloatJson(P.classicCutoff);
    // Six hex digits and the terminator take seven of the eight bytes. Red 255, green 128 and blue
    // 0 give "ff8000"; the alpha has its own key below.
    char Colour[8];
    std::snprintf(Colour, sizeof Colour, "%02x%02x%02x", P.classicActiveColor.R, P.classicActiveColor.G, P.classicActiveColor.B);
    Object["classicActiveColor"] = Colour;
    Object["classicActiveAlpha"] = P.classicActiveColor.A;
    Object["classicInactiveAlpha"] = P.classicInactiveAlpha;
    Object["classicStyle"] = P.classicStyle == 2 ? "dial" : P.classicStyle == 1 ? "ticks" : "fan";
    // The clamp comes before the cast, because -1 cast to size_t would be a huge index. With it,
    // -1 picks design 0 and 9 picks design 4.
    Object["classicLine"] = ZvkHelperLineDesigns()[static_cast<size_t>(std::clamp(P.classicLine, 0, 4))].Id;
}

// Writes the values that are kept only while they say something. Apart from the seen notices, a
// value with nothing to say has its key removed, so that an old one does not linger from the kept
// object.
void WriteProfileState(hv::FZvkJson& Object, const FZvkPreferences& P, int32_t RestartHints, std::string_view PreferencesCourse,
                       const FZvkNoticeIds& SeenNotices)
{
    std::string Loadout;
    // Normalise turns text that ZvkCanonicalLoadout rejects into an empty string, so an empty
    // value in P may mean that the file held something unreadable. Such a string is left in place;
    // a kept string that does parse, or a value that is not a string, is removed. Loadout only
    // receives the parsed form and is not used.
    const std::string* KeptWeapons = ZvkStringMember(Object, "movementWeapons");
    if (!P.movementWeapons.empty())
        Object["movementWeapons"] = P.movementWeapons;
    else if (!KeptWeapons || ZvkCanonicalLoadout(*KeptWeapons, Loadout))
        Object.erase("movementWeapons");
    if (RestartHints >= 1)
        Object["restartHints"] = RestartHints;
    else
        Object.erase("restartHints");
    // An empty set leaves the kept list alone instead of clearing it.
    if (!SeenNotices.empty())
        Object["seenNotices"] = hv::FZvkJson(std::vector<std::string>(SeenNotices.begin(), SeenNotices.end()));
    // The course is stored only where it differs from PreferencesCourse, and the course it
    // differed from is stored beside it. With "b" in P and "a" as PreferencesCourse, the file gets
    // lastCourse "b" and lastCourseOver "a". The two keys are written or removed together, so
    // neither is left to pair with an older partner.
    if (!P.lastCourse.empty() && !hv::ZvkEqualsIgnoreCase(P.lastCourse, PreferencesCourse))
    {
        Object["lastCourse"] = P.lastCourse;
        Object["lastCourseOver"] = std::string(PreferencesCourse);
    }
    else
    {
        Object.erase("lastCourse");
        Object.erase("lastCourseOver");
    }
}

bool TextsEqual(const std::string& A, const std::string& B)
{
    return hv::ZvkEqualsIgnoreCase(A, B);
}

// Covers the same actions that WriteKeys stores; a changed key on a primary action goes unnoticed
// here. KeyOf gives a default key for an absent action, so an action absent from both sides counts
// as equal.
bool ActionKeysEqual(const FZvkPreferences& A, const FZvkPreferences& B)
{
    for (size_t Index = ZvkPrimaryActionCount; Index < ZvkActionCount; ++Index)
        if (!(A.ActionKeys.KeyOf(ZvkActionNames()[Index].Name) == B.ActionKeys.KeyOf(ZvkActionNames()[Index].Name)))
            return false;
    return true;
}
}

// Works on a copy, so Kept is left unchanged. A null Kept, or one that is not an object, starts
// from an empty object, and the writers then fill in the whole set of keys.
hv::FZvkJson FZvkLocalProfile::WriteLoadoutJson(const hv::FZvkJson* Kept, const FZvkPreferences& P, int32_t RestartHints,
                                            std::string_view PreferencesCourse, bool bForceQuakeStyle, const FZvkNoticeIds& SeenNotices)
{
    hv::FZvkJson Object = Kept && Kept->is_object() ? *Kept : hv::FZvkJson::object();
    // A numeric version stays as found, so a file marked 3 is not turned back into 1.
    if (const hv::FZvkJson* Version = ZvkMember(Object, "version"); !Version || !Version->is_number())
        Object["version"] = 1;
    // Raises the layout to at least 2 and never lowers it: a missing value or 1 becomes 2, while 3
    // stays 3.
    if (double Layout = 0; !ZvkFiniteNumber(Object, "keyLayout", Layout) || Layout < 2)
        Object["keyLayout"] = 2;
    WriteKeys(Object, P);
    WriteWeapons(Object, P, bForceQuakeStyle);
    WriteViewAndHud(Object, P);
    WriteStrafeHelper(Object, P);
    WriteProfileState(Object, P, RestartHints, PreferencesCourse, SeenNotices);
    return Object;
}

// Returns the first match in list order, ignoring case, or null when there is none. The pointer
// leads into Binds, so it must not be used after that vector has been changed or destroyed.
const FZvkCommandBind* ZvkFindBindByCommand(const std::vector<FZvkCommandBind>& Binds, std::string_view Command)
{
    for (const FZvkCommandBind& Bind : Binds)
        if (hv::ZvkEqualsIgnoreCase(Bind.Command, Command))
            return &Bind;
    return nullptr;
}

bool ZvkLoadoutValuesEqual(const FZvkPreferences& A, const FZvkPreferences& B)
{
    const bool bKeys = ActionKeysEqual(A, B) && A.chatKeys == B.chatKeys && A.q3Keys == B.q3Keys && A.wheelWeapon == B.wheelWeapon &&
                       A.keyTable == B.keyTable && A.yawSpeed == B.yawSpeed && A.pitchSpeed == B.pitchSpeed &&
                       A.aliases == B.aliases && A.vars == B.vars;
    const bool bWeapons = A.weaponStyle == B.weaponStyle && TextsEqual(A.q3Install, B.q3Install) && A.q3Look == B.q3Look &&
                          ZvkProfileSkinsEqual(A, B) && TextsEqual(A.q3Primary, B.q3Primary) && TextsEqual(A.gun, B.gun) &&
                          A.showGun == B.showGun && A.translucentGun == B.translucentGun && A.weaponPosition == B.weaponPosition &&
                          TextsEqual(A.movementWeapons, B.movementWeapons);
    const bool bView = A.camera == B.camera && A.thirdPersonFov == B.thirdPersonFov &&
                       A.thirdPersonDistance == B.thirdPersonDistance && A.showRacers == B.showRacers && A.showGhost == B.showGhost &&
                       A.showRecordGhost == B.showRecordGhost && A.musicVolume == B.musicVolume && A.crosshairSize == B.crosshairSize &&
                       A.showCrosshair == B.showCrosshair && A.crosshairStyle == B.crosshairStyle &&
                       A.crosshairPlacement == B.crosshairPlacement && A.gamma == B.gamma && A.zoomFov == B.zoomFov &&
                       A.fullbright == B.fullbright && A.showClipBrushes == B.showClipBrushes && A.showFPS == B.showFPS &&
                       A.lagometer == B.lagometer && TextsEqual(A.lastCourse, B.lastCourse);
    const bool bHud = A.raceTriggerMarkers == B.raceTriggerMarkers && A.grenadeFuseBar == B.grenadeFuseBar &&
                      A.landingCircle == B.landingCircle && A.landingOthers == B.landingOthers && A.landingIcon == B.landingIcon &&
                      TextsEqual(A.landingMarker, B.landingMarker) && A.speedometerSize == B.speedometerSize &&
                      A.speedometerFont == B.speedometerFont && A.speedometerColour == B.speedometerColour &&
                      A.startSpeed == B.startSpeed && A.jumpSpeeds == B.jumpSpeeds && A.jumpSpeedsColour == B.jumpSpeedsColour &&
                      A.timerFont == B.timerFont && A.timerSize == B.timerSize;
    const bool bHelper = A.strafeHelperDesign == B.strafeHelperDesign && A.classicLines == B.classicLines &&
                         A.classicLineWidth == B.classicLineWidth && A.classicOffset == B.classicOffset &&
                         A.classicCutoff == B.classicCutoff && A.classicActiveColor == B.classicActiveColor &&
                         A.classicInactiveAlpha == B.classicInactiveAlpha && A.classicStyle == B.classicStyle &&
                         A.classicLine == B.classicLine;
    return bKeys && bWeapons && bView && bHud && bHelper;
}
