#pragma once

#include "Game/Pawn/Practice/ZvkTasHold.h"
#include "Game/Profile/Public/ZvkRunSpeedStats.h"

#include <cstdint>
#include <string>
#include <vector>

// The save point's state for the HUD.
struct FZvkSavePointHud
{
    bool bShown = false;
    bool bHolding = false;
    bool bMessage = false;
    float Fill = 0.0f;
    float Alpha = 0.0f;
    std::string Message;
    int32_t Kind = 0;
};

// The practice tools as the pawn and the window's keys reach them: noclip,
// the save point, saved positions, slow motion, pause, step and rewind.
class IZvkPracticeTools
{
public:
    virtual ~IZvkPracticeTools() = default;

    // The noclip command with its argument (0 from the noclip key).
    virtual void ToggleNoclip(int32_t bOn) = 0;

    // The pawn's frame: the time control may slow, hold or step the frame's
    // microseconds and rewinds before the simulation runs.
    virtual void ControlFrame(float DeltaSeconds, int64_t& InOutMicroseconds, float& InOutTurnSeconds) = 0;
    // Every frame outside demo playback, whatever moves the view: the save
    // point key's hold and message, and the save point's server sync.
    virtual void TickFrame(float DeltaSeconds) = 0;
    // A frame of noclip flight in place of the simulation.
    virtual void FlyNoclip(float DeltaSeconds) = 0;
    // After the simulation ran this frame.
    virtual void AfterFrame(float DeltaSeconds, int32_t TicksRun) = 0;
    // After every simulation tick and its run logic.
    virtual void AfterTick() = 0;
    // A restart on the same course (false) or for a new course or rules
    // (true); true with the origin and view set when a save point, where
    // one may be used, is the start.
    virtual bool PlaceRestart(bool bNewCourse, bool bMayUseSavePoint, float InOutOrigin[3], float& InOutPitch, float& InOutYaw) = 0;
    // False when a tool, noclip or a save point took part in the run.
    virtual bool RunMayFilePersonalBest() const = 0;
    // A finished segmented run, once it is in the local history: it goes to
    // the server's segmented board when the server keeps one.
    virtual void SubmitSegmentedRun(double Seconds, const std::vector<double>& Splits, const FZvkRunSpeedStats& Speeds) = 0;

    // Keys.
    virtual void OnSavePointPressed() = 0;
    virtual void OnSavePointReleased() = 0;
    virtual void OnTasSlowPressed() = 0;
    virtual void OnTasPausePressed() = 0;
    virtual void OnTasStepPressed() = 0;
    virtual void OnTasStepReleased() = 0;
    virtual void OnTasRewindPressed() = 0;
    virtual void OnTasRewindReleased() = 0;
    // The keyboard goes elsewhere: a held step or rewind lets go, as its
    // key-up will not come; the pause itself stays.
    virtual void ReleaseTasPause() = 0;

    // The console's practice words; false for a word that is not one.
    virtual bool HandleCommand(const std::string& Name, const std::string& Arguments, std::string& OutReply) = 0;

    // The save point the key sets, for the console: set or moved where the
    // player stands, with what happened as a sentence without its full
    // stop; removed, false when there was none.
    virtual bool SetSavePoint(std::string& OutMessage) = 0;
    virtual bool ClearSavePoint() = 0;

    // The speed of the run's presentation: 0 while the run is held, the
    // slow-motion factor while slowed, else 1.
    virtual float GetTasTimeScale() const = 0;

    // For the HUD.
    virtual std::string GetTasHudText() const = 0;
    virtual FZvkSavePointHud GetSavePointHud() const = 0;

    // For the lobby's state lines: while a tool is in use online, the
    // moment to show in place of the live state; null otherwise.
    virtual const FZvkTasHold* GetTasHold() const = 0;
};

// Does nothing: without the practice tools no tool runs, no frame is
// changed and every run may count.
class FZvkNullPracticeTools : public IZvkPracticeTools
{
public:
    void ToggleNoclip(int32_t) override {}
    void ControlFrame(float, int64_t&, float&) override {}
    void TickFrame(float) override {}
    void FlyNoclip(float) override {}
    void AfterFrame(float, int32_t) override {}
    void AfterTick() override {}
    bool PlaceRestart(bool, bool, float[3], float&, float&) override { return false; }
    bool RunMayFilePersonalBest() const override { return true; }
    void SubmitSegmentedRun(double, const std::vector<double>&, const FZvkRunSpeedStats&) override {}
    void OnSavePointPressed() override {}
    void OnSavePointReleased() override {}
    void OnTasSlowPressed() override {}
    void OnTasPausePressed() override {}
    void OnTasStepPressed() override {}
    void OnTasStepReleased() override {}
    void OnTasRewindPressed() override {}
    void OnTasRewindReleased() override {}
    void ReleaseTasPause() override {}
    bool HandleCommand(const std::string&, const std::string&, std::string&) override { return false; }
    bool SetSavePoint(std::string& OutMessage) override
    {
        OutMessage = "There is no save point without the practice tools";
        return false;
    }
    bool ClearSavePoint() override { return false; }
    float GetTasTimeScale() const override { return 1.0f; }
    std::string GetTasHudText() const override { return {}; }
    FZvkSavePointHud GetSavePointHud() const override { return {}; }
    const FZvkTasHold* GetTasHold() const override { return nullptr; }
};
