/*
 * Changes the set of movement modifiers, a bit mask, for the run and, on request, in the saved
 * preferences. The console command parses its text into a mask, hands it to ApplyLoadout and, once
 * that succeeds, tells the player which keys or effects the set brings. Labels are read back from
 * the run rather than from the typed text. The remaining methods answer questions about the
 * current set, the course and the server.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Public/ZvkLoadoutText.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkQuakeArsenal.h"

#include <vector>

namespace
{
constexpr uint32_t AllModifiers = 15;
constexpr uint32_t Rocket = 1;
constexpr uint32_t Plasma = 2;
constexpr uint32_t ForceJump = 4;
constexpr uint32_t Haste = 8;
constexpr const char* NoBreakSpace = "\xC2\xA0";

std::string WithoutBreaks(std::string Text)
{
    // The replacement is two bytes long, so the search resumes past both: "Your gun" grows from 8
    // bytes to 9.
    for (size_t At = Text.find(' '); At != std::string::npos; At = Text.find(' ', At + 2))
        Text.replace(At, 1, NoBreakSpace);
    return Text;
}

std::string LoadoutLabelOf(uint32_t Mask)
{
    return ZvkLoadoutLabel(zvk_loadout_name(Mask), true);
}

// "Rocket on Q" for the weapon and the first key of its input action.
std::string WeaponEntry(const char* Weapon, const char* Action, bool bQuakeKeys)
{
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    const hv::FZvkKey Key = (bQuakeKeys ? Preferences.q3Keys : Preferences.ActionKeys).KeyOf(Action);
    const std::string KeyName = Key.IsEmpty() ? "unbound" : Key.GetDisplayName();
    return WithoutBreaks(Weapon) + NoBreakSpace + "on" + NoBreakSpace + WithoutBreaks(KeyName);
}

std::string WeaponKeysLine(uint32_t Mask)
{
    // One flag picks the action names, the key table and the closing entry together, so a Quake
    // action is not looked up among the ordinary keys.
    const bool bQuake = ZvkQuakeArsenalOnly();
    std::vector<std::string> Entries;
    if (Mask & Rocket)
        Entries.push_back(WeaponEntry("Rocket", bQuake ? "Q3Rocket" : "Rocket", bQuake));
    if (Mask & Plasma)
        Entries.push_back(WeaponEntry("Plasma", bQuake ? "Q3Plasma" : "Plasma", bQuake));
    Entries.push_back(bQuake ? WeaponEntry("Machinegun", "Q3Machinegun", true) : WeaponEntry("Your gun", "Gun", false));
    std::string Line;
    // The gap before the dot does not break but the one after it does, so a long line wraps
    // between entries and not inside one.
    for (const std::string& Entry : Entries)
        Line += (Line.empty() ? "" : std::string(NoBreakSpace) + "· ") + Entry;
    return Line;
}

// A hint shown as a notice the first time, in the console after that.
void ShowLoadoutHint(AZvkPawn& Pawn, const std::string& NoticeId, const std::string& Text)
{
    if (FZvkLocalProfile::Get().MarkNoticeSeen(NoticeId))
        Pawn.PostNotice("LOADOUT", Text);
    else
        Pawn.ConsolePrint("LOADOUT", Text);
}
}

bool AZvkPawn::ApplyLoadout(uint32_t Mask, bool bSave)
{
    if (RogueRun->IsActive())
    {
        PostNotice("SYSTEM", "A roguelite run keeps its own rules; movement weapons apply to the courses.");
        return false;
    }
    // Unknown bits are dropped before any comparison: 17 becomes 1, plain Rocket.
    Mask &= AllModifiers;
    // An empty mask passes even without library support, so modifiers can still be switched off.
    if (Mask != 0 && !ZvkMovementWeaponsSupported())
    {
        PostNotice("SYSTEM", "Movement weapons are unavailable: this build's physics library is out of date.");
        return false;
    }
    // Choosing the set already in force, or a change the run declines, leaves the current run
    // going.
    if (Mask != Run().GetLoadoutMask() && Run().ChangeLoadout(Mask))
    {
        InputPart.ReleaseHeldInput();
        // The run does not step while Posed, so that mode is left along with the reset.
        PawnMode.Leave(EZvkPawnMode::Posed);
        Run().ResetRun();
    }
    if (bSave)
    {
        FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
        FZvkPreferences Preferences = Profile.GetPreferences();
        const std::string Name = zvk_loadout_name(Mask);
        if (Preferences.movementWeapons != Name)
        {
            Preferences.movementWeapons = Name;
            // A failed save is only reported: the set stays in force for the run and the call
            // still returns true.
            if (!Profile.Save(Preferences))
                PostNotice("SYSTEM", Profile.GetLastError());
        }
    }
    Run().WarnNoOnlineBoard();
    return true;
}

void AZvkPawn::loadout(const std::string& Which)
{
    uint32_t Mask = 0;
    // Blank or unreadable text changes nothing and prints the current set with the usage.
    if (ZvkTrimConsole(Which).empty() || !ZvkParseLoadout(Which, Mask))
    {
        const std::string Label = LoadoutLabelOf(Run().GetLoadoutMask());
        return ConsolePrint("LOADOUT", "Movement modifiers: " + (Label.empty() ? std::string("none") : Label) +
                                           ". Use /loadout fj, rl, pg, rlpg, rlfj, pgfj, rlpgfj, hs (haste, also after any set: rlhs, fjhs) "
                                           "or off; each set has separate times.");
    }
    if (!ApplyLoadout(Mask, true))
        return;
    const std::string Label = LoadoutLabelOf(Run().GetLoadoutMask());
    if ((Mask & (Rocket | Plasma)) != 0)
    {
        // Returning here also skips the hints below: with mask 5, Rocket and Force Jump, only this
        // notice appears.
        if (CourseHasMapWeapons())
            return PostNotice("LOADOUT", "This course has its own weapons; your " + Label + " set counts on other courses");
        ShowLoadoutHint(*this, "movementWeapons", WeaponKeysLine(Mask));
    }
    if (Mask & ForceJump)
        ShowLoadoutHint(*this, "forceJump", "Force Jump: hold Jump for a higher leap");
    if (Mask & Haste)
        ConsolePrint("LOADOUT", "Haste: 1.3 times the run speed (416), the whole run");
}

std::string AZvkPawn::GetModeLabel() const
{
    return ZvkAppendLoadoutTag(Run().GetStyleName(), Run().GetLoadoutName(), true);
}

bool AZvkPawn::CourseHasMapWeapons() const
{
    return zvk_course_weapon_rules(GetLoadedCourse()) != nullptr;
}

bool AZvkPawn::ServerTakesLoadout() const
{
    // The empty loadout needs no modifier boards; the lobby client is asked only when online with
    // a set chosen.
    return IsOnline() && (Run().GetRules().loadout == 0 || LobbyClient->ServerHasModifierBoards(Run().GetLoadoutName()));
}
