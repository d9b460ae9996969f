/*
 * Feeds vote records to the map vote overlay and compares the exact sequence of hook calls that
 * follows. A record holds an id, a phase and a message: phase 1 stops the run counting, phase 2
 * shows the widget, and phase 3 hides it, after a notice if there is a message. Tick compares the
 * shown vote with the current record and hides it when they no longer agree or the game is
 * offline.
 */
#include "Game/Lobby/Racers/ZvkMapVoteOverlay.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// An overlay whose hooks write down what the pawn was asked to do.
struct FWatchedOverlay
{
    FZvkMapVoteOverlay Overlay;
    std::vector<std::string> Calls;
    bool bCanShow = true;

    // The hooks capture this, so the object has to stay where it was built: the hooks of a copy
    // would still write into the first object's Calls.
    FWatchedOverlay()
    {
        Overlay.ShowWidget = [this](int32_t Id) {
            Calls.push_back("show " + std::to_string(Id));
            return bCanShow;
        };
        Overlay.HideWidget = [this] { Calls.push_back("hide"); };
        Overlay.RefreshWidget = [this] { Calls.push_back("refresh"); };
        Overlay.UpdateFocus = [this] { Calls.push_back("focus"); };
        Overlay.StopRunCounting = [this] { Calls.push_back("stop run"); };
        Overlay.PostServerNotice = [this](const std::string& Text) { Calls.push_back("notice " + Text); };
        Overlay.VoteMapOption = [this](int32_t Option) { Calls.push_back("vote " + std::to_string(Option)); };
    }
    // Empties the list as it returns it, so each check sees only the calls since the last one.
    std::vector<std::string> Take() { return std::exchange(Calls, {}); }
};

using FCalls = std::vector<std::string>;
}

TEST(MapVoteOverlay, FollowsTheVoteThroughItsPhasesAndNeverReopensAClosedOne)
{
    FWatchedOverlay Watched;
    FZvkMapVoteOverlay& Overlay = Watched.Overlay;
    Overlay.OnMapVote({7, 1, ""});
    Overlay.OnMapVote({7, 1, ""});
    // The repeated record does not stop the run a second time.
    EXPECT_EQ(Watched.Take(), FCalls{"stop run"});
    Overlay.OnMapVote({7, 2, ""});
    EXPECT_EQ(Watched.Take(), (FCalls{"show 7", "stop run", "focus", "refresh", "focus"}));
    EXPECT_TRUE(Overlay.bMapVoteShown);
    Overlay.OnMapVote({7, 2, ""});
    EXPECT_EQ(Watched.Take(), FCalls{"refresh"});
    // Card 0 with true votes -1, not 0, and card 2 with false reaches no hook.
    Overlay.PickCard(0, true);
    Overlay.PickCard(2, false);
    EXPECT_EQ(Watched.Take(), FCalls{"vote -1"});

    // A result without a message closes without a notice.
    Overlay.OnMapVote({7, 3, ""});
    EXPECT_EQ(Watched.Take(), FCalls{"hide"});
    // A late phase 2 record for the closed vote must not bring it back; the new id 8 below opens
    // normally.
    Overlay.OnMapVote({7, 2, ""});
    EXPECT_TRUE(Watched.Take().empty());
    EXPECT_FALSE(Overlay.bMapVoteShown);

    Overlay.OnMapVote({8, 2, ""});
    Watched.Take();
    Overlay.OnMapVote({8, 3, "Next: hv_first_steps"});
    EXPECT_EQ(Watched.Take(), (FCalls{"notice Next: hv_first_steps", "hide"}));
    EXPECT_EQ(Overlay.MapVoteClosedId, 8);
}

TEST(MapVoteOverlay, HidesWhenCancelledOfflineOrMovedOnAndStaysDownWithoutAFrontEnd)
{
    FWatchedOverlay Watched;
    FZvkMapVoteOverlay& Overlay = Watched.Overlay;
    Watched.bCanShow = false;
    Overlay.OnMapVote({3, 2, ""});
    // A failed show ends the opening there: no run is stopped, and nothing is focused or
    // refreshed.
    EXPECT_EQ(Watched.Take(), FCalls{"show 3"});
    EXPECT_FALSE(Overlay.bMapVoteShown);

    Watched.bCanShow = true;
    struct FCase
    {
        bool bOnline;
        FZvkMapVoteRecord Current;
        FCalls Expected;
    };
    const FCase Cases[] = {
        {true, {4, 2, ""}, {"refresh"}},
        {false, {4, 2, ""}, {"hide"}},
        {true, {5, 2, ""}, {"hide"}},
        {true, {4, 1, ""}, {"hide"}},
    };
    int32_t Id = 4;
    for (const FCase& Case : Cases)
    {
        FZvkMapVoteRecord Current = Case.Current;
        // The rows are written as if vote 4 were shown, but a closed id would not open again, so
        // each row takes a new one. A 4 becomes the row's id and anything else a different id: in
        // the third row Id is 6 and the 5 becomes 7.
        Current.Id = Current.Id == 4 ? Id : Id + 1;
        Overlay.OnMapVote({Id, 2, ""});
        Watched.Take();
        Overlay.Tick(Case.bOnline, Current);
        EXPECT_EQ(Watched.Take(), Case.Expected) << Id;
        Overlay.OnMapVote({0, 0, ""});
        Watched.Take();
        ++Id;
    }
}
