/*
 * Draws the chase view three times from one fixed camera: with the player's figure and a ghost,
 * with the ghost hidden, and with both hidden. The pixels are then compared with values worked out
 * from the meshes themselves. ProjectInView finds the pixel for a world point, PixelRay turns a
 * pixel back into a ray, and RayCrossings tells which mesh sections that ray meets. The order of
 * the draws matters, because hiding is cumulative and each draw replaces the picture before it.
 */
#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"

#include <optional>

namespace
{
struct FRayHit
{
    // Measured in lengths of the ray's direction. PixelRay gives a direction with 1 ahead, so this
    // is depth along the view axis, comparable between hits on one ray.
    double Distance = 0.0;
    int32_t Section = -1;
};

// Every crossing of a ray with a mesh's visible sections, in world units
// (Moeller and Trumbore), so the picture's layers can be counted from the
// geometry itself.
std::vector<FRayHit> RayCrossings(const hv::ProceduralMeshComponent& Mesh, const hv::Vector3& From, const hv::Vector3& Direction)
{
    const hv::Transform Placed = Mesh.GetComponentTransform();
    std::vector<FRayHit> Hits;
    for (int32_t Index = 0; Index < Mesh.GetNumSections(); ++Index)
    {
        const hv::ProceduralMeshSection& Section = *Mesh.GetSection(Index);
        if (!Section.bVisible)
            continue;
        // Written as Corner + 2 < size so that an empty index list ends the loop at once; size() -
        // 2 would wrap around in size_t.
        for (size_t Corner = 0; Corner + 2 < Section.Triangles.size(); Corner += 3)
        {
            const hv::Vector3 A = Placed.TransformPosition(Section.Vertices[Section.Triangles[Corner]]);
            const hv::Vector3 B = Placed.TransformPosition(Section.Vertices[Section.Triangles[Corner + 1]]);
            const hv::Vector3 C = Placed.TransformPosition(Section.Vertices[Section.Triangles[Corner + 2]]);
            const hv::Vector3 E1 = B - A;
            const hv::Vector3 E2 = C - A;
            const hv::Vector3 P = hv::Cross(Direction, E2);
            const double Det = hv::Dot(E1, P);
            // A ray parallel to the triangle, or a triangle without area, would divide by nearly
            // zero below. The absolute value lets triangles facing away count too, which the
            // ghost's layer count needs.
            if (std::abs(Det) < 1e-12)
                continue;
            const hv::Vector3 T = From - A;
            const double U = hv::Dot(T, P) / Det;
            const hv::Vector3 Q = hv::Cross(T, E1);
            const double V = hv::Dot(Direction, Q) / Det;
            const double Along = hv::Dot(E2, Q) / Det;
            // U and V are the weights of B and C at the crossing, so the test keeps points inside
            // the triangle, edges included. Along > 0 drops what lies behind the ray's start.
            if (U >= 0.0 && V >= 0.0 && U + V <= 1.0 && Along > 0.0)
                Hits.push_back({Along, Index});
        }
    }
    return Hits;
}

// A linear channel halfway to white in sRGB, as the visor shows the glow.
double PaleChannel(double Linear)
{
    const double C = std::clamp(Linear, 0.0, 1.0);
    const double Encoded = C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    const double Mid = (Encoded + 1.0) / 2.0;
    // The midpoint is taken on the encoded value and then decoded. A channel of 0 gives Mid 0.5
    // and about 0.214 linear, while 1 stays 1.
    return Mid <= 0.04045 ? Mid / 12.92 : std::pow((Mid + 0.055) / 1.055, 2.4);
}

// The projection helpers use one half-size and one spread for both axes, so they hold for a square
// picture of ZvkScenePictureSize.
class FZvkOwnFigurePictureTest : public FZvkScenePictureTest
{
protected:
    // The ray through a pixel's centre: the inverse of the projection below.
    static hv::Vector3 PixelRay(const hv::SceneView& View, double X, double Y)
    {
        const double Half = ZvkScenePictureSize / 2.0;
        // Dividing by 360 halves the angle and turns degrees into radians at once: a field of view
        // of 90 gives tan 45 degrees, a spread of 1.
        const double Spread = std::tan(View.FieldOfView * 3.14159265358979 / 360.0);
        // The 0.5 aims at the pixel's centre, where the raster samples. Rows run downwards while Z
        // points up, hence the swapped subtraction for Y.
        const hv::Vector3 Seen{1.0, (X + 0.5 - Half) / Half * Spread, (Half - (Y + 0.5)) / Half * Spread};
        return hv::Quat::FromRotator(View.Rotation).Rotate(Seen);
    }

    // Where a game point lands in the picture of a view: turned into the
    // view's axes (x ahead, y right, z up), then divided by the distance
    // ahead and the half-width tan(fov / 2).
    static std::array<int32_t, 2> ProjectInView(const hv::SceneView& View, const hv::Vector3& Point)
    {
        const hv::Vector3 Seen = hv::Quat::FromRotator(View.Rotation).Inverse().Rotate(Point - View.Location);
        const double Half = ZvkScenePictureSize / 2.0;
        const double Spread = std::tan(View.FieldOfView * 3.14159265358979 / 360.0);
        // The point must lie ahead of the camera, as Seen.X is a divisor. Floor names the pixel
        // that contains the point, also for positions left of or above the picture.
        return {static_cast<int32_t>(std::floor(Half + Seen.Y / Seen.X / Spread * Half)),
                static_cast<int32_t>(std::floor(Half - Seen.Z / Seen.X / Spread * Half))};
    }

    // Pixels are four bytes each, stored row by row, and the fourth is ignored. There is no range
    // check, so callers keep X and Y inside the picture.
    std::array<int, 3> AtIn(const std::vector<uint8_t>& Picture, int32_t X, int32_t Y) const
    {
        const size_t Index = 4 * (static_cast<size_t>(Y) * static_cast<size_t>(Width) + static_cast<size_t>(X));
        return {Picture[Index], Picture[Index + 1], Picture[Index + 2]};
    }

    // The section nearest along the pixel's ray, or none.
    static std::optional<int32_t> NearestSection(const hv::ProceduralMeshComponent& Mesh, const hv::SceneView& View, double X, double Y)
    {
        const std::vector<FRayHit> Hits = RayCrossings(Mesh, View.Location, PixelRay(View, X, Y));
        if (Hits.empty())
            return std::nullopt;
        // The hits come in section and triangle order, not by depth, so the nearest has to be
        // searched for.
        return std::min_element(Hits.begin(), Hits.end(), [](const FRayHit& A, const FRayHit& B) { return A.Distance < B.Distance; })->Section;
    }
};

TEST_F(FZvkOwnFigurePictureTest, ChaseViewShowsTheOwnFigureAndATranslucentGhostBesideIt)
{
    auto ChaseView = std::make_shared<FZvkChaseView>(*Pawn);
    Pawn->ViewHelpers.Set(ChaseView);
    LeaveMenu();
    Game->Step(2, 0.008f);
    ASSERT_EQ(ChaseView->GetOwnFigure().GetFigure(), nullptr) << "no figure in first person";

    ChaseView->ChooseCameraMode(1, false);
    Game->Step(1, 0.008f);
    AZvkRacerFigure* Own = ChaseView->GetOwnFigure().GetFigure();
    ASSERT_NE(Own, nullptr);
    ASSERT_TRUE(ChaseView->GetOwnFigure().IsShown()) << "the camera hangs clear of the player";
    EXPECT_EQ(Own->LineWidth, 0.055f);

    // The ghost races a little ahead and to the right of the player.
    const hv::SceneView Chase = Game->GetRenderer().GetLastFamily().Views.at(0);
    // Keeping the yaw alone makes the ghost's offset level, however far the camera is pitched
    // down.
    const hv::Quat Facing = hv::Quat::FromRotator({0.0, Chase.Rotation.Yaw, 0.0});
    AZvkGhostFigure* Ghost = Pawn->GetWorld()->SpawnActor<AZvkGhostFigure>();
    ASSERT_NE(Ghost, nullptr);
    Ghost->ApplyGhostLook(Pawn->WorldScale);
    FZvkFigureMotionSample Sample;
    Sample.Position = Own->GetActorLocation() + Facing.Rotate({90.0, 75.0, 0.0});
    Sample.Yaw = static_cast<float>(Chase.Rotation.Yaw);
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    Ghost->ApplyFrame(Sample);
    // The fade is worked out from the camera's place, after ApplyFrame has put the ghost where it
    // will be drawn.
    Ghost->UpdateViewFade(Chase.Location);
    ASSERT_TRUE(Ghost->IsGhostVisible());
    ASSERT_EQ(Ghost->GetOpacity(), 0.28f) << "far enough for full opacity";
    // ApplyGhostLook leaves the actor hidden, so it has to be shown before the draw.
    Ghost->SetActorHiddenInGame(false);

    DrawGameView();
    hv::SceneViewFamily Family = Game->GetRenderer().GetLastFamily();
    ASSERT_EQ(Family.Views.size(), 1u);
    // The expectations below treat a byte as 255 times the linear colour, which calls for a
    // display gamma of 1. The family is a copy, and reusing it keeps the camera the same in all
    // three pictures.
    Family.DisplayGamma = 1.0f;
    DrawFamily(Family);
    SavePicture("own_figure_and_ghost");
    const std::vector<uint8_t> WithGhost = Pixels;
    const hv::SceneView& View = Family.Views[0];

    Ghost->SetActorHiddenInGame(true);
    DrawFamily(Family);
    const std::vector<uint8_t> WithoutGhost = Pixels;
    // The ghost stays hidden here, so WithoutGhost and Bare differ by the player's figure alone.
    Own->SetActorHiddenInGame(true);
    DrawFamily(Family);
    const std::vector<uint8_t> Bare = Pixels;

    // Through the ghost's chest: each of its surfaces on the ray lets 0.72
    // of what is behind through and adds 0.28 of the amber.
    const std::array<int32_t, 2> Chest = ProjectInView(View, Ghost->GetActorLocation() + hv::Vector3{0.0, 0.0, 12.0 * Pawn->WorldScale});
    // The ray goes through the centre of the chest's pixel, not through the chest point itself,
    // because the pixel's colour was sampled there.
    const size_t Layers = RayCrossings(*Ghost->Body, View.Location, PixelRay(View, Chest[0], Chest[1])).size();
    ASSERT_GE(Layers, 2u) << "the ray passes into and out of the ghost";
    // The layers share one colour and opacity, so their order does not matter. Two layers let 0.72
    // x 0.72 = 0.5184 through, and the amber makes up the other 0.4816.
    const double Through = std::pow(1.0 - 0.28, static_cast<double>(Layers));
    const std::array<double, 3> Amber{1.0, 0.28, 0.045};
    const std::array<int, 3> Behind = AtIn(WithoutGhost, Chest[0], Chest[1]);
    const std::array<int, 3> Seen = AtIn(WithGhost, Chest[0], Chest[1]);
    // The tolerance widens by one step per layer, leaving room for rounding at each blend.
    for (size_t Channel = 0; Channel < 3; ++Channel)
        EXPECT_NEAR(Seen[Channel], Behind[Channel] * Through + 255.0 * Amber[Channel] * (1.0 - Through), 3.0 + Layers)
            << "the ghost's chest over " << Layers << " layers, channel " << Channel;
    EXPECT_NE(Seen, Behind) << "the ghost shows";

    // The own figure covers the pixels whose rays meet its mesh, and its
    // trim and visor glow in the name colour (the visor paler).
    const FZvkPreferences& Preferences = FZvkLocalProfile::Get().GetPreferences();
    const hv::LinearColor Glow = ZvkNameColorToLinear(ZvkReadableOrAutoNameColor(Preferences.suitColor, Preferences.player));
    const std::array<int32_t, 2> Feet = ProjectInView(View, Own->GetActorLocation() - hv::Vector3{0.0, 0.0, 24.0 * Pawn->WorldScale});
    const std::array<int32_t, 2> Head = ProjectInView(View, Own->GetActorLocation() + hv::Vector3{0.0, 0.0, 34.0 * Pawn->WorldScale});
    // Half the projected height plus a margin: 45 pixels from head to feet search 24 pixels to
    // either side.
    const int32_t Reach = (Feet[1] - Head[1]) / 2 + 2;
    int32_t Covered = 0;
    int32_t Changed = 0;
    int32_t GlowPixels = 0;
    // The limits stay one pixel inside the picture's border, which keeps AtIn within its buffer.
    for (int32_t Y = std::max(Head[1] - 2, 1); Y <= std::min(Feet[1] + 2, Height - 2); ++Y)
        for (int32_t X = std::max(Head[0] - Reach, 1); X <= std::min(Head[0] + Reach, Width - 2); ++X)
        {
            const std::optional<int32_t> Hit = NearestSection(*Own->Body, View, X, Y);
            // Covered comes from the geometry and Changed from the pictures, so the two counts
            // check each other after the loop.
            Covered += Hit.has_value();
            Changed += AtIn(WithoutGhost, X, Y) != AtIn(Bare, X, Y);
            // Sections 0 and 1 are not compared by colour. The empty check must come first, since
            // *Hit needs a value.
            if (!Hit || *Hit < 2)
                continue;
            // The raster keeps the surface nearest at the pixel's centre.
            ++GlowPixels;
            // Section 3 is expected in the paler colour and the other glowing section in the plain
            // one, both without any shading.
            const std::array<double, 3> Linear = *Hit == 3 ? std::array<double, 3>{PaleChannel(Glow.R), PaleChannel(Glow.G), PaleChannel(Glow.B)}
                                                           : std::array<double, 3>{Glow.R, Glow.G, Glow.B};
            const std::array<int, 3> Pixel = AtIn(WithoutGhost, X, Y);
            for (size_t Channel = 0; Channel < 3; ++Channel)
                EXPECT_NEAR(Pixel[Channel], 255.0 * Linear[Channel], 3) << "section " << *Hit << " at " << X << ", " << Y;
        }
    EXPECT_GT(Covered, 200) << "the figure stands about 45 pixels tall";
    // The division is between integers, so 450 covered pixels allow a difference of 45.
    EXPECT_NEAR(Changed, Covered, Covered / 10) << "the figure covers what its mesh covers";
    // Without a glowing pixel the colour checks in the loop would pass without having compared
    // anything.
    EXPECT_GT(GlowPixels, 0) << "some trim or visor shows whole pixels";

    // The figure is let go during the next step, so Own must not be used after it.
    ChaseView->ChooseCameraMode(0, false);
    Game->Step(1, 0.008f);
    EXPECT_EQ(ChaseView->GetOwnFigure().GetFigure(), nullptr) << "first person lets the figure go";
}
}
