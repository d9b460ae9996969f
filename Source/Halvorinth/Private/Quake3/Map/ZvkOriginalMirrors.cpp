/*
 * Draws flat mirrors, portals and water by rendering the scene from a second view into a texture
 * shown on the surface. LoadFromManifest checks the entries and makes a surface, a target and a
 * capture for each, plus a second capture for water's refraction. Each tick passes the player's
 * view to UpdateCaptures, which places, clips and runs the captures whose surface can be seen. The
 * lists of the component run in parallel, so one index means the same surface in all of them, and
 * any refused entry clears them all. Manifest data is in map units and is scaled and mirrored in y
 * on the way in.
 */
#include "Game/Quake3/Public/ZvkOriginalMirrors.h"

#include "Game/Quake3/Content/ZvkOriginalManifest.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkActor.h"
#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkEngineLoop.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkViewport.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
const char* const MirrorMaterialPath = "/Game/Materials/Original/M_OriginalMirror.M_OriginalMirror";
const char* const WaterMaterialPath = "/Game/Materials/Original/M_OriginalWater.M_OriginalWater";
// Limit on each part of a vector read from the manifest, before scaling, and on each water texture
// coordinate.
constexpr double MaxCoordinate = 65536.0;
constexpr double MaxDistance = 100000.0;
// How far, in map units, a point may lie off its plane.
constexpr double OnPlane = 0.06;
// Slack on the squared length, so a length may be off by about 0.0005. It is also the limit for
// the dot product of two rotation rows.
constexpr double UnitSlack = 0.001;
// Size a target gets when made. FitTarget replaces it at the first capture if the viewport asks
// for another.
constexpr int32_t FirstTargetWidth = 480;
constexpr int32_t FirstTargetHeight = 270;
constexpr float LongestTargetSide = 1920.0f;

// A zero vector comes back as zero instead of dividing by zero.
hv::Vector3 Normalised(const hv::Vector3& V)
{
    const double Length = V.Length();
    return Length > 0.0 ? V * (1.0 / Length) : hv::Vector3{};
}

// Map to engine axes: (1, 2, 3) with scale 2 becomes (2, -4, 6). Directions use the default scale
// of 1 and so keep their length.
hv::Vector3 Engine(const std::array<double, 3>& Map, double Scale = 1.0)
{
    return {Map[0] * Scale, -Map[1] * Scale, Map[2] * Scale};
}

// Turns round the part of V along N, which must be a unit vector. (1, 0, -1) against the normal
// (0, 0, 1) gives (1, 0, 1).
hv::Vector3 Reflect(const hv::Vector3& V, const hv::Vector3& N)
{
    return V - N * (2.0 * hv::Dot(V, N));
}

bool IsUnit(const std::array<double, 3>& V)
{
    return std::abs(V[0] * V[0] + V[1] * V[1] + V[2] * V[2] - 1.0) <= UnitSlack;
}

// Accepts a finite number no larger than Limit in size. Out may already hold the refused value
// when this returns false.
bool ReadNumber(const hv::FZvkJson& Object, const char* Key, double Limit, double& Out)
{
    const hv::FZvkJson* Value = ZvkFindJsonField(Object, Key);
    if (!Value || !Value->is_number())
        return false;
    Out = Value->get<double>();
    return std::isfinite(Out) && std::abs(Out) <= Limit;
}

bool ReadVectorField(const hv::FZvkJson& Object, const char* Key, std::array<double, 3>& Out)
{
    const hv::FZvkJson* Value = ZvkFindJsonField(Object, Key);
    return Value && ZvkReadVector3(*Value, Out);
}

bool ScaleIsUsable(float WorldScale)
{
    return std::isfinite(WorldScale) && WorldScale > 0.0f && WorldScale <= 100.0f;
}

// Always returns false, so a check can set its sentence and leave in one statement.
bool Fail(std::string& OutError, const char* Sentence)
{
    OutError = Sentence;
    return false;
}

// Reads a surface's polygon and plane. The results are collected in locals and moved out at the
// end, so a bad entry leaves the outputs untouched.
bool ReadGeometry(const hv::FZvkJson& Entry, float WorldScale, std::vector<hv::Vector3>& OutPositions, std::vector<int32_t>& OutIndices,
                  FZvkCapturePlane& OutPlane)
{
    if (!ScaleIsUsable(WorldScale) || !Entry.is_object())
        return false;
    const hv::FZvkJson* Positions = ZvkFindJsonField(Entry, "positions");
    const hv::FZvkJson* Indices = ZvkFindJsonField(Entry, "indices");
    std::array<double, 3> Normal{};
    double Distance = 0.0;
    // Accepts 3 to 4096 points and 3 to 12288 indices in whole triangles. The order matters, since
    // each size is asked for only after the value is known to be an array.
    if (!Positions || !Positions->is_array() || Positions->size() < 3 || Positions->size() > 4096 || !Indices || !Indices->is_array() ||
        Indices->size() < 3 || Indices->size() > 12288 || Indices->size() % 3 != 0 || !ReadVectorField(Entry, "normal", Normal) || !IsUnit(Normal) ||
        !ReadNumber(Entry, "distance", MaxDistance, Distance))
        return false;
    std::vector<hv::Vector3> Points;
    for (const hv::FZvkJson& Each : *Positions)
    {
        std::array<double, 3> Point{};
        // Measured in map units before scaling, so the tolerance is the same for every WorldScale.
        if (!ZvkReadVector3(Each, Point) || std::abs(Normal[0] * Point[0] + Normal[1] * Point[1] + Normal[2] * Point[2] - Distance) > OnPlane)
            return false;
        Points.push_back(Engine(Point, WorldScale));
    }
    std::vector<int32_t> Triangles;
    for (const hv::FZvkJson& Each : *Indices)
    {
        if (!Each.is_number())
            return false;
        const double Index = Each.get<double>();
        // The index is checked as a double before the cast: it must be whole and name a point that
        // was read. 2.5, -1 or the point count itself are refused.
        if (!std::isfinite(Index) || Index != std::floor(Index) || Index < 0.0 || Index >= static_cast<double>(Points.size()))
            return false;
        Triangles.push_back(static_cast<int32_t>(Index));
    }
    OutPositions = std::move(Points);
    OutIndices = std::move(Triangles);
    // The distance scales while the normal is only mirrored, which still fits the points. Normal
    // (0, 1, 0) with distance 10 at scale 2 becomes (0, -1, 0) with 20, and the point (0, 10, 0)
    // becomes (0, -20, 0), whose dot product with the normal is 20.
    OutPlane = {Engine(Normal), Distance * WorldScale};
    return true;
}

// Builds the transform that carries the source side of a portal to its destination. The outputs
// are written after the last check.
bool ReadPortal(const hv::FZvkJson& Entry, float WorldScale, hv::Transform& OutTransform, FZvkCapturePlane& OutDestinationPlane)
{
    std::array<double, 3> Source{}, Destination{}, DestinationNormal{};
    double DestinationDistance = 0.0;
    if (!ScaleIsUsable(WorldScale) || !Entry.is_object() || !ReadVectorField(Entry, "sourceOrigin", Source) ||
        !ReadVectorField(Entry, "destinationOrigin", Destination) || !ReadVectorField(Entry, "destinationNormal", DestinationNormal) ||
        !IsUnit(DestinationNormal) || !ReadNumber(Entry, "destinationDistance", MaxDistance, DestinationDistance))
        return false;
    const double OffPlane = DestinationNormal[0] * Destination[0] + DestinationNormal[1] * Destination[1] + DestinationNormal[2] * Destination[2];
    if (std::abs(OffPlane - DestinationDistance) > OnPlane)
        return false;
    const hv::FZvkJson* Rows = ZvkFindJsonField(Entry, "rotationRows");
    if (!Rows || !Rows->is_array() || Rows->size() != 3)
        return false;
    std::array<std::array<double, 3>, 3> R{};
    for (size_t Row = 0; Row < 3; ++Row)
        if (!ZvkReadVector3((*Rows)[Row], R[Row]) || !IsUnit(R[Row]))
            return false;
    const auto RowDot = [&R](size_t A, size_t B) { return R[A][0] * R[B][0] + R[A][1] * R[B][1] + R[A][2] * R[B][2]; };
    // Unit rows at right angles still allow a mirrored matrix, so the determinant is needed as
    // well.
    if (std::abs(RowDot(0, 1)) > UnitSlack || std::abs(RowDot(0, 2)) > UnitSlack || std::abs(RowDot(1, 2)) > UnitSlack)
        return false;
    const double Determinant = R[0][0] * (R[1][1] * R[2][2] - R[1][2] * R[2][1]) - R[0][1] * (R[1][0] * R[2][2] - R[1][2] * R[2][0]) +
                               R[0][2] * (R[1][0] * R[2][1] - R[1][1] * R[2][0]);
    // With such rows it is close to 1 or -1. A result of -1 includes a reflection, which a
    // quaternion cannot hold.
    if (Determinant < 0.999)
        return false;
    // Columns 0 and 2 are where the map's x and z axes go. The y mirror leaves those two axes
    // unchanged, so mirroring their images is enough. The y axis would need an extra change of
    // sign, and ZvkRotationFromXZ rebuilds it instead.
    const hv::Quat Rotation = ZvkRotationFromXZ(Engine({R[0][0], R[1][0], R[2][0]}), Engine({R[0][2], R[1][2], R[2][2]}));
    OutTransform = {};
    OutTransform.Rotation = Rotation;
    // Chosen so that the source origin lands on the destination: the rotated source is taken off
    // first, and the transform's own rotation puts it back.
    OutTransform.Location = Engine(Destination, WorldScale) - Rotation.Rotate(Engine(Source, WorldScale));
    OutDestinationPlane = {Engine(DestinationNormal), DestinationDistance * WorldScale};
    return true;
}

bool InRange(double Value, double Low, double High)
{
    return Value >= Low && Value <= High;
}

// The water entry's own keys onto its material, in the order they are
// checked; a failure names the first broken rule.
bool ApplyWater(const hv::FZvkJson& Entry, size_t PointCount, const FZvkOriginalTextureMap* ColourImages, const FZvkCapturePlane& Plane,
                hv::MaterialInstanceDynamic& Material, std::vector<hv::Vector2>& OutUvs, std::string& OutError)
{
    const char* const Invalid = "Invalid Xonotic water parameters";
    std::vector<double> P, UvTransform;
    const hv::FZvkJson* Uv = ZvkFindJsonField(Entry, "uv");
    std::string Normal;
    // Needs 11 parameters, 4 texture transform numbers and one uv pair for each surface point. The
    // material is not touched until every check below has passed.
    if (!ColourImages || !ZvkGetNumberListField(Entry, "parameters", 11, P) || !ZvkGetNumberListField(Entry, "uvTransform", 4, UvTransform) || !Uv ||
        !Uv->is_array() || Uv->size() != PointCount || !ZvkGetStringField(Entry, "normalTexture", 256, Normal))
        return Fail(OutError, Invalid);
    // The name must be in the map even when it is "$white", which is treated as no normal texture
    // further down.
    const auto Image = ColourImages->find(Normal);
    if (Image == ColourImages->end())
        return Fail(OutError, Invalid);
    for (const double Value : P)
        if (!std::isfinite(Value) || std::abs(Value) > 4096.0)
            return Fail(OutError, Invalid);
    for (const double Value : UvTransform)
        if (!std::isfinite(Value) || std::abs(Value) > 4096.0)
            return Fail(OutError, Invalid);
    // The first two parameters must be in order within 0 to 1, so equal values pass.
    if (!(0.0 <= P[0] && P[0] <= P[1] && P[1] <= 1.0) || !InRange(P[10], 0.0, 1.0) || !InRange(P[2], 0.0, 128.0) || !InRange(P[3], 0.0, 128.0))
        return Fail(OutError, Invalid);
    for (size_t Tint = 4; Tint <= 9; ++Tint)
        if (!InRange(P[Tint], 0.0, 16.0))
            return Fail(OutError, "Invalid water tint");
    std::vector<hv::Vector2> Uvs;
    for (const hv::FZvkJson& Pair : *Uv)
    {
        std::vector<double> Two;
        if (!ZvkReadNumberList(Pair, 2, Two) || std::abs(Two[0]) > MaxCoordinate || std::abs(Two[1]) > MaxCoordinate)
            return Fail(OutError, "Invalid original water UV");
        Uvs.push_back({Two[0], Two[1]});
    }
    const auto F = [](double Value) { return static_cast<float>(Value); };
    Material.SetTextureParameterValue("WaterNormal", Image->second);
    Material.SetScalarParameterValue("HasNormal", hv::ZvkEqualsIgnoreCase(Normal, "$white") ? 0.0f : 1.0f);
    // The third and fourth settings are scaled down by 100, so their upper limit of 128 arrives as
    // 1.28.
    Material.SetVectorParameterValue("WaterSettings", {F(P[0]), F(P[1]), F(P[2] * 0.01), F(P[3] * 0.01)});
    Material.SetVectorParameterValue("RefractionTint", {F(P[4]), F(P[5]), F(P[6]), 1.0f});
    Material.SetVectorParameterValue("ReflectionTint", {F(P[7]), F(P[8]), F(P[9]), 1.0f});
    Material.SetVectorParameterValue("WaterUV", {F(UvTransform[0]), F(UvTransform[1]), F(UvTransform[2]), F(UvTransform[3])});
    // The fourth part is 0, so the material gets the plane's direction but not its distance.
    Material.SetVectorParameterValue("WaterPlane", {F(Plane.Normal.X), F(Plane.Normal.Y), F(Plane.Normal.Z), 0.0f});
    OutUvs = std::move(Uvs);
    return true;
}

std::shared_ptr<hv::TextureRenderTarget2D> NewTarget(hv::Object* Outer)
{
    auto Target = hv::NewSharedObject<hv::TextureRenderTarget2D>(Outer, "OriginalCaptureTarget");
    Target->PixelFormat = hv::TextureRenderTarget2D::Format::Rgba16f;
    Target->ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    Target->InitAutoFormat(FirstTargetWidth, FirstTargetHeight);
    return Target;
}

// Sets the target up again only when the size changes, because this is called for each capture
// that runs.
void FitTarget(hv::TextureRenderTarget2D& Target, const std::array<int32_t, 2>& Size)
{
    if (Target.SizeX != Size[0] || Target.SizeY != Size[1])
        Target.InitAutoFormat(Size[0], Size[1]);
}

// In world space and free of the owner's root, whose visibility the level
// changes with its own mesh.
template <class T>
T* MadeOn(hv::Actor& Owner, const std::string& Name)
{
    T* Made = Owner.NewComponent<T>(Name);
    Made->SetUsingAbsoluteLocation(true);
    Made->SetUsingAbsoluteRotation(true);
    Made->SetUsingAbsoluteScale(true);
    return Made;
}

// The lower bounds on the sides prevent a division by zero in the aspect ratio, and 170 degrees
// keeps the tangent of the half angle finite.
bool FovIsUsable(float Fov, int32_t Width, int32_t Height)
{
    return Width >= 1 && Height >= 1 && std::isfinite(Fov) && Fov >= 5.0f && Fov <= 170.0f;
}
}

// Box and enclosing sphere of the points. A half extent of (2, 2, 1) gives a radius of 3. With no
// points the result keeps its defaults.
FZvkCaptureBounds FZvkCaptureBounds::Of(const std::vector<hv::Vector3>& Points)
{
    FZvkCaptureBounds Made;
    if (Points.empty())
        return Made;
    hv::Vector3 Min = Points.front();
    hv::Vector3 Max = Points.front();
    for (const hv::Vector3& Point : Points)
    {
        Min = {std::min(Min.X, Point.X), std::min(Min.Y, Point.Y), std::min(Min.Z, Point.Z)};
        Max = {std::max(Max.X, Point.X), std::max(Max.Y, Point.Y), std::max(Max.Z, Point.Z)};
    }
    Made.Centre = (Min + Max) * 0.5;
    Made.HalfExtent = (Max - Min) * 0.5;
    Made.Radius = Made.HalfExtent.Length();
    return Made;
}

// Tests the sphere against the sides of the view and against what lies behind it, with no limit on
// distance. It errs towards true: near a corner a sphere just outside may still count as seen,
// which costs a capture but does not lose one.
bool FZvkCaptureBounds::IsInView(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t Width, int32_t Height) const
{
    if (!FovIsUsable(Fov, Width, Height))
        return false;
    // Fov is the full horizontal angle in degrees, so dividing by 360 gives half of it in radians.
    // 90 degrees gives T = 1.
    const double T = std::tan(Fov * std::numbers::pi / 360.0);
    const hv::Vector3 Forward = ViewRotation.Rotate({1.0, 0.0, 0.0});
    const hv::Vector3 Right = ViewRotation.Rotate({0.0, 1.0, 0.0});
    const hv::Vector3 Up = ViewRotation.Rotate({0.0, 0.0, 1.0});
    const hv::Vector3 ToCentre = Centre - ViewLocation;
    const double Ahead = hv::Dot(ToCentre, Forward);
    // The whole sphere lies behind the viewer.
    if (Ahead + Radius <= 0.0)
        return false;
    // The root turns the radius, measured square to the slanted side plane, into a sideways
    // distance. With T = 1, radius 10 and the centre 100 ahead, it may be up to about 114 to the
    // side.
    if (std::abs(hv::Dot(ToCentre, Right)) > std::sqrt(T * T + 1.0) * Radius + Ahead * T)
        return false;
    // The vertical half angle follows from the shape of the viewport: 1280 by 720 at 90 degrees
    // gives 0.5625.
    const double TUp = T * Height / Width;
    return std::abs(hv::Dot(ToCentre, Up)) <= std::sqrt(TUp * TUp + 1.0) * Radius + Ahead * TUp;
}

// Reads three finite numbers within MaxCoordinate. Out is written only on success.
bool ZvkReadVector3(const hv::FZvkJson& Value, std::array<double, 3>& Out)
{
    std::vector<double> Three;
    if (!ZvkReadNumberList(Value, 3, Three))
        return false;
    for (const double Each : Three)
        if (!std::isfinite(Each) || std::abs(Each) > MaxCoordinate)
            return false;
    Out = {Three[0], Three[1], Three[2]};
    return true;
}

bool ZvkReadMirrorGeometry(const hv::FZvkJson& Entry, float WorldScale, std::vector<hv::Vector3>& OutPositions, std::vector<int32_t>& OutIndices,
                           FZvkCapturePlane& OutPlane, std::string& OutError)
{
    // The sentence is set only if reading failed. One wording covers every cause.
    return ReadGeometry(Entry, WorldScale, OutPositions, OutIndices, OutPlane) || Fail(OutError, "Invalid original mirror geometry");
}

bool ZvkReadPortalMapping(const hv::FZvkJson& Entry, float WorldScale, hv::Transform& OutTransform, FZvkCapturePlane& OutDestinationPlane,
                          std::string& OutError)
{
    return ReadPortal(Entry, WorldScale, OutTransform, OutDestinationPlane) || Fail(OutError, "Invalid original portal mapping");
}

// Builds a rotation that keeps X exactly and uses Z to fix the roll. Up is worked out again from
// the other two axes, so Z need not be quite square to X, and the result is a proper rotation even
// for axes that came from a reflection. X and Z must be neither zero nor parallel, or there is no
// right axis to find.
hv::Quat ZvkRotationFromXZ(const hv::Vector3& X, const hv::Vector3& Z)
{
    const hv::Vector3 Forward = Normalised(X);
    const hv::Vector3 Right = Normalised(hv::Cross(Z, Forward));
    const hv::Vector3 Up = hv::Cross(Forward, Right);
    // The matrix with columns forward, right, up, as a quaternion.
    const double M[3][3] = {{Forward.X, Right.X, Up.X}, {Forward.Y, Right.Y, Up.Y}, {Forward.Z, Right.Z, Up.Z}};
    const double Trace = M[0][0] + M[1][1] + M[2][2];
    hv::Quat Q;
    // Each branch divides by a term that is large in its own case, which avoids dividing by
    // something near zero. The identity has trace 3, so S is 0.25 and the last part becomes 1.
    if (Trace > 0.0)
    {
        const double S = 0.5 / std::sqrt(Trace + 1.0);
        Q = {(M[2][1] - M[1][2]) * S, (M[0][2] - M[2][0]) * S, (M[1][0] - M[0][1]) * S, 0.25 / S};
    }
    else if (M[0][0] > M[1][1] && M[0][0] > M[2][2])
    {
        // Taken when x is the largest part. A half turn about x has the diagonal (1, -1, -1), so S
        // is 4 and the quaternion is (1, 0, 0, 0).
        const double S = 2.0 * std::sqrt(1.0 + M[0][0] - M[1][1] - M[2][2]);
        Q = {0.25 * S, (M[0][1] + M[1][0]) / S, (M[0][2] + M[2][0]) / S, (M[2][1] - M[1][2]) / S};
    }
    else if (M[1][1] > M[2][2])
    {
        const double S = 2.0 * std::sqrt(1.0 + M[1][1] - M[0][0] - M[2][2]);
        Q = {(M[0][1] + M[1][0]) / S, 0.25 * S, (M[1][2] + M[2][1]) / S, (M[0][2] - M[2][0]) / S};
    }
    else
    {
        const double S = 2.0 * std::sqrt(1.0 + M[2][2] - M[0][0] - M[1][1]);
        Q = {(M[0][2] + M[2][0]) / S, (M[1][2] + M[2][1]) / S, 0.25 * S, (M[1][0] - M[0][1]) / S};
    }
    return Q;
}

// The eye as seen behind the plane. The plane's normal must be a unit vector.
hv::Transform ZvkMirroredView(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, const FZvkCapturePlane& Plane)
{
    const hv::Vector3& N = Plane.Normal;
    hv::Transform Mirrored;
    // Moves the eye by twice its distance from the plane. With normal (0, 0, 1) and distance 10, a
    // height of 30 becomes -10.
    Mirrored.Location = ViewLocation - N * (2.0 * (hv::Dot(N, ViewLocation) - Plane.Distance));
    // A reflection swaps left and right, which no rotation can do. Forward and up are reflected,
    // and the rebuilt right axis then points opposite to the reflected one, so the picture comes
    // out flipped sideways. LoadEntry sets MirrorFlip to 1 for the surfaces that use this view.
    Mirrored.Rotation = ZvkRotationFromXZ(Reflect(ViewRotation.Rotate({1.0, 0.0, 0.0}), N), Reflect(ViewRotation.Rotate({0.0, 0.0, 1.0}), N));
    return Mirrored;
}

// Scales the viewport, holding the longer side to 1920 and each side to at least 1. 1280 by 720 at
// 0.25 gives 320 by 180, and 3840 by 2160 at 1.0 gives 1920 by 1080. Both sides use the same
// factor, so the shape is kept apart from rounding.
std::array<int32_t, 2> ZvkCaptureTargetSize(int32_t Width, int32_t Height, float Scale)
{
    const float Cap = LongestTargetSide / static_cast<float>(std::max({Width, Height, 1}));
    const double Used = std::min(Scale, Cap);
    const auto Side = [Used](int32_t Pixels) { return std::max(1, static_cast<int32_t>(std::floor(Pixels * Used + 0.5))); };
    return {Side(Width), Side(Height)};
}

// Starts with the tick off; LoadFromManifest turns it on after every entry has loaded.
UZvkOriginalMirrors::UZvkOriginalMirrors()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
    PrimaryComponentTick.Group = hv::TickGroup::PostUpdateWork;
    SetComponentTickEnabled(false);
}

void UZvkOriginalMirrors::EndPlay(hv::EndPlayReason Reason)
{
    Clear();
    hv::ActorComponent::EndPlay(Reason);
}

hv::SceneCaptureComponent2D* UZvkOriginalMirrors::GetCapture(int32_t Index) const
{
    return Index >= 0 && Index < GetCaptureCount() ? Captures[static_cast<size_t>(Index)].Get() : nullptr;
}

// Null for mirrors and portals as well as for an index out of range, since water alone has a
// refraction capture.
hv::SceneCaptureComponent2D* UZvkOriginalMirrors::GetRefraction(int32_t Index) const
{
    return Index >= 0 && Index < GetCaptureCount() ? Refractions[static_cast<size_t>(Index)].Get() : nullptr;
}

hv::ProceduralMeshComponent* UZvkOriginalMirrors::GetMesh(int32_t Index) const
{
    return Index >= 0 && Index < GetCaptureCount() ? Meshes[static_cast<size_t>(Index)].Get() : nullptr;
}

// Stops the tick first, then destroys the components and empties the parallel lists together. It
// also cleans up after an entry that failed half way, when some lists are longer than others.
void UZvkOriginalMirrors::Clear()
{
    SetComponentTickEnabled(false);
    for (const auto* List : {&Captures, &Refractions})
        for (const auto& Capture : *List)
            if (hv::SceneCaptureComponent2D* Live = Capture.Get(); Live && !Live->IsBeingDestroyed())
                Live->DestroyComponent();
    for (const auto& Mesh : Meshes)
        if (hv::ProceduralMeshComponent* Live = Mesh.Get(); Live && !Live->IsBeingDestroyed())
            Live->DestroyComponent();
    Meshes.clear();
    Captures.clear();
    Targets.clear();
    Materials.clear();
    Refractions.clear();
    RefractionTargets.clear();
    WaterFlags.clear();
    Planes.clear();
    PortalFlags.clear();
    PortalTransforms.clear();
    Bounds.clear();
}

// Makes a capture that renders only when asked. Its clip plane sits 0.05 map units along the
// normal from the surface and cuts away what lies behind it, which would otherwise stand between
// the moved eye and the scene.
hv::SceneCaptureComponent2D* UZvkOriginalMirrors::CreateCapture(const std::shared_ptr<hv::TextureRenderTarget2D>& Target, const FZvkCapturePlane& Plane)
{
    auto* Capture = MadeOn<hv::SceneCaptureComponent2D>(*GetOwner(), "OriginalCapture" + std::to_string(Captures.size()));
    Capture->TextureTarget = Target;
    Capture->bCaptureEveryFrame = false;
    Capture->bCaptureOnMovement = false;
    Capture->bEnableClipPlane = true;
    Capture->ClipPlaneBase = Plane.Normal * (Plane.Distance + 0.05 * WorldScale);
    Capture->ClipPlaneNormal = Plane.Normal;
    Capture->RegisterComponent();
    return Capture;
}

// Loads all planar surfaces or none. The lists are counted and the materials looked up before the
// first component is made, and every refusal ends in Clear.
bool UZvkOriginalMirrors::LoadFromManifest(const hv::FZvkJson& Manifest, float InWorldScale, std::string& OutError,
                                           const FZvkOriginalTextureMap* ColourImages)
{
    Clear();
    WorldScale = InWorldScale;
    // A null sentence keeps the one that LoadEntry has already written.
    const auto Refuse = [this, &OutError](const char* Sentence) {
        if (Sentence)
            OutError = Sentence;
        Clear();
        return false;
    };
    if (!Manifest.is_object())
        return Refuse("Missing original capture manifest");
    if (!GetOwner())
        return Refuse("Original planar captures need an owner to stand in.");
    std::string Source;
    const bool bXonotic = ZvkGetStringField(Manifest, "sourceEngine", 64, Source) && hv::ZvkEqualsIgnoreCase(Source, "xonotic");
    MirrorScale = bXonotic ? 0.25f : 1.0f;
    WaterScale = 1.0f;
    if (bXonotic)
    {
        const hv::FZvkJson* Hints = ZvkFindJsonField(Manifest, "xonoticClientHints");
        double Multiplier = 0.0;
        const bool bHinted = Hints && Hints->is_object() && ZvkGetNumberInRange(*Hints, "r_water_resolutionmultiplier", -1e300, 1e300, Multiplier) &&
                             std::isfinite(Multiplier) && Multiplier > 0.0;
        // A multiplier of 0.05 is raised to 0.125 and 3 is lowered to 1. A missing, zero or
        // negative one gives 0.25.
        WaterScale = bHinted ? static_cast<float>(std::clamp(Multiplier, 0.125, 1.0)) : 0.25f;
    }
    struct FKind
    {
        const char* Key;
        size_t Most;
        bool bPortal, bWater;
    };
    // Points into the manifest, which stays in place for the length of this call.
    std::vector<std::pair<const hv::FZvkJson*, FKind>> Entries;
    for (const FKind& Kind : {FKind{"mirrors", 4, false, false}, FKind{"portals", 8, true, false}, FKind{"water", 8, false, true}})
    {
        const hv::FZvkJson* List = ZvkFindJsonField(Manifest, Kind.Key);
        if (!List)
            continue;
        // A missing list is fine, but one that is present must be an array with at least one entry
        // and no more than its kind allows.
        if (!List->is_array() || List->empty() || List->size() > Kind.Most)
            return Refuse("Invalid original mirror/portal/water count");
        for (const hv::FZvkJson& Entry : *List)
            Entries.push_back({&Entry, Kind});
    }
    if (Entries.empty())
        return Refuse("Original manifest has no planar captures");
    const bool bAnyWater = std::any_of(Entries.begin(), Entries.end(), [](const auto& Entry) { return Entry.second.bWater; });
    if (!hv::LoadAsset<hv::MaterialInterface>(MirrorMaterialPath) || (bAnyWater && !hv::LoadAsset<hv::MaterialInterface>(WaterMaterialPath)))
        return Refuse("Original planar capture material is missing");
    for (const auto& [Entry, Kind] : Entries)
        if (!Entry->is_object())
            return Refuse("An original planar capture entry is not an object.");
        else if (!LoadEntry(*Entry, Kind.bPortal, Kind.bWater, ColourImages, OutError))
            return Refuse(nullptr);
    // Done after the loop because every capture must hide every surface, including those loaded
    // later. A capture that saw its own surface would be reading the texture it is drawing into.
    for (const auto* List : {&Captures, &Refractions})
        for (const auto& Capture : *List)
            if (hv::SceneCaptureComponent2D* Live = Capture.Get())
                for (const auto& Mesh : Meshes)
                    Live->HiddenComponents.push_back(Mesh.Get());
    SetComponentTickEnabled(true);
    return true;
}

// Loads one surface and adds one element to each parallel list. It does not undo a partial load
// itself, since the caller clears everything on failure.
bool UZvkOriginalMirrors::LoadEntry(const hv::FZvkJson& Entry, bool bPortal, bool bWater, const FZvkOriginalTextureMap* ColourImages, std::string& OutError)
{
    std::vector<hv::Vector3> Positions;
    std::vector<int32_t> Indices;
    FZvkCapturePlane Plane;
    if (!ZvkReadMirrorGeometry(Entry, WorldScale, Positions, Indices, Plane, OutError))
        return false;
    hv::Transform Carry;
    // A mirror clips at its own surface. For a portal this is replaced by the destination plane,
    // because the capture stands at the far side.
    FZvkCapturePlane CapturePlane = Plane;
    if (bPortal)
    {
        if (!ZvkReadPortalMapping(Entry, WorldScale, Carry, CapturePlane, OutError))
            return false;
        std::array<double, 3> Source{};
        // ZvkReadPortalMapping has already read this field, so the lookup finds it.
        ZvkReadVector3(*ZvkFindJsonField(Entry, "sourceOrigin"), Source);
        // Going in at the source must mean coming out at the destination, so the turned source
        // normal has to point against the destination normal. The check below also asks that the
        // source origin lies on the source plane.
        const hv::Vector3 Turned = Carry.Rotation.Rotate(Plane.Normal);
        const hv::Vector3 Against = -CapturePlane.Normal;
        if (std::abs(hv::Dot(Plane.Normal, Engine(Source, WorldScale)) - Plane.Distance) > OnPlane * WorldScale || std::abs(Turned.X - Against.X) > 0.002 ||
            std::abs(Turned.Y - Against.Y) > 0.002 || std::abs(Turned.Z - Against.Z) > 0.002)
            return Fail(OutError, "Portal mapping does not match its planes");
    }
    const auto Target = NewTarget(this);
    Targets.push_back(Target);
    const auto Master = hv::LoadAsset<hv::MaterialInterface>(bWater ? WaterMaterialPath : MirrorMaterialPath);
    auto Material = hv::MaterialInstanceDynamic::Create(Master, this);
    Material->SetTextureParameterValue("Reflection", Target);
    Material->SetScalarParameterValue("MirrorFlip", bPortal ? 0.0f : 1.0f);
    Materials.push_back(Material);
    hv::ProceduralMeshSection Section;
    if (bWater && !ApplyWater(Entry, Positions.size(), ColourImages, Plane, *Material, Section.UV0, OutError))
        return false;
    // The surface is drawn 0.01 map units behind its plane. The bounds and the clip planes use the
    // unmoved plane.
    for (const hv::Vector3& Point : Positions)
        Section.Vertices.push_back(Point - Plane.Normal * (0.01 * WorldScale));
    Section.Triangles = Indices;
    Section.Normals.assign(Positions.size(), Plane.Normal);
    auto* Mesh = MadeOn<hv::ProceduralMeshComponent>(*GetOwner(), "OriginalCaptureSurface" + std::to_string(Meshes.size()));
    Mesh->SetCollisionEnabled(false);
    Mesh->SetCastShadow(false);
    Mesh->CreateMeshSection(0, std::move(Section));
    Mesh->SetMaterial(0, Material);
    Mesh->RegisterComponent();
    Meshes.push_back(Mesh);
    Planes.push_back(Plane);
    Bounds.push_back(FZvkCaptureBounds::Of(Positions));
    Captures.push_back(CreateCapture(Target, CapturePlane));
    if (bWater)
    {
        const auto Refraction = NewTarget(this);
        Material->SetTextureParameterValue("Refraction", Refraction);
        RefractionTargets.push_back(Refraction);
        // The reversed plane makes CreateCapture keep the far side, 0.05 map units behind the
        // surface. UpdateCaptures sets it again for the side the viewer is on.
        Refractions.push_back(CreateCapture(Refraction, {-Plane.Normal, -Plane.Distance}));
    }
    else
    {
        // Empty places keep the refraction lists in step with the others.
        RefractionTargets.push_back(nullptr);
        Refractions.push_back(nullptr);
    }
    PortalFlags.push_back(bPortal);
    WaterFlags.push_back(bWater);
    PortalTransforms.push_back(bPortal ? Carry : hv::Transform());
    return true;
}

void UZvkOriginalMirrors::TickComponent(float DeltaSeconds)
{
    hv::ActorComponent::TickComponent(DeltaSeconds);
    hv::World* Where = GetWorld();
    hv::PlayerController* Controller = Where ? Where->GetFirstPlayerController() : nullptr;
    if (!Controller)
        return;
    hv::MinimalViewInfo View;
    Controller->GetPlayerView(DeltaSeconds, View);
    // Stand in for the window size when there is no game viewport.
    int32_t Width = 1280;
    int32_t Height = 720;
    if (hv::Engine* Running = Where->GetEngine(); Running && Running->GetGameViewport())
    {
        Width = Running->GetGameViewport()->SizeX;
        Height = Running->GetGameViewport()->SizeY;
    }
    UpdateCaptures(View.Location, hv::Quat::FromRotator(View.Rotation), View.FieldOfView, Width, Height);
}

bool UZvkOriginalMirrors::IsSeen(size_t Index, const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t Width,
                                 int32_t Height) const
{
    const FZvkCapturePlane& Plane = Planes[Index];
    if (!WaterFlags[Index] && hv::Dot(Plane.Normal, ViewLocation) - Plane.Distance <= 0.1 * WorldScale)
        return false;
    const hv::ProceduralMeshComponent* Mesh = Meshes[Index].Get();
    return Mesh && Mesh->ShouldRender() && Bounds[Index].IsInView(ViewLocation, ViewRotation, Fov, Width, Height);
}

// Runs the captures for one view. A skipped surface keeps the last picture in its target.
void UZvkOriginalMirrors::UpdateCaptures(const hv::Vector3& ViewLocation, const hv::Quat& ViewRotation, float Fov, int32_t ViewportWidth,
                                         int32_t ViewportHeight)
{
    if (!FovIsUsable(Fov, ViewportWidth, ViewportHeight))
        return;
    const auto MirrorSize = ZvkCaptureTargetSize(ViewportWidth, ViewportHeight, MirrorScale);
    const auto WaterSize = ZvkCaptureTargetSize(ViewportWidth, ViewportHeight, WaterScale);
    hv::World* Where = GetWorld();
    hv::PlayerController* Controller = Where ? Where->GetFirstPlayerController() : nullptr;
    const hv::Actor* Viewer = Controller ? Controller->GetPawn() : nullptr;
    for (size_t Index = 0; Index < Captures.size(); ++Index)
    {
        hv::SceneCaptureComponent2D* Capture = Captures[Index].Get();
        if (!Capture || !IsSeen(Index, ViewLocation, ViewRotation, Fov, ViewportWidth, ViewportHeight))
            continue;
        const auto& Size = WaterFlags[Index] ? WaterSize : MirrorSize;
        // Filled afresh each time, because the player's pawn can change between calls. Hiding it
        // keeps the viewer's own body out of the picture.
        Capture->HiddenActors.clear();
        if (Viewer)
            Capture->HiddenActors.push_back(Viewer);
        FitTarget(*Targets[Index], Size);
        const FZvkCapturePlane& Plane = Planes[Index];
        if (PortalFlags[Index])
        {
            // The eye is carried through the portal, position and direction alike, so the view
            // beyond turns and shifts with the viewer.
            hv::Transform Through;
            Through.Location = PortalTransforms[Index].TransformPosition(ViewLocation);
            Through.Rotation = PortalTransforms[Index].Rotation * ViewRotation;
            Capture->SetWorldTransform(Through);
        }
        else
            Capture->SetWorldTransform(ZvkMirroredView(ViewLocation, ViewRotation, Plane));
        if (WaterFlags[Index])
        {
            // Water clips according to the viewer's side. With distance 10 and scale 1, a viewer
            // above gets a reflection cut at 10.05 that keeps what is above and a refraction cut
            // at 9.95 that keeps what is below. For a viewer below, both are swapped.
            const double Side = hv::Dot(Plane.Normal, ViewLocation) - Plane.Distance >= 0.0 ? 0.05 : -0.05;
            const hv::Vector3 Facing = Side > 0.0 ? Plane.Normal : -Plane.Normal;
            Capture->ClipPlaneBase = Plane.Normal * (Plane.Distance + Side * WorldScale);
            Capture->ClipPlaneNormal = Facing;
            if (hv::SceneCaptureComponent2D* Refraction = Refractions[Index].Get())
            {
                FitTarget(*RefractionTargets[Index], Size);
                Refraction->HiddenActors = Capture->HiddenActors;
                // Refraction looks from the real eye, not the mirrored one; the clip plane alone
                // limits it to the far side.
                Refraction->SetWorldTransform({ViewLocation, ViewRotation.ToRotator()});
                Refraction->FieldOfView = Fov;
                Refraction->ClipPlaneBase = Plane.Normal * (Plane.Distance - Side * WorldScale);
                Refraction->ClipPlaneNormal = -Facing;
                Refraction->CaptureScene();
            }
        }
        Capture->FieldOfView = Fov;
        // Comes last, since the capture uses the transform, clip plane, hidden actors and field of
        // view set above.
        Capture->CaptureScene();
    }
}
