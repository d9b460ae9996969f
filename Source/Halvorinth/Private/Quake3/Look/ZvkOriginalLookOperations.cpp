/*
 * Stateless calculations for the look of an original map: placing inline models in engine space,
 * limiting gamma, choosing the shader clock and covering the sky. For the sky, ZvkSkyFaceRects
 * projects triangles onto a cube around the view point and keeps a rectangle for each face, and
 * ZvkSkyFarQuads turns those rectangles into distant quads. Both rely on ZvkCubeFaceBasis, so a
 * face number and its U and V must mean the same in each. Functions that return false leave their
 * outputs untouched.
 */
#include "Game/Quake3/Look/ZvkOriginalLookOperations.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
constexpr double MostCoordinate = 10000000.0;
constexpr double FarDistance = 2000000.0;
constexpr double FacingEpsilon = 0.000001;

// Infinities and NaN fail as well as values beyond the limit. Angles go through the same test as
// positions.
bool IsPlaceable(const hv::Vector3& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z) && std::abs(V.X) <= MostCoordinate && std::abs(V.Y) <= MostCoordinate &&
           std::abs(V.Z) <= MostCoordinate;
}

// Changes between Quake III's axes and the engine's. It is its own inverse.
hv::Vector3 Engine(const hv::Vector3& V)
{
    return {V.X, -V.Y, V.Z};
}

// The axis must have unit length. Dividing by 360 gives the half angle a quaternion needs: 90
// degrees about z is (0, 0, 0.707, 0.707).
hv::Quat Turn(const hv::Vector3& Axis, double Degrees)
{
    const double Half = Degrees * std::numbers::pi / 360.0;
    const double Sin = std::sin(Half);
    return {Axis.X * Sin, Axis.Y * Sin, Axis.Z * Sin, std::cos(Half)};
}

hv::Vector3 Axis(int32_t Index)
{
    return {Index == 0 ? 1.0 : 0.0, Index == 1 ? 1.0 : 0.0, Index == 2 ? 1.0 : 0.0};
}

// The part of a polygon on the side of the plane through the origin where
// the dot product with the normal is not negative.
std::vector<hv::Vector3> ClipToHalfSpace(const std::vector<hv::Vector3>& Polygon, const hv::Vector3& Normal)
{
    std::vector<hv::Vector3> Kept;
    for (size_t Index = 0; Index < Polygon.size(); ++Index)
    {
        const hv::Vector3& From = Polygon[Index];
        const hv::Vector3& To = Polygon[(Index + 1) % Polygon.size()];
        const double DistanceFrom = hv::Dot(From, Normal);
        const double DistanceTo = hv::Dot(To, Normal);
        if (DistanceFrom >= 0.0)
            Kept.push_back(From);
        // The two distances lie on different sides of zero, so their difference cannot be 0.
        // Distances of 3 and -1 cut the edge at 3 / 4 of its length.
        if ((DistanceFrom >= 0.0) != (DistanceTo >= 0.0))
            Kept.push_back(From + (To - From) * (DistanceFrom / (DistanceFrom - DistanceTo)));
    }
    return Kept;
}
}

bool ZvkPlaceInlineModelTransform(const FZvkOriginalInlineModel& Model, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles,
                                  float WorldScale, hv::Vector3& OutLocation, hv::Quat& OutRotation)
{
    if (!IsPlaceable(Offset) || !IsPlaceable(Pivot) || !IsPlaceable(Angles))
        return false;
    // Quake III turns counter-clockwise seen from above; negating y turns
    // the senses of yaw and roll round.
    const hv::Quat Rotation = Turn({0, 0, 1}, -Angles.Y) * Turn({0, 1, 0}, Angles.X) * Turn({1, 0, 0}, -Angles.Z);
    const hv::Vector3 Origin{Model.Origin[0], Model.Origin[1], Model.Origin[2]};
    // Turns the model's origin about the pivot. With pivot (100, 0, 0), origin (110, 0, 0), no
    // offset and Angles.Y = 90, the arm (10, 0, 0) becomes (0, -10, 0), so the model lands at
    // (100, -10, 0) times the scale. With no rotation the pivot cancels out.
    OutLocation = Engine(Pivot + Offset) * WorldScale + Rotation.Rotate(Engine(Origin - Pivot) * WorldScale);
    OutRotation = Rotation;
    return true;
}

float ZvkClampGammaMultiplier(float Value)
{
    // Tested first because std::clamp would hand a NaN back; such values become the neutral 1.
    return std::isfinite(Value) ? std::clamp(Value, 0.5f, 2.0f) : 1.0f;
}

double ZvkOriginalShaderTime(float FixedTime, double WorldSeconds, double LoadTime)
{
    // Zero counts as a fixed time too; a negative value selects the time since loading.
    return FixedTime >= 0.0f ? FixedTime : WorldSeconds - LoadTime;
}

FZvkCubeFace ZvkCubeFaceBasis(int32_t Face)
{
    // Faces come in pairs along x, y and z, the even one facing the positive way. U and V are the
    // next two axes in turn, the same for both faces of a pair: face 3 has N = -y, U = z and V =
    // x.
    const int32_t Along = Face / 2;
    const hv::Vector3 N = Axis(Along) * (Face % 2 == 1 ? -1.0 : 1.0);
    return {N, Axis((Along + 1) % 3), Axis((Along + 2) % 3)};
}

bool ZvkSkyFaceRects(std::span<const hv::Vector3> Points, const hv::Vector3& ViewPoint, FZvkSkyFaceRects& OutRects)
{
    // The points are a plain triangle list, three to each. An empty list is accepted and leaves
    // every face with its default rectangle.
    if (Points.size() % 3 != 0 || Points.size() > ZvkMaxSkyPoints ||
        !std::all_of(Points.begin(), Points.end(), [](const hv::Vector3& P) { return std::isfinite(P.X) && std::isfinite(P.Y) && std::isfinite(P.Z); }))
        return false;
    FZvkSkyFaceRects Rects;
    for (int32_t Face = 0; Face < 6; ++Face)
    {
        const FZvkCubeFace Basis = ZvkCubeFaceBasis(Face);
        FZvkSkyFaceRect& Rect = Rects[static_cast<size_t>(Face)];
        for (size_t First = 0; First < Points.size(); First += 3)
        {
            std::vector<hv::Vector3> Polygon{Points[First] - ViewPoint, Points[First + 1] - ViewPoint, Points[First + 2] - ViewPoint};
            // Four planes through the eye bound the face's share of the view. D . (N + U) >= 0 and
            // D . (N - U) >= 0 together mean that |D . U| is at most D . N, so what lies behind
            // the eye is cut away without a plane of its own.
            for (const hv::Vector3& Plane : {Basis.N + Basis.U, Basis.N - Basis.U, Basis.N + Basis.V, Basis.N - Basis.V})
                Polygon = ClipToHalfSpace(Polygon, Plane);
            if (Polygon.size() < 3)
                continue;
            for (const hv::Vector3& D : Polygon)
            {
                const double Ahead = hv::Dot(D, Basis.N);
                // A corner at the eye itself passes all four planes but has no direction, and
                // dividing by its zero depth must be avoided.
                if (Ahead <= FacingEpsilon)
                    continue;
                // For face 0, D = (10, 5, -2) gives U = 5 / 10 = 0.5 and V = -2 / 10 = -0.2. The
                // clamp takes off rounding errors at the edges.
                const auto U = static_cast<float>(std::clamp(hv::Dot(D, Basis.U) / Ahead, -1.0, 1.0));
                const auto V = static_cast<float>(std::clamp(hv::Dot(D, Basis.V) / Ahead, -1.0, 1.0));
                Rect = {std::min(Rect.MinU, U), std::min(Rect.MinV, V), std::max(Rect.MaxU, U), std::max(Rect.MaxV, V)};
            }
        }
        // Widens the rectangle outwards to quarters, so -0.2 to 0.3 becomes -0.25 to 0.5. The
        // limits -1 and 1 are quarters themselves, so it never leaves the face.
        if (Rect.MinU <= Rect.MaxU && Rect.MinV <= Rect.MaxV)
            Rect = {std::floor(Rect.MinU * 4.0f) / 4.0f, std::floor(Rect.MinV * 4.0f) / 4.0f, std::ceil(Rect.MaxU * 4.0f) / 4.0f,
                    std::ceil(Rect.MaxV * 4.0f) / 4.0f};
    }
    OutRects = Rects;
    return true;
}

hv::ProceduralMeshSection ZvkSkyFarQuads(const FZvkSkyFaceRects& Rects, float WorldScale)
{
    hv::ProceduralMeshSection Section;
    const double Distance = WorldScale * FarDistance;
    for (int32_t Face = 0; Face < 6; ++Face)
    {
        const FZvkSkyFaceRect& Rect = Rects[static_cast<size_t>(Face)];
        if (Rect.IsEmpty())
            continue;
        const FZvkCubeFace Basis = ZvkCubeFaceBasis(Face);
        // Empty faces add no vertices, so the first index has to be taken from the current count
        // and not from the face number.
        const auto First = static_cast<int32_t>(Section.Vertices.size());
        for (const auto& [U, V] : {std::pair{Rect.MinU, Rect.MinV}, {Rect.MaxU, Rect.MinV}, {Rect.MaxU, Rect.MaxV}, {Rect.MinU, Rect.MaxV}})
        {
            // Not normalised: each quad lies flat on a cube face at Distance, its corners farther
            // off than its middle. The positions are relative to the view point, which is not
            // added here.
            Section.Vertices.push_back((Basis.N + Basis.U * U + Basis.V * V) * Distance);
            // Points inwards, towards the viewer at the centre of the cube.
            Section.Normals.push_back(-Basis.N);
        }
        Section.Triangles.insert(Section.Triangles.end(), {First, First + 1, First + 2, First, First + 2, First + 3});
    }
    return Section;
}
