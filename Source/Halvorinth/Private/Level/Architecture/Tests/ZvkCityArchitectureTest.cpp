#include "Game/Level/Architecture/Tests/ZvkCitySectionChecks.h"
#include "Game/Level/Architecture/Tests/ZvkCityTestCourse.h"
#include "Game/Level/Architecture/ZvkCityArchitecture.h"
#include "Game/Level/Architecture/ZvkFacadePanels.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// A wall 16 thick from x 0 to 16, standing on a wide grey floor.
std::string WallOnFloor(double Y0, double Width, double Height, double Bottom = 0.0)
{
    return ZvkCityTestBox(-400, Y0 - 400, -16, 416, Y0 + Width + 400, 0, "hv/floor") + ZvkCityTestBox(0, Y0, Bottom, 16, Y0 + Width, Bottom + Height, "city/wall");
}

constexpr int32_t VerticesPerPanel = 6 + 6 * 4;
// The face ring is the outline inset by 2.6 on every side.
constexpr double FaceInset = 2.6;

struct FPanelSize
{
    double Along = 0.0;
    double Up = 0.0;
};

// The size of every panel on the wall's +x face, read from its base ring:
// the panel's side quads start at its outline.
std::vector<FPanelSize> PanelsFacingPlusX(const FZvkCityArchitectureGeometry& Built)
{
    std::vector<FPanelSize> Sizes;
    const hv::ProceduralMeshSection& Panels = Built.Sections[0];
    for (size_t First = 0; First + VerticesPerPanel <= Panels.Vertices.size(); First += VerticesPerPanel)
    {
        if (Panels.Vertices[First].X < 16.0)
            continue;
        double Low = INFINITY, High = -INFINITY, Bottom = INFINITY, Top = -INFINITY;
        for (size_t Index = First; Index < First + VerticesPerPanel; ++Index)
        {
            Low = std::min(Low, Panels.Vertices[Index].Y);
            High = std::max(High, Panels.Vertices[Index].Y);
            Bottom = std::min(Bottom, Panels.Vertices[Index].Z);
            Top = std::max(Top, Panels.Vertices[Index].Z);
        }
        Sizes.push_back({High - Low, Top - Bottom});
    }
    return Sizes;
}

void ExpectPoint(const std::vector<hv::Vector3>& Points, const hv::Vector3& Expected)
{
    const bool bFound = std::any_of(Points.begin(), Points.end(), [&](const hv::Vector3& P)
                                    { return std::abs(P.X - Expected.X) < 1e-3 && std::abs(P.Y - Expected.Y) < 1e-3 && std::abs(P.Z - Expected.Z) < 1e-3; });
    EXPECT_TRUE(bFound) << "no vertex at (" << Expected.X << ", " << Expected.Y << ", " << Expected.Z << ")";
}
}

// Columns ceil(width / 640) and rows ceil(height / 240), each cell less 12,
// at most 720 by 274; the smallest face collected is 100 by 72.
TEST(ZvkCityArchitecture, PanelsFillTheWallsCells)
{
    struct FCase
    {
        double Width;
        double Height;
        size_t Panels;
        double PanelWidth;
        double PanelHeight;
    };
    const FCase Cases[] = {
        {100, 72, 1, 88, 60},
        {99, 72, 0, 0, 0},
        {100, 71, 0, 0, 0},
        {1280, 240, 2, 628, 228},
        {1280, 500, 6, 628, 500.0 / 3.0 - 12.0},
        {7000, 240, 11, 7000.0 / 11.0 - 12.0, 228},
    };
    for (const FCase& Case : Cases)
    {
        FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(0, Case.Width, Case.Height)));
        const FZvkCityArchitectureGeometry Built = ZvkBuildCityArchitectureGeometry(Course.Faces, *Course.World, 1.0f);
        const std::string What = "wall " + std::to_string(Case.Width) + " by " + std::to_string(Case.Height);
        EXPECT_EQ(Built.PanelsPlaced, static_cast<int32_t>(2 * Case.Panels)) << What;
        const std::vector<FPanelSize> Sizes = PanelsFacingPlusX(Built);
        ASSERT_EQ(Sizes.size(), Case.Panels) << What;
        for (const FPanelSize& Size : Sizes)
        {
            EXPECT_NEAR(Size.Along, Case.PanelWidth, 1e-3) << What;
            EXPECT_NEAR(Size.Up, Case.PanelHeight, 1e-3) << What;
        }
    }
}

// Panel 0 of each face of a 1280 by 240 wall carries the bar (even column,
// 628 wide): B = 120 - 114 + 3.99 + 12, T = 120 + 114 - 3.99 - 12, the bar
// 5 either side of E = 320 + 0.24 * 628 leaning by min(0.14 * 628, 0.22 *
// (T - B)) / 2, its face 1.98 off the wall. Engine y is map -y.
TEST(ZvkCityArchitecture, TheLightBarOfAnEvenColumnStandsWhereWorkedOut)
{
    FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(0, 1280, 240)));
    const FZvkCityArchitectureGeometry Built = ZvkBuildCityArchitectureGeometry(Course.Faces, *Course.World, 1.0f);
    const std::vector<hv::Vector3>& Bars = Built.Sections[2].Vertices;
    ASSERT_EQ(Bars.size(), 8u);
    EXPECT_EQ(Built.Sections[1].Vertices.size(), 16u);
    const double B = 21.99;
    const double T = 218.01;
    const double Lean = 0.22 * (T - B) / 2.0;
    const double E = 320.0 + 0.24 * 628.0;
    for (const hv::Vector3& Corner : {hv::Vector3{17.98, -(E + Lean - 5.0), B}, hv::Vector3{17.98, -(E + Lean + 5.0), B},
                                      hv::Vector3{17.98, -(E - Lean + 5.0), T}, hv::Vector3{17.98, -(E - Lean - 5.0), T}})
        ExpectPoint(Bars, Corner);
    // The -x face runs the other way: its column 0 is at the far end.
    const double OtherE = 1280.0 - E;
    for (const hv::Vector3& Corner : {hv::Vector3{-1.98, -(OtherE - Lean + 5.0), B}, hv::Vector3{-1.98, -(OtherE - Lean - 5.0), B},
                                      hv::Vector3{-1.98, -(OtherE + Lean - 5.0), T}, hv::Vector3{-1.98, -(OtherE + Lean + 5.0), T}})
        ExpectPoint(Bars, Corner);
    ASSERT_EQ(Built.LampCandidates.size(), 2u);
    EXPECT_NEAR(Built.LampCandidates[0].Height, T - B, 1e-6);
    EXPECT_NEAR(Built.LampCandidates[0].Width, 10.0, 1e-6);
    // Every triangle faces against its normal in engine space.
    for (const hv::ProceduralMeshSection& Section : Built.Sections)
        for (size_t First = 0; First + 2 < Section.Triangles.size(); First += 3)
        {
            const hv::Vector3& A = Section.Vertices[static_cast<size_t>(Section.Triangles[First])];
            const hv::Vector3& Bv = Section.Vertices[static_cast<size_t>(Section.Triangles[First + 1])];
            const hv::Vector3& C = Section.Vertices[static_cast<size_t>(Section.Triangles[First + 2])];
            const hv::Vector3 U = Bv - A;
            const hv::Vector3 V = C - A;
            const hv::Vector3 Cross{U.Y * V.Z - U.Z * V.Y, U.Z * V.X - U.X * V.Z, U.X * V.Y - U.Y * V.X};
            const hv::Vector3& N = Section.Normals[static_cast<size_t>(Section.Triangles[First])];
            EXPECT_LT(Cross.X * N.X + Cross.Y * N.Y + Cross.Z * N.Z, 0.0);
        }
}

// A polygon's tangent is the direction from its first corner to its
// second, in engine axes (map y turned round): the bar's face starts at its
// lower left and runs to its lower right, across the wall. On the +x face
// that is map +y, engine -y; the -x face runs the other way. Every vertex
// of the three sections has one, lying in its surface.
TEST(ZvkCityArchitecture, TangentsRunFromEachPolygonsFirstCornerToItsSecond)
{
    FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(0, 1280, 240)));
    const FZvkCityArchitectureGeometry Built = ZvkBuildCityArchitectureGeometry(Course.Faces, *Course.World, 1.0f);
    const hv::ProceduralMeshSection& Bars = Built.Sections[2];
    ASSERT_EQ(Bars.Tangents.size(), 8u);
    for (size_t Index = 0; Index < Bars.Vertices.size(); ++Index)
    {
        const double Across = Bars.Vertices[Index].X > 8.0 ? -1.0 : 1.0;
        EXPECT_NEAR(Bars.Tangents[Index].X, 0.0, 1e-9) << Index;
        EXPECT_NEAR(Bars.Tangents[Index].Y, Across, 1e-9) << Index;
        EXPECT_NEAR(Bars.Tangents[Index].Z, 0.0, 1e-9) << Index;
    }
    ZvkExpectTangentsInTheirSurfaces(Built.Sections);
}

// A 200-wide panel carries a bar where (round(x / 128) xor round(y / 128))
// has both low bits clear; x rounds to 0 on both faces here.
TEST(ZvkCityArchitecture, NarrowPanelsTakeTheirBarFromTheirPlace)
{
    struct FCase
    {
        double CentreY;
        bool bBar;
    };
    for (const FCase& Case : {FCase{0, true}, FCase{128, false}, FCase{384, false}, FCase{512, true}, FCase{-512, true}})
    {
        FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(Case.CentreY - 106.0, 212, 240)));
        const FZvkCityArchitectureGeometry Built = ZvkBuildCityArchitectureGeometry(Course.Faces, *Course.World, 1.0f);
        EXPECT_EQ(Built.PanelsPlaced, 2) << Case.CentreY;
        EXPECT_EQ(Built.Sections[2].Vertices.size(), Case.bBar ? 8u : 0u) << Case.CentreY;
    }
}

// The bar runs from B = cv - f + l + 12 to T = cv + f - l - 12 with the
// bevel l = 0.035 min(w, h) / 2 held to 3..7: a 200 by 88 panel leaves
// 88 - 6 - 24 = 58, a 200 by 60 one 30; a 628 by 228 one, l = 3.99, leaves
// 228 - 7.98 - 24.
TEST(ZvkCityArchitecture, TheBarSpansThePanelLessItsBevelAndMargin)
{
    struct FCase
    {
        double Width;
        double Height;
        double Span;
    };
    for (const FCase& Case : {FCase{212, 100, 58.0}, FCase{212, 72, 30.0}, FCase{640, 240, 228.0 - 7.98 - 24.0}})
    {
        FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(-Case.Width / 2.0, Case.Width, Case.Height)));
        const FZvkCityArchitectureGeometry Built = ZvkBuildCityArchitectureGeometry(Course.Faces, *Course.World, 1.0f);
        ASSERT_EQ(Built.LampCandidates.size(), 2u) << Case.Height;
        for (const FZvkCityLampAnchor& Lamp : Built.LampCandidates)
        {
            EXPECT_NEAR(Lamp.Height, Case.Span, 1e-4) << Case.Height;
            EXPECT_NEAR(Lamp.Position.Z, Case.Height / 2.0, 1e-4) << Case.Height;
            EXPECT_NEAR(std::abs(Lamp.Direction.X), 1.0, 1e-9) << Case.Height;
        }
    }
}

namespace
{
// A rectangle on the plane x = 16 facing +x, from y U0 to U1 and z V0 to V1.
FZvkFacadeFace WallRectangle(double U0, double U1, double V0, double V1)
{
    FZvkFacadeFace Face;
    Face.Origin = {16.0, U0, V0};
    Face.Normal = {1.0, 0.0, 0.0};
    Face.U = {0.0, 1.0, 0.0};
    Face.V = {0.0, 0.0, 1.0};
    Face.Corners = {{0.0, 0.0}, {U1 - U0, 0.0}, {U1 - U0, V1 - V0}, {0.0, V1 - V0}};
    Face.UMax = U1 - U0;
    Face.VMax = V1 - V0;
    ZvkSetFacadeCells(Face);
    return Face;
}
}

// Two 300-wide rectangles side by side make one 600-wide face, measured
// from the foot of the plane (16, 0, 0); with bottoms 0.01 apart they stay
// two.
TEST(ZvkCityArchitecture, WallStripsSideBySideMergeOnlyWithTheSameBottomAndTop)
{
    const std::vector<FZvkFacadeFace> Merged = ZvkMergeFacadeFaces({WallRectangle(300, 600, 0, 240), WallRectangle(0, 300, 0, 240)});
    ASSERT_EQ(Merged.size(), 1u);
    EXPECT_NEAR(Merged[0].UMin, 0.0, 1e-9);
    EXPECT_NEAR(Merged[0].UMax, 600.0, 1e-9);
    EXPECT_EQ(Merged[0].Origin, (hv::Vector3{16.0, 0.0, 0.0}));
    EXPECT_EQ(Merged[0].Columns, 1);
    const std::vector<FZvkFacadeFace> Apart = ZvkMergeFacadeFaces({WallRectangle(0, 300, 0, 240), WallRectangle(300, 600, 0.01, 240)});
    ASSERT_EQ(Apart.size(), 2u);
    EXPECT_NEAR(Apart[0].UMax - Apart[0].UMin, 300.0, 1e-9);
    EXPECT_NEAR(Apart[1].UMax - Apart[1].UMin, 300.0, 1e-9);
}

// A wall 80,000 wide has 96 columns of 833.3: its panels are held to 720.
TEST(ZvkCityArchitecture, TheWidestPanelsAreHeldTo720)
{
    const std::vector<FZvkPanelCandidate> Cells = ZvkEnumeratePanelCandidates({WallRectangle(0, 80000, 0, 240)});
    ASSERT_EQ(Cells.size(), 96u);
    for (const FZvkPanelCandidate& Cell : Cells)
    {
        EXPECT_EQ(Cell.Width, 720.0);
        EXPECT_EQ(Cell.Height, 228.0);
    }
    EXPECT_NEAR(Cells[1].CentreU, 1.5 * 80000.0 / 96.0, 1e-6);
}

// A wall standing over nothing, or a panel whose floor is too far below,
// is rejected by its probes.
TEST(ZvkCityArchitecture, PanelsNeedAFloorBelowAndTheWallBehind)
{
    FZvkCityTestCourse Floating(ZvkCityTestWorldspawn(ZvkCityTestBox(-400, -400, -16, 416, 1680, 0, "hv/floor") + ZvkCityTestBox(0, 0, 700, 16, 1280, 940, "city/wall")));
    const FZvkCityArchitectureGeometry High = ZvkBuildCityArchitectureGeometry(Floating.Faces, *Floating.World, 1.0f);
    EXPECT_EQ(High.PanelsPlaced, 0);
    EXPECT_EQ(High.Rejected, 4);
    // A wall 1280 long whose right half stands 30 back: the cells over the
    // step find no wall at their probe points.
    FZvkCityTestCourse Stepped(ZvkCityTestWorldspawn(ZvkCityTestBox(-400, -400, -16, 416, 1680, 0, "hv/floor") + ZvkCityTestBox(0, 0, 0, 16, 1280, 240, "city/wall") +
                                  ZvkCityTestBox(16, 600, 0, 46, 1280, 240, "hv/wall")));
    const FZvkCityArchitectureGeometry Step = ZvkBuildCityArchitectureGeometry(Stepped.Faces, *Stepped.World, 1.0f);
    EXPECT_EQ(PanelsFacingPlusX(Step).size(), 0u);
    EXPECT_EQ(Step.PanelsPlaced, 2);
}

TEST(ZvkCityArchitecture, TheSameCourseGivesTheSameBytes)
{
    const std::string Text = ZvkCityTestWorldspawn(WallOnFloor(0, 7000, 500) + ZvkCityTestBox(2000, 3000, 0, 2400, 3016, 900, "city/tower"));
    FZvkCityTestCourse First(Text);
    FZvkCityTestCourse Second(Text);
    const FZvkCityArchitectureGeometry A = ZvkBuildCityArchitectureGeometry(First.Faces, *First.World, 2.0f);
    const FZvkCityArchitectureGeometry B = ZvkBuildCityArchitectureGeometry(Second.Faces, *Second.World, 2.0f);
    ASSERT_GT(A.PanelsPlaced, 0);
    for (size_t Section = 0; Section < A.Sections.size(); ++Section)
    {
        ASSERT_EQ(A.Sections[Section].Vertices.size(), B.Sections[Section].Vertices.size());
        EXPECT_EQ(std::memcmp(A.Sections[Section].Vertices.data(), B.Sections[Section].Vertices.data(),
                              A.Sections[Section].Vertices.size() * sizeof(hv::Vector3)),
                  0);
        EXPECT_EQ(A.Sections[Section].Triangles, B.Sections[Section].Triangles);
    }
}

// Candidates at x = 0, 100, 700 and 1400: the mean 550 is nearest 700;
// then 0 and 1400 are both 700 away and the smaller x wins; 100 lies 100
// from 0, too close.
TEST(ZvkCityArchitecture, LampsSpreadFromTheMiddle)
{
    std::vector<FZvkCityLampAnchor> Candidates;
    for (double X : {0.0, 100.0, 700.0, 1400.0})
        Candidates.push_back({{X, 0.0, 0.0}, {1.0, 0.0, 0.0}, 10.0, 50.0});
    const std::vector<FZvkCityLampAnchor> Picked = ZvkPickCityLamps(Candidates, 1.0f);
    ASSERT_EQ(Picked.size(), 3u);
    EXPECT_EQ(Picked[0].Position.X, 700.0);
    EXPECT_EQ(Picked[1].Position.X, 0.0);
    EXPECT_EQ(Picked[2].Position.X, 1400.0);
    // At scale 2 the spacing is 1280: only 700, then nothing is far enough.
    EXPECT_EQ(ZvkPickCityLamps(Candidates, 2.0f).size(), 1u);
    std::vector<FZvkCityLampAnchor> Many;
    for (int Index = 0; Index < 200; ++Index)
        Many.push_back({{Index * 1000.0, 0.0, 0.0}, {1.0, 0.0, 0.0}, 10.0, 50.0});
    EXPECT_EQ(ZvkPickCityLamps(Many, 1.0f).size(), ZvkMostCityLampAnchors);
}

TEST(ZvkCityArchitecture, MissingInputsBuildNothing)
{
    FZvkCityTestCourse Course(ZvkCityTestWorldspawn(WallOnFloor(0, 1280, 240)));
    auto Component = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Architecture");
    const FZvkCityPalette Palette = ZvkDefaultCityPalette();
    for (float Scale : {0.0f, -1.0f, NAN, INFINITY})
        EXPECT_EQ(ZvkBuildCityArchitecture(Course.Faces, Course.World, Component.get(), Scale, Palette).FirstSection, -1) << Scale;
    EXPECT_EQ(ZvkBuildCityArchitecture(Course.Faces, nullptr, Component.get(), 1.0f, Palette).FirstSection, -1);
    EXPECT_EQ(ZvkBuildCityArchitecture(Course.Faces, Course.World, nullptr, 1.0f, Palette).FirstSection, -1);
    EXPECT_EQ(Component->GetNumSections(), 0);
    // With everything there: three sections after the component's own.
    Component->CreateMeshSection(0, {});
    const FZvkCityArchitectureResult Built = ZvkBuildCityArchitecture(Course.Faces, Course.World, Component.get(), 1.0f, Palette);
    EXPECT_EQ(Built.FirstSection, 1);
    EXPECT_EQ(Built.SectionsMade, 3);
    EXPECT_EQ(Component->GetNumSections(), 4);
    EXPECT_EQ(Built.PanelsPlaced, 4);
    // The two bars lie 339 apart, within 640: one anchor.
    EXPECT_EQ(Built.LampAnchors.size(), 1u);
    EXPECT_FALSE(Component->IsCollisionEnabled());
}

// The section materials: base + 0.2 (road - base), a twelfth of a hundredth
// of the accent as secondary, the bar light 5.4 (accent + 0.42 (sky - accent)).
TEST(ZvkCityArchitecture, SectionMaterialsFollowThePalette)
{
    FZvkCityPalette Palette = ZvkDefaultCityPalette();
    Palette.Colors[0] = {0.54f, 0.557f, 0.58f, 1.0f};
    Palette.Colors[6] = {1.0f, 0.0f, 0.5f, 1.0f};
    auto Outer = hv::NewObject<hv::ProceduralMeshComponent>(nullptr, "Outer");
    const auto Materials = ZvkMakeCityArchitectureMaterials(Palette, Outer.get());
    ASSERT_EQ(Materials.size(), 3u);
    hv::LinearColor Colour;
    ASSERT_TRUE(Materials[0]->GetVectorParameterValue("BaseColor", Colour));
    EXPECT_NEAR(Colour.R, 0.04 + 0.2 * 0.5, 1e-6);
    EXPECT_NEAR(Colour.G, 0.057 + 0.2 * 0.5, 1e-6);
    EXPECT_NEAR(Colour.B, 0.08 + 0.2 * 0.5, 1e-6);
    ASSERT_TRUE(Materials[1]->GetVectorParameterValue("BaseColor", Colour));
    EXPECT_NEAR(Colour.R, 0.08 + 0.2 * 0.46, 1e-6);
    ASSERT_TRUE(Materials[0]->GetVectorParameterValue("SecondaryColor", Colour));
    EXPECT_NEAR(Colour.R, 0.012, 1e-7);
    EXPECT_NEAR(Colour.A, 0.012, 1e-7);
    float Metallic = 0.0f;
    ASSERT_TRUE(Materials[1]->GetScalarParameterValue("Metallic", Metallic));
    EXPECT_FLOAT_EQ(Metallic, 0.8f);
    ASSERT_TRUE(Materials[2]->GetVectorParameterValue("LightColor", Colour));
    EXPECT_NEAR(Colour.R, 5.4 * (1.0 + 0.42 * (0.5 - 1.0)), 1e-5);
    EXPECT_NEAR(Colour.G, 5.4 * (0.42 * 0.84), 1e-5);
    EXPECT_NEAR(Colour.B, 5.4 * (0.5 + 0.42 * 0.5), 1e-5);
}
