/*
 * Builds the timed script of the arsenal check and the text that each of its dumps holds.
 * ZvkArsenalSteps lays out one 2 s slot per view and weapon row, and its steps run later from
 * timers, each working on whatever state the earlier ones left in the pawn. The row index ties the
 * parts together: it picks the file name from ZvkArsenalRows and the weapon from RowWeapons, so
 * both tables need the same order and length.
 */
#include "Game/FrontEnd/Checks/ZvkArsenalCheck.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponCommands.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include <cstdio>

namespace
{
constexpr const char* ArsenalCourse = "hv_arsenal_smoke";
constexpr const char* OptInFile = "arsenal-smoke.opt-in";
constexpr float DumpShotDelay = 0.01f;
// The spot on the test course every weapon is fired from.
constexpr float SpotX = -1600.0f, SpotY = 0.0f, SpotZ = 408.0f;

// What each row selects: a catalogue gun, or a movement weapon's slot.
struct FRowWeapon
{
    const char* GunId;
    int32_t Slot;
    // Its first-person trial model: a movement weapon's kind, or for the
    // guns (kind 0) the weapon view's gun trial.
    int32_t TrialKind;
    // A pointer to a member function, set for the rows with kind 0 and null for the others.
    // WeaponComponent tests TrialKind before it calls through this.
    const FZvkTrialViewmodel& (FZvkGunTrials::*GunTrial)() const;
};
// Indexed by the same row as ZvkArsenalRows: row 3 is "rocket" there and slot 1, kind 1 here. A
// change of order in one table needs the same change in the other, or the dumps get the wrong
// names.
constexpr FRowWeapon RowWeapons[] = {{"pistol_9mm", 0, 0, &FZvkGunTrials::GetSlipring},
                                     {"rifle_auto", 0, 0, &FZvkGunTrials::GetSpindle},
                                     {nullptr, 3, 3, nullptr},
                                     {nullptr, 1, 1, nullptr},
                                     {nullptr, 2, 2, nullptr}};

void SelectRow(AZvkPawn& Pawn, int32_t Row)
{
    // Both pistol and rifle sit in slot 0, so the slot alone can't tell them apart; the catalogue
    // gun is set first and the slot selected after it. Movement weapons have no GunId and go
    // straight to the slot.
    const FRowWeapon& Weapon = RowWeapons[Row];
    if (Weapon.GunId && Pawn.GameWeapons())
        Pawn.GameWeapons()->GetGun().SetGun(ZvkGunIndexFromId(Weapon.GunId));
    ZvkSelectMovementWeapon(Pawn, Weapon.Slot);
}

AZvkRacerFigure* OwnFigure(AZvkPawn& Pawn)
{
    // The view helper may be of another type, in which case the cast gives null and the dump
    // reports "None" instead of failing.
    const auto* Chase = dynamic_cast<const FZvkChaseView*>(&Pawn.ViewHelpers.Get());
    return Chase ? Chase->GetOwnFigure().GetFigure() : nullptr;
}

// Finds the mesh component that stands for the weapon: in view 1 the body shown on the player's
// own figure, in view 0 the trial model of the row. The row has no influence in view 1, where the
// figure shows whatever is held. Null when the figure or the weapons do not exist.
const hv::StaticMeshComponent* WeaponComponent(AZvkPawn& Pawn, int32_t View, int32_t Row)
{
    if (View == 1)
    {
        const AZvkRacerFigure* Figure = OwnFigure(Pawn);
        return Figure ? Figure->GetVisibleOriginalBody() : nullptr;
    }
    if (!Pawn.GameWeapons())
        return nullptr;
    const FZvkWeaponView& WeaponView = Pawn.GameWeapons()->GetView();
    const FRowWeapon& Weapon = RowWeapons[Row];
    return Weapon.TrialKind > 0 ? WeaponView.GetTrial(Weapon.TrialKind).GetMesh() : (WeaponView.GetGunTrials().*Weapon.GunTrial)().GetMesh();
}

// The asset's own name: the part of its path after the last dot.
std::string MeshName(const hv::StaticMesh& Mesh)
{
    const std::string& Path = Mesh.GetPath();
    const size_t Dot = Path.rfind('.');
    // A path such as "Guns/SM_A.SM_A" gives "SM_A"; without a dot the mesh's own name is used.
    return Dot == std::string::npos ? Mesh.GetName() : Path.substr(Dot + 1);
}
}

bool ZvkArsenalCheckAllowed(const std::string& ProfileFolder)
{
    // The switch tells how the process was started, while the second test reads the present state,
    // since online use can be allowed after the start. Either one failing refuses the check.
    return hv::FZvkCommandLine::Has("ZvkOfflineOnly") && !ZvkIsOnlineUseAllowed() && hv::ZvkFileExists(ProfileFolder + "/" + OptInFile);
}

std::string ZvkArsenalDumpText(AZvkPawn& Pawn, int32_t View, int32_t Row)
{
    // A missing component or mesh still gives a full dump, with weapon=None, so the file shows
    // what went wrong. The visible flag is read separately from the mesh: a component without a
    // mesh can report visible=1.
    const hv::StaticMeshComponent* Component = WeaponComponent(Pawn, View, Row);
    const hv::StaticMesh* Mesh = Component ? Component->GetStaticMesh().get() : nullptr;
    const bool bVisible = Component && Component->IsVisible();
    const bool bQuake = ZvkQ3RuntimeGet(FZvkLocalProfile::Get().GetPreferences()) != nullptr;
    return "weapon=" + (Mesh ? MeshName(*Mesh) : std::string("None")) + "\nvisible=" + (bVisible ? "1" : "0") + "\ncourse=" + Pawn.GetCourseId() +
           "\nq3=" + (bQuake ? "1" : "0") + "\nthird=" + (Pawn.ViewHelpers->IsThirdPersonActive() ? "1" : "0") + "\n";
}

std::vector<FZvkVisualCheckStep> ZvkArsenalSteps(bool bScreenshots)
{
    std::vector<FZvkVisualCheckStep> Steps{{1.0f, [](AZvkPawn& Pawn, const std::string&) {
                                                Pawn.map(ArsenalCourse);
                                                ZvkDrive(Pawn, 0, 0.0f);
                                            }}};
    for (int32_t View = 0; View < 2; ++View)
        for (int32_t Row = 0; Row < static_cast<int32_t>(std::size(ZvkArsenalRows)); ++Row)
        {
            // Slots follow each other every 2 s: view 1, row 2 has X = 14 and runs from 17 s to
            // 18.15 s, before the next slot begins at 19 s. The 5 is the number of rows; with a
            // sixth row, view 0's last slot and view 1's first would both get X = 10.
            const float X = 2.0f * static_cast<float>(5 * View + Row);
            const std::string Name = std::to_string(View) + "-" + ZvkArsenalRows[Row];
            Steps.push_back({X + 3.0f, [View](AZvkPawn& Pawn, const std::string&) {
                                 Pawn.thirdperson(View);
                                 Pawn.gunspot(SpotX, SpotY, SpotZ, 0.0f, 0.0f, 0.0f, 0);
                             }});
            // The weapon is chosen 0.3 s after the view and the spot, and fired 0.4 s after that.
            Steps.push_back({X + 3.3f, [Row](AZvkPawn& Pawn, const std::string&) { SelectRow(Pawn, Row); }});
            Steps.push_back({X + 3.7f, [](AZvkPawn& Pawn, const std::string&) { Pawn.weaponfire(1); }});
            // Captured by value, because the step runs from a timer long after these loop
            // variables are gone. The dump comes 0.15 s after the trigger goes down and 0.3 s
            // before it is released, so text and picture both fall within the firing.
            Steps.push_back({X + 3.85f, [View, Row, Name, bScreenshots](AZvkPawn& Pawn, const std::string& Folder) {
                                 const std::string Text = ZvkArsenalDumpText(Pawn, View, Row);
                                 hv::ZvkReplaceFileWith(Folder + "/" + Name + ".txt", Text.data(), Text.size());
                                 if (bScreenshots)
                                     ZvkAutoShot(Pawn, DumpShotDelay, Folder + "/" + Name + ".png");
                             }});
            // Releases the trigger before the next slot moves the pawn and changes the weapon.
            Steps.push_back({X + 4.15f, [](AZvkPawn& Pawn, const std::string&) { Pawn.weaponfire(0); }});
        }
    return Steps;
}
