/*
 * Builds the menu's quit and unapplied-settings dialogs and handles their buttons. Each dialog's
 * visibility and note are bound to the menu's state, so the handlers change that state and never
 * touch the widgets. The unapplied dialog guards an action that pending edits have stopped:
 * SetPendingAction stores it and opens the prompt, Apply runs it if nothing stays dirty, Discard
 * runs it after dropping the edits, and Cancel forgets it. Only one action can wait at a time.
 */
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/Slots/ZvkUiImages.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/MainMenu/Public/ZvkMenuThemeColors.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <utility>
#include <vector>

namespace
{
// Shared by both dialogs; only the width is chosen per dialog.
constexpr float DialogHeight = 190.0f;
constexpr float ButtonMinWidth = 96.0f;
// Marks a status text as a question that the unapplied dialog may show in place of its standard
// one.
constexpr std::string_view AskPrefix = "Apply or discard";

// Tag and Label point to text the struct does not own; the callers here pass string literals.
struct FDialogButton
{
    const char* Tag;
    const char* Label;
    uint8_t Kind;
    std::function<void()> Action;
};

// Filled by position in braces, so the field order must match the callers: tag, width, window id,
// title, icon.
struct FDialogLook
{
    const char* Tag;
    float Width;
    const char* WindowId;
    const char* Title;
    const char* Icon;
};

// Puts the message above the buttons in a fixed-size window, centred on a tinted veil that carries
// the dialog's tag. Collapsing the veil hides everything inside it, so IsShown alone decides
// visibility. Both callers pass their Cancel button's handler as OnClose, so closing the window
// and cancelling do the same.
std::shared_ptr<hv::Widget> Frame(const FDialogLook& Look, std::shared_ptr<hv::Widget> Message, std::vector<FDialogButton> Buttons,
                                  std::function<void()> OnClose, std::function<bool()> IsShown)
{
    auto MessageRow = hv::MakeWidget<hv::HorizontalBox>();
    MessageRow->AddSlot(SZvkIcon::Make(Look.Icon, 40.0f)).Align(hv::HAlign::Fill, hv::VAlign::Top).Pad({0.0f, 0.0f, 14.0f, 0.0f});
    MessageRow->AddSlot(std::move(Message)).Fill(1.0f);
    auto ButtonRow = hv::MakeWidget<hv::HorizontalBox>();
    for (size_t Index = 0; Index < Buttons.size(); ++Index)
    {
        FDialogButton& Each = Buttons[Index];
        // The action is moved out of Buttons, which this function owns by value, so an entry's
        // action is spent after this line.
        auto Box = hv::MakeWidget<hv::SizeBox>(ZvkMakeTextButton(Each.Tag, std::string(Each.Label), FZvkClick(std::move(Each.Action)), Each.Kind));
        Box->MinDesiredWidth = ButtonMinWidth;
        // The gap goes between buttons only: with three of them, indexes 0 and 1 get 8 on the
        // right and index 2 gets 0.
        ButtonRow->AddSlot(Box).Pad({0.0f, 0.0f, Index + 1 < Buttons.size() ? 8.0f : 0.0f, 0.0f});
    }
    auto Body = hv::MakeWidget<hv::VerticalBox>();
    Body->AddSlot(MessageRow).Fill(1.0f).Pad({10.0f, 10.0f, 8.0f, 0.0f});
    Body->AddSlot(ButtonRow).Align(hv::HAlign::Right, hv::VAlign::Fill).Pad({0.0f, 6.0f, 8.0f, 8.0f});

    SZvkWindow::FArguments Window;
    Window.WindowId = Look.WindowId;
    Window.Title = std::string(Look.Title);
    Window.Icon = std::string(Look.Icon);
    Window.ShowMinimize = Window.ShowMaximize = false;
    Window.ShowSizeGrip = false;
    Window.OnClose.Bind(std::move(OnClose));
    Window.Content = Body;
    auto Sized = hv::MakeWidget<hv::SizeBox>(SZvkWindow::Make(std::move(Window)));
    Sized->WidthOverride = Look.Width;
    Sized->HeightOverride = DialogHeight;

    auto Veil = hv::MakeWidget<hv::Border>(Sized);
    Veil->Tag = Look.Tag;
    Veil->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    Veil->BackgroundTint = ZvkUiDisplayColor(ThemeColors::MenuVeil);
    Veil->HorizontalAlignment = hv::HAlign::Center;
    Veil->VerticalAlignment = hv::VAlign::Center;
    Veil->VisibilityAttr =
        hv::Attribute<hv::Visibility>::Bind([IsShown = std::move(IsShown)] { return IsShown() ? hv::Visibility::Visible : hv::Visibility::Collapsed; });
    return Veil;
}

// The text is bound to the getter instead of being fixed at build time, so a note can follow the
// online state or the pending edits.
std::shared_ptr<hv::TextBlock> Note(const char* Tag, std::function<std::string()> Getter, hv::UiFontSpec Font)
{
    auto Block = hv::MakeWidget<hv::TextBlock>(hv::Attribute<std::string>::Bind(std::move(Getter)));
    Block->Tag = Tag;
    Block->Font = std::move(Font);
    Block->bAutoWrapText = true;
    return Block;
}
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildQuitDialog()
{
    // shared_from_this needs the menu to be owned by a shared_ptr already, so this cannot run from
    // its constructor. The weak copy keeps the callbacks below from holding the menu alive; once
    // it is gone, the note is empty and the dialog hidden.
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    auto QuitNote = Note("MenuQuitNote", [Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu ? Menu->QuitNoteText() : std::string();
    }, ZvkUiWidgetFont(13.0f, false));
    QuitNote->ColorAndOpacity = ZvkUiDisplayColor(FZvkUiStyle::GetColor("Muted"));
    auto Message = hv::MakeWidget<hv::VerticalBox>();
    Message->AddSlot(ZvkMakeText(std::string("Quit Halvorinth?"), 15.0f, true, "Ink"));
    Message->AddSlot(QuitNote).Pad({0.0f, 4.0f, 0.0f, 0.0f});
    return Frame({"MenuQuitConfirm", 420.0f, "Win.Quit", "Quit Halvorinth", "quit"}, Message,
                 {{"MenuQuitYes", "Quit", 1, OnMenu(&SZvkMainMenu::QuitFromDialog)}, {"MenuQuitNo", "Cancel", 0, OnMenu(&SZvkMainMenu::HideQuitDialog)}},
                 OnMenu(&SZvkMainMenu::HideQuitDialog), [Weak] {
                     const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
                     return Menu && Menu->bQuitDialogShown;
                 });
}

std::shared_ptr<hv::Widget> SZvkMainMenu::BuildUnappliedDialog()
{
    const std::weak_ptr<SZvkMainMenu> Weak = std::static_pointer_cast<SZvkMainMenu>(shared_from_this());
    auto Message = Note("MenuUnappliedNote", [Weak] {
        const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
        return Menu ? Menu->UnappliedNoteText() : std::string();
    }, ZvkUiWidgetFont(15.0f, false));
    Message->ColorAndOpacity = ZvkUiDisplayColor(ThemeColors::MenuInk);
    return Frame({"MenuUnapplied", 460.0f, "Win.Unapplied", "Settings not applied", "gear"}, Message,
                 {{"UnappliedApply", "Apply", 1, OnMenu(&SZvkMainMenu::ApplyFromDialog)},
                  {"UnappliedDiscard", "Discard", 0, OnMenu(&SZvkMainMenu::DiscardFromDialog)},
                  {"UnappliedCancel", "Cancel", 0, OnMenu(&SZvkMainMenu::CancelUnappliedDialog)}},
                 OnMenu(&SZvkMainMenu::CancelUnappliedDialog), [Weak] {
                     const std::shared_ptr<SZvkMainMenu> Menu = Weak.lock();
                     // Both conditions count: with nothing unapplied there is no question to ask,
                     // so the window stays hidden even while an action waits.
                     return Menu && Menu->IsUnappliedDialogShown() && Menu->IsSettingsDirty();
                 });
}

void SZvkMainMenu::ShowQuitDialog()
{
    bQuitDialogShown = true;
    FocusMenu();
}

void SZvkMainMenu::HideQuitDialog()
{
    bQuitDialogShown = false;
    FocusMenu();
}

void SZvkMainMenu::QuitFromDialog()
{
    // Quitting leaves unapplied changes behind, as the note says.
    bQuitDialogShown = false;
    // The pinned pointer keeps the host alive through the call. With no host, the dialog just
    // closes.
    if (const std::shared_ptr<IZvkMainMenuHost> Live = PinHost())
        Live->QuitGame();
}

std::string SZvkMainMenu::QuitNoteText() const
{
    // Two independent choices build the note: online with pending edits gives the server sentence
    // and then the loss warning, while offline with none gives only "Your times, ghosts and
    // settings are already saved."
    std::string Text = IsOnline() ? "You will leave the server. " : "";
    Text += IsSettingsDirty() ? "Your changes that are not applied will be lost; your times and ghosts are already saved."
                           : "Your times, ghosts and settings are already saved.";
    return Text;
}

std::string SZvkMainMenu::UnappliedNoteText() const
{
    const std::string& Notice = Pending.SettingsStatusText;
    // "Changes discarded." fails this test and yields the standard question, while "Apply or
    // discard your settings changes before returning to the server." is returned unchanged.
    if (Notice.size() >= AskPrefix.size() && hv::ZvkStartsWithIgnoreCase(Notice, AskPrefix))
        return Notice;
    return "Apply or discard your settings changes first.";
}

// Opens the prompt without checking that anything is dirty; the dialog's visibility test does
// that.
void SZvkMainMenu::SetPendingAction(std::function<void()> Action)
{
    Pending.bUnappliedPromptOpen = true;
    // The one it replaces goes unrun.
    std::function<void()> Replaced = std::exchange(PendingAction, std::move(Action));
    FocusMenu();
}

void SZvkMainMenu::CancelUnappliedDialog()
{
    Pending.bUnappliedPromptOpen = false;
    // PendingAction is already null when the old callable is destroyed at the end of this scope,
    // so anything its captures release finds no action waiting.
    std::function<void()> Dropped = std::exchange(PendingAction, nullptr);
    FocusMenu();
}

void SZvkMainMenu::RunPendingAction()
{
    // Taken out first: the action may ask for the window again.
    std::function<void()> Action = std::exchange(PendingAction, nullptr);
    // Has to come before the call: run afterwards, it would close the prompt and erase a new
    // action that this one had just stored.
    CancelUnappliedDialog();
    if (Action)
        Action();
}

void SZvkMainMenu::ApplyFromDialog()
{
    Pending.Apply();
    // A failed save (or no pawn to apply to) keeps the window and its action.
    if (!IsSettingsDirty())
        RunPendingAction();
}

void SZvkMainMenu::DiscardFromDialog()
{
    // Discarding first lets the action meet settings with nothing pending; closing the settings
    // window, for one, is refused while edits remain.
    Pending.Discard();
    RunPendingAction();
}
