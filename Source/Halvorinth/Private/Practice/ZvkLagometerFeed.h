#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// One movement sample received for a remote racer: when it arrived here
// and the racer's own clock (negative when the racer sent none).
struct FZvkRacerSample
{
    double ReceivedAt = 0.0;
    double RacerTime = -1.0;
};

// Seconds the newest data of a racer is ahead of the moment drawn, which
// lies Delay behind now: positive while data arrives in time. Without the
// racer's clock, receive times alone measure it; with it, the earliest
// arrival sets how the two clocks line up.
double ZvkSampleMargin(std::span<const FZvkRacerSample> History, double Now, double Delay);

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
// samples and the graph it keeps.
class IZvkLagometerNet
{
public:
    virtual ~IZvkLagometerNet() = default;

    virtual bool IsConnected() const = 0;
    virtual void SetLagometerActive(bool bActive) = 0;
    virtual bool IsLagometerActive() const = 0;
    // The racer's samples by name, ignoring case; empty when none.
    virtual std::span<const FZvkRacerSample> FindRacerSamples(std::string_view Name) const = 0;
    virtual void ForEachRemoteRacer(const std::function<void(std::span<const FZvkRacerSample>)>& Visit) const = 0;
    virtual FZvkLagometerGraph& GetGraph() = 0;
};

// Offline: no connection, nothing to measure and no graph to draw.
class FZvkNullLagometerNet final : public IZvkLagometerNet
{
public:
    bool IsConnected() const override { return false; }
    void SetLagometerActive(bool) override {}
    bool IsLagometerActive() const override { return false; }
    std::span<const FZvkRacerSample> FindRacerSamples(std::string_view) const override { return {}; }
    void ForEachRemoteRacer(const std::function<void(std::span<const FZvkRacerSample>)>&) const override {}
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
