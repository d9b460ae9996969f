/*
 * Holds the preview's decisions that need no scene: how large to draw, which model a slot gets,
 * where it rests and whether a pose has really changed. The functions keep no state, but the trial
 * paths read console variables at each call, so an answer can change between two updates. A kind
 * of -1 or an empty path means there is no such model.
 */
#include "Game/Weapons/Preview/ZvkWeaponPreviewLayout.h"

#include "Game/Pawn/Public/ZvkModuleConsoleVariables.h"
#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkHeldWeapon.h"
#include "Game/Weapons/Viewmodel/ZvkBuiltinViewmodel.h"
#include "Game/Weapons/Viewmodel/ZvkWeaponPositionSlots.h"

#include <algorithm>
#include <cmath>

namespace
{
// Rounded to the nearest, ties to even, as the target size is worked out.
double Nearest(double Value)
{
    return std::nearbyint(Value);
}

bool Beyond(double A, double B)
{
    return std::abs(A - B) > 0.0001;
}
}

FZvkPreviewTargetSize ZvkPreviewTargetSize(double Width, double Height)
{
    const double Aspect = std::clamp(Width / Height, 0.5, 4.0);
    // The long side is a multiple of 16 from 256 to 1024. For 300 x 300: 450 x 0.125 + 0.5 = 56.75
    // rounds to 57, half of it is floored to 28, and 16 x 28 = 448.
    const int32_t Long = 16 * static_cast<int32_t>(std::floor(Nearest(std::clamp(1.5 * std::max(Width, Height), 256.0, 1024.0) * 0.125 + 0.5) / 2.0));
    const double Side = Aspect >= 1.0 ? 2.0 * Long / Aspect : 2.0 * Long * Aspect;
    // The smallest short side comes from 256 at aspect 4: 128.5 rounds to 128, which halves to 64,
    // just at the lower limit.
    const int32_t Short = std::max(64, static_cast<int32_t>(std::floor(Nearest(Side + 0.5) / 2.0)));
    return Aspect >= 1.0 ? FZvkPreviewTargetSize{Long, Short} : FZvkPreviewTargetSize{Short, Long};
}

float ZvkPreviewFieldOfView(float Fov)
{
    // Infinity also becomes 90, not 140, as it is replaced before the clamp.
    return std::clamp(std::isfinite(Fov) ? Fov : 90.0f, 70.0f, 140.0f);
}

int32_t ZvkPreviewModelKind(int32_t Slot, const std::string& GunId, bool bQuakeArsenalOnly)
{
    switch (Slot)
    {
    case 1:
    {
        if (bQuakeArsenalOnly)
            return -1;
        const int32_t Gun = ZvkGunIndexFromId(GunId);
        // An index below 0 must be caught before the shift, or -1 would turn into kind 3, the one
        // slot 4 uses.
        return Gun >= 0 ? Gun + 4 : -1;
    }
    case 2:
        return 1;
    case 3:
        return 2;
    case 4:
        return 3;
    case 5:
        return 12;
    default:
        return -1;
    }
}

std::string ZvkPreviewTrialModelPath(int32_t Slot)
{
    switch (Slot)
    {
    case 0:
        return CVarZvkSlipringTrial.GetValueOnGameThread() != 0 ? "/Game/Art/Weapons/StunBaton/SM_StunBatonView.SM_StunBatonView" : "";
    case 1:
        return CVarZvkSpindleTrial.GetValueOnGameThread() != 0 ? "/Game/Art/Weapons/MeshySpindleTrial/SM_SpindleBody.SM_SpindleBody" : "";
    case 2:
        return CVarZvkRocketTrial.GetValueOnGameThread() != 0 ? "/Game/Art/Weapons/MeshyTrial/SM_RocketV2_RearTaper.SM_RocketV2_RearTaper" : "";
    case 3:
        return CVarZvkPlasmaTrial.GetValueOnGameThread() != 0 ? "/Game/Art/Weapons/MeshyPlasmaTrial/SM_PlasmaV1.SM_PlasmaV1" : "";
    case 4:
        return CVarZvkGrenadeTrial.GetValueOnGameThread() != 0 ? "/Game/Art/Weapons/MeshyGrenadeTrial/SM_GrenadeV1.SM_GrenadeV1" : "";
    case 5:
        return ZvkBfgTrialMode() != 0 ? "/Game/Art/Weapons/MeshyBFG/SM_BFGV1.SM_BFGV1" : "";
    default:
        return "";
    }
}

hv::Transform ZvkPreviewBuiltinPose(int32_t Kind, const FZvkWeaponPositions& Positions, int32_t Slot)
{
    // Kind chooses the model and Slot the player's offset. The two numbers differ: slot 3 shows
    // kind 2.
    return ZvkPlaceViewmodel(Kind, {}, ZvkGetWeaponPosition(Positions, ZvkWeaponPositionSlotName(Slot)));
}

bool ZvkPreviewPoseDiffers(const hv::Transform& A, const hv::Transform& B)
{
    if (Beyond(A.Location.X, B.Location.X) || Beyond(A.Location.Y, B.Location.Y) || Beyond(A.Location.Z, B.Location.Z))
        return true;
    if (Beyond(A.Scale.X, B.Scale.X) || Beyond(A.Scale.Y, B.Scale.Y) || Beyond(A.Scale.Z, B.Scale.Z))
        return true;
    const hv::Quat& P = A.Rotation;
    const hv::Quat& Q = B.Rotation;
    const bool bSame = !Beyond(P.X, Q.X) && !Beyond(P.Y, Q.Y) && !Beyond(P.Z, Q.Z) && !Beyond(P.W, Q.W);
    // All four signs must flip together for the rotation to be the same, so this is tested as a
    // whole and not part by part.
    const bool bNegated = !Beyond(P.X, -Q.X) && !Beyond(P.Y, -Q.Y) && !Beyond(P.Z, -Q.Z) && !Beyond(P.W, -Q.W);
    return !bSame && !bNegated;
}
