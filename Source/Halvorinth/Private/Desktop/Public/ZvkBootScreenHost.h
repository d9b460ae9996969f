#pragma once

#include "Game/Desktop/Public/ZvkBootScreen.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace hv
{
class UiApp;
}

// What the front end lends the boot screen. Each may be empty; an empty
// getter gives the empty value.
struct FZvkBootHooks
{
    std::function<FZvkBootInfo()> BootInfo;
    // The front end is built: the report reads 100 % and ready.
    std::function<bool()> IsFrontEndBuilt;
    std::function<void()> OpenSignIn;
    // F2: the main menu at its start-up settings page.
    std::function<void()> OpenStartupSettings;
    std::function<void(bool bFast)> PlayStartupChime;
    std::function<float()> GetVolume;
    std::function<void(float Volume)> ApplyVolume;
};

inline constexpr int32_t ZvkBootScreenZOrder = 150;

// Shows one boot screen at a time over the whole viewport, writes bootSeen
// once one has finished, opens the sign-in window and plays the start-up
// chime once per boot screen.
class FZvkBootScreenHost
{
public:
    FZvkBootScreenHost(std::string ProfileFolder, FZvkBootHooks Hooks);
    ~FZvkBootScreenHost();
    FZvkBootScreenHost(const FZvkBootScreenHost&) = delete;
    FZvkBootScreenHost& operator=(const FZvkBootScreenHost&) = delete;

    // False without an application, when unattended and not forced, while
    // the last boot screen still runs (forced or not), or for the mode off.
    // ModeOverride, when not empty, stands for ui.json's bootAnimation.
    bool Show(hv::UiApp* App, bool bForce, bool bUnattended, std::string_view ModeOverride);
    // Takes a finished or running screen out of the viewport.
    void Remove();

    std::shared_ptr<SZvkBootScreen> GetScreen() const;
    // The host of the running front end (the last one made that still
    // lives), for the settings' replay; null without one.
    static FZvkBootScreenHost* GetLive();
    bool HasChimePlayed() const;
    // The last failure to write bootSeen; empty when it was written.
    std::string GetSaveError() const;

private:
    struct FState;
    std::shared_ptr<FState> State;
};
