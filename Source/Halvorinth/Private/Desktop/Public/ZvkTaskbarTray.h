#pragma once

#include "Platform/Ui/Core/ZvkUiAttribute.h"
#include "Platform/Ui/Core/ZvkUiDelegate.h"
#include "Platform/Ui/Core/ZvkWidget.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// What the tray at the taskbar's right end shows and what its clicks do,
// as whoever builds the desktop binds them.
struct FZvkTaskbarTray
{
    // Round trip in milliseconds; no value while nothing is measured.
    hv::Attribute<std::optional<int32_t>> Ping;
    hv::Attribute<std::string> PingText;
    hv::Delegate<void()> OnPingClicked;
    hv::Attribute<bool> BellOn{true};
    hv::Delegate<void()> OnBellClicked;
    hv::Attribute<bool> Muted{false};
    hv::Delegate<void()> OnMuteClicked;
    // Shown instead of the time when set.
    std::optional<hv::Attribute<std::string>> ClockText;
    // The local time the clock reads; the operating system's when empty.
    std::function<std::tm()> LocalTime;
};

// "9:05 PM": a 12-hour clock without seconds or a leading zero.
std::string ZvkFormatTrayClock(int32_t Hour, int32_t Minute);
std::string ZvkTrayClockText(const FZvkTaskbarTray& Tray);
// "T_Ping_4" up to 60 ms down to "T_Ping_1" above 200 ms or with no value.
std::string ZvkPingTextureName(const hv::Attribute<std::optional<int32_t>>& Ping);

// A flat button that runs OnClicked when bound and plays no sound.
std::shared_ptr<hv::Widget> ZvkMakeTrayButton(std::string Tag, hv::Delegate<void()> OnClicked, std::shared_ptr<hv::Widget> Content);
// The framed tray: ping (only when Ping is bound or holds a value), bell,
// mute and the clock, built once; everything in it follows the bindings.
std::shared_ptr<hv::Widget> ZvkMakeTaskbarTray(const FZvkTaskbarTray& Tray);
