/*
 * Builds the preview panes of the Graphics and Startup settings pages as widget trees whose
 * changing texts, tint and visibility are bound to functions instead of being set once. The
 * Graphics pane reads the window's pending values through a weak pointer. The Startup pane reads
 * nothing from the window's pending values; its bindings ask for the profile folder's boot
 * settings each time they run. The small functions that turn those values into a shade, a sentence
 * or a word keep no state, so they can be called without any widget.
 */
#include "Game/Settings/PreviewPane/ZvkPreviewReadouts.h"

#include "Game/Kit/Public/ZvkUiSettingsStartup.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuPaintedWidgets.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/PreviewPane/ZvkSettingsPreview.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>
#include <cstdio>

namespace
{
// 354 x 199.125 is exactly 16:9 (354 x 9 / 16). In the 380-unit side column it leaves 26 units for
// the group box around it, so widening it means checking that column too.
constexpr float PictureWidth = 354.0f;
constexpr float PictureHeight = 199.125f;
const hv::LinearColor White{1.0f, 1.0f, 1.0f, 1.0f};

std::shared_ptr<hv::Widget> SolidBackdrop()
{
    auto Backdrop = hv::MakeWidget<hv::Border>();
    Backdrop->Background = hv::UiBrush::Color(White);
    Backdrop->BackgroundTint = ZvkSettingsSrgb(11, 14, 19);
    return Backdrop;
}

FZvkBootSettings BootSettings()
{
    // Nothing is kept between calls, so the bindings below follow a changed setting without the
    // pane being built again.
    return ZvkReadBootSettings(FZvkLocalProfile::Get().GetProfileFolder());
}
}

hv::LinearColor ZvkGraphicsPreviewShade(float Gamma, bool bFullbright)
{
    // Gamma 2.2 without fullbright gives 1.2 x 0.35 = 0.42, a white veil at 42 percent. Gamma 0.5
    // with fullbright gives -0.175 + 0.12 = -0.055, a faint black one. Gamma 3 with fullbright
    // would reach 0.82 and is held at 0.6, so the picture is never fully covered.
    const float X = std::clamp((Gamma - 1.0f) * 0.35f + (bFullbright ? 0.12f : 0.0f), -0.6f, 0.6f);
    // A gamma that is no number gives no veil rather than a black one.
    if (!(X == X))
        return {1.0f, 1.0f, 1.0f, 0.0f};
    // The sign picks the colour and the size becomes the alpha, which therefore stays within 0 to
    // 0.6. Gamma 1 without fullbright gives 0, which is white with no opacity: no veil.
    return X >= 0.0f ? hv::LinearColor{1.0f, 1.0f, 1.0f, X} : hv::LinearColor{0.0f, 0.0f, 0.0f, -X};
}

std::string ZvkStartupPreviewText(const std::string& BootAnimation, bool bBootSeen)
{
    // Tested before the mode is worked out, so "auto" keeps its own sentence whether or not the
    // boot has been seen.
    if (hv::ZvkEqualsIgnoreCase(BootAnimation, "auto"))
        return "Full the first time, then Fast";
    switch (ZvkBootModeFromSetting(BootAnimation, bBootSeen))
    {
    case 2:
        return "Straight to the desktop";
    case 1:
        // The two escapes are the UTF-8 bytes of a middle dot. The space after them matters: a hex
        // escape swallows hex digits that follow it directly, such as the "a" of "about".
        return "The same stages \xC2\xB7 about 2 s";
    default:
        return "Self-test and splash \xC2\xB7 about 8 s";
    }
}

std::string ZvkStartupModeWord(uint8_t Mode)
{
    // A mode above 2 reads "Full", in step with the default sentence of ZvkStartupPreviewText.
    return Mode == 2 ? "Off" : Mode == 1 ? "Fast" : "Full";
}

std::shared_ptr<hv::Widget> ZvkBuildGraphicsPreview(FZvkSettingsWindow& Window)
{
    // The bindings live as long as the widgets, and a strong pointer in them would keep the window
    // alive just as long. Once the window is gone they fall back to a clear veil, "1.00" and
    // "off", which agree with each other.
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Veil = hv::MakeWidget<hv::Border>();
    Veil->Tag = "GraphicsPreviewVeil";
    Veil->Background = hv::UiBrush::Color(White);
    Veil->BackgroundTint = ZvkBound([Weak] {
        const auto Live = Weak.lock();
        return Live ? ZvkGraphicsPreviewShade(Live->Pending().gamma, Live->Pending().fullbright) : hv::LinearColor{1.0f, 1.0f, 1.0f, 0.0f};
    });
    Veil->VisibilityAttr = hv::Visibility::HitTestInvisible;
    auto Stage = hv::MakeWidget<hv::Overlay>();
    // The order of the slots puts the veil over the backdrop and the frame over both, so gamma
    // shades the picture and not its frame.
    Stage->AddSlot(SolidBackdrop());
    Stage->AddSlot(Veil);
    Stage->AddSlot(hv::MakeWidget<SZvkPreviewFrame>());
    auto Picture = ZvkSettingsBox(Stage, PictureWidth, PictureHeight);
    Picture->Tag = "GraphicsPreview";

    auto Gamma = ZvkBound([Weak] {
        const auto Live = Weak.lock();
        char Text[32];
        std::snprintf(Text, sizeof Text, "%.2f", Live ? static_cast<double>(Live->Pending().gamma) : 1.0);
        return std::string(Text);
    });
    auto Fullbright = ZvkBound([Weak] {
        const auto Live = Weak.lock();
        return std::string(Live && Live->Pending().fullbright ? "on" : "off");
    });
    auto Readout = ZvkMakeReadoutField("GraphicsPreviewReadout", {FZvkReadoutPart(std::string("Gamma")), FZvkReadoutPart(Gamma, White), FZvkReadoutPart(),
                                                                  FZvkReadoutPart(std::string("Fullbright")), FZvkReadoutPart(Fullbright, White)});
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Picture);
    Column->AddSlot(Readout).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    return Column;
}

std::shared_ptr<hv::Widget> ZvkBuildStartupPreview(FZvkSettingsWindow& Window)
{
    // The window is needed only while building, for the menu's fonts. No binding below captures
    // it, so they have no lifetime to watch.
    SZvkMainMenu& Menu = Window.GetMenu();
    auto IsOff = [] {
        const FZvkBootSettings Boot = BootSettings();
        return ZvkBootModeFromSetting(Boot.BootAnimation, Boot.bBootSeen) == 2;
    };
    auto None = ZvkSettingsText(std::string("No boot animation"), Menu.GetFont(14.0f, false, false), ZvkSettingsPalette("Muted"));
    None->Tag = "StartupPreviewNone";
    // Collapsed in the other modes, which leaves just the backdrop and its frame.
    None->VisibilityAttr = ZvkBound([IsOff] { return IsOff() ? hv::Visibility::HitTestInvisible : hv::Visibility::Collapsed; });
    auto Stage = hv::MakeWidget<hv::Overlay>();
    Stage->AddSlot(SolidBackdrop());
    Stage->AddSlot(None).Align(hv::HAlign::Center, hv::VAlign::Center);
    Stage->AddSlot(hv::MakeWidget<SZvkPreviewFrame>());

    auto ModeLine = hv::MakeWidget<hv::HorizontalBox>();
    // The trailing space is the gap before the mode word, which follows in a slot without padding.
    ModeLine->AddSlot(ZvkSettingsText(std::string("Boot animation "), Menu.GetFont(15.0f, false, false), ZvkSettingsPalette("Ink")))
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Mode = ZvkSettingsText(ZvkBound([] {
                                    const FZvkBootSettings Boot = BootSettings();
                                    return ZvkStartupModeWord(ZvkBootModeFromSetting(Boot.BootAnimation, Boot.bBootSeen));
                                }),
                                Menu.GetFont(15.0f, true, false), ZvkSettingsPalette("Ink"));
    Mode->Tag = "StartupPreviewMode";
    ModeLine->AddSlot(Mode).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto What = ZvkSettingsText(ZvkBound([] {
                                    const FZvkBootSettings Boot = BootSettings();
                                    return ZvkStartupPreviewText(Boot.BootAnimation, Boot.bBootSeen);
                                }),
                                Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("Muted"));
    What->Tag = "StartupPreviewText";

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "StartupPreview";
    Column->AddSlot(ZvkSettingsBox(Stage, PictureWidth, PictureHeight));
    auto ModeBox = ZvkSettingsBox(ModeLine, -1.0f, 22.5f);
    ModeBox->VerticalAlignment = hv::VAlign::Center;
    Column->AddSlot(ModeBox).Pad({0.0f, 10.0f, 0.0f, 0.0f});
    auto WhatBox = ZvkSettingsBox(What, -1.0f, 22.5f);
    WhatBox->VerticalAlignment = hv::VAlign::Center;
    Column->AddSlot(WhatBox);
    return Column;
}
