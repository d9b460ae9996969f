// The figure the suit preview paints without a scene picture: the mesh
// made fine, its shading worked by hand, and the turned figure culled and
// drawn far to near over the painted studio.
#include "Game/Figures/Public/ZvkSuitPreview.h"
#include "Game/Figures/SuitPreview/ZvkSuitFallbackFigure.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkTextShaper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Every vertex faces along +Z and is white unless told otherwise, so geometry cases need only give
// positions.
FZvkFallbackVertex At(double X, double Y, double Z, hv::Color Colour = {255, 255, 255, 255}) { return {{X, Y, Z}, {0.0, 0.0, 1.0}, Colour}; }

// Length of the longest edge of the three vertices starting at T; the modulo closes the triangle
// from the last vertex back to the first.
double Longest(const FZvkFallbackVertex* T)
{
    double Most = 0.0;
    for (int I = 0; I < 3; ++I)
    {
        const hv::Vector3& A = T[I].Position;
        const hv::Vector3& B = T[(I + 1) % 3].Position;
        Most = std::max(Most, std::sqrt((A.X - B.X) * (A.X - B.X) + (A.Y - B.Y) * (A.Y - B.Y) + (A.Z - B.Z) * (A.Z - B.Z)));
    }
    return Most;
}

// Half the cross product in X and Y. Z is ignored, so this is right only for triangles lying flat,
// as the split cases below do.
double Area(const FZvkFallbackVertex* T)
{
    const hv::Vector3& A = T[0].Position;
    const hv::Vector3& B = T[1].Position;
    const hv::Vector3& C = T[2].Position;
    return 0.5 * std::fabs((B.X - A.X) * (C.Y - A.Y) - (C.X - A.X) * (B.Y - A.Y));
}
}

// Three checks work together: the edge limit shows that splitting went far enough, the summed area
// that no piece was lost or doubled, and the count that it did not go further than needed.
TEST(SuitFallbackFigure, TrianglesAreSplitUntilNoEdgeIsLongerThanOneAndAQuarter)
{
    struct FCase
    {
        double Size;
        size_t Triangles;
    };
    // Legs of 0.9 and 0.72 leave a hypotenuse of 1.15: kept. Legs of 1 and
    // 0.8 leave 1.28: one split. Each doubling of the legs quadruples the
    // count once every piece is small.
    const FCase Cases[] = {{0.9, 1}, {1.0, 2}, {2.0, 8}, {4.0, 32}};
    for (const FCase& Case : Cases)
    {
        std::vector<FZvkFallbackVertex> Out;
        ZvkSubdivideFallbackTriangle(At(0, 0, 0), At(Case.Size, 0, 0), At(0, Case.Size * 0.8, 0), 0, Out);
        ASSERT_EQ(Out.size() % 3, 0u);
        double Total = 0.0;
        for (size_t I = 0; I < Out.size(); I += 3)
        {
            EXPECT_LE(Longest(&Out[I]), 1.25 + 1e-9) << Case.Size;
            Total += Area(&Out[I]);
        }
        EXPECT_NEAR(Total, 0.5 * Case.Size * Case.Size * 0.8, 1e-9) << "nothing lost or doubled at " << Case.Size;
        // The split cases all come down to pieces averaging the same area, 0.2: 0.4 / 2, 1.6 / 8
        // and 6.4 / 32.
        EXPECT_EQ(Out.size(), 3 * Case.Triangles) << Case.Size;
    }

    // Twelve levels deep at most: 4096 pieces of a huge triangle.
    std::vector<FZvkFallbackVertex> Huge;
    // Here the depth limit ends the splitting, not the edge length: 2^12 = 4096 pieces of 500000 /
    // 4096, about 122 square units each, are still far too large. That is why edges are not
    // checked.
    ZvkSubdivideFallbackTriangle(At(0, 0, 0), At(1000, 0, 0), At(0, 1000, 0), 0, Huge);
    EXPECT_EQ(Huge.size(), 3u * 4096u);
}

TEST(SuitFallbackFigure, AMidpointAveragesColoursDownwardsAndNormalsToUnitLength)
{
    std::vector<FZvkFallbackVertex> Out;
    FZvkFallbackVertex A = At(0, 0, 0, {255, 0, 10, 7});
    FZvkFallbackVertex B = At(2, 0, 0, {0, 255, 1, 9});
    A.Normal = {1, 0, 0};
    B.Normal = {0, 1, 0};
    // A thin sliver: only A-B is long, so it alone is split.
    ZvkSubdivideFallbackTriangle(A, B, At(1, 0.1, 0), 0, Out);
    // A-B is 2 long and the other two edges about 1.005, under the limit of 1.25. One split leaves
    // two triangles, hence six vertices.
    ASSERT_EQ(Out.size(), 6u);
    // The new midpoint is read as the second vertex of the first triangle, so this test also
    // depends on the order in which pieces are written.
    const FZvkFallbackVertex& M = Out[1];
    EXPECT_DOUBLE_EQ(M.Position.X, 1.0);
    // Halves are rounded down: 255 / 2 gives 127 and (10 + 1) / 2 gives 5. Alpha is not averaged;
    // 7 and 9 come out as 255.
    EXPECT_EQ(M.Colour.R, 127);
    EXPECT_EQ(M.Colour.G, 127);
    EXPECT_EQ(M.Colour.B, 5);
    EXPECT_EQ(M.Colour.A, 255);
    EXPECT_NEAR(M.Normal.X, std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(M.Normal.Y, std::sqrt(0.5), 1e-12);

    // Opposite normals sum to nothing: the midpoint's normal is zero.
    Out.clear();
    // A still has the normal {1, 0, 0} from above, so the sum has no length. Dividing by that
    // length would give NaN, which the exact comparisons with zero would catch.
    B.Normal = {-1, 0, 0};
    ZvkSubdivideFallbackTriangle(A, B, At(1, 0.1, 0), 0, Out);
    EXPECT_EQ(Out[1].Normal.X, 0.0);
    EXPECT_EQ(Out[1].Normal.Y, 0.0);
}

TEST(SuitFallbackFigure, BodyShadingUnderTheTwoLights)
{
    // Worked separately from the light directions (0.7, -0.5, 0.8) and
    // (0.2, 0.8, 0.3), the view (1, 0, 0.14), each normalised.
    struct FCase
    {
        hv::Vector3 Normal;
        hv::Color Colour;
        double R, G, B;
    };
    // The first normal is the normalised view direction itself, so that surface faces the viewer
    // squarely. The last is the zero normal a midpoint can produce, which must still give a finite
    // shade.
    const FCase Cases[] = {
        {{0.9903417466743302, 0.0, 0.13864784453440623}, {0, 0, 0, 255}, 0.0358073586, 0.0415861110, 0.0516989278},
        {{0.0, 0.0, 1.0}, {255, 255, 255, 255}, 0.0579296943, 0.0745413570, 0.1007040396},
        {{0.0, -1.0, 0.0}, {128, 64, 32, 255}, 0.0530785116, 0.0704850286, 0.0963964332},
        {{0.0, 0.0, 0.0}, {0, 0, 0, 255}, 0.0338 + 0.035 * 0.22, 0.0468 + 0.043 * 0.22, 0.065 + 0.057 * 0.22},
    };
    for (const FCase& Case : Cases)
    {
        const hv::LinearColor Shade = ZvkShadeFallbackBody(Case.Normal, Case.Colour);
        EXPECT_NEAR(Shade.R, Case.R, 1e-6) << Case.Normal.X << "," << Case.Normal.Y << "," << Case.Normal.Z;
        EXPECT_NEAR(Shade.G, Case.G, 1e-6);
        EXPECT_NEAR(Shade.B, Case.B, 1e-6);
        EXPECT_EQ(Shade.A, 1.0f);
    }
}

TEST(SuitFallbackFigure, TheTurnedFigureShowsItsFrontFarFirstWithItsGlow)
{
    const FZvkFallbackMesh& Mesh = ZvkFallbackFigureMesh();
    ASSERT_FALSE(Mesh.Sections[0].empty());
    EXPECT_TRUE(Mesh.Sections[1].empty()) << "the outline is not drawn";
    // Section 1 is left out because it has just been required to be empty.
    for (const int Section : {0, 2, 3})
        for (size_t I = 0; I < Mesh.Sections[static_cast<size_t>(Section)].size(); I += 3)
            ASSERT_LE(Longest(&Mesh.Sections[static_cast<size_t>(Section)][I]), 1.25 + 1e-9) << Section;

    // One channel above the range, one inside and one below, so finding exactly (1, 0.5, 0) later
    // proves the clamp at both ends.
    const hv::LinearColor Glow{2.0f, 0.5f, -1.0f, 1.0f};
    // Counted in triangles, as the layout returns them, so the two sizes can be compared directly.
    size_t All = 0;
    for (const auto& Section : Mesh.Sections)
        All += Section.size() / 3;
    for (const float Yaw : {0.0f, 25.0f, 180.0f})
    {
        const std::vector<FZvkFallbackTriangle> Shown = ZvkLayoutFallbackFigure(Mesh, Yaw, Glow, 180.0f, 330.0f, 6.0f);
        ASSERT_FALSE(Shown.empty()) << Yaw;
        EXPECT_LT(Shown.size(), All) << "the back is culled at " << Yaw;
        bool bGlowSeen = false;
        for (size_t I = 0; I < Shown.size(); ++I)
        {
            if (I > 0)
            {
                // A smaller depth is farther away. Later triangles paint over earlier ones, so the
                // order alone decides what covers what; equal depths are allowed.
                ASSERT_LE(Shown[I - 1].Depth, Shown[I].Depth) << "far first at " << Yaw;
            }
            for (const hv::UiVec& P : Shown[I].Points)
                ASSERT_TRUE(std::isfinite(P.X) && std::isfinite(P.Y));
            // The glow, clamped to 0..1, on the trim lines.
            if (Shown[I].Colours[0].R == 1.0f && Shown[I].Colours[0].G == 0.5f && Shown[I].Colours[0].B == 0.0f)
                bGlowSeen = true;
        }
        EXPECT_TRUE(bGlowSeen) << Yaw;
    }
}

// Inspects the draw list instead of pixels, so it needs neither an OpenGL context nor a real font.
TEST(SuitFallbackFigure, WithoutACharacterThePreviewPaintsTheFigureOverItsStudio)
{
    hv::UiApp App{std::make_shared<hv::FixedAdvanceShaper>()};
    auto Preview = hv::MakeWidget<SZvkSuitPreview>();
    auto Box = hv::MakeWidget<hv::SizeBox>(Preview);
    Box->WidthOverride = 360.0f;
    Box->HeightOverride = 400.0f;
    // Aligning the box to the top left puts the widget's corner at the origin, which lets the
    // position checks below use 0..360 and 0..400 directly.
    auto Corner = hv::MakeWidget<hv::Overlay>();
    Corner->AddSlot(Box).Align(hv::HAlign::Left, hv::VAlign::Top);
    App.AddLayer(Corner);
    App.RunFrame(0.016f);
    ASSERT_FALSE(Preview->ShowedScene());
    EXPECT_FALSE(Preview->GetScene()) << "no character makes no scene";

    // The studio's 32 bands, its pedestal and outline, then the figure on
    // the layer above, all inside the widget.
    size_t FigureVertices = 0;
    int32_t PedestalLayer = -1;
    int32_t FigureLayer = -1;
    for (const hv::DrawElement& Element : App.GetDrawList().GetElements())
    {
        // Overwritten by each line element, so it ends as the layer of the last one in the list.
        if (Element.Kind == hv::DrawKind::Lines)
            PedestalLayer = Element.Layer;
        // Shapes of exactly 132 vertices are not counted as the figure. Any other vertex shape is,
        // so a new one in the studio would upset the counts and the layer below.
        if (Element.Kind != hv::DrawKind::Vertices || !Element.Shape || Element.Shape->Vertices.size() == 2u * 66u)
            continue;
        FigureLayer = Element.Layer;
        FigureVertices += Element.Shape->Vertices.size();
        for (const hv::UiVertex& Vertex : Element.Shape->Vertices)
        {
            ASSERT_GE(Vertex.Position.X, 0.0f);
            ASSERT_LE(Vertex.Position.X, 360.0f);
            ASSERT_GE(Vertex.Position.Y, 0.0f);
            ASSERT_LE(Vertex.Position.Y, 400.0f);
        }
    }
    // Must come before the modulo check, which a count of zero would pass.
    ASSERT_GT(FigureVertices, 300u);
    EXPECT_EQ(FigureVertices % 3, 0u);
    EXPECT_EQ(FigureLayer, PedestalLayer + 1) << "the figure stands over the pedestal's outline";
}
