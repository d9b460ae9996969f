#pragma once

#include "Platform/Ui/Core/ZvkUiEvents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class FZvkDemoPlayback;

// What the transport reads and asks of the playback behind it. The
// playback refuses what it cannot do (a seek while exporting, say); the
// transport shows no error of its own.
class IZvkDemoTransportSource
{
public:
    virtual ~IZvkDemoTransportSource() = default;

    // False once the pawn is gone: readouts fall back, clicks do nothing.
    virtual bool IsLive() const = 0;
    virtual double GetTime() const = 0;
    virtual double GetDuration() const = 0;
    virtual float GetRate() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsThirdPerson() const = 0;
    virtual bool IsWatchingPresentation() const = 0;
    virtual void Seek(double Seconds) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void StepRate(int32_t Direction) = 0;
    virtual void SetSpeed(float Rate) = 0;
    virtual void SetView(int32_t View) = 0;
    virtual void Stop() = 0;
    virtual void StartFrameExport(int32_t FramesPerSecond) = 0;
    // The front end closes: the player goes back to the demo.
    virtual void CloseFrontEnd() = 0;
    virtual void OpenMenuPage(const std::string& Page) = 0;
    virtual void OpenChat() = 0;
    virtual void OpenQuickChat() = 0;
    // The chat action the player's binds give the key, if any.
    virtual std::optional<std::string> ChatActionForKey(const std::string& Key) const = 0;
    virtual bool IsCameraKey(const std::string& Key) const = 0;

    // A shown or watched presentation and its run marks; a local demo
    // answers none.
    virtual bool IsInPresentation() const { return false; }
    virtual std::string GetPresentationStatus() const { return {}; }
    virtual bool IsFollowingPresenter() const { return false; }
    virtual bool IsPresentationEnded() const { return false; }
    virtual void FollowPresenter() {}
    // Seconds into the demo; negative when unknown.
    virtual double GetRunStart() const { return -1.0; }
    virtual double GetRunFinish() const { return -1.0; }
    virtual std::string GetTitle() const { return {}; }
};

// "mm:ss.mmm" of whole milliseconds, halves up; minutes are not wrapped.
std::string ZvkDemoTransportTime(double Seconds);
// "1.00x".
std::string ZvkDemoTransportRate(float Rate);
// The standalone window's gap to the bottom of a viewport of that height.
float ZvkDemoTransportBottomPadding(float ViewportHeight);
// Lit rate dots (0 to 3) under the Slower or the Faster glyph.
int32_t ZvkDemoRateDots(bool bFaster, float Rate);

// One drawn checkpoint of the seek bar: its tick, and its "CP<n>" label
// when that does not crowd the one before or a run mark.
struct FZvkDemoMark
{
    float X = 0.0f;
    bool bLabelled = false;
    std::string Label;
    float LabelX = 0.0f;
};
// RunStart and RunFinish below 0 take no part.
std::vector<FZvkDemoMark> ZvkLayoutDemoMarks(const std::vector<double>& Checkpoints, double Duration, float Width, double RunStart = -1.0,
                                             double RunFinish = -1.0);

// The transport's readouts, buttons and keys over a playback; it caches
// nothing but the checkpoint times it was given.
class FZvkDemoTransport
{
public:
    FZvkDemoTransport(std::weak_ptr<IZvkDemoTransportSource> InSource, std::vector<double> InCheckpoints)
        : Source(std::move(InSource)), Checkpoints(std::move(InCheckpoints))
    {
    }

    std::string GetPositionText() const;
    std::string GetDurationLabel() const;
    std::string GetDurationText() const;
    std::string GetRateText() const;
    double GetSeekFraction() const;
    double GetMarksDuration() const;
    bool IsPaused() const;
    float GetRate() const;
    // The pawn's answers, or the fallbacks without one.
    bool IsLive() const { return Live() != nullptr; }
    bool IsInPresentation() const;
    std::string GetStatusText() const;
    bool IsWatchingPresentation() const;
    bool IsFollowingPresenter() const;
    bool IsPresentationEnded() const;
    double GetRunStart() const;
    double GetRunFinish() const;
    std::string GetTitle() const;
    const std::vector<double>& GetCheckpoints() const { return Checkpoints; }

    // The slider moved to a fraction of the demo.
    void OnSeekChanged(double Fraction);
    // A button by its tag; always handled, whether or not the pawn lives.
    bool Press(const std::string& ButtonTag);
    // The presentation bar's buttons: its Quit only stops (the show's end
    // takes the player back), Live follows the presenter again.
    bool PressPresentation(const std::string& ButtonTag);
    // False for keys the transport leaves to the default handling.
    bool HandleKey(const hv::KeyEvent& Event);

private:
    std::shared_ptr<IZvkDemoTransportSource> Live() const;

    std::weak_ptr<IZvkDemoTransportSource> Source;
    std::vector<double> Checkpoints;
};

// The transport's buttons, in their row's order.
const std::vector<std::string>& ZvkDemoTransportButtons();

// What the front end does for the transport beside the playback; unbound
// ones do nothing.
struct FZvkDemoTransportHooks
{
    std::function<void()> CloseFrontEnd;
    std::function<void(const std::string&)> OpenMenuPage;
    std::function<void()> OpenChat;
    std::function<void()> OpenQuickChat;
    std::function<std::optional<std::string>(const std::string&)> ChatActionForKey;
    std::function<bool(const std::string&)> IsCameraKey;
};

// A source over a pawn's demo playback, found anew on every use; null from
// the finder means the pawn is gone.
std::shared_ptr<IZvkDemoTransportSource> ZvkMakePlaybackTransportSource(std::function<FZvkDemoPlayback*()> FindPlayback,
                                                                        FZvkDemoTransportHooks Hooks = {});
