#include "Game/Desktop/Public/Tests/ZvkDesktopPictureStage.h"
#include "Game/Lobby/Public/ZvkLobbyVotes.h"
#include "Game/QuickMenu/Public/ZvkMapVote.h"

// Expected colours, the overlay's colour texts read as bytes: a card's
// frame #1e2e3c (30, 46, 60), the own pick's frame and a counted badge
// #8ce9ee (140, 233, 238), the placeholder #101e2b (16, 30, 43), the random
// card #0e2230 (14, 34, 48), the title strip #0c1622 at 97 % over the frame
// (0.97 x 12 + 0.03 x 30 = 12.5, 0.97 x 22 + 0.03 x 46 = 22.7, 0.97 x 34 +
// 0.03 x 60 = 34.8), and the dim #03080e at 74 % over white (0.26 x 255 +
// 0.74 x 3 = 68.5, 72.2, 76.7). The picture is 1600 x 900, the overlay's own
// canvas, so its units are pixels.
namespace
{
struct FFixedVoteHost final : IZvkMapVoteHost
{
    FZvkMapVoteState Vote;
    const FZvkMapVoteState* GetMapVote() const override { return &Vote; }
    double Now() const override { return 100.0; }
    void PickOption(int32_t) override {}
    void OpenQuickMenu() override {}
    std::optional<std::string> FindActionForKey(std::string_view) const override { return std::nullopt; }
    void OpenChat(bool) override {}
    bool NeedsCourseDownload(const std::string&) const override { return false; }
};

class MapVotePicture : public FZvkDesktopStagePicture
{
protected:
    std::shared_ptr<FFixedVoteHost> Host = std::make_shared<FFixedVoteHost>();

    void ThreeCards(double SecondsLeft)
    {
        Host->Vote.Id = 5;
        Host->Vote.Phase = 2;
        Host->Vote.Options = {"hv_zz_canal", "hv_zz_yard", "random"};
        Host->Vote.Titles = {"Night Canal", "Rail Yard", ""};
        Host->Vote.Votes = {2, 1, 0};
        Host->Vote.MyPick = 1;
        Host->Vote.ReceivedAt = 100.0 - 1.0;
        Host->Vote.SecondsLeft = SecondsLeft + 1.0;
        App->AddLayer(SZvkMapVote::Make(Host), 35);
    }
};
}

TEST_F(MapVotePicture, ThreeCardsWithACountedOneThePickAndTheRandomCard)
{
    ClearColour = {1.0f, 1.0f, 1.0f, 1.0f};
    Open(1600, 900);
    if (IsSkipped() || HasFatalFailure())
        return;
    ThreeCards(20.0);
    Draw("map_vote_cards", 2);

    // Three cards of 300 and two gaps of 18 make 936, centred: the cards
    // start at 332, 650 and 968, their tops at 36 + 101 + 24 = 161; a
    // 169-high picture and a 51-high title strip inside a frame of 3.
    Expect(40, 600, {68.5, 72.2, 76.7}, "the dim over the race");
    Expect(331, 250, {68.5, 72.2, 76.7}, "just left of the first card");
    Expect(332, 250, {30, 46, 60}, "the first card's frame");
    Expect(334, 161, {30, 46, 60}, "the first card's top frame");
    Expect(632 - 1, 250, {30, 46, 60}, "the first card's right frame");
    Expect(650, 250, {140, 233, 238}, "the picked card's frame");
    Expect(335, 250, {16, 30, 43}, "the first card's placeholder");
    Expect(340, 164 + 169 + 40, {12.5, 22.7, 34.8}, "the first card's title strip");
    Expect(968 + 3 + 20, 320, {14, 34, 48}, "the random card");
    // The count badge ends 8 in from the picture's right: 335 + 294 - 8 = 621.
    Expect(619, 176, {140, 233, 238}, "a counted badge");
    EXPECT_GT(CountOf(1200, 36, 1520, 140, {140, 233, 238}), 40) << "the clock in its calm colour";
    EXPECT_EQ(CountOf(1200, 36, 1520, 140, {255, 184, 77}), 0) << "no warm clock with 20 s left";
    EXPECT_GT(CountOf(80, 36, 800, 100, {234, 244, 249}), 40) << "the header in #eaf4f9";
}

TEST_F(MapVotePicture, TheClockWarmsForTheLastSeconds)
{
    Open(1600, 900);
    if (IsSkipped() || HasFatalFailure())
        return;
    ThreeCards(4.5);
    Draw("map_vote_clock_warm", 2);
    EXPECT_GT(CountOf(1200, 36, 1520, 140, {255, 184, 77}), 40) << "#ffb84d with 5 s or less";
    EXPECT_EQ(CountOf(1200, 36, 1520, 140, {140, 233, 238}), 0);
}
