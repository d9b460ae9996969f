/*
 * Checks that starting a game puts the desktop's icon art in place of the null form, and that
 * stopping it restores the null form.
 */
#include "ZvkPawnTestFixture.h"

#include "Game/Desktop/Public/ZvkIconArt.h"

namespace
{
using FIconArtStart = FZvkGameTest;
}

TEST_F(FIconArtStart, ThePlayPutsTheArtInAndItsEndTakesItOut)
{
    ASSERT_TRUE(ZvkIconArt().HoldsNullForm());
    StartGame();
    EXPECT_FALSE(ZvkIconArt().HoldsNullForm());
    EXPECT_FLOAT_EQ(ZvkIconArt()->DesiredEdge("trophy", 18.0f), 24.0f) << "the desktop's own art";
    Game->Stop();
    EXPECT_TRUE(ZvkIconArt().HoldsNullForm()) << "an ended game leaves no art behind";
}
