#pragma once

#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

// The lagometer graph: one column per 20 ms, the last 160 (3.2 s), each
// the smallest margin reported in it or NoSample.
class FZvkLagometerGraph
{
public:
    static constexpr double NoSample = -1e9;
    static constexpr size_t MostColumns = 160;

    void Record(double Now, bool bHasValue, double Value);
    // Oldest first; the column under way is not among them.
    const std::deque<double>& GetColumns() const { return Columns; }

private:
    std::deque<double> Columns;
    int64_t CurrentColumn = 0;
    double CurrentValue = NoSample;
    bool bStarted = false;
};

// What the feed reads of the lobby client: the connection, the racers'
// tracks and the graph it keeps. A track's buffer lead is the margin.
class IZvkLagometerNet
{
public:
    virtual ~IZvkLagometerNet() = default;

    virtual bool IsConnected() const = 0;
    virtual void SetLagometerActive(bool bActive) = 0;
    virtual bool IsLagometerActive() const = 0;
    // The spectated racer's track by name, ignoring case; null when none.
    virtual const FZvkRacerTrack* FindWatchTrack(std::string_view Name) const = 0;
    // The tracks of the racers drawn in the race.
    virtual void ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>& Visit) const = 0;
    virtual FZvkLagometerGraph& GetGraph() = 0;
};

// Offline: no connection, nothing to measure and no graph to draw.
class FZvkNullLagometerNet final : public IZvkLagometerNet
{
public:
    bool IsConnected() const override { return false; }
    void SetLagometerActive(bool) override {}
    bool IsLagometerActive() const override { return false; }
    const FZvkRacerTrack* FindWatchTrack(std::string_view) const override { return nullptr; }
    void ForEachRaceTrack(const std::function<void(const FZvkRacerTrack&)>&) const override {}
    FZvkLagometerGraph& GetGraph() override { return Unused; }

private:
    FZvkLagometerGraph Unused;
};

// What the player is looking at this frame.
struct FZvkLagometerView
{
    bool bPreferenceOn = false;
    bool bSpectating = false;
    // Empty for the free spectator camera.
    std::string FollowedRacer;
    bool bRacersShown = true;
};

// Once a frame: the margin of the racers drawn, into the graph.
void ZvkFeedLagometer(IZvkLagometerNet& Net, const FZvkLagometerView& View, double Now);
// The graph to draw; null unless connected with the lagometer on.
const FZvkLagometerGraph* ZvkGetLagometerStats(IZvkLagometerNet& Net);
