#pragma once

// The checks a record ghost's replay bytes pass before the game shows or
// keeps it: the header, the bytes against the server's description, the
// game's own reading of the bytes, and the full verification that
// re-simulates the run on the raced course from a start to a finish.
// Every check answers true, or false with one sentence naming the first
// fault; none of them repairs anything or keeps state.

#include "Game/Profile/Public/ZvkGhostInfo.h"
#include "zvk.h"

#include <cstdint>
#include <span>
#include <string>

inline constexpr uint32_t ZvkGhostKeyframeInterval = 125;
inline constexpr double ZvkGhostPositionBound = 100000000.0;
inline constexpr double ZvkGhostVelocityBound = 1000000.0;

// What the header check read and worked out.
struct FZvkReplayHeaderInfo
{
    uint32_t Version = 0;
    uint32_t RulesHash = 0;
    uint32_t MapHash = 0;
    uint32_t Ticks = 0;
    uint32_t KeyframeCount = 0;
    // Milliseconds.
    float RunTime = 0.0f;
    uint32_t Flags = 0;
    // The movement-weapon set 0 to 15; 0 when the flags word is not tagged.
    int32_t Loadout = 0;
    // Header, spawn, commands, keyframes and the blocks after them.
    int64_t DescribedSize = 0;
    // -1 for the versions without a gameplay block.
    int64_t GameplayOffset = -1;
};

// Bytes per keyframe as a file version stores it, -1 for an unknown version.
int32_t ZvkReplayKeyframeSize(uint32_t Version);

bool ZvkCheckReplayHeader(std::span<const uint8_t> Bytes, FZvkReplayHeaderInfo& OutInfo, std::string& OutError);

// The gameplay block's header at the offset; its whole size on success.
bool ZvkCheckGameplayBlockHeader(std::span<const uint8_t> Bytes, int64_t Offset, uint32_t KeyframeCount, int64_t& OutBlockSize,
                                 std::string& OutError);

// The bytes are a replay of the board with the time the caller trusts for
// the record.
bool ZvkCheckReplayAgainstGhost(std::span<const uint8_t> Bytes, const FZvkBoardKey& Board, double RecordSeconds, std::string& OutError);
// The same with the board fields of a server's description.
bool ZvkCheckReplayAgainstGhost(std::span<const uint8_t> Bytes, const FZvkGhostInfo& Ghost, double RecordSeconds, std::string& OutError);

// Reads the bytes into the replay record, which is freed first and left
// empty on failure.
bool ZvkReadReplayForGhost(std::span<const uint8_t> Bytes, zvk_replay& OutReplay, std::string& OutError);

// The spawn, the view angles and the keyframes hold only finite numbers
// within the bounds a run can reach.
bool ZvkCheckReplayNumbers(const zvk_replay& Replay, std::string& OutError);

// All three finite and none larger than the bound in size.
bool ZvkIsFiniteWithin(double X, double Y, double Z, double Bound);

// The smallest distance from the state's player box to a volume of the
// kind, -1 when no volume of that kind gives one.
double ZvkNearestTimerVolume(const zvk_timer& Timer, int32_t Kind, const zvk_player_state& State);

// The replay, re-simulated on the course, leaves a start on its first tick,
// falls into no pit, and reaches a finish with the tick after its last.
bool ZvkCheckGhostRunsCourse(const zvk_replay& Replay, const zvk_course* Course, const zvk_rules* Rules, const zvk_timer* Timer,
                             std::string& OutError);

// Every check above, in order, for bytes a server described; on success the
// replay record holds the verified run, otherwise it is left empty.
bool ZvkVerifyRecordGhost(std::span<const uint8_t> Bytes, const FZvkGhostInfo& Ghost, const zvk_course* Course, const zvk_rules* Rules,
                          const zvk_timer* Timer, uint32_t LoadedMapHash, zvk_replay& OutReplay, std::string& OutError);
