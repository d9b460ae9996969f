#pragma once

#include "Game/Hud/Drawing/ZvkHudShapes.h"
#include "Game/Pawn/Public/RacerRecords/ZvkRacerState.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// A racer's name label as the lobby gives it: above the figure's head, in
// world space.
struct FZvkRacerLabel
{
    hv::Vector3 Position;
    std::string Name;
    float Alpha = 1.0f;
    // 1 while the racer types.
    uint8_t Kind = 0;
};

// The same label once projected onto the screen.
struct FZvkScreenLabel
{
    hv::Vector2 Point;
    std::string Name;
    float Alpha = 1.0f;
    bool bTyping = false;
};

// The racer the spectator HUD follows: its state sampled from its watch
// track (ZvkWatchTrackDelay behind) and what the roster says of it.
struct FZvkFollowedRacer
{
    FZvkRacerState State;
    std::string Name;
    std::string StyleText;
    std::string LoadoutText;
    // 1 tool-assisted, 2 practice.
    int32_t RunMode = 0;
    // 1 while the racer types.
    uint8_t Stance = 0;
};

// The racers around the player that the lobby reports. Until the lobby
// client fills it, the null form stands in.
class IZvkHudRacers
{
public:
    virtual ~IZvkHudRacers() = default;
    virtual std::vector<FZvkRacerLabel> GetRacerLabels() const = 0;
    // Whether a racer to follow was chosen while spectating.
    virtual bool HasChosenRacer() const = 0;
    // The followed racer once its first state arrived; false before that,
    // and always while the lobby does not report one.
    virtual bool GetFollowedRacer(FZvkFollowedRacer&) const { return false; }
    // The labels over the racers seen while spectating (Kind 1 typing).
    virtual std::vector<FZvkRacerLabel> GetSpectatedLabels() const { return {}; }
    virtual bool AreChatBubblesOn() const { return false; }
    // The course of the server spectated on; empty when not connected.
    virtual std::string GetServerCourseId() const { return {}; }
    // The point above the player's own figure while it types with chat
    // bubbles on, not spectating and the figure shown; false otherwise.
    virtual bool GetFollowedFigureAnchor(hv::Vector3&) const { return false; }
    // A chosen racer followed from behind rather than through its eyes.
    virtual bool IsFollowingInThirdPerson() const { return false; }
};

// No lobby yet: no racers around, nobody chosen to follow.
class FZvkNullHudRacers final : public IZvkHudRacers
{
public:
    std::vector<FZvkRacerLabel> GetRacerLabels() const override { return {}; }
    bool HasChosenRacer() const override { return false; }
};

// The screen boxes labels and bubbles already took this frame; the first
// eight stay off the heap.
class FZvkPlacedBoxes
{
public:
    void Add(const FZvkMarkerBox& Box);
    bool Overlaps(const FZvkMarkerBox& Box) const;

private:
    std::array<FZvkMarkerBox, 8> Inline{};
    size_t InlineCount = 0;
    std::vector<FZvkMarkerBox> Overflow;
};

// Puts the box at its place, else Step higher, else 2 Step higher, at the
// first spot that overlaps no placed box. OutOffset is the upward move
// taken (0, -Step or -2 Step); false when all three are taken.
bool ZvkPlaceLabelBox(const FZvkPlacedBoxes& Placed, const FZvkMarkerBox& Box, double Step, double& OutOffset);
FZvkMarkerBox ZvkUnionBoxes(const FZvkMarkerBox& A, const FZvkMarkerBox& B);
