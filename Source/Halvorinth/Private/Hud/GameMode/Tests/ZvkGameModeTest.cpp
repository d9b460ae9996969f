/*
 * Starts the fixture's game and checks that the game mode supplies the HUD class and that the
 * map's pawn stays the only one.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Hud/GameMode/ZvkGameMode.h"
#include "Game/Hud/Public/ZvkHud.h"

namespace
{
TEST_F(FZvkGameTest, TheGameModeGivesTheHudAndSpawnsNoPawn)
{
    StartGame();
    EXPECT_NE(dynamic_cast<AZvkGameMode*>(Game->GetWorld()->GetGameMode()), nullptr);
    EXPECT_NE(dynamic_cast<AZvkHUD*>(Game->GetPlayer()->GetHUD()), nullptr);
    EXPECT_EQ(Game->GetWorld()->GetActorsOf<hv::Pawn>().size(), 1u);
    EXPECT_EQ(Game->GetPlayer()->GetPawn(), Pawn) << "player 0 possesses the map's pawn";
}
}
