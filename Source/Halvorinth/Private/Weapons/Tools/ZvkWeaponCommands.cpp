/*
 * Carries out the weapon tool words of the console and the pawn methods that share their names,
 * and decides whether the player holds the gun or a movement weapon. A typed line enters at
 * ZvkRunWeaponToolCommand, which finds the word, reads its numbers and hands them to the functions
 * the pawn methods also lead to. Selecting a weapon only writes the gun flag and the pending slot
 * of the pawn's input; what is in hand is worked out from that flag and the simulation's weapon
 * state. Poses drive the gun's own state by hand in short steps and then set a pose mode on it.
 */
#include "Game/Weapons/Public/ZvkWeaponCommands.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPhotoTools.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Weapons/Public/ZvkGameWeapons.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Public/ZvkWeaponModel.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"
#include "Game/Weapons/Tools/ZvkWeaponDump.h"
#include "Game/Weapons/Tools/ZvkWeaponStagingCommands.h"

#include "Platform/Public/World/ZvkWorld.h"
#include "zvk_gun.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t PoseStepMs = 8;
// Bounds a volley to 2000 x 8 ms = 16 s of posed time, so a gun that yields no shot cannot keep
// the loop running.
constexpr int32_t MostPoseSteps = 2000;
constexpr double LongestAdvanceSeconds = 30.0;
constexpr double AdvanceSliceSeconds = 0.008;

// The same call once, Delay seconds later, on the pawn's timer: a pawn gone
// by then takes its timer with it.
template <class Call>
bool Postponed(AZvkPawn& Pawn, float Delay, Call&& Run)
{
    hv::World* Where = Pawn.GetWorld();
    // False tells the caller to do the work itself, now. The comparison is written so that a delay
    // that is not a number also counts as none. The postponed calls pass a delay of 0, which keeps
    // them from being put off again.
    if (!(Delay > 0.0f) || !Where)
        return false;
    Where->GetTimerManager().SetTimer(&Pawn, std::forward<Call>(Run), Delay, false);
    return true;
}

// The pose's time runs on in slices without the trigger: the gun's timers
// and reload, the bolt's casing, the hand's recoil and flash, the traces.
void AdvancePose(FZvkGameWeapons& Weapons, const zvk_gun& Row, float Arg)
{
    FZvkGunFiring& Gun = Weapons.GetGun();
    double Left = std::clamp(static_cast<double>(Arg), 0.0, LongestAdvanceSeconds);
    while (Left > 0.0)
    {
        const double Slice = std::min(Left, AdvanceSliceSeconds);
        zvk_gun_step Step{};
        // The gun counts whole milliseconds and gets at least 1, while the slice step below gets
        // the exact time. An Arg of 0.0125 runs as 8 ms and then 0.0045 s, which the gun sees as 4
        // ms.
        zvk_gun_fire_tick(&Row, &Gun.PoseState(), std::max(1, static_cast<int32_t>(Slice * 1000.0)), 0, 0, 0, &Step);
        if (Step.reload_started && Gun.TakePosedBoltCasing())
            Weapons.EjectPosedCasing();
        Weapons.StepPoseSlice(Slice, true);
        Left -= Slice;
    }
}

// The volley is fired step by step as the gun's refire allows, so the
// hand's recoil wears off between shots as it would in the hand.
void FirePose(FZvkGameWeapons& Weapons, const zvk_gun& Row, float Arg, float Sweep)
{
    FZvkGunFiring& Gun = Weapons.GetGun();
    // At least one shot and at most a full magazine: with a magazine of 30, an Arg of 0 fires 1
    // and an Arg of 50 fires 30.
    const int32_t Count = std::max(1, std::min(static_cast<int32_t>(std::lround(Arg)), Row.magazine));
    int32_t Fired = 0;
    for (int32_t Step = 0; Step < MostPoseSteps && Fired < Count; ++Step)
    {
        const zvk_gun_state& State = Gun.PoseState();
        // A gun that is not automatic gets a new press only once its refire time has run out and
        // no burst is under way. State refers to the gun's live state, so this has to be read
        // before the tick changes it.
        const bool bPress = !(Row.fire_mode == ZVK_GUN_AUTOMATIC || State.refire_left > 0 || State.burst_left > 0);
        zvk_gun_step Result{};
        zvk_gun_fire_tick(&Row, &Gun.PoseState(), PoseStepMs, 1, bPress ? 1 : 0, 0, &Result);
        // A step can yield more shots than are still wanted, and the surplus is dropped: with 4 of
        // 5 fired, a result of 3 adds one. Fired stays fixed inside the loop, so Fired + Shot is
        // the shot's place in the volley.
        for (int32_t Shot = 0; Shot < std::min(Result.shots, Count - Fired); ++Shot)
        {
            Gun.AddPosedShots(1);
            Weapons.FirePosedShot(Fired + Shot, Count, Sweep);
        }
        Fired += std::min(Result.shots, Count - Fired);
        // No slice follows the last shot, so the pose shows the moment it was fired.
        if (Fired < Count)
            Weapons.StepPoseSlice(PoseStepMs * 0.001, false);
    }
    Weapons.FinishPosedVolley();
}

void ReloadPose(FZvkGunFiring& Gun, const zvk_gun& Row, float Arg)
{
    // Arg is the share of the reload already done: with a reload of 2000 ms, 0.25 leaves 1500 ms.
    // An Arg of 1 still leaves 1 ms, so the posed reload never counts as finished.
    zvk_gun_state& State = Gun.PoseState();
    State.ammo = Row.magazine / 3;
    State.reload_total = Row.reload_ms;
    State.reload_empty = 0;
    State.reload_left = std::max(1, static_cast<int32_t>(std::lround(Row.reload_ms * (1.0 - std::clamp(static_cast<double>(Arg), 0.0, 1.0)))));
}

// Missing words count as 0; a word that is no finite number fails.
template <class T>
bool Number(const std::vector<std::string>& Given, size_t Index, T& Out)
{
    Out = T{};
    if (Index >= Given.size())
        return true;
    const std::string& Word = Given[Index];
    // The whole word has to be used up, so "3x" fails, and from_chars also refuses a leading plus
    // sign.
    const auto [End, Error] = std::from_chars(Word.data(), Word.data() + Word.size(), Out);
    if constexpr (std::is_floating_point_v<T>)
        return Error == std::errc() && End == Word.data() + Word.size() && std::isfinite(Out);
    else
        return Error == std::errc() && End == Word.data() + Word.size();
}

struct FToolWord
{
    const char* Name;
    const char* Usage;
};

// A word added here also needs its own branch in ZvkRunWeaponToolCommand, since the last branch
// there takes whatever is left as weaponpreview.
constexpr FToolWord ToolWords[] = {
    {"gunlineup", "gunlineup <view> <kind a> <kind b>: view -1 clears"},
    {"gunphoto", "gunphoto <gun 0-7>: -1 clears"},
    {"gunphotos", "gunphotos [folder name] [delay]"},
    {"gunrack", "gunrack <view>: -1 clears"},
    {"gunpose", "gunpose <mode 0-3> <arg> <delay> <sweep>"},
    {"gunspot", "gunspot <x> <y> <z> <yaw> <pitch> <delay> <drive>"},
    {"weapondump", "weapondump <kind> <file name>"},
    {"weaponpreview", "weaponpreview <kind, -1 none> <flash 0/1>"},
};

const FToolWord* FindToolWord(const std::string& Name)
{
    for (const FToolWord& Word : ToolWords)
        if (Name == Word.Name)
            return &Word;
    return nullptr;
}

// The numbers of a tool line, or false when one of them is not a number.
bool ReadToolNumbers(const std::vector<std::string>& Given, size_t From, std::vector<float>& Out, size_t Count)
{
    Out.assign(Count, 0.0f);
    for (size_t Index = 0; Index < Count; ++Index)
        if (!Number(Given, From + Index, Out[Index]))
            return false;
    return true;
}

int32_t Whole(float Value)
{
    // Drops the fraction towards zero, so 2.9 gives 2 and -0.5 gives 0. The bounds keep the value
    // within what an int32_t can hold, as converting a float beyond that range is undefined.
    return static_cast<int32_t>(std::clamp(std::trunc(Value), -1.0e6f, 1.0e6f));
}
}

bool ZvkIsMovementWeapon(const AZvkPawn& Pawn, int32_t Weapon)
{
    const AZvkLevel* Course = Pawn.Level.Get();
    return (Weapon >= ZVK_WEAPON_ROCKET && Weapon <= ZVK_WEAPON_GRENADE) || (Weapon == ZVK_WEAPON_BFG && Course && zvk_gp_gives_weapons(Course->GetLoadedCourse()));
}

int32_t ZvkMovementWeaponInHand(const AZvkPawn& Pawn)
{
    const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
    // The result is 0 when the gun is selected, nothing is armed or the armed weapon does not
    // count on this course. ZvkIsGunShown rests on that 0, so an unarmed player shows the gun even
    // if it was not selected.
    return !Pawn.Input().IsGunSelected() && Weapon.armed && ZvkIsMovementWeapon(Pawn, Weapon.weapon) ? Weapon.weapon : 0;
}

bool ZvkWeaponKeysOpen(const AZvkPawn& Pawn)
{
    return !Pawn.Mode().AnyOverlay() && !Pawn.Mode().Is(EZvkPawnMode::Editor) && !Pawn.Mode().Is(EZvkPawnMode::Spectate);
}

bool ZvkIsGunShown(const AZvkPawn& Pawn)
{
    return ZvkMovementWeaponInHand(Pawn) == 0;
}

void ZvkSelectMovementWeapon(AZvkPawn& Pawn, int32_t Slot)
{
    if (!ZvkWeaponKeysOpen(Pawn))
        return;
    if (Slot <= 0)
    {
        // Asked before the flag is set, because from then on the gun counts as shown and the
        // change from a movement weapon could no longer be seen.
        if (!ZvkIsGunShown(Pawn) && Pawn.GameWeapons())
            Pawn.GameWeapons()->GetGun().MarkReady();
        Pawn.Input().SetGunSelected(true);
        Pawn.Input().SetPendingWeaponSlot(0);
        return;
    }
    const zvk_weapon_state& Weapon = Pawn.Run().GetSim().current.weapon_section.state;
    const bool bSlot = (Slot >= ZVK_WEAPON_ROCKET && Slot <= ZVK_WEAPON_GRENADE) || (Slot == ZVK_WEAPON_BFG && ZvkIsMovementWeapon(Pawn, Slot));
    // A refused slot changes nothing: the weapon in hand and the pending slot stay as they were.
    if (!bSlot || !Weapon.armed || ZvkAmmoForWeapon(Weapon, Slot) <= 0)
        return;
    // The gun's fire state is reset when it is put away, and this too must be asked while the
    // input still tells what was in hand.
    if ((ZvkIsGunShown(Pawn) || !ZvkIsMovementWeapon(Pawn, Weapon.weapon)) && Pawn.GameWeapons())
        Pawn.GameWeapons()->GetGun().ResetFireState();
    Pawn.Input().SetGunSelected(false);
    Pawn.Input().SetPendingWeaponSlot(Slot);
}

void ZvkGunPose(AZvkPawn& Pawn, int32_t Mode, float Arg, float Delay, float Sweep)
{
    if (Postponed(Pawn, Delay, [&Pawn, Mode, Arg, Sweep] { ZvkGunPose(Pawn, Mode, Arg, 0.0f, Sweep); }))
        return;
    if (!Pawn.GameWeapons())
        return;
    FZvkGunFiring& Gun = Pawn.GameWeapons()->GetGun();
    // Any earlier pose ends first, so a mode below 1 simply clears it, and a return further down
    // leaves no pose mode set.
    Gun.SetPoseMode(0);
    if (Mode < 1)
        return;
    Pawn.Run().StopRunCounting();
    Gun.EnsureGun(FZvkLocalProfile::Get().GetPreferences().gun);
    const zvk_gun* Row = Gun.GetGunModel();
    if (!Row)
        return;
    // Mode 3 skips the SetGun and ClearWeaponEffects calls below, so time runs on from the pose
    // that stands: mode 1 and then mode 3 with 0.1 shows the volley a tenth of a second later.
    if (Mode == 3)
    {
        AdvancePose(*Pawn.GameWeapons(), *Row, Arg);
        Gun.SetPoseMode(1);
        return;
    }
    Gun.SetGun(Gun.GetGunIndex());
    Pawn.GameWeapons()->ClearWeaponEffects();
    if (Mode == 1)
    {
        FirePose(*Pawn.GameWeapons(), *Row, Arg, Sweep);
        Gun.SetPoseMode(1);
    }
    else
    {
        // Modes above 3 end up here as well and are posed as a reload.
        ReloadPose(Gun, *Row, Arg);
        Gun.SetPoseMode(2);
    }
    Gun.MarkReady();
}

void ZvkGunSpot(AZvkPawn& Pawn, const float Point[3], float Yaw, float Pitch, float Delay, int32_t Drive)
{
    // The three numbers are copied because Point belongs to the caller and may be gone when the
    // timer runs; the gunspot method passes a local array.
    const std::array<float, 3> At{Point[0], Point[1], Point[2]};
    if (Postponed(Pawn, Delay, [&Pawn, At, Yaw, Pitch, Drive] { ZvkGunSpot(Pawn, At.data(), Yaw, Pitch, 0.0f, Drive); }))
        return;
    const AZvkLevel* Course = Pawn.Level.Get();
    if (!Course || !Course->LoadedCourse.world)
        return;
    Pawn.SetFrontEndOpen(false, false);
    ZvkDrive(Pawn, 0, 0.0f);
    if (Pawn.Mode().Is(EZvkPawnMode::Noclip))
        Pawn.noclip(0);
    if (Pawn.GameWeapons())
        Pawn.GameWeapons()->ClearWeaponEffects();
    Pawn.Weapons->ResetForRestart();
    // The placed player keeps the simulation's hooks and its tick count,
    // and races on from there rather than through a posed camera.
    ZvkPosePlayer(Pawn, Point, Pitch, Yaw, true);
    Pawn.LeaveMode(EZvkPawnMode::Posed);
    if (Pawn.Practice())
        Pawn.Practice()->ClearRewindHistory();
    Pawn.Run().ClearSplitNotice();
    Pawn.Input().SetGunSelected(true);
    // The drive was set to 0 before the move and starts only now, with the player in place and the
    // gun selected. A Drive of 0 or less leaves it stopped.
    if (Drive >= 1)
        ZvkDrive(Pawn, Drive, 0.0f);
}

bool ZvkRunWeaponToolCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    const FToolWord* Word = FindToolWord(Name);
    if (!Word)
        return false;
    const std::vector<std::string> Given = ZvkSplitAtSpace(Rest);
    const auto Usage = [&Pawn, Word] { Pawn.ConsolePrint("CONSOLE", std::string("Usage: ") + Word->Usage + "."); };
    std::vector<float> N;
    if (Name == "weapondump")
    {
        // Missing numbers count as 0, so only the check on the word count insists on a file name.
        if (!ReadToolNumbers(Given, 0, N, 1) || Given.size() < 2)
            return Usage(), true;
        std::string Written, Error;
        Pawn.ConsolePrint("CONSOLE", ZvkWriteWeaponDump(Whole(N[0]), Given[1], Written, Error) ? "Weapon model written to " + Written + "." : Error);
    }
    else if (Name == "gunphotos")
    {
        // A first word that is no number names the folder, and the delay follows it; otherwise the
        // first word is the delay. "gunphotos 2" gives a delay of 2 and no folder name, "gunphotos
        // set 2" gives both.
        const bool bNamed = !Given.empty() && !ReadToolNumbers(Given, 0, N, 1);
        const std::string Folder = bNamed ? Given[0] : std::string();
        if (!ReadToolNumbers(Given, bNamed ? 1 : 0, N, 1))
            return Usage(), true;
        std::string Written, Error;
        Pawn.ConsolePrint("CONSOLE", ZvkGunPhotos(Pawn, Folder, N[0], Written, Error) ? "The gun photos go to " + Written + "." : Error);
    }
    else if (!ReadToolNumbers(Given, 0, N, 7))
        Usage();
    else if (Name == "gunlineup")
        ZvkGunLineup(Pawn, Whole(N[0]), Whole(N[1]), Whole(N[2]));
    else if (Name == "gunphoto")
        ZvkGunPhoto(Pawn, Whole(N[0]));
    else if (Name == "gunrack")
        ZvkGunRack(Pawn, Whole(N[0]));
    else if (Name == "gunpose")
        ZvkGunPose(Pawn, Whole(N[0]), N[1], N[2], N[3]);
    else if (Name == "gunspot")
        ZvkGunSpot(Pawn, N.data(), N[3], N[4], N[5], Whole(N[6]));
    else
        Pawn.weaponpreview(Whole(N[0]), Whole(N[1]));
    // True means the word was a tool word, even when its arguments were wrong and only the usage
    // was printed.
    return true;
}

bool FZvkGameWeapons::RunToolCommand(AZvkPawn& Pawn, const std::string& Name, const std::string& Rest)
{
    return ZvkRunWeaponToolCommand(Pawn, Name, Rest);
}

void AZvkPawn::weapon(int32_t Slot)
{
    // The BFG's id passes as it stands; other slots are held to 0..3, so -1 asks for the gun.
    ZvkSelectMovementWeapon(*this, Slot == ZVK_WEAPON_BFG ? ZVK_WEAPON_BFG : std::clamp(Slot, 0, 3));
}

void AZvkPawn::weaponfire(int32_t Held)
{
    Run().StopRunCounting();
    Input().SetHeld(EZvkHeldKey::Fire, Held != 0);
}

void AZvkPawn::weapondump(int32_t Kind, const std::string& Path)
{
    // The outcome is dropped here, while the console word prints it.
    std::string Written, Error;
    if (!Path.empty())
        ZvkWriteWeaponDump(Kind, Path, Written, Error);
}

void AZvkPawn::weaponpreview(int32_t Kind, int32_t bFlash)
{
    Input().ReleaseHeldInput();
    UZvkWeaponTools& Tools = ZvkWeaponToolsOf(*this);
    // A negative kind is kept as -1 and turns the flash off too; one past the end takes the last
    // model. The update with no time passed comes after both fields are set, so that it works with
    // the new values.
    Tools.PreviewKind = Kind < 0 ? -1 : std::min(Kind, ZvkWeaponModelKindCount - 1);
    Tools.bPreviewFiring = Kind >= 0 && bFlash != 0;
    Weapons->UpdateDisplay(0.0f);
}

void AZvkPawn::gunlineup(int32_t View, int32_t KindA, int32_t KindB)
{
    ZvkGunLineup(*this, View, KindA, KindB);
}

void AZvkPawn::gunphoto(int32_t Index)
{
    ZvkGunPhoto(*this, Index);
}

void AZvkPawn::gunphotos(const std::string& Folder, float Delay)
{
    std::string Written, Error;
    ZvkGunPhotos(*this, Folder, Delay, Written, Error);
}

void AZvkPawn::gunrack(int32_t View)
{
    ZvkGunRack(*this, View);
}

void AZvkPawn::gunpose(int32_t Mode, float Arg, float Delay, float Sweep)
{
    ZvkGunPose(*this, Mode, Arg, Delay, Sweep);
}

void AZvkPawn::gunspot(float X, float Y, float Z, float Yaw, float Pitch, float Delay, int32_t Drive)
{
    const float Point[3] = {X, Y, Z};
    ZvkGunSpot(*this, Point, Yaw, Pitch, Delay, Drive);
}
