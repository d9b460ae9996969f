#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class IZvkWatchedDemo;

// The weapon of a demo's recorded racer at the playback time.
struct FZvkDemoRacerWeapon
{
    int32_t Weapon = -1;
    int32_t GunIndex = 0;
    bool bActive = false;
    float Velocity[3] = {0.0f, 0.0f, 0.0f};
    bool bWalking = false;
};

// Demo playback in place of the live run, as the pawn's words, modes and
// weapons drive and ask it.
class IZvkDemoPlayback
{
public:
    virtual ~IZvkDemoPlayback() = default;

    // The demo folder's best demos, a line each, as the demo command lists them.
    virtual std::vector<std::string> ListBestDemos() const = 0;
    // A demo of the demo folder by id or file name, without regard to case.
    virtual bool PlayDemoFile(std::string_view Name) = 0;
    virtual bool PresentDemo(std::string_view Id) = 0;
    virtual bool WatchPresentation(std::string_view Id) = 0;
    // Id and title of every show the lobby announces.
    virtual std::vector<std::pair<std::string, std::string>> ListPresentations() const = 0;
    // Back to the presenter's position after playing on alone.
    virtual void FollowPresenter() = 0;

    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Seek(double Seconds) = 0;
    virtual void SetSpeed(float Rate) = 0;
    // 1 first person, 3 third person; anything else is refused.
    virtual void SetView(int32_t View) = 0;
    // The fixed-rate PNG sequence of a local demo, 1..240 frames a second.
    virtual void StartFrameExport(int32_t FramesPerSecond) = 0;
    virtual void Stop() = 0;

    virtual bool IsPlaying() const = 0;
    // A demo plays, or its course is being loaded to open it.
    virtual bool IsOpeningOrPlaying() const = 0;
    // A demo plays, or one is being opened or closed.
    virtual bool IsDemoActive() const = 0;
    virtual bool IsInPresentation() const = 0;
    // True too while no demo plays.
    virtual bool IsPaused() const = 0;
    virtual bool IsThirdPerson() const = 0;
    // The demo's weapon sounds and rocket loops stay quiet: paused or exporting.
    virtual bool HoldsWeaponSounds() const = 0;
    virtual float GetShownRate() const = 0;
    // The playback clock, seconds into the demo.
    virtual double GetTime() const = 0;
    // False while no demo plays.
    virtual bool GetRacerWeapon(FZvkDemoRacerWeapon& OutWeapon) const = 0;
    // What the spectator HUD shows of the demo; null for none.
    virtual const IZvkWatchedDemo* GetWatchedDemo() const = 0;
};

// Plays nothing: no demo opens until the demos put their playback in.
class FZvkNullDemoPlayback final : public IZvkDemoPlayback
{
public:
    std::vector<std::string> ListBestDemos() const override { return {}; }
    bool PlayDemoFile(std::string_view) override { return false; }
    bool PresentDemo(std::string_view) override { return false; }
    bool WatchPresentation(std::string_view) override { return false; }
    std::vector<std::pair<std::string, std::string>> ListPresentations() const override { return {}; }
    void FollowPresenter() override {}
    void Pause() override {}
    void Resume() override {}
    void Seek(double) override {}
    void SetSpeed(float) override {}
    void SetView(int32_t) override {}
    void StartFrameExport(int32_t) override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    bool IsOpeningOrPlaying() const override { return false; }
    bool IsDemoActive() const override { return false; }
    bool IsInPresentation() const override { return false; }
    bool IsPaused() const override { return true; }
    bool IsThirdPerson() const override { return false; }
    bool HoldsWeaponSounds() const override { return false; }
    float GetShownRate() const override { return 1.0f; }
    double GetTime() const override { return 0.0; }
    bool GetRacerWeapon(FZvkDemoRacerWeapon&) const override { return false; }
    const IZvkWatchedDemo* GetWatchedDemo() const override { return nullptr; }
};
