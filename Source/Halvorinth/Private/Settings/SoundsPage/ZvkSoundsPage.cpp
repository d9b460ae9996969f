/*
 * Builds the settings page for event sounds: a header, a scrolling list with one row per catalog
 * event, and a foot with two switches, a message line, a reset button and a note. The widgets read
 * their state from one FZvkSoundsPageModel through bound attributes, and their handlers pass
 * changes back to it, so a stored change shows without rebuilding the page. The model reaches the
 * game through three hooks: the master volume, playing a preview and opening a folder. The page's
 * root column owns the model; bound getters mostly use a plain pointer to it, while handlers hold
 * weak ones. Rows and foot controls are also entered in the window's registry with labels and
 * keywords.
 */
#include "Game/Settings/SoundsPage/ZvkSoundsPage.h"

#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Kit/Public/ZvkUiMenus.h"
#include "Game/Kit/Public/ZvkUiSlider.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkCustomWav.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkUiSounds.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Public/Services/ZvkFolderOpener.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <cstdio>

namespace
{
// The picture test counts pixels of exactly this colour and of TitleColor, so a change to either
// has to be made there too.
const hv::LinearColor HintColor = ZvkSettingsSrgb(0x9B, 0xA5, 0xB6);
const hv::LinearColor TitleColor = ZvkSettingsSrgb(0xEE, 0xF2, 0xF9);
// Used for the message line, and for a custom file line whose file does not exist; FileColor is
// for one that does.
const hv::LinearColor GoldColor = ZvkSettingsSrgb(0xFF, 0xD0, 0x4A);
const hv::LinearColor FileColor = ZvkSettingsSrgb(0xE3, 0xEA, 0xF3);
const hv::LinearColor NoteColor = ZvkSettingsSrgb(0xAA, 0xB2, 0xC0);
const hv::LinearColor NoteBold = ZvkSettingsSrgb(0xDF, 0xE6, 0xF0);

// The message line of the page, kept while the game runs.
std::shared_ptr<std::string> MessageLine()
{
    // Each build of the page makes a new model and hands it this same string, so a message can
    // outlast the model that wrote it.
    static const auto Line = std::make_shared<std::string>();
    return Line;
}

std::shared_ptr<hv::SizeBox> Sized(std::shared_ptr<hv::Widget> Content, float Width, float Height)
{
    auto Box = ZvkSettingsBox(std::move(Content), Width, Height);
    Box->VerticalAlignment = hv::VAlign::Center;
    return Box;
}

// Asks the model afresh at each call, so a getter built on it follows the stored setting. Case is
// ignored, as it is when a preset is matched to a choice.
bool IsPreset(const FZvkSoundsPageModel& Model, uint8_t Event, const char* Key)
{
    return hv::ZvkEqualsIgnoreCase(Model.SettingOf(Event).Preset, Key);
}

std::string PresetNote(const FZvkSoundsPageModel& Model, uint8_t Event)
{
    const FZvkUiSoundEvent& Entry = ZvkGetUiSoundCatalog()[Event];
    const FZvkUiSoundEventSetting Setting = Model.SettingOf(Event);
    if (hv::ZvkEqualsIgnoreCase(Setting.Preset, "none"))
        return "Silent";
    // None and Custom come after the presets, so the index can lie past the end of the list. With
    // three presets, 0 to 2 have a description; Custom is 4 and gives an empty text, and its row
    // shows the file line instead. None was answered above.
    const int32_t Index = ZvkSoundChoiceIndex(Entry, Setting);
    return Index < static_cast<int32_t>(Entry.Presets.size()) ? Entry.Presets[static_cast<size_t>(Index)].Description : std::string();
}

// Reads the custom folder at the moment it is called. The Browse button asks for the menu through
// a callback, so files added while the page is up can appear without building the page again.
std::shared_ptr<hv::Widget> BuildFileMenu(const std::shared_ptr<FZvkSoundsPageModel>& Model, uint8_t Event, std::weak_ptr<hv::MenuAnchor> Anchor)
{
    const std::string Key = ZvkGetUiSoundCatalog()[Event].Key;
    std::weak_ptr<FZvkSoundsPageModel> Weak = Model;
    // Holds the anchor weakly, so a handler that runs after the button is gone finds nothing to
    // close and does no harm.
    auto Close = [Anchor] {
        if (const auto Live = Anchor.lock())
            Live->SetIsOpen(false);
    };
    std::vector<FZvkMenuItem> Items;
    const std::vector<std::string> Files = ZvkListCustomSoundFiles(Model->GetCustomFolder());
    for (size_t At = 0; At < Files.size(); ++At)
    {
        FZvkMenuItem Item;
        // Numbered by place in the list, not by file name, so the same file can get another tag
        // when files are added or removed.
        Item.Tag = "SoundFile_" + Key + "_" + std::to_string(At);
        Item.Label = Files[At];
        // Copied for the two lambdas below, which run after the local list is gone.
        const std::string Name = Files[At];
        // Evaluated when asked, so the mark moves with the stored file. A model that no longer
        // exists counts as unchecked.
        Item.IsChecked = hv::Attribute<bool>::Bind([Weak, Event, Name] {
            const auto Live = Weak.lock();
            return Live && hv::ZvkEqualsIgnoreCase(Live->SettingOf(Event).File, Name);
        });
        Item.OnClicked = [Weak, Event, Name, Close] {
            Close();
            if (const auto Live = Weak.lock())
                Live->PickCustomSoundFile(Event, Name);
        };
        Items.push_back(std::move(Item));
    }
    if (Files.empty())
    {
        // An empty folder gets one disabled line of explanation. The separator and the folder
        // entry below are added in both cases, so the way to the folder stays in the menu.
        FZvkMenuItem Empty;
        Empty.Tag = "SoundFileNone_" + Key;
        Empty.Label = "No .wav files in Sounds\\Custom yet";
        Empty.IsEnabled = false;
        Items.push_back(std::move(Empty));
    }
    FZvkMenuItem Separator;
    Separator.bSeparator = true;
    Items.push_back(std::move(Separator));
    FZvkMenuItem Open;
    Open.Tag = "SoundOpenFolder_" + Key;
    Open.Label = "Open sounds folder";
    Open.OnClicked = [Weak, Close] {
        Close();
        if (const auto Live = Weak.lock())
            Live->OpenCustomSoundsFolder();
    };
    Items.push_back(std::move(Open));
    return ZvkMakeMenuContent(Items, 260.0f);
}

// One row from left to right: the title over a detail line, the choice of sound, the play button,
// and the volume with its percentage. Event is used as an index into the catalog without a check,
// so it must be in range. The header cells repeat the widths 220, 34 and 156, so a new width
// belongs in both places.
std::shared_ptr<hv::Widget> BuildEventRow(SZvkMainMenu& Menu, const std::shared_ptr<FZvkSoundsPageModel>& Model, uint8_t Event)
{
    const FZvkUiSoundEvent& Entry = ZvkGetUiSoundCatalog()[Event];
    const std::string Key = Entry.Key;
    // The getters below use this plain pointer, so the row must not be drawn once the column that
    // owns the model is gone. Handlers go through WeakModel and do nothing in that case.
    FZvkSoundsPageModel* Live = Model.get();
    auto Cells = hv::MakeWidget<hv::HorizontalBox>();

    auto Title = hv::MakeWidget<hv::VerticalBox>();
    auto Caption = ZvkSettingsText(Entry.Label, Menu.GetFont(15.0f, false, false), TitleColor);
    Caption->Tag = "SoundTitle";
    // Replaces the fixed colour given above: the title turns dim when the event is set to None and
    // bright again with any other choice.
    Caption->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Live, Event] { return IsPreset(*Live, Event, "none") ? HintColor : TitleColor; });
    Title->AddSlot(Sized(Caption, -1.0f, 18.0f));
    // The note and the file line share this one place. Their visibility tests are opposites, so
    // exactly one of them shows: the file line for a custom file, the note for everything else.
    auto Detail = hv::MakeWidget<hv::Overlay>();
    auto Note = ZvkSettingsText(ZvkBound([Live, Event] { return PresetNote(*Live, Event); }), Menu.GetFont(13.0f, false, false), HintColor);
    Note->Tag = "SoundHint";
    Note->bAutoWrapText = true;
    Note->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Live, Event] { return IsPreset(*Live, Event, "custom") ? hv::Visibility::Collapsed : hv::Visibility::Visible; });
    Detail->AddSlot(Note);
    auto FileLine = hv::MakeWidget<hv::HorizontalBox>();
    FileLine->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind(
        [Live, Event] { return IsPreset(*Live, Event, "custom") ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    auto Browse = hv::MakeWidget<hv::ComboButton>(ZvkSettingsText(std::string("Browse\xE2\x80\xA6"), Menu.GetFont(12.0f, false, false),
                                                                  ZvkSettingsPalette("ButtonText")));
    Browse->Tag = "SoundBrowse_" + Key;
    // The button owns the callback that needs this pointer. A shared pointer there would make the
    // button keep itself alive.
    std::weak_ptr<hv::MenuAnchor> BrowseAnchor = Browse;
    std::weak_ptr<FZvkSoundsPageModel> WeakModel = Model;
    Browse->OnGetMenuContent = [WeakModel, Event, BrowseAnchor]() -> std::shared_ptr<hv::Widget> {
        const auto Alive = WeakModel.lock();
        return Alive ? BuildFileMenu(Alive, Event, BrowseAnchor) : nullptr;
    };
    FileLine->AddSlot(Sized(Browse, -1.0f, 22.0f)).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    auto FileText = ZvkSettingsText(ZvkBound([Live, Event] { return Live->FileLineText(Event); }), Menu.GetFont(13.0f, false, false), GoldColor);
    FileText->Tag = "SoundFileName";
    // Gold goes with the texts that say no file is chosen yet or that it was not found.
    FileText->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Live, Event] { return Live->FileExists(Event) ? FileColor : GoldColor; });
    FileLine->AddSlot(FileText).Align(hv::HAlign::Left, hv::VAlign::Center);
    Detail->AddSlot(FileLine);
    auto DetailBox = hv::MakeWidget<hv::SizeBox>(Detail);
    // Follows whichever half is visible: 22 for the Browse button, 15 for the note. With the
    // title's 18 and the gap of 1, that makes 41 or 34.
    DetailBox->HeightOverride = hv::Attribute<float>::Bind([Live, Event] { return IsPreset(*Live, Event, "custom") ? 22.0f : 15.0f; });
    Title->AddSlot(DetailBox).Pad({0.0f, 1.0f, 0.0f, 0.0f});
    Cells->AddSlot(Title).Fill().Pad({0.0f, 0.0f, 12.0f, 0.0f});

    // The order must match ZvkSoundChoiceIndex and ZvkSoundPresetOfChoice, which turn settings
    // into indices and back: the presets in catalog order, then None, then Custom. With three
    // presets these are 0 to 2, 3 and 4. Changing the order only here would store a different
    // sound from the one picked.
    auto Options = std::make_shared<std::vector<std::string>>();
    for (const FZvkUiSoundPreset& Preset : Entry.Presets)
        Options->push_back(Preset.Label);
    Options->push_back("None");
    Options->push_back("Custom file\xE2\x80\xA6");
    // The index comes from the stored setting, not from the last click, so a choice that could not
    // be saved leaves it as it was.
    auto Combo = ZvkMakeComboBox("Sound_" + Key, Options, ZvkBound([Live, Event] {
                                     return ZvkSoundChoiceIndex(ZvkGetUiSoundCatalog()[Event], Live->SettingOf(Event));
                                 }),
                                 [WeakModel, Event](int32_t Index) {
                                     if (const auto Alive = WeakModel.lock())
                                         Alive->SelectSoundChoice(Event, Index);
                                 });
    auto ComboBox = Sized(Combo, 220.0f, 30.0f);
    ComboBox->Tag = "SoundCombo";
    Cells->AddSlot(ComboBox).Pad({0.0f, 0.0f, 12.0f, 0.0f});

    auto Play = ZvkMakeTextButton("SoundPlay_" + Key, std::string("\xE2\x96\xB6"), [WeakModel, Event] {
        if (const auto Alive = WeakModel.lock())
            Alive->PreviewSoundEvent(Event);
    }, 2);
    Cells->AddSlot(Sized(Play, 34.0f, 26.0f));

    auto Volume = hv::MakeWidget<hv::HorizontalBox>();
    // The slider runs from 0 to 1 while the setting holds percent: 80 shows as 0.8, and a value of
    // 0.53 is stored as 55. Its step of 0.05 is the same five percent. Storing and previewing are
    // separate handlers, because SetSoundVolume plays nothing itself.
    auto Slider = ZvkMakeSlider(
        "SoundVolume_" + Key, hv::Attribute<float>::Bind([Live, Event] { return static_cast<float>(Live->SettingOf(Event).Volume) / 100.0f; }),
        [WeakModel, Event](float Value) {
            if (const auto Alive = WeakModel.lock())
                Alive->SetSoundVolume(Event, Value);
        },
        0.0f, 1.0f, 0.05f, [WeakModel, Event] {
            if (const auto Alive = WeakModel.lock())
                Alive->PreviewSoundEvent(Event);
        });
    // None keeps its stored volume but has nothing to play, so the slider is disabled until
    // another sound is chosen.
    Slider->EnabledAttr = hv::Attribute<bool>::Bind([Live, Event] { return !IsPreset(*Live, Event, "none"); });
    Volume->AddSlot(ZvkSettingsBox(Slider, 108.0f, 16.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Value = ZvkSettingsText(ZvkBound([Live, Event] { return std::to_string(Live->SettingOf(Event).Volume) + "%"; }),
                                 Menu.GetFont(14.0f, false, false), ZvkSettingsPalette("Ink"));
    Value->Tag = "SoundVolumeValue_" + Key;
    auto ValueBox = ZvkSettingsBox(Value, 40.0f);
    ValueBox->HorizontalAlignment = hv::HAlign::Right;
    Volume->AddSlot(ValueBox).Align(hv::HAlign::Left, hv::VAlign::Center);
    Cells->AddSlot(ZvkSettingsBox(Volume, 156.0f)).Align(hv::HAlign::Left, hv::VAlign::Center);

    auto Inner = hv::MakeWidget<hv::SizeBox>(Cells);
    Inner->MinDesiredHeight = 42.0f;
    Inner->Padding = hv::UiMargin{6.0f, 3.0f, 6.0f, 3.0f};
    Inner->VerticalAlignment = hv::VAlign::Center;
    auto Row = hv::MakeWidget<hv::SizeBox>(Inner);
    // The picture test looks up this tag, then SoundTitle inside it. The inner tags without a key
    // repeat in each row, so they only identify a widget within its own row.
    Row->Tag = "SoundRow_" + Key;
    return Row;
}

// Index 0 is the switch for all messenger sounds, 1 the one for quieter racing. The same index
// goes to the getter here and to SetSwitch, so both must agree on its meaning.
std::shared_ptr<hv::Widget> SoundSwitch(const std::shared_ptr<FZvkSoundsPageModel>& Model, int32_t Index, std::string Tag, std::string Label)
{
    FZvkSoundsPageModel* Live = Model.get();
    std::weak_ptr<FZvkSoundsPageModel> Weak = Model;
    return ZvkMakeCheckBox(std::move(Tag), hv::Attribute<bool>::Bind([Live, Index] { return Index == 0 ? Live->Sounds().bOn : Live->Sounds().bDuck; }),
                           [Weak, Index](bool bOn) {
                               if (const auto Alive = Weak.lock())
                                   Alive->SetSwitch(Index, bOn);
                           },
                           std::move(Label));
}

// Keeps the page's model alive as long as the page.
class FSoundsColumn : public hv::VerticalBox
{
public:
    // The page's strong reference. Handlers hold weak ones, so the model goes with the page unless
    // a caller of ZvkSoundsPageModelOf still keeps it.
    std::shared_ptr<FZvkSoundsPageModel> Model;
};

// Enters a widget in the window's registry. The page id is taken from the page being built at this
// moment, so call it during the build and not from a handler.
void Register(FZvkSettingsWindow& Window, const std::shared_ptr<hv::Widget>& Widget, std::string Label, std::string Hint, std::string Keywords)
{
    FZvkSettingRowInfo Row;
    Row.Label = std::move(Label);
    Row.Hint = std::move(Hint);
    Row.Keywords = std::move(Keywords);
    Row.PageId = ZvkMenuPageId(Window.GetBuildingPage());
    Row.RowWidget = Widget;
    Row.bDirect = true;
    Window.GetRegistry().AddOrUpdate(std::move(Row));
}
}

std::shared_ptr<hv::Widget> ZvkBuildSoundsPage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<IZvkMainMenuHost> Host = Menu.GetHost();
    FZvkSoundsPageModel::FHooks Hooks;
    // Read at each call, so a volume changed while the page is open counts for the next preview.
    Hooks.MasterVolume = [] { return FZvkLocalProfile::Get().GetPreferences().volume; };
    // The host is held weakly and asked for its pawn at each preview, since the pawn supplies the
    // world to play in. Without a host or a pawn the preview is silently dropped.
    Hooks.Play = [Host](uint8_t Event, const FZvkUiSoundSettings& Sounds, float Master) {
        const auto Front = Host.lock();
        AZvkPawn* Pawn = Front ? Front->GetPawn() : nullptr;
        if (!Pawn)
            return;
        FZvkUiSoundRequest Request;
        Request.bPreview = true;
        Request.MasterVolume = Master;
        ZvkPlayUiSound(Pawn->GetWorld(), Event, Sounds, Request);
    };
    Hooks.OpenFolder = [](const std::string& Folder, std::string& OutError) { return hv::ZvkOpenFolderInFileManager(Folder, OutError); };
    auto Model = std::make_shared<FZvkSoundsPageModel>(FZvkUiSettings::Get(), ZvkGetCustomSoundsDir(), std::move(Hooks));
    Model->ShareMessage(MessageLine());
    FZvkSoundsPageModel* Live = Model.get();

    auto Content = hv::MakeWidget<hv::VerticalBox>();
    auto Header = hv::MakeWidget<hv::HorizontalBox>();
    Header->Tag = "SoundsHeader";
    auto HeaderCell = [&Menu](const char* Text, float Width) {
        auto Cell = ZvkSettingsBox(ZvkSettingsText(std::string(Text), Menu.GetFont(13.0f, false, false), HintColor), Width);
        return Cell;
    };
    Header->AddSlot(HeaderCell("Event", -1.0f)).Fill().Pad({0.0f, 0.0f, 12.0f, 0.0f});
    Header->AddSlot(HeaderCell("Sound", 220.0f)).Pad({0.0f, 0.0f, 12.0f, 0.0f});
    Header->AddSlot(HeaderCell("", 34.0f)).Pad({0.0f, 0.0f, 12.0f, 0.0f});
    Header->AddSlot(HeaderCell("Volume", 156.0f));
    Content->AddSlot(Header).Pad({6.0f, 8.0f, 6.0f, 4.0f});

    auto List = hv::MakeWidget<hv::ScrollBox>();
    List->Tag = "SoundsList";
    auto Rows = hv::MakeWidget<hv::VerticalBox>();
    std::string LastGroup;
    for (const FZvkUiSoundEvent& Entry : ZvkGetUiSoundCatalog())
    {
        // BuildEventRow uses this number as a catalog index, so each entry's Id must equal its
        // position: the entry at index 3 needs Id 3, or the row would show and change another
        // event.
        const auto Event = static_cast<uint8_t>(Entry.Id);
        auto Row = BuildEventRow(Menu, Model, Event);
        // Sets groups apart with a gap of 6 above a row whose group differs from the one before.
        // The first row gets none, as LastGroup is still empty. Entries of one group must
        // therefore stand together in the catalog.
        Rows->AddSlot(Row).Pad({0.0f, !LastGroup.empty() && LastGroup != Entry.Group ? 6.0f : 0.0f, 0.0f, 0.0f});
        LastGroup = Entry.Group;
        Register(Window, Row, Entry.Label, Entry.Group + " sound", "sound sounds " + Entry.Key + " " + Entry.Group);
    }
    List->AddSlot(Rows);
    auto Dimmed = hv::MakeWidget<hv::Border>(List);
    // Switching the sounds off only fades the list to half opacity. Nothing here disables the
    // rows, so events can still be set up meanwhile.
    Dimmed->Tint = hv::Attribute<hv::LinearColor>::Bind([Live] {
        return hv::LinearColor{1.0f, 1.0f, 1.0f, Live->Sounds().bOn ? 1.0f : 0.5f};
    });
    Dimmed->Tag = "SoundsListDim";
    Content->AddSlot(Dimmed).Fill();

    auto Foot = hv::MakeWidget<hv::VerticalBox>();
    auto Switches = hv::MakeWidget<hv::HorizontalBox>();
    auto On = SoundSwitch(Model, 0, "SoundsOn", "Messenger sounds");
    Switches->AddSlot(On).Pad({0.0f, 0.0f, 22.0f, 0.0f}).Align(hv::HAlign::Left, hv::VAlign::Center);
    auto Duck = SoundSwitch(Model, 1, "SoundsDuck", "Quieter while racing");
    Switches->AddSlot(Duck).Align(hv::HAlign::Left, hv::VAlign::Center);
    // The 35% is plain text here and again in the registry entry below, not read from the code
    // that lowers the sound. If that share changes, both texts have to follow.
    Switches->AddSlot(ZvkSettingsText(std::string("\xC2\xB7 35% during a run, records stay full"), Menu.GetFont(13.0f, false, false), HintColor))
        .Pad({4.0f, 0.0f, 0.0f, 0.0f})
        .Align(hv::HAlign::Left, hv::VAlign::Center);
    // Bound to the model, so the outcome of a choice, preview or reset appears here without the
    // handlers touching this widget.
    auto Message = ZvkSettingsText(ZvkBound([Live] { return Live->GetMessage(); }), Menu.GetFont(13.0f, false, false), GoldColor);
    Message->Tag = "SoundMessage";
    Message->bAutoWrapText = true;
    Switches->AddSlot(Message).Fill().Pad({12.0f, 0.0f, 12.0f, 0.0f}).Align(hv::HAlign::Fill, hv::VAlign::Center);
    std::weak_ptr<FZvkSoundsPageModel> Weak = Model;
    auto Reset = ZvkMakeTextButton("SoundsReset", std::string("Reset all to defaults"), [Weak] {
        if (const auto Alive = Weak.lock())
            Alive->ResetSoundSettings();
    });
    Switches->AddSlot(Reset).Align(hv::HAlign::Right, hv::VAlign::Center);
    Foot->AddSlot(Switches);

    auto Note = hv::MakeWidget<hv::VerticalBox>();
    Note->Tag = "SoundsNote";
    auto First = hv::MakeWidget<hv::HorizontalBox>();
    // One sentence cut where the weight changes; true means bold. The pieces become separate text
    // blocks side by side, so the spaces at their ends are the only gaps between them.
    const std::pair<const char*, bool> Parts[] = {{"Custom sounds stay on this PC. Put ", false},
                                                  {"16-bit PCM .wav", true},
                                                  {" files (up to 6 s) in ", false},
                                                  {"Halvorinth\\Sounds\\Custom", true},
                                                  {" and pick them here.", false}};
    for (const auto& [Text, bBold] : Parts)
        First->AddSlot(ZvkSettingsText(std::string(Text), Menu.GetFont(13.0f, bBold, false), bBold ? NoteBold : NoteColor))
            .Align(hv::HAlign::Left, hv::VAlign::Center);
    Note->AddSlot(Sized(First, -1.0f, 19.5f));
    Note->AddSlot(Sized(ZvkSettingsText(std::string("Halvorinth doesn\xE2\x80\x99t include sounds from other programs. A file that can\xE2\x80\x99t play "
                                                    "gets the default sound."),
                                        Menu.GetFont(13.0f, false, false), NoteColor),
                        -1.0f, 19.5f));
    Foot->AddSlot(Note).Pad({0.0f, 9.0f, 0.0f, 0.0f});
    auto FootBox = hv::MakeWidget<hv::SizeBox>(Foot);
    FootBox->Tag = "SoundsFoot";
    FootBox->Padding = hv::UiMargin{6.0f, 10.0f, 6.0f, 4.0f};
    Content->AddSlot(FootBox);

    Register(Window, On, "Messenger sounds", "Every sound on this page, on or off", "sound sounds mute ui");
    Register(Window, Duck, "Quieter while racing", "35% during a run; records and Classic sounds stay full", "sound duck racing");
    Register(Window, Reset, "Reset all sounds to defaults", "Every event's preset and volume, both switches", "sound sounds restore default reset");
    Register(Window, Note, "Custom sound files", "16-bit PCM .wav files, up to 6 seconds, in Halvorinth\\Sounds\\Custom",
             "sound sounds wav custom file folder");

    auto Padded = hv::MakeWidget<hv::SizeBox>(Content);
    Padded->Padding = hv::UiMargin{0.0f, 0.0f, 14.0f, 0.0f};
    auto Column = hv::MakeWidget<FSoundsColumn>();
    // Has to be set before returning: the local shared pointer ends with this function, and the
    // getters' plain pointers need a living model.
    Column->Model = Model;
    Column->Tag = "MenuSounds";
    // Undoes the page scale: 0.75 x 4/3 = 1, so a box given as 220 wide shows as 220.
    Column->AddSlot(ZvkWrapDpiScaled(Padded)).Fill();
    return Column;
}

// Gives the model behind a page built above, sharing its ownership. A null pointer or a widget of
// another type fails the cast and gives null.
std::shared_ptr<FZvkSoundsPageModel> ZvkSoundsPageModelOf(const std::shared_ptr<hv::Widget>& Page)
{
    const auto Column = std::dynamic_pointer_cast<FSoundsColumn>(Page);
    return Column ? Column->Model : nullptr;
}
