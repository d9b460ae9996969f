/*
 * Checks the primitives that weapon models are built from: triangles, frustums, bevelled boxes,
 * lofts, plates, rings and domes. Solids are welded by position into an edge map, which shows
 * whether the surface is closed and which way it faces. The other tests compare triangle counts,
 * chamfer bounds and section placement with values worked out by hand. One convention runs through
 * them: the index order of a triangle turns against its normal. Primitives append to a section, so
 * each case starts with a fresh model or section unless the appending itself is tested.
 */
#include "Game/Weapons/Meshes/ZvkWeaponMeshKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

namespace
{
using hv::Vector3;

using FPointKey = std::tuple<long long, long long, long long>;

// Rounds a point to a grid of 0.0001 units so that corners computed along different routes get the
// same key. For example, 1.00001 and 1.0 both give 10000. Details finer than the grid merge, so
// test shapes must be clearly larger than that.
FPointKey KeyOf(const Vector3& P)
{
    return {std::llround(P.X * 1e4), std::llround(P.Y * 1e4), std::llround(P.Z * 1e4)};
}

// The triangles of the given sections, welded by position: a closed solid
// uses every edge once in each direction.
struct FSolid
{
    // Counts uses of each directed edge, so A to B and B to A are separate entries.
    std::map<std::pair<FPointKey, FPointKey>, int> Edges;
    // Sum of A . (B x C) over the triangles, which is six times the signed volume. For a closed
    // surface the result does not depend on where the origin lies.
    double SixVolume = 0.0;
    size_t Triangles = 0;

    void Add(const FZvkWeaponMeshSection& Section)
    {
        // Comparing At + 2 with the size avoids unsigned underflow on an empty list and leaves out
        // an incomplete last triple.
        for (size_t At = 0; At + 2 < Section.Triangles.size(); At += 3)
        {
            const Vector3& A = Section.Vertices[static_cast<size_t>(Section.Triangles[At])];
            const Vector3& B = Section.Vertices[static_cast<size_t>(Section.Triangles[At + 1])];
            const Vector3& C = Section.Vertices[static_cast<size_t>(Section.Triangles[At + 2])];
            ++Edges[{KeyOf(A), KeyOf(B)}];
            ++Edges[{KeyOf(B), KeyOf(C)}];
            ++Edges[{KeyOf(C), KeyOf(A)}];
            SixVolume += hv::Dot(A, hv::Cross(B, C));
            ++Triangles;
        }
    }

    // Index order turns against the normal, so a closed solid's signed
    // volume from its index order is negative.
    bool IsClosedFacingOut(std::string& Why) const
    {
        for (const auto& [Edge, Count] : Edges)
        {
            // An edge whose ends weld to one point has no direction and would be its own reverse,
            // so it says nothing about closure.
            if (Edge.first == Edge.second)
                continue;
            const auto Back = Edges.find({Edge.second, Edge.first});
            // A missing reverse edge means a hole. A count above one means doubled or wrongly
            // turned faces.
            if (Count != 1 || Back == Edges.end() || Back->second != 1)
            {
                Why = "an edge is used " + std::to_string(Count) + " times one way and " + std::to_string(Back == Edges.end() ? 0 : Back->second) + " the other";
                return false;
            }
        }
        // Zero counts as a failure too, so a flat or empty set of triangles does not pass as a
        // solid.
        if (SixVolume >= 0.0)
        {
            Why = "the faces look inwards";
            return false;
        }
        return true;
    }
};

// Takes several sections because one solid may be spread over them, as a ring is. Added together,
// their shared edges cancel.
void ExpectClosed(const std::vector<const FZvkWeaponMeshSection*>& Sections)
{
    FSolid Solid;
    for (const FZvkWeaponMeshSection* Section : Sections)
        Solid.Add(*Section);
    std::string Why;
    EXPECT_TRUE(Solid.IsClosedFacingOut(Why)) << Why;
}
}

TEST(WeaponMeshKit, ATriangleFacesItsNormalWhateverOrderItIsGivenIn)
{
    const Vector3 A{0, 0, 0}, B{2, 0, 0}, C{0, 3, 0};
    // (B - A) x (C - A) = (0, 0, 6): given +z the corners keep their order,
    // given -z B and C swap.
    const std::tuple<Vector3, Vector3, Vector3> Cases[] = {
        {{0, 0, 5}, B, C},
        {{0, 0, -1}, C, B},
    };
    for (const auto& [Normal, Second, Third] : Cases)
    {
        FZvkWeaponMeshSection Section;
        ZvkMeshAddTriangle(Section, A, B, C, Normal);
        ASSERT_EQ(Section.Vertices.size(), 3u);
        EXPECT_EQ(Section.Vertices[1], Second);
        EXPECT_EQ(Section.Vertices[2], Third);
        // The vertices are stored in the order that faces the normal, and the indices then swap
        // the last two. The indices are therefore the same in both cases.
        EXPECT_EQ(Section.Triangles, (std::vector<int32_t>{0, 2, 1}));
        // The given normals have lengths 5 and 1, so this also shows that the stored normals are
        // brought to unit length.
        const Vector3 Unit = Normal * (1.0 / Normal.Length());
        for (const Vector3& N : Section.Normals)
            EXPECT_EQ(N, Unit);
        // Ten model units per texture repeat along each edge from A.
        EXPECT_DOUBLE_EQ(Section.UV0[1].X, 0.1 * (Second - A).Length());
        EXPECT_DOUBLE_EQ(Section.UV0[2].Y, 0.1 * (Third - A).Length());
        EXPECT_EQ(Section.UV0[0], (hv::Vector2{0, 0}));
    }
}

TEST(WeaponMeshKit, NormalisingKeepsUnitVectorsAndZeroesTinyOnes)
{
    EXPECT_EQ(ZvkMeshNormalize({0, 0, 1}), (Vector3{0, 0, 1}));
    const Vector3 Divided = ZvkMeshNormalize({3, 0, 4});
    EXPECT_NEAR(Divided.X, 0.6, 1e-15);
    EXPECT_NEAR(Divided.Z, 0.8, 1e-15);
    // Squared length 1e-8 still divides; just below it gives zero.
    EXPECT_NEAR(ZvkMeshNormalize({1e-4, 0, 0}).X, 1.0, 1e-12);
    // 0.99e-4 squared is about 0.98e-8, just under the limit, so the result is exactly zero
    // instead of a direction made from noise.
    EXPECT_EQ(ZvkMeshNormalize({0.99e-4, 0, 0}), Vector3{});
}

TEST(WeaponMeshKit, SolidPrimitivesAreClosedAndFaceOutwards)
{
    FZvkWeaponModel Model;
    ZvkMeshFrustum(Model.Sections[0], {1, 2, 3}, {9, 2, 4}, 1.5, 0.7, 12, true);
    ExpectClosed({&Model.Sections[0]});

    FZvkWeaponModel Upright;
    // This axis runs almost along z while the first runs mostly along x, so the ring of corners is
    // tried around two very different directions.
    ZvkMeshFrustum(Upright.Sections[0], {0, 0, 0}, {0.1, 0, 5}, 1, 1, 6, true);
    ExpectClosed({&Upright.Sections[0]});

    FZvkWeaponModel Box;
    ZvkMeshBevelBox(Box.Sections[1], {4, -1, 2}, {3, 1, 0.5}, 0.2, {10, 20, 30});
    ExpectClosed({&Box.Sections[1]});

    FZvkWeaponModel Loft;
    const FZvkLoftStation Stations[] = {{0, 2, -1, 1}, {3, 2.5f, -1.2f, 1.1f}, {6, 2, -1, 1}, {9, 1, -0.5f, 0.6f}, {12, 0.6f, -0.3f, 0.4f}, {14, 0.5f, -0.2f, 0.3f}};
    ZvkMeshLoft(Loft.Sections[2], Stations, 1.0);
    ExpectClosed({&Loft.Sections[2]});

    FZvkWeaponModel Plate;
    const hv::Vector2 Outline[] = {{0, 0}, {6, 0}, {7, 2}, {4, 5}, {0, 3}};
    ZvkMeshProfilePlate(Plate.Sections[3], Outline, 1.0, 0.4, 0.1, 0.01);
    ExpectClosed({&Plate.Sections[3]});

    FZvkWeaponModel Ring;
    ZvkMeshRing(Ring, 2, 10, 2, 3, 2, 0.5, -1, 16);
    // The ring's bore goes to section 0 and the rest to section 2. Neither is closed alone, so
    // both are passed in.
    ExpectClosed({&Ring.Sections[0], &Ring.Sections[2]});
}

TEST(WeaponMeshKit, ASquareCylinderHasTheVolumeOfItsSquare)
{
    // Four sides of radius 1: a square of diagonal 2, area 2, times length 2.
    FZvkWeaponModel Model;
    ZvkMeshFrustum(Model.Sections[0], {0, 0, 0}, {2, 0, 0}, 1, 1, 4, true);
    FSolid Solid;
    Solid.Add(Model.Sections[0]);
    // The sum is negative for an outward solid, so it is negated: -(-24) / 6 = 4.
    EXPECT_NEAR(-Solid.SixVolume / 6.0, 4.0, 1e-6);
    // Per side two triangles and two cap triangles, each with own vertices.
    EXPECT_EQ(Solid.Triangles, 16u);
    EXPECT_EQ(Model.Sections[0].Vertices.size(), 48u);
}

TEST(WeaponMeshKit, PrimitivesAddTheirTriangleCounts)
{
    struct FCase
    {
        const char* Name;
        // The builders capture nothing, so the lambdas convert to plain function pointers.
        void (*Build)(FZvkWeaponModel&);
        size_t Triangles;
    };
    const FCase Cases[] = {
        {"uncapped frustum of 8", [](FZvkWeaponModel& M) { ZvkMeshFrustum(M.Sections[1], {0, 0, 0}, {1, 0, 0}, 1, 1, 8, false); }, 16},
        {"frustum of no segments", [](FZvkWeaponModel& M) { ZvkMeshFrustum(M.Sections[1], {0, 0, 0}, {1, 0, 0}, 1, 1, 0, true); }, 0},
        {"bevelled box: 3 bands of 8 quads and two fans of 6", [](FZvkWeaponModel& M) { ZvkMeshBevelBox(M.Sections[1], {}, {1, 1, 1}, 0.1); }, 60},
        {"seven-station loft: 6 bands of 8 quads and two fans of 8",
         [](FZvkWeaponModel& M) {
             const FZvkLoftStation S[7] = {{0, 1, 0, 1}, {1, 1, 0, 1}, {2, 1, 0, 1}, {3, 1, 0, 1}, {4, 1, 0, 1}, {5, 1, 0, 1}, {6, 1, 0, 1}};
             ZvkMeshLoft(M.Sections[1], S, 1);
         },
         112},
        {"plate of 7 points: 3 bands of 7 quads and two fans of 7",
         [](FZvkWeaponModel& M) {
             const hv::Vector2 P[7] = {{0, 0}, {2, 0}, {3, 1}, {3, 2}, {2, 3}, {0, 3}, {-1, 1}};
             ZvkMeshProfilePlate(M.Sections[1], P, 0, 0.5, 0.1, 0);
         },
         56},
        {"ring of 10: outer, bore and two annuli", [](FZvkWeaponModel& M) { ZvkMeshRing(M, 1, 0, 1, 2, 1, 0, 0, 10); }, 80},
        {"dome: a fan of 24 and two bands of 48", [](FZvkWeaponModel& M) { ZvkMeshDome(M, 0, 0, 0, 1, 0.5, 1); }, 120},
    };
    for (const FCase& Case : Cases)
    {
        FZvkWeaponModel Model;
        Case.Build(Model);
        // A quad is two triangles and a fan has one per edge. The bevelled box gives 3 x 8 x 2 + 2
        // x 6 = 60, and the ring of 10 gives 4 x 10 x 2 = 80. A frustum without segments must add
        // nothing rather than fail.
        EXPECT_EQ(Model.TriangleCount(), Case.Triangles) << Case.Name;
    }
}

TEST(WeaponMeshKit, ARingsBoreLandsInTheFirstSectionWhateverItsOwnSection)
{
    // Section 0 itself is left out, since bore and outside would then land together and could not
    // be counted apart.
    for (const int32_t Section : {1, 2, 4})
    {
        FZvkWeaponModel Model;
        ZvkMeshRing(Model, Section, 5, 1, 3, 2, 0, 0, 8);
        // Bore: 8 quads; outer and both annuli: 24 quads.
        EXPECT_EQ(Model.Sections[0].Triangles.size() / 3, 16u) << Section;
        EXPECT_EQ(Model.Sections[static_cast<size_t>(Section)].Triangles.size() / 3, 48u) << Section;
        // The ring is centred on the x axis, so the distance from that axis must be the inner
        // radius, 2.
        for (const Vector3& V : Model.Sections[0].Vertices)
            EXPECT_NEAR(std::hypot(V.Y, V.Z), 2.0, 1e-6);
        // The annuli also have corners at radius 2, but their normals point along x. A zero x here
        // shows that only the bore wall landed in this section.
        for (const Vector3& N : Model.Sections[0].Normals)
            EXPECT_NEAR(N.X, 0.0, 1e-12);
    }
}

TEST(WeaponMeshKit, ABevelBoxChamferIsBoundedByItsSmallestHalfExtent)
{
    // Half extents (4, 2, 1): the chamfer is at most 0.8 and at least 0.01.
    // The second station sits at -hx + chamfer, where the full width begins.
    const std::pair<double, double> Cases[] = {{0.3, 0.3}, {5.0, 0.8}, {0.0, 0.01}};
    // Asking for 0.3 puts the full width at x = -3.7 and the end half width at 1.85. Asking for 5
    // is cut to 0.8, which gives -3.2 and 1.6.
    for (const auto& [Asked, Used] : Cases)
    {
        FZvkWeaponMeshSection Section;
        ZvkMeshBevelBox(Section, {}, {4, 2, 1}, Asked);
        // Both start at values no correct box produces, so the checks fail if no vertex matches.
        double FullWidthFrom = 1e9, EndHalfWidth = 0.0;
        for (const Vector3& V : Section.Vertices)
        {
            if (std::abs(std::abs(V.Y) - 2.0) < 1e-9)
                FullWidthFrom = std::min(FullWidthFrom, V.X);
            if (std::abs(V.X + 4.0) < 1e-9)
                EndHalfWidth = std::max(EndHalfWidth, std::abs(V.Y));
        }
        EXPECT_NEAR(FullWidthFrom, -4.0 + Used, 1e-9) << Asked;
        // The end faces shrink by half the chamfer.
        EXPECT_NEAR(EndHalfWidth, 2.0 - Used / 2.0, 1e-9) << Asked;
    }
}

TEST(WeaponMeshKit, ALoftChamferFollowsItsBounds)
{
    struct FCase
    {
        FZvkLoftStation Station;
        double MaxChamfer;
        double Chamfer;
    };
    const FCase Cases[] = {
        {{0, 2, 0, 1}, 1.0, 0.32},        // 0.32 of the height
        {{0, 0.2f, 0, 1}, 1.0, 0.13},     // 0.65 of the half width
        {{0, 2, 0, 1}, 0.1, 0.1},         // the loft's maximum
        {{0, 2, 0, 0.001f}, 1.0, 0.005},  // the least chamfer
        {{0, 2, 0, 1}, 0.001, 0.005},     // the least chamfer beats a smaller maximum
    };
    for (const FCase& Case : Cases)
    {
        // The second station repeats the first one unit further on, so the cross-section is
        // constant and both ends give the same chamfer.
        const FZvkLoftStation Stations[] = {Case.Station, {Case.Station.X + 1, Case.Station.HalfWidth, Case.Station.Bottom, Case.Station.Top}};
        FZvkWeaponMeshSection Section;
        // The chamfer is the least of 0.32 of the height, 0.65 of the half width and the given
        // maximum, then raised to 0.005 if smaller. For half width 0.2 and height 1 these are
        // 0.32, 0.13 and 1, so 0.13 is used.
        ZvkMeshLoft(Section, Stations, Case.MaxChamfer);
        // The lowest points of the outline stop short of the side by the chamfer.
        double BottomEdge = 0.0;
        for (const Vector3& V : Section.Vertices)
            if (std::abs(V.Z - Case.Station.Bottom) < 1e-9)
                BottomEdge = std::max(BottomEdge, V.Y);
        // In the first case the bottom edge ends at y = 1.68, and 2 - 1.68 = 0.32. The tolerance
        // allows for the stations' float values.
        EXPECT_NEAR(Case.Station.HalfWidth - BottomEdge, Case.Chamfer, 1e-6) << Case.Station.HalfWidth << " " << Case.MaxChamfer;
    }
}

TEST(WeaponMeshKit, ADomeSharesItsVerticesAndLooksAlongItsSign)
{
    for (const double Sign : {1.0, -1.0})
    {
        FZvkWeaponModel Model;
        // Five vertices are put in first, so the dome must offset its indices by what the section
        // already holds.
        Model.Sections[6].Vertices.resize(5);
        Model.Sections[6].Normals.resize(5);
        Model.Sections[6].UV0.resize(5);
        ZvkMeshDome(Model, 10, 1, 2, 2, 0.6, Sign);
        const FZvkWeaponMeshSection& Dome = Model.Sections[6];
        // One apex and three rings of 24 make 73 vertices. The 120 triangles share them and need
        // 360 indices.
        ASSERT_EQ(Dome.Vertices.size(), 5u + 73u);
        ASSERT_EQ(Dome.Triangles.size(), 360u);
        EXPECT_EQ(Dome.Vertices[5], (Vector3{10 + 0.6 * Sign, 1, 2}));
        EXPECT_EQ(Dome.Normals[5], (Vector3{Sign, 0, 0}));
        EXPECT_EQ(Dome.UV0[5], (hv::Vector2{0.5, 0.5}));
        // The outer ring lies in the base plane at the full radius.
        EXPECT_NEAR(Dome.Vertices[5 + 49].X, 10.0, 1e-12);
        EXPECT_NEAR(Dome.Vertices[5 + 49].Y, 3.0, 1e-12);
        for (size_t At = 0; At < Dome.Triangles.size(); At += 3)
        {
            // An index below 5 would point at the vertices that were there before the dome.
            ASSERT_GE(Dome.Triangles[At], 5);
            const Vector3& A = Dome.Vertices[static_cast<size_t>(Dome.Triangles[At])];
            const Vector3 Turn = hv::Cross(Dome.Vertices[static_cast<size_t>(Dome.Triangles[At + 1])] - A, Dome.Vertices[static_cast<size_t>(Dome.Triangles[At + 2])] - A);
            // Index order turns against the normal, so the turn must point away from Sign. A
            // strict comparison also rejects triangles without area.
            ASSERT_LT(Turn.X * Sign, 0.0) << "triangle " << At / 3;
        }
    }
}
