/*
 * Builds the Graphics settings page: a scroll box of setting rows inside one vertical column. Rows
 * for game settings are mostly handed a pointer to the FZvkPreferences member they edit, and the
 * edits wait in the menu's pending copy until ApplyPending saves them, which may then start the
 * countdown shown by the prompt at the top. The Desktop rows skip that copy and write
 * FZvkUiSettings at once through SaveUi. Controls read their value back through bound functions,
 * so they follow changes made elsewhere. Callbacks kept by widgets lock a weak pointer to the
 * window first and do nothing once it is gone.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Quake3/Public/ZvkQ3Discovery.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"
#include "Game/Settings/Public/ZvkControlsModel.h"
#include "Game/Settings/Public/ZvkGraphicsModel.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/App/ZvkDisplayModes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

namespace
{

// Fills in the command name and leaves the other row arguments at their defaults, so a row that
// needs nothing more can be written as one expression. The clip brushes row takes the result and
// adds an extra line to it.
FZvkSettingRowArgs Command(std::string Name)
{
    FZvkSettingRowArgs Args;
    Args.Command = std::move(Name);
    return Args;
}

// A ui.json edit goes to the file at once; a failed save says so and keeps nothing.
bool SaveUi(FZvkMenuPending& Pending, const FZvkUiSettingsData& Data)
{
    // Success returns without touching the status line, so a caller that wants a message on
    // success writes its own, as the interface font choice does.
    std::string Error;
    if (FZvkUiSettings::Get().Save(Data, Error))
        return true;
    // A save can fail without giving a reason; the fixed sentence keeps the status line from being
    // blank then.
    Pending.SettingsStatusText = Error.empty() ? "ui.json could not be saved." : Error;
    Pending.bSettingsStatusIsError = true;
    return false;
}
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildGraphicsPage()
{
    // The window must already be owned by a shared_ptr when this runs. Otherwise weak_from_this
    // gives an empty pointer and the callbacks that lock it would do nothing.
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Scroll = MakePageScrollBox();
    // Captures this directly because it is called only while the page is being built and is not
    // stored. A function that a widget keeps must capture Weak instead.
    auto Hint13 = [this](hv::Attribute<std::string> Text) {
        auto Block = ZvkSettingsText(std::move(Text), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
        Block->bAutoWrapText = true;
        return Block;
    };

    // A new size or mode waits here for a yes.
    {
        auto Prompt = hv::MakeWidget<hv::HorizontalBox>();
        Prompt->Tag = "DisplayKeepPrompt";
        // The prompt is part of the page from the start and only its visibility follows the
        // countdown, so starting or ending one needs no rebuild. A window that is gone counts as
        // having no countdown.
        Prompt->VisibilityAttr = ZvkBound([Weak] {
            const auto Window = Weak.lock();
            return Window && Window->DisplayCountdown.IsActive() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
        });
        // The text is made from the clock at the moment of each read, so it can change while the
        // countdown runs.
        Prompt->AddSlot(Hint13(ZvkBound([Weak]() -> std::string {
                   const auto Window = Weak.lock();
                   return Window ? Window->DisplayCountdown.PromptText(Window->Clock()) : std::string();
               })))
            .Fill()
            .Align(hv::HAlign::Left, hv::VAlign::Center);
        // Keep only has to end the countdown. The new display choice was already applied by
        // ApplyPending before the countdown began.
        Prompt->AddSlot(ZvkWrapDpiScaled(ZvkMakeTextButton("DisplayKeep", std::string("Keep"), [Weak] {
                   if (const auto Window = Weak.lock())
                       Window->KeepDisplay();
               }, 1)))
            .Align(hv::HAlign::Right, hv::VAlign::Center);
        Prompt->AddSlot(ZvkWrapDpiScaled(ZvkMakeTextButton("DisplayRevert", std::string("Revert"), [Weak] {
                   if (const auto Window = Weak.lock())
                       Window->RevertDisplay();
               })))
            .Align(hv::HAlign::Right, hv::VAlign::Center)
            .Pad({8.0f, 0.0f, 0.0f, 0.0f});
        Scroll->AddSlot(Prompt).Pad({0.0f, 8.0f, ZvkSettingsRowRightPad, 8.0f});
    }

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Display"));
    {
        std::vector<FZvkResolution> DisplaySizes;
        for (const hv::DisplayResolution& Size : hv::GetSupportedFullscreenResolutions())
            DisplaySizes.push_back({Size.Width, Size.Height});
        // Each build of the page makes a new list and puts it in the member. The combo box holds
        // the list weakly, so once an old list has no owner left, a combo box from an earlier
        // build gives -1 and ignores choices instead of indexing the wrong list.
        Resolutions = std::make_shared<std::vector<FZvkResolution>>(ZvkBuildResolutionList(DisplaySizes, Pending()));
        // Labels runs parallel to Resolutions: label 2 names size 2. The combo box hands back a
        // position, so filtering or sorting one list without the other would pick the wrong size.
        auto Labels = std::make_shared<std::vector<std::string>>();
        for (const FZvkResolution& Size : *Resolutions)
            Labels->push_back(ZvkResolutionLabel(Size));
        std::weak_ptr<std::vector<FZvkResolution>> List = Resolutions;
        // The selected position is worked out from the pending preferences on each read and is not
        // stored, so there is no second copy to keep in step. It is -1 when the window or the list
        // is gone.
        auto Combo = ZvkMakeComboBox("ResolutionCombo", Labels, ZvkBound([Weak, List] {
                                         const auto Window = Weak.lock();
                                         const auto Sizes = List.lock();
                                         return Window && Sizes ? ZvkResolutionIndex(*Sizes, Window->Pending()) : -1;
                                     }),
                                     [Weak, List](int32_t Index) {
                                         const auto Window = Weak.lock();
                                         const auto Sizes = List.lock();
                                         if (Window && Sizes)
                                             ZvkSetResolutionIndex(Window->Menu.GetPending(), *Sizes, Index);
                                     });
        // The skin combo boxes and the Quake III folder field use the same 333.33 width, so change
        // them together to keep the controls even.
        auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Combo), 333.33f);
        Box->Tag = "RowCombo";
        ZvkAddSettingsRow(
            *Scroll, ZvkTaggedBox("GraphicsResolution", BuildSettingRow("Display resolution", "", ZvkRightAligned(Box), Command("res"))));
    }
    // The member pointer ties the row to its preference, so a plain on/off setting needs no
    // callback of its own here.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("GraphicsFullscreen",
                                   BuildSettingRow("Fullscreen", "", BuildCheckRow(&FZvkPreferences::fullscreen), Command("fullscreen"))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("GraphicsVsync", BuildSettingRow("VSync", "", BuildCheckRow(&FZvkPreferences::vsync), Command("vsync"))));
    // Zero has to stay in the range because the hint gives it the meaning of no limit; the values
    // from 1 to 1000 are real limits.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("GraphicsFrameLimit",
                                   BuildSettingRow("Frame rate limit", "0 = unlimited",
                                                   BuildIntSpinRow(&FZvkPreferences::frameLimit, 0, 1000, 1, ""), Command("maxfps"))));
    // Going from 50 to 100 by 5 takes ten steps: 50, 55, 60 and so on up to 100.
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("GraphicsRenderScale",
                                   BuildSettingRow("Render scale", "", BuildIntSpinRow(&FZvkPreferences::resolutionScale, 50, 100, 5, "%"),
                                                   Command("renderscale"))));

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Image"));
    ZvkAddSettingsRow(*Scroll,
                      BuildSettingRow("Quality preset", "",
                                      BuildSegmentRow(&FZvkPreferences::quality, {"Low", "Medium", "High", "Epic"}, "QualityChoice"),
                                      Command("quality")));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsGamma",
                                            BuildSettingRow("Gamma", "", BuildFloatSpinRow(&FZvkPreferences::gamma, 0.5f, 2.0f, 0.05f, ""),
                                                            Command("r_gamma"))));
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("GraphicsFullbright", BuildSettingRow("Fullbright", "Even lighting that keeps the textures",
                                                                    BuildCheckRow(&FZvkPreferences::fullbright), Command("r_fullbright"))));
    ZvkAddSettingsRow(*Scroll, BuildSettingRow("Road reflections", "",
                                               BuildSegmentRow(&FZvkPreferences::reflections, {"Off", "Half", "Full"}, "ReflectionsChoice"),
                                               Command("reflections")));

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Overlays"));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("ShowFPS", BuildSettingRow("Show FPS", "In the top-right corner",
                                                                       BuildCheckRow(&FZvkPreferences::showFPS), Command("showfps"))));
    ZvkAddSettingsRow(*Scroll,
                      ZvkTaggedBox("Lagometer", BuildSettingRow("Lagometer", "Online: ping, jitter and a net graph, top right",
                                                                BuildCheckRow(&FZvkPreferences::lagometer), Command("lagometer"))));
    {
        // An extra line for the clip brushes row that tells which key toggles them in game. The
        // key cap, the link and the display name all use the action name ClipBrushes, so a renamed
        // action must be changed in all three places.
        auto Line = hv::MakeWidget<hv::HorizontalBox>();
        Line->AddSlot(ZvkSettingsText(std::string("Toggle in game with"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint")))
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({0.0f, 0.0f, 5.33f, 0.0f});
        Line->AddSlot(BuildControlsLink("GraphicsClipKeyCap", "ClipBrushes", false, false)).Align(hv::HAlign::Left, hv::VAlign::Center);
        // The escapes are the UTF-8 bytes of a middle dot and a single right-pointing angle mark.
        // The space after each one also ends the escape: a hex digit placed directly behind it
        // would be read as part of the last byte.
        Line->AddSlot(BuildHintLine("\xC2\xB7 its key is in", BuildFlatButton("GraphicsLink_ClipKey", "Controls \xE2\x80\xBA View", EZvkMenuPage::Controls,
                                                                               ZvkActionDisplayName("ClipBrushes"))))
            .Align(hv::HAlign::Left, hv::VAlign::Center)
            .Pad({5.33f, 0.0f, 0.0f, 0.0f});
        // Needs a named variable, unlike the rows above, because the extra line is added before
        // the arguments are moved into the row.
        FZvkSettingRowArgs Args = Command("r_showclip");
        Args.ExtraLine = Line;
        ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsClipBrushes",
                                                BuildSettingRow("Show clip brushes", "", BuildCheckRow(&FZvkPreferences::showClipBrushes),
                                                                std::move(Args))));
    }

    {
        // Sits beside the Desktop heading to warn the player that the rows below do not wait for
        // an apply.
        auto Note = ZvkSettingsText(std::string("these apply at once"), Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
        ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Desktop", Note));
    }
    // Makes a check box for one bool of the ui settings. The closures copy the member pointer, so
    // they stay valid after this function returns. Both the tick and the On/Off text read the
    // stored settings, so when a save fails and keeps nothing, the box goes on showing the old
    // value.
    auto AtOnceCheck = [Weak](std::string Tag, bool FZvkUiSettingsData::*Field) {
        auto IsOn = [Field] { return FZvkUiSettings::Get().Current().*Field; };
        auto Check = ZvkMakeCheckBox(
            std::move(Tag), ZvkBound(IsOn),
            [Weak, Field](bool bOn) {
                // The window is needed for the status line that SaveUi writes to. Without it the
                // click is dropped and nothing is saved.
                const auto Window = Weak.lock();
                if (!Window)
                    return;
                // Save takes the whole record, so the edit starts from a copy of the current one.
                // Starting from an empty record would reset the other ui settings.
                FZvkUiSettingsData Data = FZvkUiSettings::Get().Current();
                Data.*Field = bOn;
                // The result can be ignored because SaveUi has already put a failure in the status
                // line, and a success needs no message here.
                SaveUi(Window->Menu.GetPending(), Data);
            },
            ZvkBound([IsOn] { return std::string(IsOn() ? "On" : "Off"); }), 14.0f, 10.0f, 34.0f);
        return ZvkRightAligned(ZvkWrapDpiScaled(Check));
    };
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsAnimateWindows", BuildSettingRow("Animate windows", "The restore and minimize flights",
                                                                                      AtOnceCheck("GraphicsAnimateWindowsCheck",
                                                                                                  &FZvkUiSettingsData::bAnimateWindows))));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsReduceMotion",
                                            BuildSettingRow("Reduce motion", "Also follows your system setting",
                                                            AtOnceCheck("GraphicsReduceMotionCheck", &FZvkUiSettingsData::bReduceMotion))));
    {
        // Only the word classic, in any letter case, selects the second segment. Any other stored
        // value, an empty one included, shows as Xolonium.
        auto IsClassic = [] { return hv::ZvkEqualsIgnoreCase(FZvkUiSettings::Get().Current().InterfaceFont, "classic"); };
        auto Segments = ZvkMakeSegmentedButtons("InterfaceFontChoice", {"Xolonium", "Classic"}, ZvkBound([IsClassic] { return IsClassic() ? 1 : 0; }),
                                                [Weak](int32_t Choice) {
                                                    const auto Window = Weak.lock();
                                                    if (!Window)
                                                        return;
                                                    const std::string Name = Choice == 1 ? "classic" : "xolonium";
                                                    FZvkUiSettingsData Data = FZvkUiSettings::Get().Current();
                                                    // Picking the font that is already stored returns
                                                    // here, so the file is not written again and the
                                                    // status line keeps its text.
                                                    if (hv::ZvkEqualsIgnoreCase(Data.InterfaceFont, Name))
                                                        return;
                                                    Data.InterfaceFont = Name;
                                                    FZvkMenuPending& Pending = Window->Menu.GetPending();
                                                    // SaveUi has already reported the failure; going on
                                                    // would cover it with a message that the font was
                                                    // changed.
                                                    if (!SaveUi(Pending, Data))
                                                        return;
                                                    // The font is chosen once per run of the program.
                                                    const bool bAsNow = (Choice == 0) == FZvkUiStyle::IsXoloniumUi();
                                                    // Example: the program runs with Xolonium and the
                                                    // player picks Classic. Choice is 1, so the
                                                    // comparison is false == true, bAsNow is false and
                                                    // the text promises Classic from the next start.
                                                    // Picking Xolonium again gives true == true and the
                                                    // text says as now.
                                                    Pending.SettingsStatusText = bAsNow ? std::string("Interface font: as now.")
                                                                                        : std::string("Interface font: ") + (Choice == 1 ? "Classic" : "Xolonium") +
                                                                                              " from the next start.";
                                                    // An earlier failure may have left this flag set,
                                                    // and the new message would then be shown as an
                                                    // error.
                                                    Pending.bSettingsStatusIsError = false;
                                                });
        auto Box = ZvkSettingsBox(ZvkWrapDpiScaled(Segments), 320.0f);
        Box->Tag = "RowSeg";
        ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsInterfaceFont",
                                                BuildSettingRow("Interface font", "Menus, windows and chat \xC2\xB7 applies on restart",
                                                                ZvkRightAligned(Box))));
    }
    {
        auto Reset = ZvkWrapDpiScaled(ZvkMakeTextButton("GraphicsResetWindows", std::string("Reset"), [Weak] {
            if (const auto Window = Weak.lock())
                Window->ResetWindowPositions();
        }));
        auto Box = hv::MakeWidget<hv::SizeBox>(Reset);
        Box->Tag = "RowButton";
        ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("GraphicsResetWindowsRow",
                                                BuildSettingRow("Reset window positions", "Puts every window back where it started",
                                                                ZvkRightAligned(Box))));
    }

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Quake III weapons"));
    {
        // The preference is a bool, so Halvorinth is segment 0 for false and Quake III is segment
        // 1 for true. A missing window reads as segment 0.
        auto Look = ZvkMakeSegmentedButtons("Q3Look", {"Halvorinth", "Quake III"}, ZvkBound([Weak] {
                                                const auto Window = Weak.lock();
                                                return Window && Window->Pending().q3Look ? 1 : 0;
                                            }),
                                            [Weak](int32_t Choice) {
                                                if (const auto Window = Weak.lock())
                                                {
                                                    // Pending() returns a reference, so this changes the
                                                    // pending copy itself and not a temporary. MarkDirty
                                                    // follows because a plain assignment tells the
                                                    // window nothing.
                                                    Window->Pending().q3Look = Choice == 1;
                                                    Window->MarkDirty();
                                                }
                                            });
        // The Quake III rows have no command and carry keywords instead.
        FZvkSettingRowArgs Args;
        Args.Keywords = "q3 quake weapons look models sounds effects rocket plasma";
        ZvkAddSettingsRow(
            *Scroll,
            ZvkTaggedBox("Q3LookRow",
                         BuildSettingRow("Weapon look",
                                         "The gun models. Both looks use the sounds and effects from your own Quake III when it is found "
                                         "-- Halvorinth never includes them",
                                         ZvkRightAligned(ZvkWrapDpiScaled(Look)), std::move(Args))));
    }
    {
        // One record for each weapon that can have a skin. The table lives only for this block, so
        // a row must copy what it keeps; BuildQ3SkinRow captures Field by value for that reason.
        struct FSkinRow
        {
            const char* Row;
            const char* Combo;
            std::string Title;
            // Selects which skins are offered. It must match Field, or a skin of one gun would be
            // written into the setting of another.
            EZvkQ3SkinKind Kind;
            // Points to the string preference holding the id of the chosen skin. Choosing the
            // first entry, Quake III, stores an empty string.
            FZvkTextField Field;
            const char* Keywords;
        };
        const FSkinRow Rows[] = {
            {"Q3GauntletSkinRow", "Q3GauntletSkin", "Livewire skin", EZvkQ3SkinKind::Gauntlet, &FZvkPreferences::q3GauntletSkin,
             "q3 quake gauntlet livewire skin colour color blue green purple red rainbow"},
            {"Q3MachinegunSkinRow", "Q3MachinegunSkin", "Machinegun skin", EZvkQ3SkinKind::Machinegun, &FZvkPreferences::q3MachinegunSkin,
             "q3 quake machinegun skin colour color blue green purple red rainbow lava"},
            {"Q3RocketSkinRow", "Q3RocketSkin", "Rocket launcher skin", EZvkQ3SkinKind::Rocket, &FZvkPreferences::q3RocketSkin,
             "q3 quake rocket launcher skin colour color lava"},
            {"Q3GrenadeSkinRow", "Q3GrenadeSkin", "Grenade launcher skin", EZvkQ3SkinKind::Grenade, &FZvkPreferences::q3GrenadeSkin,
             "q3 quake grenade launcher skin colour color lava"},
            {"Q3PlasmaSkinRow", "Q3PlasmaSkin", "Plasma gun skin", EZvkQ3SkinKind::Plasma, &FZvkPreferences::q3PlasmaSkin,
             "q3 quake plasma gun skin colour color lava"},
            {"Q3BfgSkinRow", "Q3BfgSkin", "BFG skin", EZvkQ3SkinKind::Bfg, &FZvkPreferences::q3BfgSkin, "q3 quake bfg skin colour color lava"},
        };
        // BuildQ3SkinRow returns null when there are no skins of that kind, and the row is then
        // left out. The page can show from none to six of these rows.
        for (const FSkinRow& Each : Rows)
            if (auto Row = BuildQ3SkinRow(Each.Row, Each.Combo, Each.Title, Each.Kind, Each.Field, Each.Keywords))
                ZvkAddSettingsRow(*Scroll, std::move(Row));
    }
    {
        FZvkTextFieldArguments Field;
        Field.Tag = "Q3Install";
        // A plain copy taken at build time, not a bound value. Later changes reach the field
        // through the folder check text below.
        Field.Text = Pending().q3Install;
        Field.HintText = "Found by itself";
        // Runs when the text is committed. The window is marked dirty only when
        // ZvkCommitQ3FolderText returns true.
        Field.OnTextCommitted = [Weak](const std::string& Text, hv::TextCommit) {
            const auto Window = Weak.lock();
            if (Window && ZvkCommitQ3FolderText(Window->Pending(), Text))
                Window->MarkDirty();
        };
        std::shared_ptr<hv::EditableText> FieldText;
        // ZvkMakeTextField writes the text widget through this pointer to a local variable. The
        // call must therefore come before WeakText is made from FieldText, or WeakText would stay
        // empty and the field would never be refreshed.
        Field.OutTextBox = &FieldText;
        auto FieldBox = ZvkSettingsBox(ZvkWrapDpiScaled(ZvkMakeTextField(std::move(Field))), 333.33f);
        FieldBox->Tag = "Q3InstallBox";
        // The field shows a folder chosen by Browse... once the choice lands.
        const std::weak_ptr<hv::EditableText> WeakText = FieldText;
        auto Browse = ZvkWrapDpiScaled(ZvkMakeTextButton("Q3Browse", std::string("Browse..."), [Weak] {
            if (const auto Window = Weak.lock())
                Window->BrowseQ3Folder();
        }));
        auto BrowseBox = hv::MakeWidget<hv::SizeBox>(Browse);
        BrowseBox->Tag = "RowButton";
        auto Control = hv::MakeWidget<hv::HorizontalBox>();
        Control->AddSlot(FieldBox).Align(hv::HAlign::Left, hv::VAlign::Center);
        Control->AddSlot(BrowseBox).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({10.67f, 0.0f, 0.0f, 0.0f});
        auto Under = hv::MakeWidget<hv::VerticalBox>();
        // Reading this text also refreshes the folder field. The field has no binding of its own,
        // so without this read a folder picked by browsing would not appear in it.
        auto Check = Hint13(ZvkBound([Weak, WeakText]() -> std::string {
            const auto Window = Weak.lock();
            if (!Window)
                return std::string();
            const auto Text = WeakText.lock();
            // A field with keyboard focus is left alone so that typing is not overwritten. Text
            // that differs only in letter case counts as equal, so such a change is not copied
            // into the field.
            if (Text && !Text->HasKeyboardFocus() && !hv::ZvkEqualsIgnoreCase(Text->GetText(), Window->Pending().q3Install))
                Text->SetText(Window->Pending().q3Install);
            // Judges the pending folder, so text still being typed does not count until it is
            // committed.
            return ZvkQ3FolderCheckText(Window->Pending().q3Install);
        }));
        Check->Tag = "Q3FolderCheck";
        Under->AddSlot(Check);
        auto Assets = hv::MakeWidget<hv::VerticalBox>();
        Assets->Tag = "Q3AssetsGroup";
        auto Status = Hint13(ZvkBound([] { return ZvkGetQ3AssetStatus(); }));
        Status->Tag = "Q3Status";
        Assets->AddSlot(Status);
        auto Fallback = Hint13(std::string("Quake III files not found, so the Halvorinth weapons and effects are shown. Set your Quake III folder above for "
                                           "the classic weapon sounds, models and effects."));
        Fallback->Tag = "Q3Fallback";
        // Uses the saved preferences, while the folder check above uses the pending ones. After a
        // new folder is entered, the check line can change at once, but this notice still goes by
        // the saved folder until the edit is applied.
        Fallback->VisibilityAttr = ZvkBound([] {
            return ZvkQ3RuntimeGetOrCreate(FZvkLocalProfile::Get().GetPreferences()) ? hv::Visibility::Collapsed : hv::Visibility::Visible;
        });
        Assets->AddSlot(Fallback).Pad({0.0f, 2.67f, 0.0f, 0.0f});
        Under->AddSlot(Assets).Pad({0.0f, 5.33f, 0.0f, 0.0f});
        FZvkSettingRowArgs Args;
        Args.Keywords = "q3 quake pak0 weapons models folder path directory install";
        Args.ExtraLine = Under;
        ZvkAddSettingsRow(*Scroll,
                          ZvkTaggedBox("Q3InstallRow", BuildSettingRow("Quake III folder", "", ZvkRightAligned(Control), std::move(Args))));
    }

    // The scroll box fills the column, and the tag on the column names the page as a whole.
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuGraphics";
    Column->AddSlot(Scroll).Fill();
    return Column;
}
