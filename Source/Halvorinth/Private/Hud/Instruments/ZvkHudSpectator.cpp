/*
 * Translates the streamed state of a followed racer into the inputs that the HUD panels take: the
 * frame record, the strafe helper's sample, the weapon panel and the banner line. It draws nothing
 * and keeps nothing between calls. Two sources feed it, the state's flags and its HUD block. Where
 * both tell whether the racer is on the ground, a valid block wins and the flag is the fallback.
 */
#include "Game/Hud/Instruments/ZvkHudSpectator.h"

#include "Game/Hud/Instruments/ZvkHudLayout.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32_t FlagOnGround = 1;
constexpr uint32_t FlagCrouching = 2;
constexpr uint32_t FlagWalking = 4;
constexpr uint32_t FlagAway = 8;
constexpr uint32_t FlagNoclip = 16;
constexpr int32_t RunModeTas = 1;
constexpr int32_t RunModePractice = 2;

// Without bHasFlags every flag reads as unset, so a racer whose flags are unknown counts as
// neither away nor in noclip.
bool HasFlag(const FZvkRacerState& State, uint32_t Flag)
{
    return State.bHasFlags && (State.Flags & Flag) != 0;
}

// The comparison slots have a fixed order: 0 is the previous split's delta, 1 the best, 2 the
// record. A finish gets index -1, which DrawSplitTile reads as its sign to write FINISH.
FZvkSplitTile SplitTileOf(const FZvkHudSplit& Split)
{
    FZvkSplitTile Tile;
    Tile.bActive = Split.bShown;
    Tile.bPinned = Split.bFinish;
    Tile.CheckpointIndex = Split.bFinish ? -1 : Split.CheckpointIndex;
    Tile.Seconds = Split.Seconds;
    Tile.bHasSplitDelta = Split.bHasComparison[0];
    Tile.SplitDeltaMs = Split.ComparisonMs[0];
    Tile.bHasBestDelta = Split.bHasComparison[1];
    Tile.BestDeltaMs = Split.ComparisonMs[1];
    Tile.bHasRecordDelta = Split.bHasComparison[2];
    Tile.RecordDeltaMs = Split.ComparisonMs[2];
    return Tile;
}
}

bool ZvkRacerIsAway(const FZvkFollowedRacer& Racer)
{
    return HasFlag(Racer.State, FlagAway);
}

bool ZvkRacerIsNoclip(const FZvkFollowedRacer& Racer)
{
    return HasFlag(Racer.State, FlagNoclip);
}

FZvkHudFrame ZvkHudFrameFromRacer(const FZvkFollowedRacer& Racer)
{
    const FZvkRacerState& State = Racer.State;
    const FZvkHudState& Block = State.Hud;
    FZvkHudFrame Frame;
    Frame.RunState = State.RunState;
    // A negative run time is shown as zero.
    Frame.RunSeconds = static_cast<float>(std::max(State.RunSeconds, 0.0));
    Frame.CheckpointsHit = State.Checkpoint;
    // Speed comes from the first two velocity components, so 300 and 400 give 500 whatever the
    // third one is.
    Frame.Speed = static_cast<float>(std::hypot(State.Velocity[0], State.Velocity[1]));
    Frame.StyleName = Racer.StyleText;
    // A loadout is passed on only together with a style.
    Frame.LoadoutName = Racer.StyleText.empty() ? std::string() : Racer.LoadoutText;
    Frame.bNoclip = ZvkRacerIsNoclip(Racer);
    Frame.bTas = Racer.RunMode == RunModeTas;
    Frame.bPractice = Racer.RunMode == RunModePractice;
    Frame.bGrounded = Block.bValid ? !Block.bAirborne : HasFlag(State, FlagOnGround);
    if (!Block.bValid)
        return Frame;
    Frame.CheckpointCount = Block.CheckpointCount;
    Frame.CheckpointMask = Block.CheckpointsHitMask;
    // Any negative best becomes -1, the mark for having none. Dividing by 1000.0 keeps the
    // fraction, so 61500 ms becomes 61.5.
    Frame.BestSeconds = Block.BestMs < 0 ? -1.0f : static_cast<float>(Block.BestMs / 1000.0);
    Frame.Split = SplitTileOf(Block.SplitNotice);
    Frame.SplitOpacity = Block.SplitNotice.bShown ? Block.SplitNoticeAlpha : 0.0f;
    return Frame;
}

bool ZvkHelperSampleFromRacer(const FZvkFollowedRacer& Racer, FZvkHelperRacerSample& OutSample)
{
    const FZvkRacerState& State = Racer.State;
    const FZvkHudState& Block = State.Hud;
    // Without a valid block the on-ground flag does not rule the helper out; it is only passed on
    // in the sample.
    if (ZvkRacerIsAway(Racer) || ZvkRacerIsNoclip(Racer) || (Block.bValid && !Block.bAirborne) || Racer.StyleText.empty())
        return false;
    uint32_t Style = 0;
    if (zvk_style_parse(Racer.StyleText.c_str(), &Style) == 0)
        return false;
    uint32_t Loadout = 0;
    // Unlike an unknown style, a loadout that is empty or fails to parse is no reason to give up:
    // it counts as 0.
    if (Racer.LoadoutText.empty() || zvk_loadout_parse(Racer.LoadoutText.c_str(), &Loadout) == 0)
        Loadout = 0;
    // Written only after the checks have passed, so a false return leaves the caller's sample
    // untouched.
    OutSample = {};
    for (int Axis = 0; Axis < 3; ++Axis)
        OutSample.Velocity[Axis] = State.Velocity[Axis];
    OutSample.ViewPitch = State.Pitch;
    OutSample.ViewYaw = State.Yaw;
    OutSample.Style = static_cast<int32_t>(Style);
    // With a valid block this is false, since a grounded racer has already been turned away above.
    OutSample.bOnGround = Block.bValid ? !Block.bAirborne : HasFlag(State, FlagOnGround);
    OutSample.bCrouched = HasFlag(State, FlagCrouching);
    OutSample.bWalk = HasFlag(State, FlagWalking) || (Block.bValid && Block.bWalking);
    OutSample.bKeysKnown = Block.bValid;
    OutSample.KeyBits = static_cast<uint32_t>(Block.MoveKeys);
    OutSample.LoadoutBits = static_cast<int32_t>(Loadout);
    return true;
}

FZvkWeaponPanelInput ZvkWeaponPanelFromRacer(const FZvkFollowedRacer& Racer)
{
    const FZvkHudState& Block = Racer.State.Hud;
    FZvkWeaponPanelInput Weapon;
    Weapon.bMovementWeapon = Block.MovementWeapon >= 1;
    // Zero means a gun and 1 or more a movement weapon. A negative value is neither and returns
    // the panel without a gun or ammo filled in.
    if (Block.MovementWeapon == 0)
    {
        FZvkGunReadout& Gun = Weapon.Gun;
        // The alpha is a byte scale, so 51 becomes 0.2, and 0 also hides the readout.
        Gun.Opacity = static_cast<float>(Block.GunReadoutAlpha) / 255.0f;
        Gun.bVisible = Gun.Opacity > 0.0f;
        Gun.Rounds = Block.Ammo;
        Gun.MagazineSize = Block.AmmoCapacity;
        Gun.ShortName = ZvkGunInfoAt(Block.GunIndex).ShortName;
        Gun.bReloading = Block.ReloadRemainingMs > 0;
        // With 500 ms left of 2000 the progress is 0.75. A length below 1 gives 0 and avoids a
        // division by zero.
        Gun.ReloadProgress =
            Block.ReloadLengthMs < 1 ? 0.0f : 1.0f - static_cast<float>(Block.ReloadRemainingMs) / static_cast<float>(Block.ReloadLengthMs);
        return Weapon;
    }
    if (!Weapon.bMovementWeapon)
        return Weapon;
    Weapon.Kind = Block.MovementWeapon;
    Weapon.Ammo = Block.Ammo;
    Weapon.RefireMs = Block.WeaponTimerMs;
    Weapon.bInfiniteAmmo = ZvkLoadoutHasRocketOrPlasma(Racer.LoadoutText);
    return Weapon;
}

std::string ZvkSpectatorBannerLine(bool bAway, const std::string& ServerCourseId)
{
    std::string Line = bAway ? "SPECTATING \u00b7 AWAY" : "SPECTATING";
    if (!ServerCourseId.empty())
        Line += " \u00b7 " + ZvkCourseDisplayName(ServerCourseId);
    return Line;
}
