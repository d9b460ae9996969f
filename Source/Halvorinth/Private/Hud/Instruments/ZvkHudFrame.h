/*
 * Holds the values the HUD panels read for one frame, with defaults that describe a HUD with
 * nothing to report. The recent jump speeds sit in a fixed array inside the record, while the
 * split times and texts are ordinary containers.
 */
#pragma once

#include "Game/Pawn/Public/Slots/ZvkPracticeTools.h"
#include "Game/Pawn/Public/ZvkJumpSpeedHistory.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

// The speeds at the recent jumps, oldest first, held in the frame record
// itself: filling it every frame allocates nothing.
class FZvkHudJumpSpeeds
{
public:
    static constexpr size_t Capacity = FZvkJumpSpeedHistory::MaxSamples;

    FZvkHudJumpSpeeds() = default;
    // Goes through push_back, so a list longer than the capacity keeps its last speeds instead of
    // overrunning the array.
    FZvkHudJumpSpeeds(std::initializer_list<float> InSpeeds)
    {
        for (float Speed : InSpeeds)
            push_back(Speed);
    }

    // Past the capacity the oldest speed gives way to the new one.
    void push_back(float Speed)
    {
        if (Count == Capacity)
        {
            // Shifts everything down one place, so the order stays oldest first. If the array held
            // three, pushing 4 onto 1, 2, 3 would leave 2, 3, 4.
            std::copy(Speeds.begin() + 1, Speeds.end(), Speeds.begin());
            --Count;
        }
        Speeds[Count++] = Speed;
    }
    size_t size() const { return Count; }
    bool empty() const { return Count == 0; }
    // Not range checked: Index must be below size(). Slots past it may hold zeros or old values.
    float operator[](size_t Index) const { return Speeds[Index]; }
    const float* begin() const { return Speeds.data(); }
    const float* end() const { return Speeds.data() + Count; }

private:
    std::array<float, Capacity> Speeds{};
    size_t Count = 0;
};

// Everything the panels draw in one frame; rebuilt every frame.
struct FZvkHudFrame
{
    int32_t RunState = 0;
    float RunSeconds = 0.0f;
    int32_t CheckpointsHit = 0;
    int32_t CheckpointCount = 0;
    uint64_t CheckpointMask = 0;
    // Starts below zero, which no elapsed time can be, so it cannot be mistaken for a time of 0.
    float BestSeconds = -1.0f;
    double RecordSeconds = -1.0;
    std::vector<double> RecordSplits;
    std::string RecordHolder;
    bool bRecordOff = false;
    FZvkSplitTile Split = InactiveSplit();
    float SplitOpacity = 0.0f;
    float Speed = 0.0f;
    bool bNoclip = false;
    bool bPractice = false;
    bool bTas = false;
    std::string TasText;
    bool bGrounded = false;
    std::string StyleName = "VQ3";
    std::string LoadoutName;
    float ForceJumpCharge = 0.0f;
    bool bHasForceJump = false;
    bool bForceJumpReady = false;
    FZvkSavePointHud SavePoint;
    std::string SavePointKey;
    float StartSpeed = -1.0f;
    FZvkHudJumpSpeeds JumpSpeeds;

    static FZvkSplitTile InactiveSplit()
    {
        FZvkSplitTile Tile;
        // No checkpoint has index -1, so a fresh frame's tile refers to none.
        Tile.CheckpointIndex = -1;
        return Tile;
    }
};
