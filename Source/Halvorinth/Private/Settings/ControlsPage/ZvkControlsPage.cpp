/*
 * Builds the Controls page from rows of key slots, mouse settings and a restore row, and the key
 * caps with which other pages link to it. The widgets keep no copy of a key: their texts are bound
 * to functions that read the window's pending preferences, so an edit shows without a rebuild. A
 * pressed key goes from the selector to ZvkBindActionKey or ZvkBindChatKey, which decide whether
 * it is taken and what the status says. Callbacks hold the window weakly and do nothing, or give
 * an empty value, once it is gone.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Profile/Public/Binds/ZvkActions.h"
#include "Game/Profile/Public/Binds/ZvkConsoleBinds.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Settings/Public/ZvkControlsModel.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Platform/Ui/Controls/ZvkButton.h"
#include "Platform/Ui/Controls/ZvkKeySelector.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <array>

namespace
{

// Describes the link under a row: Lead is the text before the button, Place the button's caption,
// Page and Row its target. Rocket and Q3Rocket share a tag, as do the two plasma entries; the page
// lists either the game's weapons or the Quake III ones, so a tag occurs once.
struct FActionLink
{
    const char* Action;
    const char* Lead;
    const char* Tag;
    const char* Place;
    EZvkMenuPage Page;
    const char* Row;
};

// Rows whose setting lives on another page point there.
constexpr std::array<FActionLink, 7> ActionLinks = {{
    {"Camera", "The view itself:", "ControlsLink_Camera", "HUD & camera \xE2\x80\xBA Camera", EZvkMenuPage::Camera, "Camera view"},
    {"Zoom", "Its field of view:", "ControlsLink_Zoom", "HUD & camera \xE2\x80\xBA Camera", EZvkMenuPage::Camera, "Zoom field of view"},
    {"ClipBrushes", "The toggle:", "ControlsLink_ClipBrushes", "Graphics \xE2\x80\xBA Overlays", EZvkMenuPage::Graphics, "Show clip brushes"},
    {"Rocket", "Carrying it:", "ControlsLink_Rocket", "Race setup", EZvkMenuPage::Race, "Rocket launcher (RL)"},
    {"Q3Rocket", "Carrying it:", "ControlsLink_Rocket", "Race setup", EZvkMenuPage::Race, "Rocket launcher (RL)"},
    {"Plasma", "Carrying it:", "ControlsLink_Plasma", "Race setup", EZvkMenuPage::Race, "Plasma rifle (PG)"},
    {"Q3Plasma", "Carrying it:", "ControlsLink_Plasma", "Race setup", EZvkMenuPage::Race, "Plasma rifle (PG)"},
}};

// Gives null for an action without a link. The declared size of the array has to match its rows: a
// spare element would have a null Action, and comparing a string with that is undefined.
const FActionLink* LinkOf(const std::string& Action)
{
    for (const FActionLink& Link : ActionLinks)
        if (Action == Link.Action)
            return &Link;
    return nullptr;
}

struct FActionGroup
{
    const char* Title;
    std::vector<std::string> Actions;
};
}

// The short names are looked up by the key's internal name, so LeftControl becomes "Ctrl". A key
// not in the table shows its own display name, and an invalid one reads "unbound".
std::string ZvkKeyDisplayName(const hv::FZvkKey& Key)
{
    if (!Key.IsValid())
        return "unbound";
    static constexpr std::array<std::pair<const char*, const char*>, 14> Short = {{
        {"SpaceBar", "Space"},
        {"LeftControl", "Ctrl"},
        {"RightControl", "Right Ctrl"},
        {"LeftShift", "Shift"},
        {"RightShift", "Right Shift"},
        {"LeftAlt", "Alt"},
        {"RightAlt", "Right Alt"},
        {"LeftMouseButton", "Mouse1"},
        {"RightMouseButton", "Mouse2"},
        {"MiddleMouseButton", "Mouse3"},
        {"ThumbMouseButton", "Mouse4"},
        {"ThumbMouseButton2", "Mouse5"},
        {"MouseScrollUp", "Wheel up"},
        {"MouseScrollDown", "Wheel down"},
    }};
    for (const auto& [Name, Shown] : Short)
        if (Key.GetName() == Name)
            return Shown;
    return Key.GetDisplayName();
}

// The map holds weak pointers, so the result is null both for an action without a row and for a
// selector that has since been destroyed.
std::shared_ptr<hv::KeySelector> FZvkSettingsWindow::GetControlsSelector(const std::string& Action) const
{
    const auto Found = ControlsSelectors.find(Action);
    return Found == ControlsSelectors.end() ? nullptr : Found->second.lock();
}

// A slot is two layers: a cap that shows the key and an invisible selector on top that takes the
// click and the key press. OutSelector may be null; the caller passes it when it wants to keep
// track of the selector.
std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildKeySlot(const std::string& Action, int32_t Slot, bool bChat,
                                                            std::shared_ptr<hv::KeySelector>* OutSelector)
{
    // Weak, because the callbacks below live inside widgets of this window; a shared pointer there
    // could keep the window alive through its own content.
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Selector = hv::MakeWidget<hv::KeySelector>();
    Selector->Tag = "KeySlot_" + Action + "_" + std::to_string(Slot);
    std::weak_ptr<hv::KeySelector> WeakSelector = Selector;
    Selector->SelectedKey = ZvkBound([Weak, Action, Slot] {
        hv::InputChord Chord;
        if (const auto Window = Weak.lock())
        {
            const hv::FZvkKey Key = ZvkPendingKeyFor(Window->Pending(), Action, Slot);
            if (Key.IsValid())
                Chord.Key = Key.GetName();
        }
        return Chord;
    });
    Selector->KeySelectionText = "Press a key...";
    // The handler below reads only Chord.Key, so a modifier held with the key would be lost. One
    // slot stands for one key.
    Selector->bAllowModifierKeys = false;
    // Keeps Escape from reaching the handler, where it would be answered as a reserved key instead
    // of ending the wait.
    Selector->bEscapeCancelsSelection = true;
    // Only the cap below shows; the selector gives the click and the focus.
    Selector->TextColor = hv::LinearColor{0.0f, 0.0f, 0.0f, 0.0f};
    Selector->Style = ZvkInvisibleButtonStyle();
    // Nothing is written back to the widgets here. If the key is refused, the cap simply goes on
    // reading the old one from the pending copy.
    Selector->OnKeySelected = [Weak, Action, Slot, bChat](const hv::InputChord& Chord) {
        const auto Window = Weak.lock();
        if (!Window)
            return;
        const hv::FZvkKey Key(Chord.Key);
        if (bChat)
            ZvkBindChatKey(Window->Menu.GetPending(), Action, Key);
        else
            ZvkBindActionKey(Window->Menu.GetPending(), Action, Slot, Key);
    };

    auto CapText = ZvkBound([Weak, WeakSelector, Action, Slot, bChat]() -> std::string {
        // The waiting state is tested first, so the prompt replaces the key while the selector
        // listens. When the wait ends, by a key or by Escape, the next read falls through to the
        // pending key.
        const auto Selecting = WeakSelector.lock();
        if (Selecting && Selecting->IsSelectingKey())
            return "Press a key\xE2\x80\xA6";
        const auto Window = Weak.lock();
        if (!Window)
            return std::string();
        const hv::FZvkKey Key = ZvkPendingKeyFor(Window->Pending(), Action, Slot);
        // The dash marks a second slot as optional. An empty first slot or chat slot falls through
        // and reads "unbound".
        if (Slot == 1 && !bChat && !Key.IsValid())
            return "\xE2\x80\x93";
        return ZvkKeyDisplayName(Key);
    });
    auto Cap = BuildKeyCap(CapText, 0);
    Cap->Tag = "KeyCap_" + Action + "_" + std::to_string(Slot);

    auto Layers = hv::MakeWidget<hv::Overlay>();
    Layers->Tag = "RowKey";
    Layers->AddSlot(Cap);
    // Added after the cap so that it lies on top, and stretched to fill so that the whole cap can
    // be clicked.
    Layers->AddSlot(Selector).Align(hv::HAlign::Fill, hv::VAlign::Fill);
    if (OutSelector)
        *OutSelector = Selector;
    return Layers;
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildControlsLink(std::string Tag, std::string Action, bool bSmall, bool bLarge)
{
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();
    auto Cap = BuildKeyCap(ZvkBound([Weak, Action]() -> std::string {
                               const auto Window = Weak.lock();
                               if (!Window)
                                   return std::string();
                               // The action is translated at each read, so a cap for Rocket moves
                               // on to the key of Q3Rocket as soon as the pending weapon style
                               // asks for it.
                               const FZvkPreferences& Pending = Window->Pending();
                               return ZvkKeyDisplayName(ZvkPendingKeyFor(Pending, ZvkControlsLinkAction(Pending, Action), 0));
                           }),
                           bLarge ? 0 : bSmall ? 2 : 1);
    auto Button = hv::MakeWidget<hv::Button>();
    Button->SetContent(Cap);
    Button->Style = ZvkInvisibleButtonStyle();
    Button->Tag = std::move(Tag);
    Button->ToolTipText = std::string("Change it in Controls");
    // The row is looked up by the action given, not the one the cap stands for.
    Button->OnClicked = [Weak, Action] {
        const auto Window = Weak.lock();
        if (!Window)
            return;
        // The page has to change before the lookup, which uses the current page's id. If no row
        // has that label, Find gives null and the page opens without scrolling.
        Window->Menu.SetPage(EZvkMenuPage::Controls);
        if (const FZvkSettingRowInfo* Row = Window->Registry->Find(ZvkMenuPageId(Window->Menu.GetCurrentPage()), ZvkActionDisplayName(Action)))
            Window->ScrollToRow(*Row, true);
    };
    return ZvkWrapDpiScaled(Button);
}

std::shared_ptr<hv::Widget> FZvkSettingsWindow::BuildControlsPage()
{
    // The page can be built more than once. Without this, an action that is no longer listed would
    // keep its entry from the earlier build.
    ControlsSelectors.clear();
    auto Scroll = MakePageScrollBox();
    ControlsScrollBox = Scroll;
    std::weak_ptr<FZvkSettingsWindow> Weak = weak_from_this();

    // Read once per build: a later change of weapon style alters the rows only when the page is
    // built again, while the key texts follow at once.
    const FZvkWeaponGroup Weapons = ZvkControlsWeaponGroup(Pending());
    const std::vector<FActionGroup> Groups = {
        {"Movement", {"Forward", "Back", "Left", "Right", "Jump", "Crouch", "Walk"}},
        {"Run", {"Restart", "SavePoint", "SavePosition", "RestorePosition", "Noclip"}},
        {"TAS", {"TasSlow", "TasPause", "TasStep", "TasRewind"}},
        {"View", {"Camera", "Zoom", "ClipBrushes"}},
    };
    // Capturing by reference is fine because the lambda is called only inside this function. The
    // callbacks made within it outlive the call and therefore copy Weak and Action.
    auto AddGroup = [&](const std::string& Title, const std::vector<std::string>& Actions) {
        auto GroupTitle = BuildSettingsGroup(Title);
        // The group is recognised by its title, so renaming "Run" in the list above means renaming
        // it here too.
        if (Title == "Run")
            ControlsRunTitle = GroupTitle;
        ZvkAddSettingsRow(*Scroll, GroupTitle);
        for (const std::string& Action : Actions)
        {
            std::shared_ptr<hv::KeySelector> First;
            auto Keys = hv::MakeWidget<hv::HorizontalBox>();
            Keys->AddSlot(BuildKeySlot(Action, 0, false, &First)).Align(hv::HAlign::Left, hv::VAlign::Center);
            // Only actions with a bind command can hold several keys. The others get the first
            // slot alone, matching ZvkPendingKeyFor, which returns an empty key for their higher
            // slots.
            if (ZvkFindBindableAction(Action))
            {
                Keys->AddSlot(BuildKeySlot(Action, 1, false, nullptr)).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({6.0f, 0.0f, 0.0f, 0.0f});
                auto More = ZvkSettingsText(ZvkBound([Weak, Action]() -> std::string {
                                                const auto Window = Weak.lock();
                                                const size_t Count = Window ? Window->Pending().GetActionKeys(Action).size() : 0;
                                                // Two keys are visible in the slots, so the counter
                                                // gives the rest: four keys show "+2". With two or
                                                // fewer the text is empty and the widget is
                                                // collapsed, so it takes no room in the row.
                                                return Count >= 3 ? "+" + std::to_string(Count - 2) : std::string();
                                            }),
                                            Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
                More->Tag = "RowKeyMore";
                More->VisibilityAttr = ZvkBound([Weak, Action] {
                    const auto Window = Weak.lock();
                    return Window && Window->Pending().GetActionKeys(Action).size() >= 3 ? hv::Visibility::Visible : hv::Visibility::Collapsed;
                });
                Keys->AddSlot(More).Align(hv::HAlign::Left, hv::VAlign::Center).Pad({6.0f, 0.0f, 0.0f, 0.0f});
            }
            // The entry does not keep the selector alive; the row it was put into does that.
            ControlsSelectors[Action] = First;
            FZvkSettingRowArgs Args;
            if (const FActionLink* Link = LinkOf(Action))
                Args.ExtraLine = BuildHintLine(Link->Lead, BuildFlatButton(Link->Tag, Link->Place, Link->Page, Link->Row));
            ZvkAddSettingsRow(*Scroll,
                              ZvkTaggedBox("Bind_" + Action, BuildSettingRow(ZvkActionDisplayName(Action), ZvkActionHint(Action),
                                                                             ZvkRightAligned(ZvkWrapDpiScaled(Keys)), std::move(Args))));
        }
    };
    for (const FActionGroup& Group : Groups)
        AddGroup(Group.Title, Group.Actions);
    AddGroup(Weapons.Title, Weapons.Actions);

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Chat"));
    for (const char* Chat : ZvkChatActionNames())
    {
        const std::string Action = Chat;
        std::shared_ptr<hv::KeySelector> Selector;
        // With bChat set, the key goes to ZvkBindChatKey, which takes Y and Enter but refuses a
        // key used by an action outside chat. These rows have a single slot.
        auto Slot = BuildKeySlot(Action, 0, true, &Selector);
        ControlsSelectors[Action] = Selector;
        FZvkSettingRowArgs Args;
        Args.Keywords = "chat quick message talk say";
        ZvkAddSettingsRow(*Scroll,
                          ZvkTaggedBox("Bind_" + Action, BuildSettingRow(ZvkActionDisplayName(Action), ZvkActionHint(Action),
                                                                         ZvkRightAligned(ZvkWrapDpiScaled(Slot)), std::move(Args))));
    }

    ZvkAddSettingsRow(*Scroll, BuildSettingsGroup("Mouse"));
    {
        FZvkSettingRowArgs Args;
        Args.Command = "sensitivity";
        Args.Keywords = "sens mouse";
        ZvkAddSettingsRow(*Scroll,
                          BuildSettingRow("Mouse sensitivity", "",
                                          BuildFloatSpinRow(&FZvkPreferences::sensitivity, 0.05f, 20.0f, 0.05f, ""), std::move(Args)));
    }
    {
        FZvkSettingRowArgs Args;
        Args.Command = "invert";
        ZvkAddSettingsRow(*Scroll, BuildSettingRow("Invert mouse Y", "", BuildCheckRow(&FZvkPreferences::invertY), std::move(Args)));
    }
    {
        // The position of a label is the number that ZvkWheelChoice returns and ZvkSetWheelChoice
        // takes, so Jump, Weapons and Off must stay at 0, 1 and 2.
        auto Segments = ZvkMakeSegmentedButtons("WheelAction", {"Jump", "Weapons", "Off"}, ZvkBound([Weak] {
                                                    const auto Window = Weak.lock();
                                                    return Window ? ZvkWheelChoice(Window->Pending()) : 0;
                                                }),
                                                [Weak](int32_t Choice) {
                                                    const auto Window = Weak.lock();
                                                    if (!Window)
                                                        return;
                                                    // Clicking the segment that is already chosen
                                                    // returns false, so it does not mark the settings as
                                                    // edited.
                                                    if (ZvkSetWheelChoice(Window->Pending(), FZvkLocalProfile::Get().GetPreferences(), Choice))
                                                        Window->MarkDirty();
                                                });
        auto SegBox = ZvkSettingsBox(ZvkWrapDpiScaled(Segments), 440.0f);
        SegBox->Tag = "RowSeg";
        auto Outer = ZvkTaggedBox("WheelAction", SegBox);
        FZvkSettingRowArgs Args;
        Args.Command = "wheel";
        ZvkAddSettingsRow(*Scroll, BuildSettingRow("Mouse wheel", "", ZvkRightAligned(Outer), std::move(Args)));
    }
    ZvkAddSettingsRow(*Scroll, BuildRestoreDefaultsRow("Restore default controls",
                                                       "Every key (Q3 and chat keys too), sensitivity, invert Y and the mouse wheel",
                                                       "ControlsDefaults",
                                                       [Weak]
                                                       {
                                                           // Calls the overload on the preferences themselves,
                                                           // which replaces the control fields and leaves the
                                                           // other pages' settings in the pending copy as they
                                                           // are.
                                                           if (const auto Window = Weak.lock())
                                                               ZvkRestoreDefaultControls(Window->Pending());
                                                       }));

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "MenuControls";
    // The scroll box takes all the height of the column, so rows that do not fit are reached by
    // scrolling inside it.
    Column->AddSlot(Scroll).Fill();
    return Column;
}
