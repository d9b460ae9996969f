/*
 * Holds the fixed numbers that place and colour each weapon kind, and works out where the held
 * weapon sits in the current frame. ZvkWeaponModelProfile answers from inline values for kinds 0
 * to 3 and 12 and from the stored records for 4 to 11. ZvkViewmodelTransform then adds the motion
 * to the offset and rotation of such a profile. The functions keep no state, so the same input
 * gives the same result.
 */
#include "Game/Weapons/Public/ZvkWeaponProfile.h"

#include <array>

namespace
{
// One stored record of a catalogue gun kind (4 to 11).
struct FStoredProfile
{
    hv::Vector3 Offset;
    hv::Rotator Rotation;
    float Scale;
    hv::LinearColor Accent, Body, Metal;
    float FlashLength, FlashRadius;
    hv::Vector3 EjectPoint;
};

constexpr hv::Rotator RifleTurn{3, -5, -5};
constexpr hv::Rotator PistolTurn{1, -8, 6};
constexpr hv::Rotator SniperTurn{4, -4, -8};

// Row order is the kind number less 4, so a row may not be moved or dropped without changing the
// lookup. The three rows with PistolTurn are kinds 7 to 9.
const std::array<FStoredProfile, 8> StoredProfiles{{
    {{22, 13, -13.5}, RifleTurn, 1.0f, {1.0f, 0.08f, 0.45f, 1}, {0.1f, 0.1f, 0.12f, 1}, {0.35f, 0.37f, 0.42f, 1}, 7.0f, 1.35f, {15.5, 2.15, 1.0}},
    {{22, 13, -13}, RifleTurn, 1.0f, {1.0f, 0.55f, 0.08f, 1}, {0.16f, 0.11f, 0.08f, 1}, {0.3f, 0.3f, 0.32f, 1}, 7.0f, 1.35f, {16, 1.45, 0.8}},
    {{21, 13, -13}, RifleTurn, 1.0f, {0.3f, 1.0f, 0.35f, 1}, {0.12f, 0.14f, 0.12f, 1}, {0.33f, 0.36f, 0.34f, 1}, 7.0f, 1.35f, {14, 1.9, 0.9}},
    {{18, 11, -9.5}, PistolTurn, 1.0f, {1.0f, 0.3f, 0.05f, 1}, {0.14f, 0.12f, 0.11f, 1}, {0.4f, 0.4f, 0.42f, 1}, 5.0f, 1.0f, {16, 2.2, 1.2}},
    {{18, 11, -9}, PistolTurn, 1.0f, {0.03f, 0.75f, 1.0f, 1}, {0.1f, 0.11f, 0.13f, 1}, {0.36f, 0.38f, 0.42f, 1}, 5.0f, 1.0f, {15, 1.65, 0.4}},
    {{18, 11.5, -9.5}, PistolTurn, 1.0f, {0.7f, 0.2f, 1.0f, 1}, {0.12f, 0.1f, 0.14f, 1}, {0.34f, 0.33f, 0.4f, 1}, 5.0f, 1.0f, {17, 1.8, 1.0}},
    {{25, 14, -16}, SniperTurn, 1.0f, {1.0f, 0.85f, 0.1f, 1}, {0.13f, 0.13f, 0.1f, 1}, {0.38f, 0.37f, 0.33f, 1}, 7.0f, 1.35f, {22, 2.7, 0.6}},
    {{26, 14.5, -17}, SniperTurn, 1.0f, {1.0f, 0.08f, 0.1f, 1}, {0.11f, 0.1f, 0.1f, 1}, {0.34f, 0.35f, 0.38f, 1}, 7.0f, 1.35f, {25, 1.4, 0.2}},
}};

// The kinds built through here share one rotation. Scale, EjectPoint and the two glows are not set
// and keep the defaults of FZvkWeaponModelProfile.
FZvkWeaponModelProfile FromTable(hv::Vector3 Offset, hv::LinearColor Accent, hv::LinearColor Body, hv::LinearColor Metal, bool bShard, float FlashLength, float FlashRadius)
{
    FZvkWeaponModelProfile Profile;
    Profile.Offset = Offset;
    Profile.Rotation = {3, -5, -5};
    Profile.AccentColor = Accent;
    Profile.BodyColor = Body;
    Profile.MetalColor = Metal;
    Profile.UsesShardMaterial = bShard;
    Profile.FlashLength = FlashLength;
    Profile.FlashRadius = FlashRadius;
    return Profile;
}
}

FZvkWeaponModelProfile ZvkWeaponModelProfile(int32_t Kind)
{
    constexpr hv::LinearColor Metal{0.3f, 0.37f, 0.43f, 1};
    switch (Kind)
    {
    case 0:
        return FromTable({18, 14, -15}, {0.46f, 0.16f, 1, 1}, {0.12f, 0.13f, 0.16f, 1}, {0.4f, 0.43f, 0.5f, 1}, true, 5.5f, 0.6f);
    case 1:
        return FromTable({20, 12, -16}, {1, 0.25f, 0.07f, 1}, {0.22f, 0.245f, 0.27f, 1}, Metal, false, 8.0f, 1.7f);
    case 2:
        return FromTable({18, 11, -15}, {0.12f, 0.66f, 1, 1}, {0.24f, 0.31f, 0.34f, 1}, Metal, false, 4.0f, 1.1f);
    case 3:
        return FromTable({18, 11, -15}, {0.52f, 1, 0.26f, 1}, {0.14f, 0.18f, 0.16f, 1}, Metal, false, 5.5f, 0.6f);
    case 12:
        return FromTable({18, 11, -15}, {0.22f, 1, 0.26f, 1}, {0.16f, 0.22f, 0.17f, 1}, {0.3f, 0.37f, 0.32f, 1}, false, 6.0f, 1.8f);
    default:
        break;
    }
    // Negative kinds and those above 12 end here, with the accent and body colour of kind 0. The
    // check also keeps the index below within the eight records.
    if (Kind < 4 || Kind > 11)
        return FromTable({18, 11, -15}, {0.46f, 0.16f, 1, 1}, {0.12f, 0.13f, 0.16f, 1}, Metal, false, 5.5f, 0.6f);
    // Kind 7, for example, reads row 3.
    const FStoredProfile& Stored = StoredProfiles[static_cast<size_t>(Kind - 4)];
    FZvkWeaponModelProfile Profile;
    Profile.Offset = Stored.Offset;
    Profile.Rotation = Stored.Rotation;
    Profile.Scale = Stored.Scale;
    Profile.AccentColor = Stored.Accent;
    Profile.BodyColor = Stored.Body;
    Profile.MetalColor = Stored.Metal;
    Profile.FlashLength = Stored.FlashLength;
    Profile.FlashRadius = Stored.FlashRadius;
    Profile.EjectPoint = Stored.EjectPoint;
    Profile.UsesShardMaterial = true;
    // The glows are the same for all eight stored kinds, so they are set here and not held in the
    // records.
    Profile.EmitterGlow = 0.01f;
    Profile.StripGlow = 1.2f;
    return Profile;
}

FZvkWeaponHandPoints ZvkWeaponHandPoints(int32_t Kind)
{
    switch (Kind)
    {
    case 0:
        return {{4, 0, -8}, {23, -1, -4}};
    case 1:
        return {{10, 0, -9}, {30, -1, -5}};
    case 2:
    // Shares the points of kind 2, as both are built from the same geometry.
    case 12:
        return {{16, 0, -10}, {35, -1, -7}};
    case 3:
        return {{10, 0, -9}, {29, -1, -5}};
    case 6:
        return {{27, 0, -9}, {44, -1, -4}};
    case 7:
        return {{7, 0, -10}, {8, -3, -11}};
    case 8:
    case 9:
        return {{7, 0, -8}, {8, -3, -9}};
    // Serves kinds 4, 5, 10 and 11 as well as numbers outside the range.
    default:
        return {{8, 0, -8}, {28, -1, -5}};
    }
}

hv::Transform ZvkViewmodelTransform(const FZvkWeaponModelProfile& Profile, const FZvkViewmodelMotion& Motion)
{
    const float K = Motion.Kick, T = Motion.Tilt;
    // Kick scales the pitch, while KickRoll is added as it comes. Tilt adds to all three angles: a
    // Tilt of 0.5 gives 5 of pitch, 3 of yaw and 19 of roll.
    const hv::Rotator Turn{Profile.Rotation.Pitch + K * Motion.KickPitch + 10.0f * T - 4.0f * Motion.TiltJolt,
                           Profile.Rotation.Yaw + 6.0f * T,
                           Profile.Rotation.Roll - Motion.Sway.X + Motion.KickRoll + 38.0f * T};
    // The distance is taken off x, so kick and tilt both pull the weapon back. A Kick of 0.5 with
    // a KickBack of 4 and a Tilt of 1 gives 4.
    const float Back = K * Motion.KickBack + 2.0f * T;
    // Sway.X enters both the roll above and the sideways position here, so the weapon leans as it
    // shifts. TiltJolt lifts the weapon while it lowers the pitch.
    const hv::Vector3 Location{Profile.Offset.X - Back,
                               Profile.Offset.Y + Motion.BobSide - Motion.Sway.X - T,
                               Profile.Offset.Z + Motion.BobUp - Motion.Dip - Motion.Sway.Y + 3.5f * T + 1.1f * Motion.TiltJolt};
    const double Scale = Profile.Scale;
    return hv::Transform(Location, Turn, {Scale, Scale, Scale});
}
