#include "ZvkScenePictureFixture.h"

#include "Game/Weapons/Public/ZvkGunCatalog.h"
#include "Game/Weapons/Public/ZvkWeaponTools.h"
#include "Platform/Scene/ZvkTextRenderComponent.h"

#include <cmath>
#include <numbers>

namespace
{
class FZvkGunRackPictureTest : public FZvkScenePictureTest
{
protected:
    void StartScene() override
    {
        StartGame();
        LeaveMenu();
        Game->Step(3, 0.008f);
    }

    // Where a world point lands in the game's last view.
    std::array<int32_t, 2> SeenInView(const hv::Vector3& Point) const
    {
        const hv::SceneView Eye = Game->GetRenderer().GetLastFamily().Views.at(0);
        const hv::Vector3 Local = hv::Quat::FromRotator(Eye.Rotation).Inverse().Rotate(Point - Eye.Location);
        const double Half = ZvkScenePictureSize / 2.0;
        const double Focal = Half / std::tan(Eye.FieldOfView * std::numbers::pi / 360.0);
        return {static_cast<int32_t>(std::floor(Half + Focal * Local.Y / Local.X)), static_cast<int32_t>(std::floor(Half - Focal * Local.Z / Local.X))};
    }

    // Pixels in the box from A to B (inclusive) lit bluish grey, as the
    // names' colour (179, 189, 204) is: blue above green above red, bright.
    int32_t NamePixelsBetween(const std::array<int32_t, 2>& A, const std::array<int32_t, 2>& B) const
    {
        int32_t Count = 0;
        for (int32_t Y = std::max(std::min(A[1], B[1]), 0); Y <= std::min(std::max(A[1], B[1]), Height - 1); ++Y)
            for (int32_t X = std::max(std::min(A[0], B[0]), 0); X <= std::min(std::max(A[0], B[0]), Width - 1); ++X)
            {
                const std::array<int, 3> C = At({X, Y});
                Count += C[2] > C[1] && C[1] > C[0] && C[0] > 60 ? 1 : 0;
            }
        return Count;
    }
};
}

// The rack's first gun carries its name under it: inside the rectangle the
// name's text component covers, a good share of the pixels take the name's
// bluish grey over the dark plate.
TEST_F(FZvkGunRackPictureTest, EachGunsNameStandsOnItsPlate)
{
    Pawn->gunrack(0);
    DrawGameView();
    SavePicture("gun_rack_labels");
    const UZvkWeaponTools& Tools = ZvkWeaponToolsOf(*Pawn);
    const hv::TextRenderComponent* Name = nullptr;
    for (const hv::Handle<hv::Actor>& Staged : Tools.LineupFigures)
        if (const hv::Actor* Holder = Staged.Get())
            for (const hv::ActorComponent* Each : Holder->GetComponents())
                if (const auto* Text = dynamic_cast<const hv::TextRenderComponent*>(Each); Text && !Name && Text->GetText() == ZvkGunInfoAt(0).Name)
                    Name = Text;
    ASSERT_NE(Name, nullptr);
    ASSERT_GT(Name->GetTextWidth(), 0.0) << "the font draws";
    const hv::Transform Where = Name->GetComponentTransform();
    const std::array<int32_t, 2> TopLeft = SeenInView(Where.TransformPosition({0.0, 0.0, 0.0}));
    const std::array<int32_t, 2> BottomRight = SeenInView(Where.TransformPosition({0.0, Name->GetTextWidth(), -Name->GetTextHeight()}));
    ASSERT_GT(BottomRight[0], TopLeft[0]);
    ASSERT_GT(BottomRight[1], TopLeft[1]);
    const int32_t Area = (BottomRight[0] - TopLeft[0] + 1) * (BottomRight[1] - TopLeft[1] + 1);
    EXPECT_GT(NamePixelsBetween(TopLeft, BottomRight), Area / 20) << "the name's letters";
    EXPECT_LT(NamePixelsBetween(TopLeft, BottomRight), Area * 3 / 4) << "the plate between them";
}
