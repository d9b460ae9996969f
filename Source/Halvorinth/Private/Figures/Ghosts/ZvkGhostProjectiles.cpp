/*
 * Turns replayed projectiles and explosions into triangles. ZvkBuildGhostProjectileSections is the
 * way in: it stops early when ZvkGhostDrawsProjectiles finds nothing to draw, converts each drawn
 * projectile to engine space, picks a shape by its kind, and then adds the explosions at the size
 * their age gives. The shapes built here append to one section through AddVertex and AddTriangle,
 * so indices count from the section's start and not from the shape's. Trial grenades go to two
 * sections of their own.
 */
#include "Game/Figures/Ghosts/ZvkGhostProjectiles.h"

#include "Game/Quake3/Public/ZvkRelayMath.h"
#include "Game/Weapons/Public/ZvkGrenadeModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr double Pi = std::numbers::pi;
constexpr int RingPoints = 12;
constexpr int ExplosionPieces = 24;
// Both rings grow and thin out over 0.32 s.
constexpr double ExplosionRate = 3.125;
// A grenade's fuse from its throw, in milliseconds.
constexpr double GrenadeFuseMs = 2500.0;

// Y changes sign, so (1, 2, 3) at scale 2 becomes (2, -4, 6). Velocities must go through the same
// mirror as positions, or shapes would point off their flight path.
hv::Vector3 Engine(const float V[3], double Scale)
{
    return {V[0] * Scale, -V[1] * Scale, V[2] * Scale};
}

int32_t AddVertex(hv::ProceduralMeshSection& Section, const hv::Vector3& Position, const hv::Vector3& Normal, const hv::Vector2& UV)
{
    Section.Vertices.push_back(Position);
    Section.Normals.push_back(Normal);
    Section.UV0.push_back(UV);
    return static_cast<int32_t>(Section.Vertices.size()) - 1;
}

// Clockwise as seen from the side Outward points to.
void AddTriangle(hv::ProceduralMeshSection& Section, int32_t A, int32_t B, int32_t C, const hv::Vector3& Outward)
{
    const std::vector<hv::Vector3>& V = Section.Vertices;
    // For A (0,0,0), B (1,0,0), C (0,1,0) the cross product is (0,0,1); with Outward along +Z the
    // dot product is positive, so B and C swap. Callers can therefore give corners in either
    // order, as long as Outward is right.
    if (hv::Dot(hv::Cross(V[B] - V[A], V[C] - V[A]), Outward) > 0.0)
        std::swap(B, C);
    Section.Triangles.insert(Section.Triangles.end(), {A, B, C});
}

// Corners must run round the edge, since the quad is split along the diagonal from 0 to 2. Each
// quad adds four vertices of its own, so neighbours share none.
void AddQuad(hv::ProceduralMeshSection& Section, const hv::Vector3 (&Corners)[4], const hv::Vector3 (&Normals)[4], const hv::Vector3& Outward)
{
    static constexpr hv::Vector2 UVs[4] = {{0.0, 0.0}, {0.0, 1.0}, {1.0, 1.0}, {1.0, 0.0}};
    int32_t Index[4];
    for (int Corner = 0; Corner < 4; ++Corner)
        Index[Corner] = AddVertex(Section, Corners[Corner], Normals[Corner], UVs[Corner]);
    AddTriangle(Section, Index[0], Index[1], Index[2], Outward);
    AddTriangle(Section, Index[0], Index[2], Index[3], Outward);
}

// Kind 0, a free slot, and unknown kinds fall through to false.
bool Drawn(const zvk_projectile& Projectile, const FZvkGhostProjectileLooks& Looks)
{
    return Projectile.kind == 1 || Projectile.kind == 3 || (Projectile.kind == 2 && !Looks.bPlasmaTrial);
}

// An age of 0.16 s gives 0.5. From 0.32 s on the result stays 1, where both explosion shapes reach
// zero width, so an old explosion still in the list covers no area.
double Growth(double Age)
{
    return std::clamp(Age * ExplosionRate, 0.0, 1.0);
}
}

void FZvkGhostLineBuilder::Add(const hv::Vector3& P, const hv::Vector3& Q, double Width)
{
    const hv::Vector3 Across = hv::Cross(Q - P, Forward);
    // A piece of no length, or one running straight along the view, has no sideways direction. N
    // is then zero and the quad collapses to no area.
    const hv::Vector3 N = Across.Length() < 0.0001 ? hv::Vector3{} : ZvkUnitOrZero(Across);
    // The offset goes to both sides, so the line is twice Width across.
    const hv::Vector3 H = N * (Width * Scale);
    const hv::Vector3 Facing = -Forward;
    AddQuad(Section, {P - H, P + H, Q + H, Q - H}, {Facing, Facing, Facing, Facing}, Facing);
}

std::span<const zvk_projectile> ZvkProjectileSlotsInUse(std::span<const zvk_projectile> Projectiles)
{
    // Only the tail is trimmed; free slots between used ones stay in the span. Kinds
    // 1,0,3,0,0,0,0,0 lose four slots in one look, then one more below, which leaves three.
    const zvk_projectile* First = Projectiles.data();
    const zvk_projectile* End = First + Projectiles.size();
    // Four slots at a look: a ghost that fires nothing has every slot looked at, at every frame.
    while (End - First >= 4 && (End[-1].kind | End[-2].kind | End[-3].kind | End[-4].kind) == 0)
        End -= 4;
    while (End != First && End[-1].kind == 0)
        --End;
    return {First, End};
}

bool ZvkGhostDrawsProjectiles(std::span<const zvk_projectile> Projectiles, std::span<const FZvkGhostExplosion> Explosions,
                              const FZvkGhostProjectileLooks& Looks)
{
    // This test comes first, so under that look even pending explosions draw nothing here.
    if (Looks.bQuake3Runtime)
        return false;
    return !Explosions.empty() || std::any_of(Projectiles.begin(), Projectiles.end(), [&](const zvk_projectile& P) { return Drawn(P, Looks); });
}

void ZvkAddGhostSphere(const hv::Vector3& Centre, float Scale, hv::ProceduralMeshSection& Section)
{
    const double Radius = 8.0 * Scale;
    // Both angles go in steps of 30 degrees: twelve slices make the full turn and six bands run
    // from the +Z pole to the -Z pole.
    const auto Direction = [](int Slice, int Band) {
        const double Around = Slice * Pi / 6.0;
        const double Down = Band * Pi / 6.0;
        return hv::Vector3{std::sin(Down) * std::cos(Around), std::sin(Down) * std::sin(Around), std::cos(Down)};
    };
    for (int Band = 0; Band < 6; ++Band)
        for (int Slice = 0; Slice < 12; ++Slice)
        {
            const hv::Vector3 N[4] = {Direction(Slice, Band), Direction(Slice, Band + 1), Direction(Slice + 1, Band + 1), Direction(Slice + 1, Band)};
            const hv::Vector3 Corners[4] = {Centre + N[0] * Radius, Centre + N[1] * Radius, Centre + N[2] * Radius, Centre + N[3] * Radius};
            // The summed corner normals point out through the middle of the quad, which settles
            // its winding. At the poles two corners meet, so one of the quad's two triangles has
            // no area there.
            AddQuad(Section, Corners, N, ZvkUnitOrZero(N[0] + N[1] + N[2] + N[3]));
        }
}

void ZvkAddGhostSpindle(const hv::Vector3& Origin, const hv::Vector3& Velocity, int32_t Kind, float Scale, hv::ProceduralMeshSection& Section)
{
    // A projectile at rest has no direction, and a zero D would flatten the spindle to nothing, so
    // it lies along X instead.
    const bool bStill = std::abs(Velocity.X) <= 0.0001 && std::abs(Velocity.Y) <= 0.0001 && std::abs(Velocity.Z) <= 0.0001;
    const hv::Vector3 D = bStill ? hv::Vector3{1.0, 0.0, 0.0} : ZvkUnitOrZero(Velocity);
    const double R = (Kind == 1 ? 1.7 : 2.4) * Scale;
    // H is half the length: before scaling, kind 1 is 20 long and 3.4 across, and the other kind
    // 4.8 both ways.
    const double H = (Kind == 1 ? 10.0 : 2.4) * Scale;
    // Two axes across the direction.
    const hv::Vector3 Helper = std::abs(D.Z) < 0.9 ? hv::Vector3{0.0, 0.0, 1.0} : hv::Vector3{1.0, 0.0, 0.0};
    // The helper axis changes when D is steep, because crossing D with a nearly parallel axis
    // gives almost zero. D and U are perpendicular unit vectors, so W has unit length already.
    const hv::Vector3 U = ZvkUnitOrZero(hv::Cross(D, Helper));
    const hv::Vector3 W = hv::Cross(D, U);
    const hv::Vector2 Middle{0.5, 0.5};
    const int32_t Front = AddVertex(Section, Origin + D * H, D, Middle);
    const int32_t Back = AddVertex(Section, Origin - D * H, -D, Middle);
    int32_t Ring[RingPoints];
    for (int Point = 0; Point < RingPoints; ++Point)
    {
        const double Angle = Point * Pi / 6.0;
        const hv::Vector3 Out = U * std::cos(Angle) + W * std::sin(Angle);
        Ring[Point] = AddVertex(Section, Origin + Out * R, Out, Middle);
    }
    for (int Point = 0; Point < RingPoints; ++Point)
    {
        const int32_t A = Ring[Point];
        const int32_t B = Ring[(Point + 1) % RingPoints];
        // The ring's stored normals are its outward directions, so their sum points away from the
        // axis between A and B. Leaning it towards D or -D gives the outside of the front or back
        // cone.
        const hv::Vector3 Side = ZvkUnitOrZero(Section.Normals[A] + Section.Normals[B]);
        AddTriangle(Section, Front, A, B, ZvkUnitOrZero(Side + D));
        AddTriangle(Section, Back, A, B, ZvkUnitOrZero(Side - D));
    }
}

void ZvkAddGhostExplosionRing(int32_t Weapon, double Age, const FZvkGhostExplosion& Explosion, float Scale, const FZvkGhostViewer& Viewer,
                              FZvkGhostLineBuilder& Lines)
{
    if (Weapon != 1)
        return;
    const double K = Growth(Age);
    // The radius grows from 17.4 to 75.4 units before scaling, while the line's half width shrinks
    // from 2.4 to 0.
    const double Radius = (K + 0.3) * 58.0 * Scale;
    const auto Point = [&](int Index) {
        const double Angle = Index * Pi / 12.0;
        return Explosion.Position + (Viewer.Right * std::cos(Angle) + Viewer.Up * std::sin(Angle)) * Radius;
    };
    for (int Piece = 0; Piece < ExplosionPieces; ++Piece)
        Lines.Add(Point(Piece), Point(Piece + 1), (1.0 - K) * 2.4);
}

void ZvkAddGhostExplosionAnnulus(double Age, const FZvkGhostExplosion& Explosion, float Scale, const FZvkGhostViewer& Viewer,
                                 hv::ProceduralMeshSection& Section)
{
    const double K = Growth(Age);
    const double Half = (1.0 - K) * 2.4;
    // Halfway through, K is 0.5: the middle lies at 81 and Half is 1.2, so the band runs from 79.8
    // to 82.2 before scaling. Neighbouring pieces use the same edge points, so the band has no
    // gaps.
    const double Middle = K * 138.0 + 12.0;
    const hv::Vector3 Facing = -Viewer.Forward;
    const auto At = [&](int Index, double Radius) {
        const double Angle = Index * Pi / 12.0;
        return Explosion.Position + (Viewer.Right * std::cos(Angle) + Viewer.Up * std::sin(Angle)) * (Radius * Scale);
    };
    for (int Piece = 0; Piece < ExplosionPieces; ++Piece)
        AddQuad(Section, {At(Piece, Middle - Half), At(Piece, Middle + Half), At(Piece + 1, Middle + Half), At(Piece + 1, Middle - Half)},
                {Facing, Facing, Facing, Facing}, Facing);
}

void ZvkBuildGrenadeTrialMesh(const hv::Vector3& Position, const hv::Vector3& Velocity, float Scale, double FlightSeconds,
                              hv::ProceduralMeshSection& OutShell, hv::ProceduralMeshSection& OutCore)
{
    // Below this speed the direction is passed as zero, not as a unit vector made from noise.
    const hv::Vector3 Direction = Velocity.Length() < 0.0001 ? hv::Vector3{} : ZvkUnitOrZero(Velocity);
    ZvkPlaceGrenadeModel(Position, Direction, Scale, FlightSeconds, OutShell, OutCore);
}

FZvkGhostProjectileSections ZvkBuildGhostProjectileSections(std::span<const zvk_projectile> Projectiles,
                                                            std::span<const FZvkGhostExplosion> Explosions, double PlaybackTime, float Scale,
                                                            const FZvkGhostViewer& Viewer, const FZvkGhostProjectileLooks& Looks)
{
    FZvkGhostProjectileSections Sections;
    if (!ZvkGhostDrawsProjectiles(Projectiles, Explosions, Looks))
        return Sections;
    hv::ProceduralMeshSection& Section = Sections.Own;
    for (const zvk_projectile& Projectile : Projectiles)
    {
        if (!Drawn(Projectile, Looks))
            continue;
        const hv::Vector3 Origin = Engine(Projectile.position, Scale);
        const hv::Vector3 Velocity = Engine(Projectile.velocity, Scale);
        // The remaining life is turned into time flown: 1800 ms left of the fuse gives 0.7 s.
        if (Projectile.kind == 3 && Looks.bGrenadeTrial)
            ZvkBuildGrenadeTrialMesh(Origin, Velocity, Scale, (GrenadeFuseMs - Projectile.life_ms) * 0.001, Sections.GrenadeShell,
                                     Sections.GrenadeCore);
        else if (Projectile.kind == 3)
            ZvkAddGhostSphere(Origin, Scale, Section);
        else
            ZvkAddGhostSpindle(Origin, Velocity, Projectile.kind, Scale, Section);
    }
    // The builder keeps a reference to Section, so ring pieces land behind the projectiles already
    // added.
    FZvkGhostLineBuilder Lines(Section, Scale, Viewer.Forward);
    for (const FZvkGhostExplosion& Explosion : Explosions)
    {
        // An explosion timed after the playback position counts as new, not as having a negative
        // age.
        const double Age = std::max(PlaybackTime - Explosion.Time, 0.0);
        if (Explosion.Weapon == 1)
            ZvkAddGhostExplosionRing(1, Age, Explosion, Scale, Viewer, Lines);
        else if (Explosion.Weapon == 3)
            ZvkAddGhostExplosionAnnulus(Age, Explosion, Scale, Viewer, Section);
    }
    return Sections;
}
