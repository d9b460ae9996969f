// The lagometer's value is the margin between a racer's newest data and the
// moment drawn, worked here by hand from the samples' times.
#include "Game/Pawn/Public/Slots/ZvkLagometerFeed.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
constexpr double NoTime = -1.0;

// A sample: when it arrived here and the racer's own clock (NoTime: none).
struct FArrival
{
    double ReceivedAt;
    double RacerTime;
};

FZvkRacerTrack TrackOf(const std::vector<FArrival>& Arrivals)
{
    FZvkRacerTrack Track;
    for (const FArrival& Arrival : Arrivals)
    {
        FZvkRacerState State;
        State.ReceivedAt = Arrival.ReceivedAt;
        State.SenderClock = Arrival.RacerTime;
        Track.Samples.push_back(State);
    }
    return Track;
}

class FFakeNet final : public IZvkLagometerNet
{
public:
    bool IsConnected() const override { return bConnected; }
    void SetLagometerActive(bool bActive) override { bLagometerActive = bActive; }
    bool IsLagometerActive() const override { return bLagometerActive; }
    const FZvkRacerTrack* FindWatchTrack(std::string_view Name) const override
    {
        for (const auto& [Racer, Track] : Racers)
            if (hv::ZvkEqualsIgnoreCase(Racer, Name))
                return &Track;
        return nullptr;
    }
    void ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>& Visit) const override
    {
        for (const auto& [Racer, Track] : Racers)
            Visit(Track);
    }
    FZvkLagometerGraph& GetGraph() override { return Graph; }

    bool bConnected = true;
    bool bLagometerActive = false;
    std::map<std::string, FZvkRacerTrack> Racers;
    FZvkLagometerGraph Graph;
};

// Drawn at 100 - 0.15 = 99.85 while racing. Each racer's margin by hand:
// Ada: no racer clock, newest arrival 99.90: 0.05.
// Bo: arrival minus racer clock 89.70 and 89.63, the smaller plus the
//     newest racer time 10.20 is 99.83: -0.02.
// Cy: one sample without a racer clock, newest arrival 99.97: 0.12.
// Dee: newest sample 3.1 s old: not measured.
FFakeNet ThreeRacersAndAStaleOne()
{
    FFakeNet Net;
    Net.Racers["Ada"] = TrackOf({{99.90, NoTime}});
    Net.Racers["Bo"] = TrackOf({{99.70, 10.00}, {99.83, 10.20}});
    Net.Racers["Cy"] = TrackOf({{99.90, 5.00}, {99.97, NoTime}});
    Net.Racers["Dee"] = TrackOf({{96.90, 1.00}});
    return Net;
}

// The one column a frame at 100 s, pushed out by a frame a column later.
double ValueFed(FFakeNet& Net, const FZvkLagometerView& View)
{
    ZvkFeedLagometer(Net, View, 100.0);
    ZvkFeedLagometer(Net, FZvkLagometerView{View.bPreferenceOn, true, "", false}, 100.03);
    return Net.Graph.GetColumns().empty() ? 0.0 : Net.Graph.GetColumns().back();
}
}

TEST(LagometerFeed, TheMarginOfATrackIsWorkedFromItsTimes)
{
    struct FCase
    {
        const char* History;
        std::vector<FArrival> Samples;
        double Delay;
        double Margin;
    };
    const std::vector<FCase> Cases = {
        {"empty", {}, 0.1, 0.0},
        {"receive times only: 99.95 - (100 - 0.1)", {{99.80, NoTime}, {99.95, NoTime}}, 0.1, 0.05},
        {"one sample lacks the racer clock", {{99.80, 3.0}, {99.95, NoTime}}, 0.1, 0.05},
        {"racer clock: min(96.8, 96.75) + 3.2 - 99.9", {{99.80, 3.0}, {99.95, 3.2}}, 0.1, 0.05},
        {"behind: min(96.80, 96.81) + 3.01 - 99.85", {{99.80, 3.0}, {99.82, 3.01}}, 0.15, -0.04},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.History);
        EXPECT_NEAR(TrackOf(Case.Samples).GetBufferLead(100.0, Case.Delay), Case.Margin, 1e-9);
    }
}

TEST(LagometerFeed, RacingTheValueIsTheSmallestFreshMarginAndFollowingItIsThatRacersOwn)
{
    struct FCase
    {
        const char* View;
        FZvkLagometerView Looking;
        double Value;
    };
    const std::vector<FCase> Cases = {
        {"racing with the racers shown", {true, false, "", true}, -0.02},
        {"racing with the racers hidden", {true, false, "", false}, FZvkLagometerGraph::NoSample},
        // Followed: drawn at 100 - 0.1, so Ada's newest arrival is 0.0 ahead.
        {"following ada, any case", {true, true, "ADA", true}, 99.90 - 99.90},
        {"following dee, silent for 3.1 s", {true, true, "Dee", true}, FZvkLagometerGraph::NoSample},
        {"the free spectator camera", {true, true, "", true}, FZvkLagometerGraph::NoSample},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.View);
        FFakeNet Net = ThreeRacersAndAStaleOne();
        EXPECT_NEAR(ValueFed(Net, Case.Looking), Case.Value, 1e-9);
        EXPECT_TRUE(Net.bLagometerActive);
        EXPECT_EQ(ZvkGetLagometerStats(Net), &Net.Graph);
    }
}

TEST(LagometerFeed, ThePreferenceOffOrNoConnectionClearsTheActiveFlagAndFeedsNothing)
{
    for (const bool bConnected : {true, false})
    {
        FFakeNet Net = ThreeRacersAndAStaleOne();
        Net.bConnected = bConnected;
        Net.bLagometerActive = true;
        ZvkFeedLagometer(Net, FZvkLagometerView{bConnected ? false : true, false, "", true}, 100.0);
        ZvkFeedLagometer(Net, FZvkLagometerView{bConnected ? false : true, false, "", true}, 100.5);
        EXPECT_FALSE(Net.bLagometerActive);
        EXPECT_TRUE(Net.Graph.GetColumns().empty());
        EXPECT_EQ(ZvkGetLagometerStats(Net), nullptr) << "the overlay draws no graph";
    }
}

TEST(LagometerFeed, EachTwentyMillisecondColumnKeepsItsSmallestValueAndGapsHoldNoSample)
{
    const double None = FZvkLagometerGraph::NoSample;
    FZvkLagometerGraph Graph;
    Graph.Record(1.000, true, 0.3);  // column 50
    Graph.Record(1.010, true, 0.1);  // still 50: the smaller stays
    Graph.Record(1.015, true, 0.2);
    Graph.Record(1.065, false, 0.0); // column 53: 50 ends, 51 and 52 had nothing
    Graph.Record(1.070, true, 0.25); // still 53
    Graph.Record(1.101, true, 0.0);  // column 55
    EXPECT_EQ(Graph.GetColumns(), (std::deque<double>{0.1, None, None, 0.25, None}));

    // Nine seconds of silence: only the last 160 columns are kept.
    Graph.Record(10.101, true, 0.0);
    ASSERT_EQ(Graph.GetColumns().size(), FZvkLagometerGraph::MostColumns);
    EXPECT_EQ(Graph.GetColumns().front(), None);
}
