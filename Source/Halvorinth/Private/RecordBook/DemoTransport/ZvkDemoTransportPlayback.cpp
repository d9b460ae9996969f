/*
 * Adapts a demo playback to the interface the transport talks to. Playback calls go through two
 * helpers: With for reads, which supplies a fallback, and Do for commands, which drops them when
 * there is no playback. Both run the finder at each use and keep no pointer afterwards, so a
 * playback that disappears between calls is noticed at the next one. What concerns the front end
 * goes to the hooks instead and does not depend on the playback.
 */
#include "Game/Demos/Public/ZvkDemoPlayback.h"
#include "Game/RecordBook/DemoTransport/ZvkDemoTransport.h"

namespace
{
class FPlaybackSource final : public IZvkDemoTransportSource
{
public:
    FPlaybackSource(std::function<FZvkDemoPlayback*()> InFind, FZvkDemoTransportHooks InHooks)
        : Find(std::move(InFind)), Hooks(std::move(InHooks))
    {
    }

    // An empty finder counts as a missing pawn. The transport asks this before its own call, so
    // one readout runs the finder at least twice.
    bool IsLive() const override { return Find && Find(); }
    double GetTime() const override { return With(0.0, [](FZvkDemoPlayback& P) { return P.GetTime(); }); }
    double GetDuration() const override { return With(0.0, [](FZvkDemoPlayback& P) { return P.GetDuration(); }); }
    float GetRate() const override { return With(1.0f, [](FZvkDemoPlayback& P) { return P.GetRate(); }); }
    // Paused counts only while a demo is playing, so a stopped playback reads as not paused.
    bool IsPaused() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsPlaying() && P.IsPaused(); }); }
    bool IsThirdPerson() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsThirdPerson(); }); }
    bool IsWatchingPresentation() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsWatchingPresentation(); }); }
    void Seek(double Seconds) override { Do([&](FZvkDemoPlayback& P) { P.Seek(Seconds); }); }
    void Pause() override { Do([](FZvkDemoPlayback& P) { P.Pause(); }); }
    void Resume() override { Do([](FZvkDemoPlayback& P) { P.Resume(); }); }
    void StepRate(int32_t Direction) override { Do([&](FZvkDemoPlayback& P) { P.StepSpeed(Direction); }); }
    void SetSpeed(float Rate) override { Do([&](FZvkDemoPlayback& P) { P.SetSpeed(Rate); }); }
    void SetView(int32_t View) override { Do([&](FZvkDemoPlayback& P) { P.SetView(View); }); }
    void Stop() override { Do([](FZvkDemoPlayback& P) { P.Stop(); }); }
    void StartFrameExport(int32_t FramesPerSecond) override { Do([&](FZvkDemoPlayback& P) { P.StartFrameExport(FramesPerSecond); }); }
    void CloseFrontEnd() override
    {
        // Calling an empty std::function throws, so each hook is tested before use.
        if (Hooks.CloseFrontEnd)
            Hooks.CloseFrontEnd();
    }
    void OpenMenuPage(const std::string& Page) override
    {
        if (Hooks.OpenMenuPage)
            Hooks.OpenMenuPage(Page);
    }
    void OpenChat() override
    {
        if (Hooks.OpenChat)
            Hooks.OpenChat();
    }
    void OpenQuickChat() override
    {
        if (Hooks.OpenQuickChat)
            Hooks.OpenQuickChat();
    }
    std::optional<std::string> ChatActionForKey(const std::string& Key) const override
    {
        // Without the hook no key belongs to chat, and the transport goes on to its own keys.
        return Hooks.ChatActionForKey ? Hooks.ChatActionForKey(Key) : std::nullopt;
    }
    bool IsCameraKey(const std::string& Key) const override { return Hooks.IsCameraKey && Hooks.IsCameraKey(Key); }
    bool IsInPresentation() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsInPresentation(); }); }
    std::string GetPresentationStatus() const override
    {
        return With(std::string(), [](FZvkDemoPlayback& P) { return P.GetPresentationStatus(); });
    }
    bool IsFollowingPresenter() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsFollowingPresenter(); }); }
    bool IsPresentationEnded() const override { return With(false, [](FZvkDemoPlayback& P) { return P.IsPresentationEnded(); }); }
    void FollowPresenter() override { Do([](FZvkDemoPlayback& P) { P.FollowPresenter(); }); }
    // The fallback is negative, which the interface defines as unknown.
    double GetRunStart() const override { return With(-1.0, [](FZvkDemoPlayback& P) { return P.GetStartTime(); }); }
    double GetRunFinish() const override { return With(-1.0, [](FZvkDemoPlayback& P) { return P.GetFinishTime(); }); }
    std::string GetTitle() const override { return With(std::string(), [](FZvkDemoPlayback& P) { return P.GetWindowTitle(); }); }

private:
    // T comes from the fallback, and the result is returned by value as that type. That is why the
    // text getters pass std::string() and not a literal, which would make T a char pointer.
    template <typename T, typename F>
    T With(T Fallback, F Read) const
    {
        FZvkDemoPlayback* Playback = Find ? Find() : nullptr;
        return Playback ? Read(*Playback) : Fallback;
    }
    // The playback is looked up and used within one call, and a command without one has no effect
    // and no report.
    template <typename F>
    void Do(F Act)
    {
        if (FZvkDemoPlayback* Playback = Find ? Find() : nullptr)
            Act(*Playback);
    }

    // The finder is kept in place of a pointer, which could dangle once the pawn is gone. Whatever
    // it captures has to outlive this source.
    std::function<FZvkDemoPlayback*()> Find;
    FZvkDemoTransportHooks Hooks;
};
}  // namespace

// The caller owns the returned source and has to keep it, since a transport built on it holds it
// weakly.
std::shared_ptr<IZvkDemoTransportSource> ZvkMakePlaybackTransportSource(std::function<FZvkDemoPlayback*()> FindPlayback,
                                                                        FZvkDemoTransportHooks Hooks)
{
    return std::make_shared<FPlaybackSource>(std::move(FindPlayback), std::move(Hooks));
}
