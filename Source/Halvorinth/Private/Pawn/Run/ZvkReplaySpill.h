#pragma once

#include "Platform/Public/Services/ZvkSpoolFile.h"
#include "zvk.h"

#include <cstdint>
#include <memory>
#include <vector>

// The run being recorded keeps its newest commands and keyframes at hand
// and the older ones in a spool file on the disk, so that a long run does
// not grow in memory; they come back only for a run that is filed. A part
// is set aside only while the replay has no gameplay images and no Force
// Jump records, and only whole spans of keyframes go, so that the replay
// the library goes on appending to stays one it can extend.
class FZvkReplaySpill
{
public:
    // Keyframes a part set aside holds; as many again stay at hand.
    static constexpr uint32_t PartKeyframes = 8;

    FZvkReplaySpill();
    ~FZvkReplaySpill();

    // Forgets what was set aside: for a new run, or a replay freed.
    void Reset();
    // After an append: sets the oldest span aside once enough are at hand.
    // Where the disk will not take it, it stays in memory. Every tick asks
    // and few have the keyframes for it: only the setting aside is a call.
    void Relieve(zvk_replay& Replay)
    {
        if (Replay.keyframe_count >= 2 * PartKeyframes)
            SetAsideOldest(Replay);
    }
    // Puts everything set aside back in front of the replay, which is then
    // the one recorded without it. False, the replay as it was, when the
    // disk cannot give it back as it went.
    bool Restore(zvk_replay& Replay);
    uint32_t SetAsideCommands() const { return Commands; }

private:
    void SetAsideOldest(zvk_replay& Replay);

    std::shared_ptr<hv::FZvkSpoolFile> Spool;
    bool bSpoolTried = false;
    std::vector<hv::FZvkSpoolRun> Parts;
    uint32_t Commands = 0;
    uint32_t Keyframes = 0;
};
