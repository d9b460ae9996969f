// The pawn feeds the lagometer every frame: only with the preference on and
// a connection is it made active and fed; otherwise it is cleared.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Public/Slots/ZvkLagometerFeed.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Runs the pawn through four pairings of preference and connection, with a recording net in place
// of the real one. Each case types the console command, checks that the profile took it, puts a
// fresh net in the pawn's slot and steps three frames. The net keeps the last state it was given
// and counts the activations, so a case can check both where the lagometer ended and how often it
// was made active.
class FZvkWatchedLagometerNet final : public IZvkLagometerNet
{
public:
    bool IsConnected() const override { return bConnected; }
    void SetLagometerActive(bool bInActive) override
    {
        bActive = bInActive;
        // A call with false leaves the count alone, so the cleared cases expect 0 however often
        // the pawn clears.
        Sets += bInActive ? 1 : 0;
    }
    bool IsLagometerActive() const override { return bActive; }
    const FZvkRacerTrack* FindWatchTrack(std::string_view) const override { return nullptr; }
    void ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>&) const override {}
    FZvkLagometerGraph& GetGraph() override { return Graph; }

    bool bConnected = false;
    // Active to begin with, so that a frame that clears it shows.
    bool bActive = true;
    int32_t Sets = 0;
    FZvkLagometerGraph Graph;
};

class FZvkPawnLagometerTest : public FZvkGameTest
{
};

TEST_F(FZvkPawnLagometerTest, OnlyThePreferenceOnAndAConnectionMakeTheLagometerActive)
{
    StartGame();
    LeaveMenu();
    struct FCase
    {
        const char* What;
        bool bPreferenceOn;
        bool bConnected;
        bool bActive;
    };
    const FCase Cases[] = {
        {"off and offline", false, false, false},
        {"on and offline", true, false, false},
        {"off and connected", false, true, false},
        {"on and connected", true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        Pawn->ExecuteConsoleLine(Case.bPreferenceOn ? "lagometer on" : "lagometer off", EZvkCommandSource::Typed);
        ASSERT_EQ(FZvkLocalProfile::Get().GetPreferences().lagometer, Case.bPreferenceOn);
        // A new net for each case starts active with a count of 0, so no result carries over from
        // the case before.
        auto Net = std::make_shared<FZvkWatchedLagometerNet>();
        Net->bConnected = Case.bConnected;
        Pawn->LagometerNet.Set(Net);
        Game->Step(3, 0.008f);
        EXPECT_EQ(Net->bActive, Case.bActive);
        EXPECT_EQ(Net->Sets, Case.bActive ? 3 : 0) << "made active every frame it is fed";
    }
}
}
