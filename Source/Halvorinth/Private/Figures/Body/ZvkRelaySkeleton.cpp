/*
 * Holds the relay's bone table and turns a figure pose into joint placements and the points
 * measured from them: grips, eye, head top and soles. The forward pass composes local rotations
 * down the parent chain, while the pose queries get their bones by evaluating the pose anew. The
 * head-top and sole measurements can instead take bones the caller has already evaluated, which
 * saves repeating that work. Rest positions and contact points come in two proportion sets chosen
 * by the pose, and the two must not be mixed within one measurement.
 */
#include "Game/Figures/Public/ZvkRelaySkeleton.h"

#include "Game/Figures/Body/ZvkRelayMesh.h"
#include "Game/Figures/Body/ZvkRelayPoseEvaluation.h"
#include "Game/Quake3/Public/ZvkRelayMath.h"

#include <algorithm>
#include <limits>

// Parents stand before their children, which lets the forward pass run in one ascending loop. The
// order is also fixed by code that names bones by number: 4 for the head, 6 and 9 for the
// forearms, 7 and 10 for the hands.
const std::array<FZvkRelayBone, ZvkRelayBoneTotal> ZvkRelayBones{{
    {"Pelvis", -1, {0.0, 0.0, 4.5}, {-0.4, 0.0, 4.5}},
    {"Abdomen", 0, {-0.2, 0.0, 8.0}, {-0.4, 0.0, 8.5}},
    {"Chest", 1, {-0.3, 0.0, 11.5}, {-0.5, 0.0, 12.5}},
    {"Neck", 2, {-0.4, 0.0, 20.2}, {0.0, 0.0, 21.0}},
    {"Head", 3, {-0.1, 0.0, 22.6}, {0.2, 0.0, 23.5}},
    {"UpperArmL", 2, {-0.5, -6.1, 19.2}, {-1.1, -4.75, 18.25}},
    {"ForearmL", 5, {-0.7, -6.8, 9.4}, {-0.5, -6.1, 10.3360881986}},
    {"HandL", 6, {-0.2, -7.0, 1.4}, {1.7, -6.25, 3.665908291}},
    {"UpperArmR", 2, {-0.5, 6.1, 19.2}, {-1.1, 4.75, 18.25}},
    {"ForearmR", 8, {-0.7, 6.8, 9.4}, {-0.5, 6.1, 10.3360881986}},
    {"HandR", 9, {-0.2, 7.0, 1.4}, {1.7, 6.25, 3.665908291}},
    {"ThighL", 0, {0.1, -3.1, 4.0}, {-0.625, -2.8, 3.8}},
    {"ShinL", 11, {0.4, -3.3, -9.0}, {0.625, -4.125, -7.75}},
    {"FootL", 12, {-0.4, -3.4, -21.3}, {-0.5, -5.25, -20.5}},
    {"ThighR", 0, {0.1, 3.1, 4.0}, {-0.625, 2.8, 3.8}},
    {"ShinR", 14, {0.4, 3.3, -9.0}, {0.625, 4.125, -7.75}},
    {"FootR", 15, {-0.4, 3.4, -21.3}, {-0.5, 5.25, -20.5}},
}};

// Pairs of bone numbers, left first and right second. The row order matters too, as the sole
// measurement reads row 5 for the feet.
const uint8_t ZvkRelayLimbs[6][2] = {{5, 8}, {6, 9}, {7, 10}, {11, 14}, {12, 15}, {13, 16}};

namespace
{
// The native body has no mesh of its own to measure, so its contact points are fixed.
const hv::Vector3 NativeHeadPoints[] = {{4.56028843, -0.0453114, 4.2044895},
                                        {-4.55216476, 0.03398705, 4.27725984},
                                        {-0.43574061, 3.30531755, 1.51836074},
                                        {-1.6024552, -3.21276507, 1.59243597},
                                        {-0.22333241, -0.01684456, 6.5}};

// Relative to the foot joint, with the left foot in row 0 and the right in row 1, matching the
// columns of ZvkRelayLimbs.
const hv::Vector3 NativeSolePoints[2][9] = {
    {{5.25549595, -0.88369534, -2.87412675},
     {6.01439358, -2.19921517, -2.34985962},
     {5.66300023, -2.95300439, -2.57816211},
     {3.48087367, -3.63345503, -3.09873978},
     {-1.69571994, 1.00646853, -2.80484787},
     {-3.04822097, 0.5650198, -2.68170039},
     {-0.79054248, -0.49222648, -3.49123032},
     {-3.43642574, -0.34316573, -2.65309071},
     {-2.83059026, -1.56017265, -2.90006759}},
    {{3.40688273, 3.59167728, -3.11102985},
     {5.6302476, 2.92076265, -2.61724501},
     {6.02949268, 1.8293165, -2.30408105},
     {5.32460533, 0.89899279, -2.86342686},
     {-3.04907251, 1.31350742, -2.88894311},
     {-0.91408804, 0.82622219, -3.5},
     {-3.42833697, 0.24944958, -2.61426495},
     {-3.06510817, -0.57177468, -2.78483878},
     {-1.64696021, -1.0347086, -2.74218125}}};

// Both eye points are in figure space at rest, so the head's rest position has to come off before
// the head's rotation is applied.
constexpr hv::Vector3 StandardEyePoint{1.8, 0.0, 26.0};
constexpr hv::Vector3 NativeEyePoint{2.8, 0.0, 24.4};
constexpr int HeadBone = 4;

FZvkRelayBonePose Evaluated(const FZvkFigurePose& Pose)
{
    FZvkRelayBonePose Bones;
    ZvkEvaluateRelayPose(Pose, Bones);
    return Bones;
}
}

int ZvkRelayBoneCount()
{
    return ZvkRelayBoneTotal;
}

hv::Vector3 ZvkRelayRestPosition(const FZvkFigurePose& Pose, int Bone)
{
    return Pose.bNativeProportions ? ZvkRelayBones[Bone].NativeRest : ZvkRelayBones[Bone].StandardRest;
}

// Bone must have a parent: the root's -1 would index before the start of the table.
hv::Vector3 ZvkRelayBoneOffset(const FZvkFigurePose& Pose, int Bone)
{
    const int Parent = ZvkRelayBones[Bone].Parent;
    const hv::Vector3 Offset = ZvkRelayRestPosition(Pose, Bone) - ZvkRelayRestPosition(Pose, Parent);
    if (Pose.bCompactArms && !Pose.bNativeProportions)
    {
        // A bone's offset spans its parent's segment, so scaling the forearm bones shortens the
        // upper arms, and scaling the hand bones below shortens the forearms. An offset 10 long
        // becomes 8.6 here and 8.75 there.
        if (Bone == 6 || Bone == 9)
        {
            return Offset * 0.86;
        }
        if (Bone == 7 || Bone == 10)
        {
            return Offset * 0.875;
        }
    }
    return Offset;
}

void ZvkRelayForwardPass(const FZvkFigurePose& Pose, const std::array<hv::Quat, ZvkRelayBoneTotal>& LocalRotations,
                         const hv::Vector3& RootOffset, FZvkRelayBonePose& OutBones)
{
    // The root offset is turned by the pelvis yaw alone, so a leaning or rolling pelvis does not
    // tilt the direction in which the figure is shifted.
    OutBones.Positions[0] = ZvkRelayRestPosition(Pose, 0) + ZvkRotate(ZvkQz(Pose.PelvisYaw), RootOffset);
    OutBones.Rotations[0] = LocalRotations[0];
    for (int Bone = 1; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        const int Parent = ZvkRelayBones[Bone].Parent;
        OutBones.Positions[Bone] =
            OutBones.Positions[Parent] + ZvkRotate(OutBones.Rotations[Parent], ZvkRelayBoneOffset(Pose, Bone));
        // The parent's rotation goes on the left, so the local one acts within the parent's frame.
        // The parent's entry is already final because its number is lower.
        OutBones.Rotations[Bone] = OutBones.Rotations[Parent] * LocalRotations[Bone];
    }
}

void ZvkRelayBoneTransforms(const FZvkFigurePose& Pose, std::vector<hv::Transform>& InOutTransforms)
{
    const FZvkRelayBonePose Bones = Evaluated(Pose);
    // Resizing lets a caller reuse its array from call to call; location, rotation and scale are
    // all overwritten below.
    InOutTransforms.resize(ZvkRelayBoneTotal);
    for (int Bone = 0; Bone < ZvkRelayBoneTotal; ++Bone)
    {
        InOutTransforms[Bone].Location = Bones.Positions[Bone];
        InOutTransforms[Bone].Rotation = Bones.Rotations[Bone];
        InOutTransforms[Bone].Scale = {1.0, 1.0, 1.0};
    }
}

// Reflects a set of rotations in the plane y = 0. Turns about y stay as they are while those about
// x and z reverse, hence the sign changes in X and Z. Bones 0 to 4 lie on the middle line and are
// mirrored in place; limbs also trade sides. Applying it twice restores the input.
void ZvkMirrorRelayRotations(std::array<hv::Quat, ZvkRelayBoneTotal>& Rotations)
{
    const auto Mirrored = [](const hv::Quat& Q) { return hv::Quat{-Q.X, Q.Y, -Q.Z, Q.W}; };
    for (int Bone = 0; Bone < 5; ++Bone)
    {
        Rotations[Bone] = Mirrored(Rotations[Bone]);
    }
    for (const auto& Limb : ZvkRelayLimbs)
    {
        // The left value is saved first, since the next line overwrites it and the right side
        // still needs it.
        const hv::Quat Left = Rotations[Limb[0]];
        Rotations[Limb[0]] = Mirrored(Rotations[Limb[1]]);
        Rotations[Limb[1]] = Mirrored(Left);
    }
}

// The offset is in the hand's own frame and must be rotated by the hand before use. Side 1 and
// above means right, anything lower left. The ordinary grips mirror each other in y; the
// alternative ones are two separate positions.
hv::Vector3 ZvkRelayGripOffset(const FZvkFigurePose& Pose, int Side)
{
    if (Pose.bAltGrip)
    {
        return Side >= 1 ? hv::Vector3{2.2, -0.8, -0.45} : hv::Vector3{0.6, 0.7, -1.85};
    }
    return Side >= 1 ? hv::Vector3{0.2, 0.1, -2.2} : hv::Vector3{0.2, -0.1, -2.2};
}

hv::Vector3 ZvkRelayGripPoint(const FZvkFigurePose& Pose, int Side)
{
    const FZvkRelayBonePose Bones = Evaluated(Pose);
    const int Hand = Side >= 1 ? 10 : 7;
    return Bones.Positions[Hand] + ZvkRotate(Bones.Rotations[Hand], ZvkRelayGripOffset(Pose, Side));
}

// Follows the right hand only, and its location is the point ZvkRelayGripPoint gives for side 1.
hv::Transform ZvkRelayHandFrame(const FZvkFigurePose& Pose)
{
    const FZvkRelayBonePose Bones = Evaluated(Pose);
    const hv::Quat Hand = Bones.Rotations[10];
    hv::Transform Frame;
    Frame.Location = Bones.Positions[10] + ZvkRotate(Hand, ZvkRelayGripOffset(Pose, 1));
    // A hand closed round a weapon points its -z down the weapon; turned back
    // a quarter about +y, the frame's x runs along the aim, as the weapon's does.
    Frame.Rotation = Pose.bForearmAim || Pose.bHoldWeapon ? Hand * hv::Quat{0.0, 0.7071067811865476, 0.0, 0.7071067811865476} : Hand;
    return Frame;
}

double ZvkRelayHeadTop(const FZvkFigurePose& Pose)
{
    return ZvkRelayHeadTopOfBones(Pose, Evaluated(Pose));
}

double ZvkRelayHeadTopOfBones(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Bones)
{
    // Starting from the lowest double lets the first point win even when the head is below zero.
    double Highest = std::numeric_limits<double>::lowest();
    const auto Measure = [&](const hv::Vector3& Point)
    { Highest = std::max(Highest, Bones.Positions[HeadBone].Z + ZvkRotate(Bones.Rotations[HeadBone], Point).Z); };
    if (Pose.bNativeProportions)
    {
        std::for_each(std::begin(NativeHeadPoints), std::end(NativeHeadPoints), Measure);
    }
    else
    {
        // These points are already relative to the head joint, unlike the sole points further
        // down, which need the foot's rest subtracted.
        const std::vector<hv::Vector3>& HeadPoints = ZvkRelayMesh().HeadPoints;
        std::for_each(HeadPoints.begin(), HeadPoints.end(), Measure);
    }
    // The result sits half a unit above the highest point: an unturned native head with its joint
    // at height h has its top point at h + 6.5 and so reports h + 7.
    return Highest + 0.5;
}

// Finds the lowest sole point of one foot in figure space. Zero selects the left foot and any
// other value the right.
double ZvkRelaySoleHeight(const FZvkFigurePose& Pose, const FZvkRelayBonePose& Bones, int Side)
{
    const int SideIndex = Side == 0 ? 0 : 1;
    const int Foot = ZvkRelayLimbs[5][SideIndex];
    double Lowest = std::numeric_limits<double>::max();
    // The height alone of ZvkRotate, worked in its order so that it is the same to the bit.
    const hv::Quat& Q = Bones.Rotations[Foot];
    const auto Measure = [&](const hv::Vector3& V)
    {
        // Tx, Ty and Tz are twice the cross product of the quaternion's vector part with V. The
        // formula holds for unit quaternions; with no rotation all three are zero and the height
        // is just V.Z.
        const double Tx = (Q.Y * V.Z - Q.Z * V.Y) * 2.0;
        const double Ty = (Q.Z * V.X - Q.X * V.Z) * 2.0;
        const double Tz = (Q.X * V.Y - Q.Y * V.X) * 2.0;
        const double Height = (V.Z + Tz * Q.W) + (Q.X * Ty - Q.Y * Tx);
        Lowest = std::min(Lowest, Bones.Positions[Foot].Z + Height);
    };
    if (Pose.bNativeProportions)
    {
        std::for_each(std::begin(NativeSolePoints[SideIndex]), std::end(NativeSolePoints[SideIndex]), Measure);
        return Lowest;
    }
    const FZvkRelayMesh& Mesh = ZvkRelayMesh();
    const hv::Vector3& FootRest = ZvkRelayBones[Foot].StandardRest;
    for (const hv::Vector3& Point : SideIndex == 0 ? Mesh.SolePointsL : Mesh.SolePointsR)
    {
        // The mesh keeps its sole points in figure space at standard rest, so they are made
        // relative to the foot joint before being rotated.
        Measure(Point - FootRest);
    }
    return Lowest;
}

hv::Vector3 ZvkRelayEyePoint(const FZvkFigurePose& Pose)
{
    const FZvkRelayBonePose Bones = Evaluated(Pose);
    const hv::Vector3 Eye = Pose.bNativeProportions ? NativeEyePoint : StandardEyePoint;
    return Bones.Positions[HeadBone] + ZvkRotate(Bones.Rotations[HeadBone], Eye - ZvkRelayRestPosition(Pose, HeadBone));
}
