/*
 * Builds the Camera settings page as a scrolling column of rows, and restores the camera defaults.
 * The rows are bound to members of FZvkPreferences, while the key caps and the restore button
 * reach the window's pending copy through a weak pointer. Restoring writes to that pending copy
 * alone, so stored settings stay unchanged until they are applied. A field added to the page needs
 * its own line in the restore function to be reset with the others.
 */
#include "Game/Settings/CameraPage/ZvkCameraPage.h"

#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/WeaponPage/ZvkWeaponPositionControls.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{

// Packs a row's optional parts. Args("camdist") gives a row with no keywords and a null extra
// line, while the zoom row passes all three.
FZvkSettingRowArgs Args(std::string Command, std::string Keywords = {}, std::shared_ptr<hv::Widget> Line = nullptr)
{
    FZvkSettingRowArgs Row;
    Row.Command = std::move(Command);
    Row.Keywords = std::move(Keywords);
    Row.ExtraLine = std::move(Line);
    return Row;
}

// The key bound to an action in the pending copy, read each frame.
std::shared_ptr<hv::Widget> ActionKeyCap(FZvkSettingsWindow& Window, std::string Tag, std::string Action, int32_t SizeClass)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    // Reads the pending copy, so a key changed but not yet applied already shows. The action name
    // is captured by value because the binding outlives this call, and the text becomes empty once
    // the window is gone.
    auto Cap = Window.BuildKeyCap(ZvkBound([Weak, Action]() -> std::string {
                                      const auto Live = Weak.lock();
                                      return Live ? Live->Pending().GetActionKeyText(Action) : std::string();
                                  }),
                                  SizeClass);
    Cap->Tag = std::move(Tag);
    Cap->ToolTipText = std::string("Change it in Controls");
    return Cap;
}
}

void ZvkRestoreDefaultCamera(FZvkPreferences& Pending)
{
    // A full set of defaults is built, but only the fields below are copied from it. Assigning the
    // whole struct would also reset settings of other pages, such as volume.
    const FZvkPreferences Defaults = FZvkPreferences::MakeDefault();
    Pending.camera = Defaults.camera;
    Pending.fov = Defaults.fov;
    Pending.thirdPersonFov = Defaults.thirdPersonFov;
    Pending.thirdPersonDistance = Defaults.thirdPersonDistance;
    Pending.zoomFov = Defaults.zoomFov;
    Pending.showGun = Defaults.showGun;
    Pending.translucentGun = Defaults.translucentGun;
    // Copied as a whole, so overrides for single weapons go too: a rocket override with Y at -4 is
    // gone afterwards, not set to 0.
    Pending.weaponPosition = Defaults.weaponPosition;
}

// Rows appear in the order they are added here. The tags given to rows and buttons are what the
// page's tests use to find them, so renaming one means changing the tests as well.
std::shared_ptr<hv::Widget> ZvkBuildCameraPage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Scroll = Window.MakePageScrollBox();

    // The held weapon comes first: how it shows and where it sits.
    ZvkAddSettingsRow(*Scroll, ZvkBuildWeaponPositionControls(Window));

    // Goes into the heading of the View group: the key cap, then the text after it with a gap of 4
    // on its left.
    auto KeyHint = hv::MakeWidget<hv::HorizontalBox>();
    KeyHint->Tag = "CameraKeyHint";
    KeyHint->AddSlot(ActionKeyCap(Window, "CameraKeyCap", "Camera", 1)).Align(hv::HAlign::Left, hv::VAlign::Center);
    KeyHint->AddSlot(ZvkSettingsText(std::string("switches them while racing"), Menu.GetFont(13.0f, false, false), ZvkSettingsSrgb(155, 165, 182)))
        .Align(hv::HAlign::Left, hv::VAlign::Center)
        .Pad({4.0f, 0.0f, 0.0f, 0.0f});
    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("View", KeyHint));
    // This button opens the Controls page, where the key itself is changed; this page only shows
    // it.
    auto SwitchLink = Window.BuildHintLine("Switch camera key:", Window.BuildFlatButton("CameraLink_SwitchKey", "Controls \xE2\x80\xBA View",
                                                                                      EZvkMenuPage::Controls, "Switch camera"));
    // The segment's index is the stored value: 0 for first person and 1 for third person.
    // Reordering the labels would change the meaning of saved settings.
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("CameraViewRow", Window.BuildSettingRow("Camera view", "",
                                                                                    Window.BuildSegmentRow(&FZvkPreferences::camera,
                                                                                                           {"First person", "Third person"},
                                                                                                           "CameraView", 330.0f),
                                                                                    Args("camera", "first third person", SwitchLink))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Field of view"));
    // The three numbers are lowest value, highest value and step, so this field runs from 70 to
    // 140 in steps of 1.
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("CameraFovFirst",
                                            Window.BuildSettingRow("First-person field of view", "",
                                                                   Window.BuildFloatSpinRow(&FZvkPreferences::fov, 70.0f, 140.0f, 1.0f, ""),
                                                                   Args("fov", "fov"))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("CameraFovThird",
                              Window.BuildSettingRow("Third-person field of view", "",
                                                     Window.BuildFloatSpinRow(&FZvkPreferences::thirdPersonFov, 70.0f, 140.0f, 1.0f, ""),
                                                     Args("fov3", "fov"))));
    // The finer step of 0.5 lets the row reach the default of 22.5, which is 10 plus 25 steps. The
    // extra line shows the key now bound to Zoom.
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("CameraZoomFov",
                              Window.BuildSettingRow(
                                  "Zoom field of view", "", Window.BuildFloatSpinRow(&FZvkPreferences::zoomFov, 10.0f, 70.0f, 0.5f, ""),
                                  Args("zoomfov", "fov zoom cg_zoomfov",
                                       Window.BuildHintLine("While you hold", ActionKeyCap(Window, "CameraZoomKeyCap", "Zoom", 2))))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Third person"));
    // From 60 to 300 in steps of 5; the default of 150 is 60 plus 18 steps.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("CameraDistance", Window.BuildSettingRow("Third-person distance", "Walls bring the camera closer",
                                                                            Window.BuildFloatSpinRow(&FZvkPreferences::thirdPersonDistance,
                                                                                                     60.0f, 300.0f, 5.0f, ""),
                                                                            Args("camdist"))));

    // The button's handler holds the window weakly, so the page does not keep its own window
    // alive, and a press after the window is gone does nothing. The description names what
    // ZvkRestoreDefaultCamera resets and has to change along with it.
    ZvkAddSettingsRow(*Scroll, Window.BuildRestoreDefaultsRow("Restore default camera",
                                                              "View, field of view, distance, held weapon and every weapon position",
                                                              "CameraDefaults",
                                                              [Weak]
                                                              {
                                                                  if (const auto Live = Weak.lock())
                                                                      ZvkRestoreDefaultCamera(Live->Pending());
                                                              }));

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuHudCamera";
    // The scroll box fills the column, so a page taller than the space scrolls inside it.
    Column->AddSlot(Scroll).Fill();
    return Column;
}
