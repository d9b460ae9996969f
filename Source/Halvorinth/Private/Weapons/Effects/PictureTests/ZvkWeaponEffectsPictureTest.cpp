#include "ZvkScenePictureFixture.h"

#include "Game/Weapons/Effects/ZvkGunEffectSet.h"
#include "Game/Weapons/Public/ZvkRocketProjectileEffects.h"
#include "Game/Weapons/Public/ZvkWeaponEffectMesh.h"

#include <cmath>

namespace
{
// The bundled course's south wall: its face is the plane y = 368 in the
// game's axes (the map's y = -368), facing -y. The camera stands 30 units
// off it and looks straight at it (yaw 90), so the picture's right is -x.
const hv::Vector3 Camera{1200.0, 338.0, 300.0};
const FZvkWeaponsView View{Camera, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, 90.0, 0.0};

std::array<int32_t, 2> Seen(const hv::Vector3& Point)
{
    const double Ahead = Point.Y - Camera.Y;
    const double Half = ZvkScenePictureSize / 2.0;
    return {static_cast<int32_t>(std::floor(Half - (Point.X - Camera.X) / Ahead * Half)),
            static_cast<int32_t>(std::floor(Half - (Point.Z - Camera.Z) / Ahead * Half))};
}

// A translucent layer of colour C and opacity A over what was behind.
std::array<double, 3> Over(const std::array<double, 3>& C, double A, const std::array<int, 3>& Behind)
{
    std::array<double, 3> Out{};
    for (size_t Channel = 0; Channel < 3; ++Channel)
        Out[Channel] = A * C[Channel] + (1.0 - A) * Behind[Channel] / 255.0;
    return Out;
}

class FZvkWeaponEffectsPictureTest : public FZvkScenePictureTest
{
protected:
    void DrawWall() { DrawView(Camera, {0.0, 90.0, 0.0}); }
};
}

TEST_F(FZvkWeaponEffectsPictureTest, ARocketInFlightAndAMarkOnTheCourseWall)
{
    DrawWall();
    const std::vector<uint8_t> Bare = Pixels;
    const auto BareAt = [&](const std::array<int32_t, 2>& Pixel) {
        const size_t Index = 4 * (static_cast<size_t>(Pixel[1]) * static_cast<size_t>(Width) + static_cast<size_t>(Pixel[0]));
        return std::array<int, 3>{Bare[Index], Bare[Index + 1], Bare[Index + 2]};
    };

    // A heavy sniper shot straight into the wall, 1.2 s later: the tracer,
    // the puff and the flash are gone, the mark (size 1.8 x 1.2) still at
    // its full 0.34.
    FZvkGunEffects Gun(1.0);
    Gun.AddRemoteShot(7, Camera, {1200.0, 368.0, 300.0}, {0, -1, 0}, true);
    for (int32_t Frame = 0; Frame < 12; ++Frame)
        Gun.Tick(0.1, nullptr, false);
    FZvkGunEffectSet GunSet;
    ASSERT_TRUE(GunSet.Ensure(*Pawn, 1.0));
    GunSet.Update(Gun, View, 1.0);
    const FZvkGunMark& Mark = Gun.GetMarks()[0];
    ASSERT_TRUE(Mark.bAlive);
    ASSERT_NEAR(Mark.Size, 2.16, 1e-5);

    // A rocket of the movement library flying along -x (to the picture's
    // right), 15 ahead and 10 above the eye, with its 38-unit streak.
    const hv::Vector3 Rocket{1190.0, 353.0, 310.0};
    FZvkWeaponEffectMesh Streaks;
    Streaks.Build(*Pawn, {{0, 1, 2000, Rocket, {-1, 0, 0}}}, {}, View, 1.0);

    // A rocket of the rocket effects flying along +x at 200, three frames of
    // 0.025 s: its first smoke puff was left 8 behind where it was in the
    // first frame and has aged 0.05 s.
    auto* Trail = Pawn->NewComponent<UZvkRocketProjectileEffects>("RocketTrail");
    Trail->RegisterComponent();
    for (int32_t Frame = 1; Frame <= 3; ++Frame)
        Trail->Update({{1, 2000, {1190.0 + 5.0 * Frame, 358.0, 290.0}, {200, 0, 0}}}, 0.025f, View.Location, View.Right, View.Up, 1.0f);
    ASSERT_EQ(Trail->GetPuffs().size(), 3u);

    DrawWall();
    SavePicture("weapon_effects_on_the_wall");

    // The mark's five rings are fans of black (0.004, 0.004, 0.005) at 0.34
    // each, one inside the other: all five cover its centre.
    const std::array<double, 3> Scorch{0.004, 0.004, 0.005};
    const std::array<int32_t, 2> Centre = Seen(Mark.Position);
    std::array<double, 3> FiveLayers{};
    const std::array<int, 3> WallAtCentre = BareAt(Centre);
    for (size_t Channel = 0; Channel < 3; ++Channel)
        FiveLayers[Channel] = Scorch[Channel] + (WallAtCentre[Channel] / 255.0 - Scorch[Channel]) * std::pow(0.66, 5.0);
    ExpectNear(At(Centre), FiveLayers, "the mark's centre");
    const std::array<int32_t, 2> Beside = Seen(Mark.Position + hv::Vector3{0.0, 0.0, 1.4 * Mark.Size});
    EXPECT_EQ(At(Beside), BareAt(Beside)) << "the wall beyond the outer ring, at most 1.2 of the size";

    // The streak is the rockets' unlit light colour (3.4, 0.7, 0.25), red held at 1.
    ExpectNear(At(Seen(Rocket + hv::Vector3{19.0, 0.0, 0.0})), {1.0, 0.7, 0.25}, "the rocket's streak");
    ExpectNear(At(Seen(Rocket)), {1.0, 0.7, 0.25}, "the rocket's head");
    const std::array<int32_t, 2> AboveStreak = Seen(Rocket + hv::Vector3{19.0, 0.0, 5.0});
    EXPECT_EQ(At(AboveStreak), BareAt(AboveStreak)) << "2.7 to each side only";

    // The puff: grey (0.22, 0.23, 0.24) at 0.42 (1 - o) m with o = 0.05 / 0.16,
    // m its fade-in by distance from the eye, centred o higher than it was left.
    const FZvkSmokePuff& Puff = Trail->GetPuffs()[0];
    const double O = 0.05 / 0.16;
    const hv::Vector3 PuffCentre = Puff.Position + hv::Vector3{0.0, 0.0, O};
    ASSERT_NEAR(Puff.Position.X, 1187.0, 1e-9);
    const double Near = std::clamp(((Camera - Puff.Position).Length() - 8.0) / 18.0, 0.0, 1.0);
    const std::array<int32_t, 2> PuffPixel = Seen(PuffCentre);
    ExpectNear(At(PuffPixel), Over({0.22, 0.23, 0.24}, 0.42 * (1.0 - O) * Near, BareAt(PuffPixel)), "the first smoke puff");
    // The rocket's body stands where the rocket is now.
    const std::array<int, 3> Body = At(Seen({1205.0, 358.0, 290.0}));
    const std::array<int, 3> WallBehindBody = BareAt(Seen({1205.0, 358.0, 290.0}));
    EXPECT_GT(std::abs(Body[0] - WallBehindBody[0]) + std::abs(Body[1] - WallBehindBody[1]) + std::abs(Body[2] - WallBehindBody[2]), 30)
        << "the body hides the wall";
}
