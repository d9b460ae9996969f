// The open board drawn through OpenGL over a flat sRGB (200, 100, 50)
// scene. The 1240-wide frame is scaled to the 720 x 400 window (400/1080).
// Expected pixels come from the board's CSS texts: the panels are
// rgba(12,20,32,.58), the own row rgba(60,232,255,.2) over a panel, the
// shown board's button #e8ecf2, a plain button rgba(0,0,0,.5); alpha a
// over c shows c + (top - c) x a.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/RaceOverlay/Public/Tests/ZvkBoardFakeHost.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"

namespace
{
const FZvkRgb Scene{200.0, 100.0, 50.0};
const FZvkRgb BoardPanel{12.0, 20.0, 32.0};

class FZvkScoreboardPicture : public FZvkDesktopPicture
{
protected:
    void TearDown() override
    {
        if (App && Overlay)
            App->RemoveLayer(Overlay);
        Overlay.reset();
        FZvkDesktopPicture::TearDown();
    }
    void Show(const std::string& Name = "scoreboard")
    {
        ClearColour = {200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f};
        Overlay = SZvkRaceOverlay::Make(Host, nullptr, Board);
        App->AddLayer(Overlay, 40);
        Overlay->SetBoardShown(true);
        for (int Frame = 0; Frame < 3; ++Frame)
        {
            Overlay->Step(Host->Time, 1.0f / 60.0f);
            Draw(Name);
        }
    }
    // A pixel Inset in from the left edge, halfway down.
    std::pair<int32_t, int32_t> LeftMiddle(const std::string& Tag, int32_t Inset = 1)
    {
        const hv::UiRect Rect = Where(Find(Overlay, Tag));
        EXPECT_GT(Rect.W, 4.0f) << Tag;
        return {static_cast<int32_t>(Rect.X) + Inset, static_cast<int32_t>(Rect.Y + Rect.H * 0.5f)};
    }

    // Pixels of the tagged widget's rectangle within Slack of Colour.
    int32_t CountNear(const std::string& Tag, FZvkRgb Colour, double Slack)
    {
        const hv::UiRect Rect = Where(Find(Overlay, Tag));
        int32_t Count = 0;
        for (int32_t Y = static_cast<int32_t>(Rect.Y); Y < static_cast<int32_t>(Rect.Y + Rect.H); ++Y)
            for (int32_t X = static_cast<int32_t>(Rect.X); X < static_cast<int32_t>(Rect.X + Rect.W); ++X)
                Count += Near(X, Y, Colour, Slack) ? 1 : 0;
        return Count;
    }

    std::shared_ptr<FZvkOverlayFakeHost> Host = std::make_shared<FZvkOverlayFakeHost>();
    std::shared_ptr<FZvkBoardFakeHost> Board = std::make_shared<FZvkBoardFakeHost>();
    std::shared_ptr<SZvkRaceOverlay> Overlay;
};
}

TEST_F(FZvkScoreboardPicture, TheBoardsPanelsAndButtonsWearTheirColoursOverTheScene)
{
    if (IsSkipped())
        return;
    Board->bRoster = true;
    Board->Offered = {"map_sessions"};
    Board->OwnId = "me";
    Board->AddRacer("me", "Myself");
    Board->AddRacer("a1", "^1Alpha");
    Board->AddRacer("s1", "Sam", true);
    Board->AddTimes(12);
    Board->SelfName = "r3";
    Show();

    const hv::UiRect Frame = Where(Find(Overlay, "Scoreboard"));
    // 720 - 32 = 688 < 1240 x 400/1080: the frame scales by 400/1080 to
    // 459 wide, centred: left (720 - 459.26) / 2 = 130.
    EXPECT_NEAR(Frame.X, 130.0f, 1.0f);
    EXPECT_NEAR(Frame.W, 459.26f, 1.0f);
    EXPECT_NEAR(Frame.Y, 43.0f, 1.0f);

    const auto [RacersX, RacersY] = LeftMiddle("BoardRacers");
    Expect(RacersX, RacersY, ZvkOver(Scene, BoardPanel, 0.58), "the roster's panel");
    const FZvkRgb Rankings = ZvkOver(Scene, BoardPanel, 0.58);
    const auto [OwnX, OwnY] = LeftMiddle("RankPlace_4");
    Expect(OwnX, OwnY, ZvkOver(Rankings, {60.0, 232.0, 255.0}, 0.2), "the own row in the rankings");
    const auto [ShownX, ShownY] = LeftMiddle("BoardCat_CPM", 2);
    Expect(ShownX, ShownY, {232.0, 236.0, 242.0}, "the shown style's button");
    const auto [PlainX, PlainY] = LeftMiddle("BoardCat_SLICK", 2);
    Expect(PlainX, PlainY, ZvkOver(Scene, {0.0, 0.0, 0.0}, 0.5), "a style button of another board");
    Expect(3, 200, Scene, "the scene beside the frame");
}

TEST_F(FZvkScoreboardPicture, TheMapsStarsAndTheSpeedPanelShowInTheirColours)
{
    if (IsSkipped())
        return;
    Board->bRoster = true;
    Board->Offered = {"speed_records"};
    Board->OwnId = "me";
    Board->AddRacer("me", "Myself");
    Board->AddTimes(3);
    // 3.7 rounds to 4 stars of 5.
    Board->RatingAverage = 3.7;
    Board->RatingVotes = 12;
    Board->bRacedSpeeds = true;
    Board->RacedSpeeds = {-1.0, "", 1283.5, "Holder"};
    Show("scoreboard_speeds");

    ASSERT_NE(Find(Overlay, "BoardSpeedPanel"), nullptr);
    const auto [PanelX, PanelY] = LeftMiddle("BoardSpeedPanel", 3);
    Expect(PanelX, PanelY, ZvkOver(Scene, BoardPanel, 0.58), "the speed panel");
    // The info line lies on the scene: its stars are gold (#ffd04a) and
    // slate (#6b7686) where the glyphs cover whole pixels.
    EXPECT_GT(CountNear("BoardStarsFilled", {255.0, 208.0, 74.0}, 24.0), 4);
    EXPECT_EQ(CountNear("BoardStarsFilled", {107.0, 118.0, 134.0}, 12.0), 0);
    EXPECT_GT(CountNear("BoardStarsEmpty", {107.0, 118.0, 134.0}, 24.0), 0);
    // Four filled stars take about four times the room of the one empty star.
    const float Filled = Where(Find(Overlay, "BoardStarsFilled")).W;
    const float Empty = Where(Find(Overlay, "BoardStarsEmpty")).W;
    EXPECT_NEAR(Filled / Empty, 4.0f, 0.5f);
}
