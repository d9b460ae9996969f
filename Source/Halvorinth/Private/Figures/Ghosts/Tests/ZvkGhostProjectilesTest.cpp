/*
 * Checks the geometry built for a ghost's projectiles and explosions, and the rules for which of
 * them it draws itself. The tests hand hand-made projectiles, a scale, a viewer and look flags to
 * the section builder and compare the returned vertices with worked numbers; no actor or world is
 * needed. Map positions are scaled and have their y axis flipped on the way to engine space, which
 * the expected values repeat by hand.
 */
#include "Game/Figures/Ghosts/ZvkGhostProjectiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Fields that are not set stay zero, including life_ms, which the trial grenade tests fill in
// themselves.
zvk_projectile Projectile(int32_t Kind, hv::Vector3 Position, hv::Vector3 Velocity)
{
    zvk_projectile Made{};
    Made.kind = Kind;
    Made.position[0] = static_cast<float>(Position.X);
    Made.position[1] = static_cast<float>(Position.Y);
    Made.position[2] = static_cast<float>(Position.Z);
    Made.velocity[0] = static_cast<float>(Velocity.X);
    Made.velocity[1] = static_cast<float>(Velocity.Y);
    Made.velocity[2] = static_cast<float>(Velocity.Z);
    return Made;
}

// Despite its name this returns a number: the triangle's unnormalised normal dotted with Outward.
// Only the sign matters, negative meaning that the normal points against Outward.
double Cross(const hv::ProceduralMeshSection& S, size_t Triangle, const hv::Vector3& Outward)
{
    const hv::Vector3& A = S.Vertices[S.Triangles[3 * Triangle]];
    const hv::Vector3& B = S.Vertices[S.Triangles[3 * Triangle + 1]];
    const hv::Vector3& C = S.Vertices[S.Triangles[3 * Triangle + 2]];
    return hv::Dot(hv::Cross(B - A, C - A), Outward);
}
}

TEST(ZvkGhostProjectiles, NothingInFlightDrawsNothing)
{
    const FZvkGhostViewer Viewer;
    EXPECT_TRUE(ZvkBuildGhostProjectileSections({}, {}, 1.0, 1.0f, Viewer, {}).Own.Vertices.empty());
    // A plasma ball goes to the plasma-style effects while the trial is on.
    const zvk_projectile Ball[] = {Projectile(2, {}, {100, 0, 0})};
    EXPECT_TRUE(ZvkGhostDrawsProjectiles(Ball, {}, {}));
    // The first look flag is the plasma trial and the second the Quake III look, as the calls
    // below use them.
    EXPECT_FALSE(ZvkGhostDrawsProjectiles(Ball, {}, {true, false}));
    // The Quake III look draws everything with its own effects.
    const FZvkGhostExplosion Boom[] = {{1, {}, 0.0}};
    EXPECT_FALSE(ZvkGhostDrawsProjectiles(Ball, Boom, {false, true}));
    EXPECT_TRUE(ZvkBuildGhostProjectileSections(Ball, Boom, 0.1, 1.0f, Viewer, {false, true}).Own.Vertices.empty());
    const zvk_projectile BfgOnly[] = {Projectile(5, {}, {100, 0, 0})};
    EXPECT_FALSE(ZvkGhostDrawsProjectiles(BfgOnly, {}, {})) << "BFG shots have effects of their own";
}

// Free slots after the last one in use go; a free slot before it stays, so
// every slot keeps its number.
TEST(ZvkGhostProjectiles, TheSlotsInUseEndAtTheLastProjectile)
{
    struct FCase
    {
        const char* What;
        std::vector<int> Used;
        // Expected length: the highest used slot plus one, so slots 2 and 9 give 10.
        size_t InUse;
    };
    const FCase Cases[] = {
        {"every slot free", {}, 0},
        {"the first slot", {0}, 1},
        {"a gap before the last", {2, 9}, 10},
        {"a bouncing grenade", {30}, 31},
        {"the last slot", {ZVK_MAX_PROJECTILES - 1}, ZVK_MAX_PROJECTILES},
    };
    for (const FCase& Case : Cases)
    {
        zvk_weapon_state Block{};
        // Slot 30 gets kind 9, the bouncing grenade, and the others kind 1, so the scan has to
        // accept more than one kind. Slots left at kind 0 are free whatever else they hold.
        for (int Slot : Case.Used)
            Block.projectiles[Slot] = Projectile(Slot == 30 ? 9 : 1, {1, 2, 3}, {});
        // A free slot may keep the numbers of its last projectile.
        Block.projectiles[ZVK_MAX_PROJECTILES - 1].position[0] = Case.InUse == ZVK_MAX_PROJECTILES ? 1.0f : 7.0f;
        const std::span<const zvk_projectile> InUse = ZvkProjectileSlotsInUse(Block.projectiles);
        EXPECT_EQ(InUse.size(), Case.InUse) << Case.What;
        // The span must view the block itself and start at slot 0; otherwise an index into it
        // would no longer be the slot number.
        EXPECT_EQ(InUse.data(), Block.projectiles) << Case.What;
    }
}

// The spindle has 2 tips, stored first, and a ring of 12 points. Each tip joins the ring with 12
// triangles, which makes 14 vertices and 24 triangles. A rocket at rest has no direction of its
// own and is expected to point along +x.
TEST(ZvkGhostProjectiles, RocketsAreSpindlesAlongTheirFlight)
{
    // Scale 2: map (10, 20, 30) lands at (20, -40, 60); a rocket's tips 10 x 2 away.
    const struct
    {
        const char* What;
        hv::Vector3 Velocity;
        hv::Vector3 Direction;
    } Rows[] = {{"along x", {900, 0, 0}, {1, 0, 0}}, {"at rest", {0, 0, 0}, {1, 0, 0}}, {"along map y", {0, 900, 0}, {0, -1, 0}}};
    for (const auto& Row : Rows)
    {
        const zvk_projectile Rocket[] = {Projectile(1, {10, 20, 30}, Row.Velocity)};
        const hv::ProceduralMeshSection S = ZvkBuildGhostProjectileSections(Rocket, {}, 0.0, 2.0f, {}, {}).Own;
        ASSERT_EQ(S.Vertices.size(), 14u) << Row.What;
        ASSERT_EQ(S.Triangles.size(), 72u) << Row.What << ": 24 triangles";
        const hv::Vector3 Origin{20, -40, 60};
        EXPECT_NEAR((S.Vertices[0] - (Origin + Row.Direction * 20.0)).Length(), 0.0, 1e-6) << Row.What;
        EXPECT_NEAR((S.Vertices[1] - (Origin - Row.Direction * 20.0)).Length(), 0.0, 1e-6) << Row.What;
        for (size_t Point = 2; Point < 14; ++Point)
        {
            const hv::Vector3 Out = S.Vertices[Point] - Origin;
            // The ring has a radius of 1.7 map units, 3.4 at scale 2, and the zero dot product
            // below puts it in the plane through the centre square to the flight.
            EXPECT_NEAR(Out.Length(), 1.7 * 2.0, 1e-6) << Row.What;
            EXPECT_NEAR(Out.X * Row.Direction.X + Out.Y * Row.Direction.Y + Out.Z * Row.Direction.Z, 0.0, 1e-6) << "across the flight";
        }
        // All vertices share one texture point, so the texture cannot vary over the spindle.
        for (const hv::Vector2& UV : S.UV0)
            EXPECT_EQ(UV, (hv::Vector2{0.5, 0.5}));
        // Clockwise seen from outside: every triangle's normal points inward.
        for (size_t Triangle = 0; Triangle < 24; ++Triangle)
        {
            const hv::Vector3& A = S.Vertices[S.Triangles[3 * Triangle]];
            const hv::Vector3& B = S.Vertices[S.Triangles[3 * Triangle + 1]];
            const hv::Vector3& C = S.Vertices[S.Triangles[3 * Triangle + 2]];
            // The spindle is convex around Origin, so the way from Origin to a triangle's centroid
            // can serve as its outward direction.
            EXPECT_LT(Cross(S, Triangle, (A + B + C) * (1.0 / 3.0) - Origin), 0.0) << Row.What << " " << Triangle;
        }
    }
    // A plasma ball is a short, fat spindle: tips and ring both 2.4 away.
    const zvk_projectile Ball[] = {Projectile(2, {}, {0, 0, 50})};
    const hv::ProceduralMeshSection S = ZvkBuildGhostProjectileSections(Ball, {}, 0.0, 1.0f, {}, {}).Own;
    ASSERT_EQ(S.Vertices.size(), 14u);
    // Flying along +z puts the first tip straight up. Vertex 5 is one of the ring points, which
    // start at index 2.
    EXPECT_NEAR(S.Vertices[0].Z, 2.4, 1e-6);
    EXPECT_NEAR(S.Vertices[5].Length(), 2.4, 1e-6);
}

// Quads do not share vertices: 12 x 6 = 72 quads have 288 vertices and 432 indices. Map height 100
// at scale 0.5 puts the centre at 50.
TEST(ZvkGhostProjectiles, GrenadesAreSpheres)
{
    const zvk_projectile Grenade[] = {Projectile(3, {0, 0, 100}, {0, 0, 0})};
    const hv::ProceduralMeshSection S = ZvkBuildGhostProjectileSections(Grenade, {}, 0.0, 0.5f, {}, {}).Own;
    // 12 slices by 6 bands, one quad each.
    ASSERT_EQ(S.Vertices.size(), 72u * 4u);
    ASSERT_EQ(S.Triangles.size(), 72u * 6u);
    for (size_t Vertex = 0; Vertex < S.Vertices.size(); ++Vertex)
    {
        const hv::Vector3 Out = S.Vertices[Vertex] - hv::Vector3{0, 0, 50};
        EXPECT_NEAR(Out.Length(), 4.0, 1e-9) << "radius 8 at scale 0.5";
        // With a radius of 4, a quarter of the way out from the centre is the unit normal.
        EXPECT_NEAR((S.Normals[Vertex] - Out * 0.25).Length(), 0.0, 1e-9);
    }
}

// An explosion is a flat ring of 24 quads turned to the viewer, its radius growing and its band
// thinning with age. The last row's age would give k = 0.5 x 3.125 = 1.5625; its half-width of 0
// is what k stopped at 1 gives.
TEST(ZvkGhostProjectiles, ExplosionsGrowAndThin)
{
    // Looking along +x: the rings stand in the y-z plane.
    FZvkGhostViewer Viewer;
    const struct
    {
        const char* What;
        int32_t Weapon;
        double Age;
        double Radius;
        double HalfWidth;
        size_t Quads;
    } Rows[] = {
        // k = 0.16 x 3.125 = 0.5: (0.5 + 0.3) x 58 = 46.4, (1 - 0.5) x 2.4 = 1.2.
        {"rocket at 0.16 s", 1, 0.16, 46.4, 1.2, 24},
        {"rocket new", 1, 0.0, 17.4, 2.4, 24},
        {"grenade at 0.16 s", 3, 0.16, 81.0, 1.2, 24},
        {"grenade done", 3, 0.5, 150.0, 0.0, 24},
    };
    for (const auto& Row : Rows)
    {
        // The explosion starts at time 1.0, so the builder is asked for 1.0 plus the age. Its
        // position is already in engine space: x stays 100 at scale 2, while radius and width are
        // doubled.
        const FZvkGhostExplosion Boom[] = {{Row.Weapon, {100, 0, 0}, 1.0}};
        const hv::ProceduralMeshSection S = ZvkBuildGhostProjectileSections({}, Boom, 1.0 + Row.Age, 2.0f, Viewer, {}).Own;
        ASSERT_EQ(S.Vertices.size(), Row.Quads * 4) << Row.What;
        for (const hv::Vector3& Vertex : S.Vertices)
            EXPECT_NEAR(Vertex.X, 100.0, 1e-9) << Row.What << ": in the viewer's plane";
        for (const hv::Vector3& Normal : S.Normals)
            EXPECT_EQ(Normal, (hv::Vector3{-1, 0, 0})) << Row.What << ": facing the viewer";
        // Each quad's first edge is centred on the ring (scale 2) and as wide
        // as twice the half-width.
        for (size_t Quad = 0; Quad < Row.Quads; ++Quad)
        {
            const hv::Vector3& A = S.Vertices[4 * Quad];
            const hv::Vector3& B = S.Vertices[4 * Quad + 1];
            const hv::Vector3 Centre = (A + B) * 0.5;
            EXPECT_NEAR(std::hypot(Centre.Y, Centre.Z), Row.Radius * 2.0, 1e-6) << Row.What;
            // A half-width of 1.2 makes the band 2.4 map units wide, 4.8 at scale 2.
            EXPECT_NEAR((B - A).Length(), 2.0 * Row.HalfWidth * 2.0, 1e-6) << Row.What;
        }
    }
}

// A grenade flying along +x serves as the reference, and the other cases are compared with it
// vertex by vertex. This relies on the builder giving the vertices in the same order each time.
TEST(ZvkGhostProjectiles, TrialGrenadesFlyInTheirOwnSectionsTurnedAlongTheFlightAndSpinning)
{
    FZvkGhostProjectileLooks Trial;
    Trial.bGrenadeTrial = true;
    // Scale 2: map (10, 20, 30) lands at (20, -40, 60).
    const hv::Vector3 Origin{20, -40, 60};
    const auto Grenade = [](hv::Vector3 Velocity, int32_t LifeMs) {
        zvk_projectile Made = Projectile(3, {10, 20, 30}, Velocity);
        Made.life_ms = LifeMs;
        return Made;
    };
    const auto Built = [&](const zvk_projectile& One) {
        const zvk_projectile List[] = {One};
        return ZvkBuildGhostProjectileSections(List, {}, 0.0, 2.0f, {}, Trial);
    };

    // The rows below use the same 2500 ms of life left, so the spin is equal and only the
    // direction of flight differs.
    const FZvkGhostProjectileSections AlongX = Built(Grenade({900, 0, 0}, 2500));
    EXPECT_TRUE(AlongX.Own.Vertices.empty()) << "no sphere while the trial is on";
    ASSERT_FALSE(AlongX.GrenadeShell.Vertices.empty());
    ASSERT_FALSE(AlongX.GrenadeCore.Vertices.empty());
    EXPECT_EQ(AlongX.GrenadeShell.Normals.size(), AlongX.GrenadeShell.Vertices.size());
    EXPECT_EQ(AlongX.GrenadeShell.UV0.size(), AlongX.GrenadeShell.Vertices.size());

    const struct
    {
        const char* What;
        // Each function turns the model's +x axis into the flight direction: (1, 0, 0) becomes (0,
        // 1, 0) in the second row and (0, 0, 1) in the third.
        zvk_projectile Projectile;
        // Where a vertex of the grenade flying along x, relative to its centre, goes.
        hv::Vector3 (*Expected)(const hv::Vector3&);
    } Rows[] = {
        {"at rest keeps the model's axes", Grenade({0, 0, 0}, 2500), [](const hv::Vector3& V) { return V; }},
        // Map -y is engine +y: a quarter turn to the right about the up axis.
        {"along map -y", Grenade({0, -900, 0}, 2500), [](const hv::Vector3& V) { return hv::Vector3{-V.Y, V.X, V.Z}; }},
        {"straight up", Grenade({0, 0, 900}, 2500), [](const hv::Vector3& V) { return hv::Vector3{-V.Z, V.Y, V.X}; }},
    };
    for (const auto& Row : Rows)
    {
        const FZvkGhostProjectileSections Turned = Built(Row.Projectile);
        ASSERT_EQ(Turned.GrenadeShell.Vertices.size(), AlongX.GrenadeShell.Vertices.size()) << Row.What;
        for (size_t Vertex = 0; Vertex < Turned.GrenadeShell.Vertices.size(); ++Vertex)
        {
            // The turn is about the grenade's centre, so the centre is taken off before it and
            // added back after it.
            const hv::Vector3 Want = Origin + Row.Expected(AlongX.GrenadeShell.Vertices[Vertex] - Origin);
            ASSERT_NEAR((Turned.GrenadeShell.Vertices[Vertex] - Want).Length(), 0.0, 1e-6) << Row.What << " " << Vertex;
        }
    }

    // A second in flight: spun about the flight axis, each vertex at the same
    // distance along and around it.
    const FZvkGhostProjectileSections Later = Built(Grenade({900, 0, 0}, 1500));
    ASSERT_EQ(Later.GrenadeCore.Vertices.size(), AlongX.GrenadeCore.Vertices.size());
    // The checks along and around the axis would also pass for a grenade that had not spun at all.
    // The largest shift of any vertex is kept to show that it did.
    double Moved = 0.0;
    for (size_t Vertex = 0; Vertex < Later.GrenadeCore.Vertices.size(); ++Vertex)
    {
        const hv::Vector3 Now = Later.GrenadeCore.Vertices[Vertex] - Origin;
        const hv::Vector3 Then = AlongX.GrenadeCore.Vertices[Vertex] - Origin;
        EXPECT_NEAR(Now.X, Then.X, 1e-6);
        EXPECT_NEAR(std::hypot(Now.Y, Now.Z), std::hypot(Then.Y, Then.Z), 1e-6);
        Moved = std::max(Moved, (Now - Then).Length());
    }
    EXPECT_GT(Moved, 0.1) << "the grenade spins with its flight time";

    // Two grenades: twice the geometry; the Quake III look draws none of it.
    const zvk_projectile Two[] = {Grenade({900, 0, 0}, 2500), Grenade({0, 0, 0}, 2000)};
    EXPECT_EQ(ZvkBuildGhostProjectileSections(Two, {}, 0.0, 2.0f, {}, Trial).GrenadeCore.Vertices.size(), 2 * AlongX.GrenadeCore.Vertices.size());
    // The grenade trial stays on as well, so this shows that the Quake III look wins over it.
    Trial.bQuake3Runtime = true;
    const FZvkGhostProjectileSections Quake = ZvkBuildGhostProjectileSections(Two, {}, 0.0, 2.0f, {}, Trial);
    EXPECT_TRUE(Quake.GrenadeShell.Vertices.empty());
    EXPECT_TRUE(Quake.GrenadeCore.Vertices.empty());
}
