// The race overlay drawn through OpenGL over a scene, here a flat sRGB
// (200, 100, 50). Expected pixels are worked from the overlay's sRGB texts:
// panels are #07121b at their alpha, the rank badge #8ce9ee; alpha a over c
// shows c + (top - c) x a. A 720 x 400 view holds the 1600 x 900 canvas at
// 400 / 900.
#include "Game/Desktop/Public/Tests/ZvkDesktopPicture.h"
#include "Game/Lobby/Public/Slots/ZvkLobbyClient.h"
#include "Game/RaceOverlay/Public/Tests/ZvkOverlayFakeHost.h"

namespace
{
const FZvkRgb Scene{200.0, 100.0, 50.0};
const FZvkRgb Panel{7.0, 18.0, 27.0};

class FZvkRaceOverlayPicture : public FZvkDesktopPicture
{
protected:
    void TearDown() override
    {
        if (App && Overlay)
            App->RemoveLayer(Overlay);
        Overlay.reset();
        FZvkDesktopPicture::TearDown();
    }
    void Show()
    {
        ClearColour = {200.0f / 255.0f, 100.0f / 255.0f, 50.0f / 255.0f, 1.0f};
        Overlay = SZvkRaceOverlay::Make(Host);
        App->AddLayer(Overlay, 40);
        Overlay->Step(Host->Time, 1.0f / 60.0f);
    }
    // The pixel Inset pixels inside a widget's top right corner.
    std::pair<int32_t, int32_t> InsideTopRight(const std::string& Tag, int32_t Inset = 1)
    {
        const hv::UiRect Rect = Where(Find(Overlay, Tag));
        EXPECT_GT(Rect.W, 4.0f) << Tag;
        return {static_cast<int32_t>(Rect.X + Rect.W) - 1 - Inset, static_cast<int32_t>(Rect.Y) + Inset};
    }

    FZvkLobbyClient Client;
    FZvkLobbyVotes Votes{Client};
    std::shared_ptr<FZvkOverlayFakeHost> Host = std::make_shared<FZvkOverlayFakeHost>();
    std::shared_ptr<SZvkRaceOverlay> Overlay;
};
}

TEST_F(FZvkRaceOverlayPicture, PanelsLieOverTheSceneAtTheirOwnAlpha)
{
    if (IsSkipped())
        return;
    Host->Votes = &Votes;
    Votes.VoteStatus.Kind = "extend";
    Votes.VoteStatus.Minutes = 10;
    Votes.VoteStatus.SecondsLeft = 30.0;
    Votes.VoteStatus.ReceivedAt = Host->Time;
    Votes.bVoteRunning = true;
    Votes.TimeLimit = 600;
    Votes.TimeLimitEndsAt = Host->Time + 200.0;
    Host->Feed.push_back({"Racer", "CPM", 30.0, 31.0, 0, 0, 4, Host->Time, ""});
    Host->Say("Racer", "hello over the race", 0.0);
    Show();
    Draw("race_overlay");

    const auto [VoteX, VoteY] = InsideTopRight("CallVotePanel");
    Expect(VoteX, VoteY, ZvkOver(Scene, Panel, 0.87), "the called vote's panel");
    const auto [StatusX, StatusY] = InsideTopRight("RaceStatus");
    Expect(StatusX, StatusY, ZvkOver(Scene, Panel, 0.7), "the race status box under the map clock");
    const auto [FeedX, FeedY] = InsideTopRight("FinishFeed_0");
    Expect(FeedX, FeedY, ZvkOver(Scene, Panel, 0.87), "the finish feed's row");
    Expect(3, 200, Scene, "the scene where no panel lies");

    // The chat line's strip wears a half-black frame one pixel outside it.
    const hv::UiRect Line = Where(Find(Overlay, "ChatNotice_0"));
    ASSERT_GT(Line.W, 4.0f);
    Expect(static_cast<int32_t>(Line.X) - 1, static_cast<int32_t>(Line.Y + Line.H / 2), ZvkOver(Scene, {0.0, 0.0, 0.0}, 0.5),
           "the frame left of the chat line");
}

TEST_F(FZvkRaceOverlayPicture, AFinishRowFadesIntoTheSceneAndTheConsoleClearsTheColumn)
{
    if (IsSkipped())
        return;
    Host->Feed.push_back({"Racer", "CPM", 30.0, 0.0, 0, 0, 0, Host->Time, ""});
    Show();
    // 9.75 s old: half of the row's 0.87 is left.
    Host->Time += 9.75;
    Overlay->Step(Host->Time, 1.0f / 60.0f);
    Draw("race_overlay_fading");
    const auto [FeedX, FeedY] = InsideTopRight("FinishFeed_0");
    Expect(FeedX, FeedY, ZvkOver(Scene, Panel, 0.87 * 0.5), "the finish row half faded");

    Host->Votes = &Votes;
    Votes.VoteStatus.SecondsLeft = 30.0;
    Votes.VoteStatus.ReceivedAt = Host->Time;
    Votes.bVoteRunning = true;
    Host->bConsole = true;
    Overlay->Step(Host->Time, 1.0f / 60.0f);
    Draw("race_overlay_console");
    EXPECT_FALSE(Find(Overlay, "CallVotePanel")->WasPainted());
    Expect(30, 30, Scene, "no vote panel under the console");
}
