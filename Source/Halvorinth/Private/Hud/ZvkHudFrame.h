/*
 * Carries the run, record, speed, practice and save point values of one frame to the panels, with
 * defaults for a frame nobody has filled in yet.
 */
#pragma once

#include "Practice/ZvkPracticeTools.h"
#include "Records/ZvkRaceTimeText.h"

#include <cstdint>
#include <string>
#include <vector>

// Everything the panels draw in one frame; rebuilt every frame.
struct FZvkHudFrame
{
    int32_t RunState = 0;
    float RunSeconds = 0.0f;
    int32_t CheckpointsHit = 0;
    int32_t CheckpointCount = 0;
    uint64_t CheckpointMask = 0;
    // No real time is negative, so -1 stays distinct from a time of 0.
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
    std::vector<float> JumpSpeeds;

    // Static, so that Split's default initialiser can call it while the frame is still being
    // built.
    static FZvkSplitTile InactiveSplit()
    {
        FZvkSplitTile Tile;
        Tile.CheckpointIndex = -1;
        return Tile;
    }
};
