/*
 * Chooses the live preview for a settings page, wraps it in a captioned group and lays it out with
 * the page. A page without a preview yields null from ZvkBuildSettingsPreview, and
 * ZvkPlaceSettingsPreview takes that null as the sign to return the page alone. The readout strip
 * made here is shared with the preview builders.
 */
#include "Game/Settings/PreviewPane/ZvkSettingsPreview.h"

#include "Game/Desktop/Public/ZvkWindowManager.h"
#include "Game/Kit/Public/ZvkBevelBox.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/PreviewPane/ZvkCharacterPreview.h"
#include "Game/Settings/PreviewPane/ZvkPreviewReadouts.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPreviewSection.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

std::shared_ptr<hv::Widget> ZvkMakeReadoutField(std::string Tag, std::vector<FZvkReadoutPart> Parts, std::shared_ptr<hv::Widget> Trailing)
{
    auto Line = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t At = 0; At < Parts.size(); ++At)
    {
        // Not const, because the text is moved out of the part. The vector was taken by value, so
        // a caller who passed a copy keeps its own parts whole.
        FZvkReadoutPart& Part = Parts[At];
        std::shared_ptr<hv::TextBlock> Text;
        if (Part.bSeparator)
            Text = ZvkSettingsText(std::string("\xC2\xB7"), ZvkUiWidgetFont(14.0f, false), ZvkSettingsPalette("Muted"));
        else
            Text = ZvkSettingsText(std::move(Part.Text), ZvkUiWidgetFont(14.0f, Part.bHasColor),
                                   Part.bHasColor ? Part.Color : ZvkSettingsPalette("ReadoutText"));
        // The gap goes before each part except the first, so the line starts flush with the
        // strip's padding.
        auto& Slot = Line->AddSlot(Text).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({At == 0 ? 0.0f : 8.0f, 0.0f, 0.0f, 0.0f});
        // Exactly one slot should take the spare width: the last part, or the trailing widget if
        // there is one. Comparing At + 1 also avoids size() - 1, which would wrap round for an
        // empty list.
        if (At + 1 == Parts.size() && !Trailing)
            Slot.Fill();
    }
    if (Trailing)
        Line->AddSlot(std::move(Trailing)).Fill().Align(hv::HAlign::Right, hv::VAlign::Center);

    SZvkBevelBox::FArguments Look;
    Look.Bevel = uint8_t{6};
    Look.Fill = FZvkFill::Palette("Field");
    Look.Padding = hv::UiMargin{10.0f, 0.0f, 10.0f, 0.0f};
    Look.Content = Line;
    auto Box = ZvkSettingsBox(SZvkBevelBox::Make(std::move(Look)), -1.0f, 30.0f);
    Box->Tag = std::move(Tag);
    return Box;
}

std::shared_ptr<hv::Widget> ZvkBuildPreviewGroup(const std::string& Caption, std::shared_ptr<hv::Widget> Content)
{
    auto Box = ZvkSettingsBox(ZvkMakeGroupBox(Caption, std::move(Content)));
    Box->Tag = "SettingsPreviewGroup";
    return Box;
}

std::shared_ptr<hv::Widget> ZvkBuildSettingsPreview(FZvkSettingsWindow& Window, EZvkMenuPage Page)
{
    switch (Page)
    {
    case EZvkMenuPage::Camera:
        return ZvkBuildPreviewGroup("Live weapon preview", ZvkBuildWeaponPreviewSection(Window));
    case EZvkMenuPage::Graphics:
        return ZvkBuildPreviewGroup("Live preview", ZvkBuildGraphicsPreview(Window));
    case EZvkMenuPage::Startup:
        return ZvkBuildPreviewGroup("Startup preview", ZvkBuildStartupPreview(Window));
    case EZvkMenuPage::Character:
        return ZvkBuildPreviewGroup("Model viewer", ZvkBuildCharacterPreview(Window));
    default:
        return nullptr;
    }
}

std::shared_ptr<hv::Widget> ZvkPlaceSettingsPreview(FZvkSettingsWindow& Window, std::shared_ptr<hv::Widget> Page, std::shared_ptr<hv::Widget> Preview)
{
    if (!Preview)
        return Page;
    // The host is held weakly and may be gone. Without a host or window manager the width is
    // unknown, and the stacked layout is used.
    const auto Host = Window.GetMenu().GetHost().lock();
    const auto Manager = Host ? Host->GetWindowManager() : nullptr;
    // The width is read once, while the layout is built; nothing here follows a later resize. A
    // 1920-wide desktop gets the side column, a 1600-wide one the stack, and exactly 1660 counts
    // as wide.
    if (Manager && Manager->GetDesktopSize().X >= ZvkPreviewSideColumnFromWidth)
    {
        auto Side = ZvkSettingsBox(std::move(Preview), 380.0f);
        Side->Tag = "SettingsSide";
        auto Row = hv::MakeWidget<hv::HorizontalBox>();
        // The page takes what the 380-unit column and its 10-unit gap leave over.
        Row->AddSlot(std::move(Page)).Fill();
        Row->AddSlot(Side).Align(hv::HAlign::Left, hv::VAlign::Top).Pad({10.0f, 0.0f, 0.0f, 0.0f});
        return Row;
    }
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(std::move(Preview)).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    Column->AddSlot(std::move(Page)).Fill();
    return Column;
}
