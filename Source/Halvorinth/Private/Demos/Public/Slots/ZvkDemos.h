#pragma once

#include "zvk.h"

#include <cstdint>
#include <memory>
#include <string>

struct FZvkDemoSnapshotNode;
// What a practice save point keeps of the recording; empty for none. Only
// the demos read inside it.
using FZvkDemoSnapshot = std::shared_ptr<const FZvkDemoSnapshotNode>;

// Where the recording stands, kept with each entry of the rewind history.
struct FZvkDemoRecordingPosition
{
    int64_t FrameCounter = 0;
    int32_t Generation = -1;
    bool bCanCut = false;
};

// The demo of the attempt that just finished, as it goes on file.
struct FZvkFinishedDemo
{
    std::string Id;
    std::string Path;
};

// Demo recording, playback and uploads.
class IZvkDemos
{
public:
    virtual ~IZvkDemos() = default;

    // Recording: every tick of the simulation, started over at every restart.
    virtual void RecordFrame(const zvk_usercmd& Command, const zvk_player_state& State, uint32_t TimerEvents, uint64_t Tick) = 0;
    virtual void RestartRecording() = 0;

    // The practice tools keep the recording going where they can: a run the
    // tools touch goes on as a segmented demo, a save point keeps a snapshot
    // to continue from, and the rewind takes frames back. False or empty
    // means the caller restarts the recording.
    virtual bool MarkSegmented() = 0;
    virtual FZvkDemoSnapshot TakeSnapshot() = 0;
    virtual bool RestoreSnapshot(const FZvkDemoSnapshot& Snapshot) = 0;
    virtual FZvkDemoRecordingPosition GetRecordingPosition() const = 0;
    virtual bool RewindRecording(int64_t TargetFrame, int32_t Generation, bool bToPreRoll) = 0;
    // On the finish tick, after its frame: the demo that goes on file with
    // the run's best; empty when none does.
    virtual FZvkFinishedDemo FinishedDemo() const { return {}; }
    // A gun shot of the current tick, library units; a recording keeps the
    // first 16 of a tick.
    virtual void RecordShot(const float /*End*/[3], int32_t /*Gun*/, bool /*bHit*/) {}

    // While a demo plays it takes the frame in place of the simulation.
    virtual bool IsPlaying() const = 0;
    virtual void TickPlayback(float DeltaSeconds) = 0;

    // Uploads go on once a frame and stop when the pawn ends play, after the
    // demo under way was let go.
    virtual void PumpUploads() = 0;
    virtual void ReleaseOnEndPlay() = 0;
    virtual void StopUploads() = 0;

    // The demo folder, made when missing, in the desktop's file browser;
    // the sentence says where it is and whether it opened.
    virtual bool OpenFolder(std::string& OutMessage) = 0;
};

// Does nothing: nothing is recorded, played or uploaded until demos land.
class FZvkNullDemos : public IZvkDemos
{
public:
    void RecordFrame(const zvk_usercmd&, const zvk_player_state&, uint32_t, uint64_t) override {}
    void RestartRecording() override {}
    bool MarkSegmented() override { return false; }
    FZvkDemoSnapshot TakeSnapshot() override { return {}; }
    bool RestoreSnapshot(const FZvkDemoSnapshot&) override { return false; }
    FZvkDemoRecordingPosition GetRecordingPosition() const override { return {}; }
    bool RewindRecording(int64_t, int32_t, bool) override { return false; }
    bool IsPlaying() const override { return false; }
    void TickPlayback(float) override {}
    void PumpUploads() override {}
    void ReleaseOnEndPlay() override {}
    void StopUploads() override {}
    bool OpenFolder(std::string& OutMessage) override
    {
        OutMessage = "No demo folder: demos are not recorded here.";
        return false;
    }
};
