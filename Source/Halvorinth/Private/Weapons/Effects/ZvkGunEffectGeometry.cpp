/*
 * Turns shots, scorch marks, smoke puffs and casings into world-space vertices and normals, and
 * supplies the triangle lists that go with them. The writers index straight into FZvkEffectBuffers
 * without growing it, so Resize must have made room first. The index lists depend on slot numbers
 * alone and can be built once while the vertices keep changing, as long as both sides keep the
 * same vertex order. Marks and puffs first become a FZvkMarkRingShape, which ZvkBuildMarkRings
 * then turns into points.
 */
#include "Game/Weapons/Effects/ZvkGunEffectGeometry.h"

#include "Game/Weapons/Guns/ZvkGunEffectCurves.h"
#include "Game/Weapons/Guns/ZvkGunNoise.h"
#include "Game/Weapons/Public/ZvkVectorMath.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double Pi = 3.14159265358979323846;
constexpr double Gravity = 800.0;
constexpr double FlashWindow = 0.06;
constexpr int32_t FlashQuads = 2;
constexpr int32_t MaxSparks = 8;

// Distance is measured before world scaling, so Distance * S is the world length and the result
// has length 1 when Distance matches the two end points. A shot with almost no length would divide
// by nearly zero and takes the camera's direction instead.
hv::Vector3 ShotDirection(const FZvkGunShot& Shot, const FZvkWeaponsView& Camera, double S)
{
    if (Shot.Distance <= 0.0001)
        return Camera.Forward;
    return (Shot.End - Shot.Start) * (1.0 / (Shot.Distance * S));
}

// Unsigned, so that products such as 23u * Seed wrap around; overflow of a signed seed would be
// undefined.
uint32_t SeedBits(int32_t Seed)
{
    return static_cast<uint32_t>(Seed);
}

// Position on a ballistic path after T seconds. With S at 1 and T at 0.1, gravity has pulled the
// spark down by 800 * 0.01 / 2 = 4 units.
hv::Vector3 SparkAt(const hv::Vector3& Start, const FZvkSpark& Spark, double T, double S)
{
    return Start + Spark.Velocity * T + hv::Vector3{0.0, 0.0, -Gravity * S} * (T * T / 2.0);
}
}

// Keeps both arrays equally long, which MakeSection relies on. Newly added normals point up until
// a writer sets them.
void FZvkEffectBuffers::Resize(size_t Count)
{
    Vertices.resize(Count);
    Normals.resize(Count, {0.0, 0.0, 1.0});
}

// Leaves the normals alone, as triangles without area don't show them. The range has to lie inside
// the buffer.
void FZvkEffectBuffers::Collapse(size_t At, size_t Count, const hv::Vector3& Point)
{
    std::fill(Vertices.begin() + static_cast<std::ptrdiff_t>(At), Vertices.begin() + static_cast<std::ptrdiff_t>(At + Count), Point);
}

void ZvkAddQuadIndices(int32_t Count, std::vector<int32_t>& Indices)
{
    Indices.clear();
    // A negative Count would become a huge size_t here, hence the clamp; the list then simply
    // stays empty.
    Indices.reserve(static_cast<size_t>(std::max(Count, 0)) * 12);
    for (int32_t Quad = 0; Quad < Count; ++Quad)
    {
        const int32_t Q = 4 * Quad;
        // Two triangles for the front and the same two with reversed winding for the back. Quad 1
        // gives 4 5 6, 4 6 7, then 6 5 4, 7 6 4.
        Indices.insert(Indices.end(), {Q, Q + 1, Q + 2, Q, Q + 2, Q + 3, Q + 2, Q + 1, Q, Q + 3, Q + 2, Q});
    }
}

void ZvkAddTracerQuad(const FZvkWeaponsView& Camera, const hv::Vector3& Tail, const hv::Vector3& Head, double TailHalf, double HeadHalf,
                      FZvkEffectBuffers& Out, size_t At)
{
    const hv::Vector3 Middle = (Tail + Head) * 0.5;
    // At right angles to both the line and the view towards it, which turns the quad's flat side
    // to the camera. A line seen end on, or one of no length, has no such direction and falls back
    // to the camera's right.
    const hv::Vector3 Side = ZvkVec::UnitOr(hv::Cross(Head - Tail, Camera.Location - Middle), Camera.Right);
    // The corners run round the outline; swapping two of them would cross the quad over, because
    // the index list joins them in this order.
    Out.Vertices[At] = Tail - Side * TailHalf;
    Out.Vertices[At + 1] = Tail + Side * TailHalf;
    Out.Vertices[At + 2] = Head + Side * HeadHalf;
    Out.Vertices[At + 3] = Head - Side * HeadHalf;
    std::fill(Out.Normals.begin() + static_cast<std::ptrdiff_t>(At), Out.Normals.begin() + static_cast<std::ptrdiff_t>(At + 4), -Camera.Forward);
}

void ZvkWriteShotTracer(const FZvkGunShot& Shot, const FZvkWeaponsView& Camera, double S, FZvkEffectBuffers& Out, size_t Slot)
{
    const size_t At = Slot * ZvkTracerSlotVertices;
    const FZvkTracerSegment Segment = ZvkTracerSegment(Shot.Distance, Shot.Age);
    // The segment's tail and head are unscaled distances along the shot, so they are multiplied by
    // S below. A slot not shown must still be written, or the previous quad would stay in the
    // buffer.
    if (!Segment.bShown)
        return Out.Collapse(At, ZvkTracerSlotVertices, Camera.Location);
    const hv::Vector3 Direction = ShotDirection(Shot, Camera, S);
    const hv::Vector3 Tail = Shot.Start + Direction * (Segment.Tail * S);
    const hv::Vector3 Head = Shot.Start + Direction * (Segment.Head * S);
    // Widths grow with distance so that the tracer keeps its width on screen.
    const double TailHalf = std::max((Camera.Location - Tail).Length(), 1.0) * Shot.Width * 0.00077;
    // At a distance of 1000 and a Width of 1 the half widths are 0.77 at the tail and 2.2 at the
    // head. The lower limit of 1 on the distance keeps the quad from vanishing when an end touches
    // the camera.
    const double HeadHalf = std::max((Camera.Location - Head).Length(), 1.0) * Shot.Width * 0.0022;
    ZvkAddTracerQuad(Camera, Tail, Head, TailHalf, HeadHalf, Out, At);
}

void ZvkWriteShotImpact(const FZvkGunShot& Shot, const FZvkWeaponsView& Camera, double S, FZvkEffectBuffers& Out, size_t Slot)
{
    const size_t At = Slot * ZvkImpactSlotVertices;
    // Collapsed first, so that each early return and each skipped spark below leaves its quad
    // hidden.
    Out.Collapse(At, ZvkImpactSlotVertices, Camera.Location);
    // Seconds since the tracer's head reached the end of the shot; negative while it is still on
    // its way.
    const double B = Shot.Age - ZvkTracerHeadTime(Shot.Distance);
    if (!Shot.bHit || B < 0.0)
        return;
    const hv::Vector3 C = Shot.End + Shot.Normal * (0.3 * S);
    const uint32_t Seed = SeedBits(Shot.Seed);
    if (B < FlashWindow)
    {
        // The flash shrinks from full size to half by the end of its window, as 1 - 0.06 / 0.12 =
        // 0.5. Beyond a camera distance of 180 * S the second term takes over and the flash grows
        // with distance.
        const double O = (1.0 - B / 0.12) * Shot.ImpactSize * std::max(0.9 * S, 0.005 * (Camera.Location - C).Length());
        for (uint32_t K = 0; K < FlashQuads; ++K)
        {
            // The angle depends only on K and the shot's seed, not on its age, so the streaks
            // don't spin while the flash lasts.
            const double T = Pi * ZvkHashUnit(K + 13u * Seed) + K * Pi / 2.0;
            const hv::Vector3 D = Camera.Right * std::cos(T) + Camera.Up * std::sin(T);
            const hv::Vector3 Back = C - D * ((0.3 + 0.4 * ZvkHashUnit(K + 23u * Seed)) * O);
            const hv::Vector3 Front = C + D * ((0.6 + 0.4 * ZvkHashUnit(K + 19u * Seed)) * O);
            ZvkAddTracerQuad(Camera, Back, Front, 0.14 * O, 0.08 * O, Out, At + 4 * K);
        }
    }
    const hv::Vector3 Direction = ShotDirection(Shot, Camera, S);
    // The slot holds 2 flash quads and 8 sparks, 10 * 4 = 40 vertices. More sparks than MaxSparks
    // would run into the next shot's slot.
    const int32_t Sparks = std::min(ZvkSparkCount(Shot.ImpactSize), MaxSparks);
    for (int32_t K = 0; K < Sparks; ++K)
    {
        const FZvkSpark Spark = ZvkSparkVelocity(Shot.Normal, Direction, Shot.Seed, K, Shot.ImpactSize, S);
        // Past this test Life is greater than B and so above zero, which the division by Life
        // below needs.
        if (B >= Spark.Life)
            continue;
        // The streak covers the last 0.022 seconds of flight; the clamp keeps a young spark's tail
        // at the impact point.
        const hv::Vector3 From = SparkAt(C, Spark, std::max(B - 0.022, 0.0), S);
        const hv::Vector3 To = SparkAt(C, Spark, B, S);
        // Also skips the moment of impact, when both ends are the same point.
        if ((To - From).Length() < 0.05 * S)
            continue;
        // Grows with camera distance but never starts below 0.05 * S, then thins towards 40
        // percent as the spark nears the end of its life.
        const double W = std::max(0.0011 * (Camera.Location - To).Length(), 0.05 * S) * (1.0 - 0.6 * B / Spark.Life);
        ZvkAddTracerQuad(Camera, From, To, W / 2.0, W, Out, At + 4 * (FlashQuads + static_cast<size_t>(K)));
    }
}

void ZvkBuildMarkRings(const FZvkMarkRingShape& Shape, FZvkEffectBuffers& Out, size_t At)
{
    const uint32_t Seed = SeedBits(Shape.Seed);
    for (uint32_t R = 0; R < ZvkMarkRings; ++R)
    {
        // Each ring starts at its own seeded angle, so the corners of nested rings don't line up.
        const double Start = 2.0 * Pi * ZvkHashUnit(3u * Seed + R);
        for (uint32_t J = 0; J < ZvkMarkRingPoints; ++J)
        {
            const double A = Start + J * Pi / 6.0;
            // 12 * R + J differs for each of the 60 points, which gives every point its own hash
            // input. Points are 30 degrees apart.
            const double Radius = Shape.Radii[R] * (1.0 + Shape.Jitter * ZvkHashSigned(17u * Seed + 12u * R + J));
            const size_t Index = At + R * ZvkMarkRingPoints + J;
            Out.Vertices[Index] = Shape.Centre + Shape.Offsets[R] + (Shape.U * std::cos(A) + Shape.V * std::sin(A)) * Radius;
            Out.Normals[Index] = Shape.Normal;
        }
    }
}

void ZvkMarkFrame(const hv::Vector3& N, hv::Vector3& OutU, hv::Vector3& OutV)
{
    // Crossing N with an axis almost parallel to it would give a vector near zero, so steep
    // normals use X in place of Z. N is expected to have unit length, since OutV is not
    // normalised.
    const hv::Vector3 Reference = std::abs(N.Z) >= 0.9 ? hv::Vector3{1.0, 0.0, 0.0} : hv::Vector3{0.0, 0.0, 1.0};
    OutU = ZvkVec::UnitOr(hv::Cross(N, Reference), {});
    OutV = hv::Cross(N, OutU);
}

FZvkMarkRingShape ZvkMarkShape(const FZvkGunMark& Mark, double S)
{
    FZvkMarkRingShape Shape;
    Shape.Centre = Mark.Position;
    Shape.Normal = Mark.Normal;
    ZvkMarkFrame(Mark.Normal, Shape.U, Shape.V);
    // Fractions of the mark's size: a Size of 10 gives rings of 10, 6, 3.4, 3 and 2.6. The rings
    // overlap as filled shapes, and the small lift of each further ring keeps them from sharing
    // one plane.
    constexpr std::array<double, ZvkMarkRings> Radii{1.0, 0.6, 0.34, 0.3, 0.26};
    for (size_t R = 0; R < ZvkMarkRings; ++R)
    {
        Shape.Radii[R] = Mark.Size * Radii[R];
        // The inner rings lie a little above the surface.
        Shape.Offsets[R] = Mark.Normal * (S * 0.01 * static_cast<double>(R));
    }
    Shape.Seed = Mark.Seed;
    Shape.Jitter = 0.2;
    return Shape;
}

FZvkMarkRingShape ZvkPuffShape(const FZvkGunMark& Puff, const hv::Vector3& Centre, double Growth, const FZvkWeaponsView& Camera)
{
    FZvkMarkRingShape Shape;
    Shape.Centre = Centre;
    Shape.U = Camera.Right;
    Shape.V = Camera.Up;
    Shape.Normal = -Camera.Forward;
    constexpr std::array<double, ZvkMarkRings> Radii{1.0, 0.86, 0.72, 0.57, 0.42};
    const double Scale = Growth * Puff.Size;
    for (uint32_t R = 0; R < ZvkMarkRings; ++R)
    {
        Shape.Radii[R] = Scale * Radii[R];
        // The outermost ring stays centred with its zero offset; the others shift by a fifth of
        // the scale in a seeded direction, which makes the puff lopsided.
        if (R == 0)
            continue;
        const double P = 2.0 * Pi * ZvkHashUnit(R + 5u * SeedBits(Puff.Seed));
        Shape.Offsets[R] = (Camera.Right * std::cos(P) + Camera.Up * std::sin(P)) * (0.2 * Scale);
    }
    Shape.Seed = Puff.Seed;
    Shape.Jitter = 0.24;
    return Shape;
}

std::vector<int32_t> ZvkMarkRingIndices()
{
    std::vector<int32_t> Indices;
    for (int32_t R = 0; R < ZvkMarkRings; ++R)
    {
        const int32_t First = ZvkMarkRingPoints * R;
        // A fan from the ring's first point: 12 points need 10 triangles, so the five rings take
        // 150 indexes.
        for (int32_t J = 1; J <= ZvkMarkRingPoints - 2; ++J)
            Indices.insert(Indices.end(), {First, First + J, First + J + 1});
    }
    return Indices;
}

// Builds a six-sided tube along the casing's X axis with a straight part and a part narrowing to
// the neck. Two segments of six quads take 48 vertices and the two end caps 6 each, 60 in all.
// Faces don't share vertices, so each keeps its own flat normal. ZvkAddCasingIndices relies on
// this order.
void FZvkGunCasing::BuildVertices(double Fade, FZvkEffectBuffers& Out, size_t At) const
{
    const hv::Vector3 X = Orientation.Rotate({1.0, 0.0, 0.0});
    const hv::Vector3 Y = Orientation.Rotate({0.0, 1.0, 0.0});
    const hv::Vector3 Z = Orientation.Rotate({0.0, 0.0, 1.0});
    const std::array<double, 3> Along{-0.5 * Length, 0.2 * Length, 0.5 * Length};
    const std::array<double, 3> Radii{Radius, Radius, Neck * Radius};
    const auto Offset = [&](size_t Station, int32_t Face) {
        const double T = Face * Pi / 3.0;
        return X * Along[Station] + (Y * std::cos(T) + Z * std::sin(T)) * Radii[Station];
    };
    size_t Index = At;
    const auto Put = [&](const hv::Vector3& Relative, const hv::Vector3& Normal) {
        // A fading casing shrinks to its centre.
        Out.Vertices[Index] = Position + Relative * Fade;
        Out.Normals[Index] = Normal;
        ++Index;
    };
    for (size_t Segment = 0; Segment < 2; ++Segment)
        for (int32_t Face = 0; Face < 6; ++Face)
        {
            const hv::Vector3 Corners[4] = {Offset(Segment, Face), Offset(Segment + 1, Face), Offset(Segment + 1, Face + 1),
                                            Offset(Segment, Face + 1)};
            const double Middle = (Face + 0.5) * Pi / 3.0;
            // Stands in when an edge has no length and the cross product gives no normal, as with
            // a Neck of 0.
            const hv::Vector3 Radial = Y * std::cos(Middle) + Z * std::sin(Middle);
            // Outwards: the second edge turned onto the first.
            const hv::Vector3 Normal = ZvkVec::UnitOr(hv::Cross(Corners[2] - Corners[1], Corners[1] - Corners[0]), Radial);
            for (const hv::Vector3& Corner : Corners)
                Put(Corner, Normal);
        }
    for (int32_t Face = 0; Face < 6; ++Face)
        Put(Offset(0, Face), -X);
    for (int32_t Face = 0; Face < 6; ++Face)
        Put(Offset(2, Face), X);
}

// Appends without clearing, so that several casings can share one list. 12 quads of 6 indexes and
// 8 cap triangles of 3 make 96.
void ZvkAddCasingIndices(int32_t First, std::vector<int32_t>& Indices)
{
    for (int32_t Quad = 0; Quad < 12; ++Quad)
    {
        const int32_t Q = First + 4 * Quad;
        Indices.insert(Indices.end(), {Q, Q + 1, Q + 2, Q, Q + 2, Q + 3});
    }
    for (int32_t C = 1; C <= 4; ++C)
    {
        // The caps start at vertices 48 and 54 and wind in opposite directions, since they face
        // opposite ways.
        Indices.insert(Indices.end(), {First + 48, First + 48 + C, First + 49 + C});
        Indices.insert(Indices.end(), {First + 54, First + 55 + C, First + 54 + C});
    }
}
