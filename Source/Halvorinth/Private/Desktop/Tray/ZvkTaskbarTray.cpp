/*
 * Builds the right-hand strip of the taskbar: an optional ping readout, a bell, a speaker and a
 * clock in a bevelled frame. The row is put together once, and what changes later is read through
 * bound attributes, so a new ping, mute state or time shows without a rebuild. The bindings hold
 * copies of the tray's attributes rather than a reference to the struct, which may be gone when
 * they run. The clock text comes from the caller if the caller supplies it, otherwise from the
 * system clock through a small cache.
 */
#include "Game/Desktop/Public/ZvkTaskbarTray.h"

#include "Game/Desktop/Public/ZvkLcd.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdio>

namespace
{
// Opacity of an icon whose state is off: the bell while notices are off, the speaker while muted.
constexpr float Faded = 0.35f;

std::tm OperatingSystemLocalTime(std::time_t Now)
{
    std::tm Local{};
    // The reentrant form writes into the caller's struct, so two threads formatting a time don't
    // share a static buffer.
    localtime_r(&Now, &Local);
    return Local;
}

std::shared_ptr<hv::SizeBox> FixedHeight(std::shared_ptr<hv::Widget> Content, float Height)
{
    auto Box = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Box->HeightOverride = Height;
    return Box;
}

std::shared_ptr<hv::Widget> MakeTrayIcon(const char* Name, hv::Attribute<float> Opacity)
{
    SZvkIcon::FArguments Arguments;
    Arguments.Icon = std::string(Name);
    Arguments.Size = 16.0f;
    Arguments.Opacity = std::move(Opacity);
    return hv::MakeWidget<SZvkIcon>(std::move(Arguments));
}

std::shared_ptr<hv::Widget> MakePing(const FZvkTaskbarTray& Tray)
{
    const hv::Attribute<std::optional<int32_t>> Ping = Tray.Ping;
    auto Readout = hv::MakeWidget<hv::HorizontalBox>();
    // The attribute is captured by copy because the binding outlives the call. Without a value the
    // readout collapses, so a lost ping takes its bars and text away together.
    Readout->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Ping] { return Ping.Get() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    SZvkSkinImage::FArguments Bars;
    Bars.Texture = hv::Attribute<std::string>::Bind([Ping] { return ZvkPingTextureName(Ping); });
    Bars.Size = {18.0f, 14.0f};
    Readout->AddSlot(hv::MakeWidget<SZvkSkinImage>(std::move(Bars))).Align(hv::HAlign::Left, hv::VAlign::Center);
    Readout->AddSlot(ZvkMakeText(Tray.PingText, 13.0f, false, "TrayText")).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({5.0f, 0.0f, 0.0f, 0.0f});
    return ZvkMakeTrayButton("Shell.Tray.Ping", Tray.OnPingClicked, Readout);
}

std::shared_ptr<hv::Widget> MakeClock(const FZvkTaskbarTray& Tray)
{
    SZvkLcd::FArguments Lcd;
    // The whole tray is copied into the closure, since the text is asked for long after the
    // caller's struct may have gone.
    Lcd.Text = hv::Attribute<std::string>::Bind([Tray] { return ZvkTrayClockText(Tray); });
    Lcd.FontSize = 17.0f;
    Lcd.Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 0.0f};
    auto Clock = hv::MakeWidget<SZvkLcd>(std::move(Lcd));
    Clock->Tag = "Shell.Tray.Clock";
    return FixedHeight(Clock, 26.0f);
}
}

std::string ZvkFormatTrayClock(int32_t Hour, int32_t Minute)
{
    // A 12-hour dial has no zero: hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM. The minute
    // keeps two digits, so 13 and 5 read "1:05 PM".
    const int32_t OnDial = Hour % 12 == 0 ? 12 : Hour % 12;
    char Text[16];
    std::snprintf(Text, sizeof(Text), "%d:%02d %s", OnDial, Minute, Hour < 12 ? "AM" : "PM");
    return Text;
}

std::string ZvkTrayClockText(const FZvkTaskbarTray& Tray)
{
    // A ready-made text wins over a supplied local time, and that wins over the system clock. The
    // first two return before the cache, so they are read afresh on each call.
    if (Tray.ClockText)
        return Tray.ClockText->Get();
    if (Tray.LocalTime)
    {
        const std::tm Local = Tray.LocalTime();
        return ZvkFormatTrayClock(Local.tm_hour, Local.tm_min);
    }
    // Asked in every frame's layout and paint: the zone's rules are looked
    // up once a second of the system clock.
    thread_local std::time_t SeenSecond = -1;
    // Kept per thread, so no lock is needed. The second starts at -1, which a running clock
    // doesn't return, so the first call fills the text.
    thread_local std::string SeenText;
    if (const std::time_t Now = std::time(nullptr); Now != SeenSecond)
    {
        const std::tm Local = OperatingSystemLocalTime(Now);
        SeenText = ZvkFormatTrayClock(Local.tm_hour, Local.tm_min);
        SeenSecond = Now;
    }
    return SeenText;
}

std::string ZvkPingTextureName(const hv::Attribute<std::optional<int32_t>>& Ping)
{
    // A missing ping counts as 999 and gets one bar. The upper bounds are inclusive: 60 gives four
    // bars, 61 gives three, 200 gives two and 201 gives one, so the name runs from T_Ping_1 to
    // T_Ping_4.
    const int32_t Milliseconds = Ping.Get().value_or(999);
    const int32_t Bars = Milliseconds <= 60 ? 4 : Milliseconds <= 120 ? 3 : Milliseconds <= 200 ? 2 : 1;
    return "T_Ping_" + std::to_string(Bars);
}

std::shared_ptr<hv::Widget> ZvkMakeTrayButton(std::string Tag, hv::Delegate<void()> OnClicked, std::shared_ptr<hv::Widget> Content)
{
    auto Button = hv::MakeWidget<hv::Button>(std::move(Content));
    Button->Tag = std::move(Tag);
    Button->Style = ZvkInvisibleButtonStyle();
    Button->bIsFocusable = false;
    Button->OnClicked = std::move(OnClicked);
    return Button;
}

std::shared_ptr<hv::Widget> ZvkMakeTaskbarTray(const FZvkTaskbarTray& Tray)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    const auto Add = [&Row](std::shared_ptr<hv::Widget> Part, float Right) {
        Row->AddSlot(std::move(Part)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, Right, 0.0f});
    };
    // Decided once, at build time. A bound ping gets its place even if it has no value yet,
    // because one may arrive later; an unbound, empty one can't change through a binding and is
    // left out.
    if (Tray.Ping.IsBound() || Tray.Ping.Get())
        Add(MakePing(Tray), 10.0f);
    const hv::Attribute<bool> BellOn = Tray.BellOn;
    Add(ZvkMakeTrayButton("Shell.Tray.Bell", Tray.OnBellClicked,
                          MakeTrayIcon("bell", hv::Attribute<float>::Bind([BellOn] { return BellOn.Get() ? 1.0f : Faded; }))),
        10.0f);
    // The reverse of the bell: here true fades the icon, because the flag says muted rather than
    // on.
    const hv::Attribute<bool> Muted = Tray.Muted;
    Add(ZvkMakeTrayButton("Shell.Tray.Mute", Tray.OnMuteClicked,
                          MakeTrayIcon("speaker", hv::Attribute<float>::Bind([Muted] { return Muted.Get() ? Faded : 1.0f; }))),
        10.0f);
    Add(MakeClock(Tray), 0.0f);
    SZvkBevelBox::FArguments Frame;
    Frame.Bevel = uint8_t{8};
    Frame.Padding = hv::UiMargin{10.0f, 0.0f, 4.0f, 0.0f};
    Frame.Content = Row;
    return FixedHeight(SZvkBevelBox::Make(std::move(Frame)), 32.0f);
}
