/*
 * Turns readouts, button tags and key names into calls on a playback source, and formats and lays
 * out what the seek bar shows. Readouts and controls fetch the source through Live() at each call,
 * hold it for that call, and use a fallback when it is gone. The formatting and layout functions
 * work from their arguments alone. Buttons and keys meet in the same source calls, but keys pass
 * through an order of precedence first.
 */
#include "Game/RecordBook/DemoTransport/ZvkDemoTransport.h"

#include "Game/Demos/Public/ZvkDemoPlayback.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

// The time is rounded to whole milliseconds first and split afterwards, so the parts cannot
// disagree: 125.5 s is 125500 ms, giving 2 minutes, 125 - 120 = 5 seconds and 500 ms.
std::string ZvkDemoTransportTime(double Seconds)
{
    // Converting NaN or infinity to an integer is undefined behaviour, so those become 0 before
    // the cast.
    long long Ms = std::isfinite(Seconds) ? static_cast<long long>(std::floor(Seconds * 1000.0 + 0.5)) : 0;
    if (Ms < 0)
        Ms = 0;
    const long long Minutes = Ms / 60000;
    char Text[48];
    std::snprintf(Text, sizeof Text, "%02lld:%02lld.%03lld", Minutes, Ms / 1000 - Minutes * 60, Ms % 1000);
    return Text;
}

std::string ZvkDemoTransportRate(float Rate)
{
    char Text[32];
    std::snprintf(Text, sizeof Text, "%.2fx", static_cast<double>(Rate));
    return Text;
}

float ZvkDemoTransportBottomPadding(float ViewportHeight)
{
    return std::clamp(ViewportHeight * 166.0f / 1080.0f, 64.0f, 166.0f);
}

// The limits lie between the ladder's rates instead of on them, so no exact float comparison is
// needed: 1.5 is above 1.05 but not 1.75 and lights one dot.
int32_t ZvkDemoRateDots(bool bFaster, float Rate)
{
    if (bFaster)
        return Rate > 3.0f ? 3 : Rate > 1.75f ? 2 : Rate > 1.05f ? 1 : 0;
    return Rate < 0.4f ? 3 : Rate < 0.65f ? 2 : Rate < 0.95f ? 1 : 0;
}

// Makes one pass in the order given, placing a tick for each valid time and deciding its label
// from the last label placed. The result can be shorter than Checkpoints, so its indices do not
// match the input's.
std::vector<FZvkDemoMark> ZvkLayoutDemoMarks(const std::vector<double>& Checkpoints, double Duration, float Width, double RunStart,
                                             double RunFinish)
{
    std::vector<FZvkDemoMark> Marks;
    // Written as a negation so that a NaN duration is refused too.
    if (!(Duration > 0.0) || Width < 4.0f)
        return Marks;
    // Ticks stay 2 px inside both ends: on a 400 px bar they run from 2 to 398.
    const auto At = [&](double Time) { return std::max(std::min(static_cast<float>(Time / Duration * Width), Width - 2.0f), 2.0f); };
    const auto NearRunMark = [&](float X) {
        return (RunStart >= 0.0 && std::fabs(X - At(RunStart)) < 48.0f) || (RunFinish >= 0.0 && std::fabs(X - At(RunFinish)) < 48.0f);
    };
    // Far enough left that a first tick at 2 px still passes the 36 px test.
    float LastLabel = -100.0f;
    for (size_t Index = 0; Index < Checkpoints.size(); ++Index)
    {
        const double Time = Checkpoints[Index];
        if (!std::isfinite(Time) || Time < 0.0 || Time > Duration)
            continue;
        FZvkDemoMark Mark;
        Mark.X = At(Time);
        if (Mark.X - LastLabel >= 36.0f && !NearRunMark(Mark.X))
        {
            Mark.bLabelled = true;
            // Numbered by the place in the input, so a skipped time leaves a gap in the numbers.
            Mark.Label = "CP" + std::to_string(Index + 1);
            // The label starts 12 px left of its tick and is kept 35 px clear of the right end; on
            // a bar narrower than 35 px the left edge wins.
            Mark.LabelX = std::max(0.0f, std::min(Mark.X - 12.0f, Width - 35.0f));
            // Moves on for labelled ticks alone: with ticks at 40, 60 and 80 px, the third is
            // measured from 40 and gets its label.
            LastLabel = Mark.X;
        }
        Marks.push_back(std::move(Mark));
    }
    return Marks;
}

// Locks the weak source and asks whether it is live, so callers have one null check for both ways
// of being gone. The returned shared_ptr keeps the source object alive while the caller uses it.
std::shared_ptr<IZvkDemoTransportSource> FZvkDemoTransport::Live() const
{
    std::shared_ptr<IZvkDemoTransportSource> Held = Source.lock();
    return Held && Held->IsLive() ? Held : nullptr;
}

std::string FZvkDemoTransport::GetPositionText() const
{
    const auto Held = Live();
    return ZvkDemoTransportTime(Held ? Held->GetTime() : 0.0);
}

std::string FZvkDemoTransport::GetDurationText() const
{
    const auto Held = Live();
    return ZvkDemoTransportTime(Held ? Held->GetDuration() : 0.0);
}

std::string FZvkDemoTransport::GetDurationLabel() const
{
    return "Duration " + GetDurationText();
}

std::string FZvkDemoTransport::GetRateText() const
{
    return ZvkDemoTransportRate(GetRate());
}

double FZvkDemoTransport::GetSeekFraction() const
{
    const auto Held = Live();
    if (!Held)
        return 0.0;
    const double Duration = Held->GetDuration();
    return Duration > 0.0 ? Held->GetTime() / Duration : 0.0;
}

double FZvkDemoTransport::GetMarksDuration() const
{
    const auto Held = Live();
    return Held ? Held->GetDuration() : 0.0;
}

bool FZvkDemoTransport::IsPaused() const
{
    const auto Held = Live();
    return Held && Held->IsPaused();
}

// Without a source the rate reads as normal speed, not 0, which also gives GetRateText its
// "1.00x".
float FZvkDemoTransport::GetRate() const
{
    const auto Held = Live();
    return Held ? Held->GetRate() : 1.0f;
}

bool FZvkDemoTransport::IsInPresentation() const
{
    const auto Held = Live();
    return Held && Held->IsInPresentation();
}

std::string FZvkDemoTransport::GetStatusText() const
{
    const auto Held = Live();
    return Held ? Held->GetPresentationStatus() : std::string();
}

bool FZvkDemoTransport::IsWatchingPresentation() const
{
    const auto Held = Live();
    return Held && Held->IsWatchingPresentation();
}

bool FZvkDemoTransport::IsFollowingPresenter() const
{
    const auto Held = Live();
    return Held && Held->IsFollowingPresenter();
}

bool FZvkDemoTransport::IsPresentationEnded() const
{
    const auto Held = Live();
    return Held && Held->IsPresentationEnded();
}

// -1 is the value ZvkLayoutDemoMarks treats as no run mark, so the fallback can be passed straight
// on.
double FZvkDemoTransport::GetRunStart() const
{
    const auto Held = Live();
    return Held ? Held->GetRunStart() : -1.0;
}

double FZvkDemoTransport::GetRunFinish() const
{
    const auto Held = Live();
    return Held ? Held->GetRunFinish() : -1.0;
}

std::string FZvkDemoTransport::GetTitle() const
{
    const auto Held = Live();
    return Held ? Held->GetTitle() : std::string();
}

// The fraction is not clamped here; the source gets whatever time it works out to.
void FZvkDemoTransport::OnSeekChanged(double Fraction)
{
    if (const auto Held = Live())
        Held->Seek(Fraction * Held->GetDuration());
}

namespace
{
void TogglePause(IZvkDemoTransportSource& Held)
{
    if (Held.IsPaused())
        Held.Resume();
    else
        Held.Pause();
}
}  // namespace

bool FZvkDemoTransport::Press(const std::string& ButtonTag)
{
    const auto Held = Live();
    if (!Held)
        return true;
    using FAction = std::function<void(IZvkDemoTransportSource&)>;
    // Built once and shared by all transports, so the actions take the source as an argument and
    // capture nothing.
    static const std::pair<const char*, FAction> Actions[] = {
        {"DemoControlStop", [](IZvkDemoTransportSource& S) { S.Stop(); }},
        {"DemoControlSlower", [](IZvkDemoTransportSource& S) { S.StepRate(-1); }},
        {"DemoControlPlayPause", TogglePause},
        {"DemoControlFaster", [](IZvkDemoTransportSource& S) { S.StepRate(+1); }},
        {"DemoControlNormal", [](IZvkDemoTransportSource& S) { S.SetSpeed(1.0f); }},
        {"DemoControlBack", [](IZvkDemoTransportSource& S) { S.Seek(S.GetTime() - 5.0); }},
        {"DemoControlForward", [](IZvkDemoTransportSource& S) { S.Seek(S.GetTime() + 5.0); }},
        {"DemoControlExport", [](IZvkDemoTransportSource& S) { S.StartFrameExport(60); }},
        {"DemoControlQuit",
         [](IZvkDemoTransportSource& S) {
             // The playback is stopped before the page opens, and the tests check that order.
             S.Stop();
             S.OpenMenuPage("demos");
         }},
        {"DemoControlChat", [](IZvkDemoTransportSource& S) { S.OpenChat(); }},
        {"DemoControlHide", [](IZvkDemoTransportSource& S) { S.CloseFrontEnd(); }},
    };
    for (const auto& [Tag, Action] : Actions)
        if (ButtonTag == Tag)
            Action(*Held);
    // An unknown tag matches no row and is still reported as handled.
    return true;
}

// Handles the two tags that differ in a presentation and hands the others to Press. Quit has to be
// caught here, as Press would also open the demos page.
bool FZvkDemoTransport::PressPresentation(const std::string& ButtonTag)
{
    const auto Held = Live();
    if (!Held)
        return true;
    if (ButtonTag == "DemoControlQuit")
        Held->Stop();
    else if (ButtonTag == "DemoControlLive")
        Held->FollowPresenter();
    else
        return Press(ButtonTag);
    return true;
}

// The order of the checks is the precedence: chat binds, Escape, camera keys, then the playback
// keys. A key bound to chat never reaches its other meaning, even if that key is Escape.
bool FZvkDemoTransport::HandleKey(const hv::KeyEvent& Event)
{
    const auto Held = Live();
    if (!Held)
        return false;
    const std::string& Key = Event.Key;
    if (const std::optional<std::string> Chat = Held->ChatActionForKey(Key))
    {
        // A held key is still consumed, so its repeats neither open the chat again nor fall
        // through to the checks below.
        if (!Event.bRepeat)
        {
            if (*Chat == "QuickChat")
                Held->OpenQuickChat();
            else
                Held->OpenChat();
        }
        return true;
    }
    if (Key == "Escape")
    {
        Held->CloseFrontEnd();
        return true;
    }
    if (Held->IsCameraKey(Key))
    {
        // Repeats are swallowed here too; otherwise holding the key would flip the view back and
        // forth.
        if (!Event.bRepeat)
            Held->SetView(Held->IsThirdPerson() ? 1 : 3);
        return true;
    }
    // Placed after chat, Escape and camera so a watcher keeps those, and before the keys that
    // would change the playback.
    if (Held->IsWatchingPresentation())
        return false;
    if (Key == "SpaceBar")
        TogglePause(*Held);
    else if (Key == "Left")
        Held->Seek(Held->GetTime() - 5.0);
    else if (Key == "Right")
        Held->Seek(Held->GetTime() + 5.0);
    else if (Key == "Subtract" || Key == "Hyphen")
        Held->StepRate(-1);
    else if (Key == "Add" || Key == "Equals")
        Held->StepRate(+1);
    else
        return false;
    return true;
}

// Each tag needs a matching row in Press, where an unmatched one does nothing. The list is static,
// so the returned reference stays valid.
const std::vector<std::string>& ZvkDemoTransportButtons()
{
    static const std::vector<std::string> Tags = {"DemoControlStop",   "DemoControlSlower", "DemoControlPlayPause", "DemoControlFaster",
                                                  "DemoControlNormal", "DemoControlBack",   "DemoControlForward",   "DemoControlExport",
                                                  "DemoControlQuit",   "DemoControlChat",   "DemoControlHide"};
    return Tags;
}
