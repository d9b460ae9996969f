#include "ZvkScenePictureFixture.h"

#include "Game/Figures/Public/ZvkFigures.h"

#include <algorithm>

// A ghost's grenade in flight, drawn as the trial grenade in the ghost's
// translucent look, shows where the grenade is and nowhere else.
TEST_F(FZvkScenePictureTest, TheGhostsTrialGrenadeShowsWhereItFlies)
{
    AZvkGhostFigure* Ghost = Pawn->GetWorld()->SpawnActor<AZvkGhostFigure>();
    ASSERT_NE(Ghost, nullptr);
    Ghost->ApplyGhostLook(Pawn->WorldScale);
    // The ghost stands far off to the side; its grenade flies ahead of the camera.
    FZvkFigureMotionSample Sample;
    Sample.Position = {0.0, 3000.0, 0.0};
    Sample.bHasFlags = 1;
    Sample.bGrounded = 1;
    zvk_weapon_state Block{};
    Block.armed = 1;
    Block.projectiles[0].kind = 3;
    Block.projectiles[0].life_ms = 2000;
    // Map (200, 0, 80): engine (200·s, 0, 80·s).
    Block.projectiles[0].position[0] = 200.0f;
    Block.projectiles[0].position[2] = 80.0f;
    Block.projectiles[0].velocity[0] = 400.0f;
    FZvkGhostProjectileLooks Looks;
    Looks.bGrenadeTrial = true;
    Ghost->SetProjectileLooks(Looks);
    Ghost->SetMovementState(Block);
    Ghost->ApplyFrame(Sample);
    ASSERT_NE(Ghost->ProjectileMesh, nullptr);
    ASSERT_GT(Ghost->ProjectileMesh->GetSection(1)->Vertices.size(), 0u);
    Ghost->SetActorHiddenInGame(false);

    const double S = Pawn->WorldScale;
    const hv::Vector3 Camera{160.0 * S, 0.0, 80.0 * S};
    Draw(Camera, 0.0);
    SavePicture("ghost_trial_grenade");
    const std::vector<uint8_t> WithGrenade = Pixels;
    Ghost->ProjectileMesh->SetVisibility(false);
    Draw(Camera, 0.0);
    const std::vector<uint8_t> Without = Pixels;

    // The grenade is 40 map units ahead: its model, four times the world
    // scale, reaches a few units round its centre, which lands mid-picture.
    const std::array<int32_t, 2> Centre = Project(Camera, {200.0 * S, 0.0, 80.0 * S});
    const std::vector<std::array<int32_t, 2>> Changed = ChangedPixels(WithGrenade, Without);
    const auto Far = std::count_if(Changed.begin(), Changed.end(),
                                   [&](const std::array<int32_t, 2>& P) { return std::abs(P[0] - Centre[0]) > 40 || std::abs(P[1] - Centre[1]) > 40; });
    EXPECT_GT(Changed.size(), 10u) << "the grenade shows";
    EXPECT_EQ(Far, 0) << "only round " << Centre[0] << ", " << Centre[1];
}
