/*
 * Turns the player's weapon inputs into a small state of kind, gun and activity, writes it as the
 * "w" member of a JSON text, and reads such a member back for a remote racer. Packing and writing
 * clamp values into range, whereas parsing refuses them with a message. Both sides allow the kinds
 * -1 to 3 and 5, so a change to that set has to be made in both.
 */
#include "Game/Weapons/Public/ZvkWeaponState.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"

#include <algorithm>
#include <cmath>

namespace
{
int32_t ShownKind(int32_t Kind)
{
    // Kind 5 is let through before the clamp, which would turn it into 3, as it does with 4.
    return Kind == 5 ? 5 : std::clamp(Kind, -1, 3);
}

int32_t ShownGun(int32_t GunIndex)
{
    return std::clamp(GunIndex, 0, ZvkGunCount() - 1);
}

bool IsHookReturnWeapon(int32_t Weapon)
{
    return Weapon == 1 || Weapon == 2 || Weapon == 3 || Weapon == 5;
}

// A whole number within -1000000..1000000, or false.
bool SmallWholeNumber(const hv::FZvkJson& Value, int64_t& Out)
{
    if (!Value.is_number())
        return false;
    const double Number = Value.get<double>();
    // The range is tested before the cast because converting a double that does not fit int64_t is
    // undefined. 2.0 passes and 2.5 does not.
    if (!std::isfinite(Number) || std::floor(Number) != Number || Number < -1000000.0 || Number > 1000000.0)
        return false;
    Out = static_cast<int64_t>(Number);
    return true;
}
}

FZvkWeaponState ZvkPackWeaponState(const FZvkWeaponStateInput& Input)
{
    int32_t Kind = Input.MovementWeapon;
    if (Kind == 0)
    {
        // While the hook is out and the gun is not selected, the weapon it returns to is shown. A
        // return weapon of 0 or 4 fails the test and falls through to the gun, or to -1 without a
        // gun model.
        if (!Input.bGunSelected && Input.bHookOut && IsHookReturnWeapon(Input.HookReturnWeapon))
            Kind = Input.HookReturnWeapon;
        else
            Kind = Input.bHasGunModel ? 0 : -1;
    }
    FZvkWeaponState State;
    State.Kind = ShownKind(Kind);
    State.GunIndex = ShownGun(Input.GunIndex);
    // A hidden weapon is never active. RefireMs counts only for kinds from 1 up, so a gun without
    // fire held is active only while Kick is above 0.025.
    State.bActive = State.Kind >= 0 && (Input.bFireHeld || Input.Kick > 0.025f || (State.Kind >= 1 && Input.RefireMs >= 1));
    return State;
}

std::string ZvkAppendWeaponState(const FZvkWeaponState& State)
{
    // The text starts with a comma, so it must follow another member of an object the caller
    // closes. Kind 1, gun 0 and active give ,"w":[1,0,1].
    return ",\"w\":[" + std::to_string(ShownKind(State.Kind)) + "," + std::to_string(ShownGun(State.GunIndex)) + "," +
           (State.bActive ? "1" : "0") + "]";
}

bool ZvkParseRemoteWeaponState(const hv::FZvkJson& Object, FZvkWeaponState& OutState, std::string& OutError)
{
    if (!Object.is_object() || !Object.contains("w"))
    {
        OutError = "The racer state has no weapon member \"w\".";
        return false;
    }
    const hv::FZvkJson& Member = Object["w"];
    if (!Member.is_array() || Member.size() != 3)
    {
        OutError = "The weapon member \"w\" is not a list of three numbers.";
        return false;
    }
    int64_t Values[3] = {};
    for (size_t i = 0; i < 3; ++i)
        if (!SmallWholeNumber(Member[i], Values[i]))
        {
            OutError = "The weapon member \"w\" holds something other than a whole number within -1000000 to 1000000.";
            return false;
        }
    const int64_t Kind = Values[0];
    if (!(Kind >= -1 && Kind <= 3) && Kind != 5)
    {
        OutError = "The weapon kind " + std::to_string(Kind) + " is none of -1, 0, 1, 2, 3 or 5.";
        return false;
    }
    if (Values[1] < 0 || Values[1] >= ZvkGunCount())
    {
        OutError = "The gun " + std::to_string(Values[1]) + " is outside 0 to " + std::to_string(ZvkGunCount() - 1) + ".";
        return false;
    }
    if (Values[2] != 0 && Values[2] != 1)
    {
        OutError = "The weapon activity " + std::to_string(Values[2]) + " is neither 0 nor 1.";
        return false;
    }
    // The checks above bound both numbers, so narrowing them loses nothing. OutState is written
    // only here, so a refused member leaves it as it was.
    OutState = {static_cast<int32_t>(Kind), static_cast<int32_t>(Values[1]), Values[2] == 1};
    return true;
}
