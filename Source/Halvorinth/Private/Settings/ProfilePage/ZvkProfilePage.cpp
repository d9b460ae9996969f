/*
 * Builds the settings page for the player's name, character, suit colours and Profile Key. The
 * first three read and write the window's pending preferences, which reach storage only through
 * Apply; the Profile Key part acts on the identity directly through FZvkIdentityPanel. Widgets
 * bind to live values instead of being rebuilt, so a changed mode, character or name shows by
 * itself. An FPageState shared by the callbacks ties panel, text box and scroll targets together;
 * the page's column owns it, and it points back to widgets weakly. Tests can lend another identity
 * and folder opener, the identity before the page is built.
 */
#include "Game/Settings/ProfilePage/ZvkProfilePage.h"

#include "Game/Chat/Public/Slots/ZvkNameEditorMaker.h"
#include "Game/Chat/Public/Slots/ZvkSuitFinishPickerMaker.h"
#include "Game/CoursePicker/Public/Slots/ZvkCharacterPicker.h"
#include "Game/Figures/Public/ZvkCharacterRoster.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiFormControls.h"
#include "Game/Lobby/Public/ZvkPlayerIdentityStore.h"
#include "Game/MainMenu/Public/Slots/ZvkMainMenuHost.h"
#include "Game/MainMenu/Public/ZvkMainMenu.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkCharacters.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Settings/ProfilePage/ZvkIdentityPanel.h"
#include "Game/Settings/Public/ZvkSettingsPageLayout.h"
#include "Game/Settings/Public/ZvkSettingsWindow.h"
#include "Game/Settings/Rows/ZvkSettingRowsLook.h"
#include "Game/Settings/SuitPage/ZvkSuitPalette.h"
#include "Platform/Public/Services/ZvkFolderOpener.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Core/ZvkUiApp.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkScrollBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <algorithm>

namespace
{

// Borrowed, not owned. The panel keeps a reference to whatever this names when the page is built,
// so the lender must outlive that page; setting it later does not change a page already up.
FZvkPlayerIdentity* LentIdentity = nullptr;
// Read at each press, unlike the identity, so a new opener also serves a page that is already
// built.
std::function<bool(const std::string&, std::string&)> LentOpener;

FZvkPlayerIdentity& PageIdentity() { return LentIdentity ? *LentIdentity : FZvkPlayerIdentity::Get(); }

const hv::LinearColor TextColor = ZvkSettingsSrgb(0xE8, 0xEC, 0xF2);
const hv::LinearColor MutedColor = ZvkSettingsSrgb(0xAA, 0xB2, 0xC0);
const hv::LinearColor AccentColor = ZvkSettingsSrgb(0x8F, 0xA9, 0xC9);
const hv::LinearColor ErrorColor = ZvkSettingsSrgb(0xF1, 0x9E, 0x9D);
const hv::LinearColor WarningColor = ZvkSettingsSrgb(0xFF, 0xCE, 0x78);
const hv::LinearColor DarkLabel = ZvkSettingsSrgb(0x14, 0x17, 0x1D);
const hv::LinearColor PanelFill = ZvkSettingsSrgb(0x1E, 0x1A, 0x10);

// The page's own state: it lives as long as the page's widgets do.
struct FPageState
{
    bool bDetailsShown = false;
    std::shared_ptr<FZvkIdentityPanel> Panel;
    std::weak_ptr<hv::ScrollBox> Scroll;
    std::weak_ptr<hv::Widget> CodePanel;
    std::weak_ptr<hv::Widget> EntryBox;
    std::weak_ptr<hv::EditableText> CodeInput;
    // Empty until the first copy; from then on the column's Tick drives it.
    std::unique_ptr<FZvkRecoveryClipboard> Clipboard;
};

// Turns a yes-or-no question into a bound visibility. The predicate is asked whenever the
// attribute is read, so state changes need no call to refresh the widget.
hv::Attribute<hv::Visibility> ShownWhile(std::function<bool()> Predicate)
{
    return hv::Attribute<hv::Visibility>::Bind([Predicate = std::move(Predicate)] {
        return Predicate() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });
}

std::shared_ptr<hv::TextBlock> Wrapped(SZvkMainMenu& Menu, hv::Attribute<std::string> Text, float Size, bool bDim, bool bBold)
{
    auto Block = ZvkSettingsText(std::move(Text), Menu.GetFont(Size, bBold, false), bDim ? MutedColor : TextColor);
    Block->bAutoWrapText = true;
    return Block;
}

// The inner box carries the padding and the outer border the colour, so the colour also covers the
// padded rim. Nesting two of these with a 1-unit padding gives a thin frame, as the recovery
// code's panel does.
std::shared_ptr<hv::Widget> Filled(std::shared_ptr<hv::Widget> Content, hv::LinearColor Color, hv::UiMargin Padding)
{
    auto Pad = hv::MakeWidget<hv::SizeBox>(std::move(Content));
    Pad->Padding = Padding;
    auto Fill = hv::MakeWidget<hv::Border>(Pad);
    Fill->Background = hv::UiBrush::Color(Color);
    return Fill;
}

// Runs a panel action, then puts the code box in step with the typed code.
std::function<void()> Acting(const std::shared_ptr<FPageState>& State, void (FZvkIdentityPanel::*Action)())
{
    std::weak_ptr<FPageState> Weak = State;
    return [Weak, Action] {
        const auto Live = Weak.lock();
        if (!Live)
            return;
        ((*Live->Panel).*Action)();
        // The action may have emptied the typed code, as Cancel does, or the panel may have cut
        // it: of 250 pasted characters it keeps 200, and the box then shows those 200. Equal text
        // is left alone, so the box isn't set without need.
        if (const auto Box = Live->CodeInput.lock(); Box && Box->GetText() != Live->Panel->GetTypedCode())
            Box->SetText(Live->Panel->GetTypedCode());
    };
}

std::shared_ptr<hv::Widget> IdentityButton(std::string Tag, std::string Label, std::function<void()> OnClick, hv::Attribute<hv::Visibility> Shown,
                                           bool bPrimary)
{
    auto Button = ZvkMakeTextButton(std::move(Tag), std::move(Label), [OnClick = std::move(OnClick)] { OnClick(); }, bPrimary ? 1 : 0);
    Button->VisibilityAttr = std::move(Shown);
    return Button;
}

// The 8-unit gap is part of each button's own slot.
std::shared_ptr<hv::HorizontalBox> ButtonRow(std::vector<std::shared_ptr<hv::Widget>> Buttons)
{
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    for (auto& Each : Buttons)
        Row->AddSlot(std::move(Each)).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    return Row;
}

std::shared_ptr<hv::Widget> BuildIdentityPanel(SZvkMainMenu& Menu, const std::shared_ptr<FPageState>& State)
{
    // The bound readouts use this plain pointer. It stays valid while the page shows, because the
    // column that contains these widgets also keeps the state alive.
    FZvkIdentityPanel* Panel = State->Panel.get();
    std::weak_ptr<FPageState> Weak = State;
    // Makes a predicate for one mode, used both for visibility and for enabling the code box.
    auto Mode = [Panel](EZvkIdentityPanelMode Wanted) { return [Panel, Wanted] { return Panel->GetMode() == Wanted; }; };
    // Building starts the panel from Idle with no typed code or notice, which matches the empty
    // text box made below.
    Panel->Reset();

    auto Stack = hv::MakeWidget<hv::VerticalBox>();

    // The card.
    auto Card = hv::MakeWidget<hv::VerticalBox>();
    Card->AddSlot(Wrapped(Menu, std::string("Profile Key"), 18.0f, false, true));
    Card->AddSlot(Wrapped(Menu, std::string("Proves to servers that your name and times are yours, without sharing your recovery code."), 13.0f,
                          true, false))
        .Pad({0.0f, 2.0f, 0.0f, 6.0f});
    auto Fingerprint = ZvkSettingsText(ZvkBound([Panel] { return Panel->FingerprintText(); }), Menu.GetFont(26.0f, false, false), AccentColor);
    // The colour follows the identity's state along with the text: accent when ready, muted when
    // not made yet, error when unreadable or damaged.
    Fingerprint->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Panel] {
        switch (Panel->FingerprintTone())
        {
        case EZvkIdentityTone::Accent:
            return AccentColor;
        case EZvkIdentityTone::Muted:
            return MutedColor;
        default:
            return ErrorColor;
        }
    });
    Fingerprint->Tag = "IdentityFingerprint";
    Card->AddSlot(Fingerprint);
    auto Detail = ZvkSettingsText(ZvkBound([Panel] { return Panel->DescriptionText(); }), Menu.GetFont(13.0f, false, false), MutedColor);
    Detail->Tag = "IdentityDetail";
    Detail->bAutoWrapText = true;
    Card->AddSlot(Detail).Pad({0.0f, 2.0f, 0.0f, 8.0f});
    // Made ahead of the row because its tooltip, the folder's path, has to be set on the button
    // itself.
    auto OpenFolder = IdentityButton("IdentityOpenFolder", "Open profile folder", Acting(State, &FZvkIdentityPanel::OpenProfileFolder),
                                     hv::Visibility::Visible, false);
    OpenFolder->ToolTipText = ZvkBound([Panel] { return Panel->ProfileFolder(); });
    // Which buttons show depends on the identity's state. Saving needs state 0 or 1, since it
    // makes a missing identity but can't reveal an unreadable one. Starting anew is offered for
    // state 3 and another read for state 2. Use recovery code and the folder stay available
    // throughout, as they help in each state.
    Card->AddSlot(ButtonRow({
        IdentityButton("IdentitySaveCode", "Save recovery code", Acting(State, &FZvkIdentityPanel::SaveRecoveryCode),
                       ShownWhile([Panel] { return Panel->GetState() <= 1; }), false),
        IdentityButton("IdentityUseCode", "Use recovery code", Acting(State, &FZvkIdentityPanel::UseRecoveryCode), hv::Visibility::Visible, false),
        IdentityButton("IdentityCreate", "Start a new identity", Acting(State, &FZvkIdentityPanel::CreateIdentity),
                       ShownWhile([Panel] { return Panel->GetState() == 3; }), false),
        IdentityButton("IdentityRetry", "Try again", Acting(State, &FZvkIdentityPanel::RetryIdentity),
                       ShownWhile([Panel] { return Panel->GetState() == 2; }), false),
        OpenFolder,
    }));
    auto CardBox = Filled(Card, ZvkSettingsSrgb(0x14, 0x17, 0x1D, 0.98f), {14.0f, 12.0f, 14.0f, 12.0f});
    CardBox->Tag = "IdentityCard";
    Stack->AddSlot(CardBox);

    // The code, with its warning.
    auto CodeColumn = hv::MakeWidget<hv::VerticalBox>();
    auto Warning = ZvkSettingsText(std::string("Anyone with this code IS you: they can post times and use your names. Keep it private, like a "
                                               "password. Halvorinth never sends it anywhere, and nobody needs it from you."),
                                   Menu.GetFont(14.0f, true, false), WarningColor);
    Warning->Tag = "IdentityWarning";
    Warning->bAutoWrapText = true;
    CodeColumn->AddSlot(Warning);
    auto Code = ZvkSettingsText(ZvkBound([Panel] { return Panel->CodeText(); }), Menu.GetFont(20.0f, true, false), TextColor);
    Code->Tag = "IdentityCode";
    CodeColumn->AddSlot(Code).Pad({0.0f, 8.0f, 0.0f, 8.0f});
    CodeColumn->AddSlot(ButtonRow({
        IdentityButton("IdentityCopy", "Copy to clipboard", Acting(State, &FZvkIdentityPanel::CopyRecoveryCode), hv::Visibility::Visible, true),
        IdentityButton("IdentityHideCode", "Hide", Acting(State, &FZvkIdentityPanel::HideCode), hv::Visibility::Visible, false),
    }));
    CodeColumn->AddSlot(Wrapped(Menu, std::string("Write it down or keep it in a password manager. Use recovery code on another PC brings you there."),
                                12.0f, false, false))
        .Pad({0.0f, 6.0f, 0.0f, 0.0f});
    auto CodeFrame = Filled(Filled(CodeColumn, PanelFill, {16.0f, 16.0f, 16.0f, 16.0f}), WarningColor, {1.0f, 1.0f, 1.0f, 1.0f});
    CodeFrame->Tag = "IdentityCodePanel";
    // The whole frame, warning included, exists only in ShowingCode. Its text is empty in other
    // modes too, so hiding and emptying go together.
    CodeFrame->VisibilityAttr = ShownWhile(Mode(EZvkIdentityPanelMode::ShowingCode));
    // Remembered as the target for the panel's "code" scroll request.
    State->CodePanel = CodeFrame;
    Stack->AddSlot(CodeFrame).Pad({0.0f, 8.0f, 0.0f, 0.0f});

    // Entry and confirmation.
    auto EntryBox = hv::MakeWidget<hv::VerticalBox>();
    auto UsePanel = hv::MakeWidget<hv::VerticalBox>();
    UsePanel->Tag = "IdentityUsePanel";
    // The entry stays visible during the confirmation, so the user can compare the code with the
    // question; the box is only disabled then.
    UsePanel->VisibilityAttr = ShownWhile([Panel] {
        return Panel->GetMode() == EZvkIdentityPanelMode::EnteringCode || Panel->GetMode() == EZvkIdentityPanelMode::ConfirmReplace;
    });
    UsePanel->AddSlot(Wrapped(Menu,
                              std::string("Paste the recovery code you saved. It replaces this PC's identity; the current one is kept as a backup file."),
                              13.0f, false, false));
    FZvkTextFieldArguments Field;
    Field.Tag = "IdentityCodeField";
    Field.HintText = std::string("HV1-XXXX-XXXX-\xE2\x80\xA6");
    // Each keystroke is handed on, so the panel's copy is current when the Replace button reviews
    // it.
    Field.OnTextChanged = [Panel](const std::string& Text) { Panel->SetTypedCode(Text); };
    // Enter reviews the code; any other commit only stores it. If the panel is Idle afterwards,
    // its typed code is empty and the box must follow: this happens when the code was already this
    // PC's identity. On an error the text stays, so it can be corrected.
    Field.OnTextCommitted = [Weak](const std::string& Text, hv::TextCommit How) {
        if (const auto Live = Weak.lock())
        {
            Live->Panel->CommitTypedCode(Text, How == hv::TextCommit::OnEnter);
            if (const auto Box = Live->CodeInput.lock(); Box && Live->Panel->GetMode() == EZvkIdentityPanelMode::Idle)
                Box->SetText(Live->Panel->GetTypedCode());
        }
    };
    std::shared_ptr<hv::EditableText> Input;
    // The maker hands back the inner text box through this pointer, so Input can be read only
    // after the call below. Input is a local, and the pointer serves just that call.
    Field.OutTextBox = &Input;
    UsePanel->AddSlot(ZvkMakeTextField(std::move(Field))).Pad({0.0f, 6.0f, 0.0f, 6.0f});
    if (Input)
    {
        // The inner box gets its own tag, apart from the field around it, so that lookups can
        // reach the editable widget itself.
        Input->Tag = "IdentityCodeInput";
        Input->Font = Menu.GetFont(16.0f, false, false);
        // Editable only during entry. In the confirmation the shown text has to stay the code
        // whose fingerprint the question names.
        Input->EnabledAttr = hv::Attribute<bool>::Bind(Mode(EZvkIdentityPanelMode::EnteringCode));
        State->CodeInput = Input;
    }
    auto EntryButtons = ButtonRow({
        IdentityButton("IdentityReplace", "Replace this PC's identity\xE2\x80\xA6", Acting(State, &FZvkIdentityPanel::ReviewTypedCode),
                       hv::Visibility::Visible, true),
        IdentityButton("IdentityCancel", "Cancel", Acting(State, &FZvkIdentityPanel::CancelEntry), hv::Visibility::Visible, false),
    });
    // Replace and Cancel give way to the confirmation's own pair of buttons, so two Cancels with
    // different effects never show together.
    EntryButtons->VisibilityAttr = ShownWhile(Mode(EZvkIdentityPanelMode::EnteringCode));
    UsePanel->AddSlot(EntryButtons);
    EntryBox->AddSlot(UsePanel);

    auto Confirm = hv::MakeWidget<hv::VerticalBox>();
    auto Question = ZvkSettingsText(ZvkBound([Panel] { return Panel->ConfirmText(); }), Menu.GetFont(14.0f, false, false), WarningColor);
    Question->Tag = "IdentityConfirmText";
    Question->bAutoWrapText = true;
    Confirm->AddSlot(Question);
    auto SaveFirst = hv::MakeWidget<hv::VerticalBox>();
    // Only a ready identity has a code worth saving first. With none, or with a damaged or
    // unreadable one, the question stands alone.
    SaveFirst->VisibilityAttr = ShownWhile([Panel] { return Panel->GetState() == 1; });
    auto SaveFirstText = Wrapped(Menu, ZvkBound([Panel] { return Panel->ConfirmSaveFirstText(); }), 13.0f, false, false);
    SaveFirstText->Tag = "IdentityConfirmSaveFirst";
    SaveFirst->AddSlot(SaveFirstText).Pad({0.0f, 8.0f, 0.0f, 4.0f});
    auto CurrentCode = ZvkSettingsText(ZvkBound([Panel] { return Panel->ConfirmCodeText(); }), Menu.GetFont(18.0f, false, false), TextColor);
    CurrentCode->Tag = "IdentityConfirmCode";
    CurrentCode->VisibilityAttr = ShownWhile([Panel] { return Panel->IsShowingCurrentCode(); });
    SaveFirst->AddSlot(CurrentCode);
    // The two buttons exclude each other: the first press reveals the code, and Copy then takes
    // its place.
    SaveFirst->AddSlot(ButtonRow({
        IdentityButton("IdentityConfirmShowCode", "Show its code", Acting(State, &FZvkIdentityPanel::ToggleConfirmCode),
                       ShownWhile([Panel] { return !Panel->IsShowingCurrentCode(); }), false),
        IdentityButton("IdentityConfirmCopy", "Copy its code", Acting(State, &FZvkIdentityPanel::CopyRecoveryCode),
                       ShownWhile([Panel] { return Panel->IsShowingCurrentCode(); }), false),
    }));
    Confirm->AddSlot(SaveFirst);
    Confirm->AddSlot(ButtonRow({
                         IdentityButton("IdentityConfirm", "Yes, replace it", Acting(State, &FZvkIdentityPanel::ConfirmReplace), hv::Visibility::Visible,
                                        true),
                         IdentityButton("IdentityConfirmCancel", "Cancel", Acting(State, &FZvkIdentityPanel::CancelConfirm), hv::Visibility::Visible,
                                        false),
                     }))
        .Pad({0.0f, 10.0f, 0.0f, 0.0f});
    auto ConfirmBox = Filled(Confirm, PanelFill, {12.0f, 12.0f, 12.0f, 12.0f});
    ConfirmBox->Tag = "IdentityConfirmPanel";
    ConfirmBox->VisibilityAttr = ShownWhile(Mode(EZvkIdentityPanelMode::ConfirmReplace));
    EntryBox->AddSlot(ConfirmBox).Pad({0.0f, 8.0f, 0.0f, 0.0f});
    // The "entry" scroll target covers the entry and the confirmation together, so a single
    // request brings either into view.
    State->EntryBox = EntryBox;
    Stack->AddSlot(EntryBox).Pad({0.0f, 8.0f, 0.0f, 0.0f});

    auto NoticeLine = ZvkSettingsText(ZvkBound([Panel] { return Panel->GetNotice(); }), Menu.GetFont(13.0f, false, false), AccentColor);
    NoticeLine->ColorAndOpacity = hv::Attribute<hv::LinearColor>::Bind([Panel] { return Panel->IsNoticeError() ? ErrorColor : AccentColor; });
    NoticeLine->Tag = "IdentityNotice";
    NoticeLine->bAutoWrapText = true;
    // An empty notice takes the line away, which is how clearing the text in the panel removes the
    // message.
    NoticeLine->VisibilityAttr = ShownWhile([Panel] { return !Panel->GetNotice().empty(); });
    Stack->AddSlot(NoticeLine).Pad({0.0f, 8.0f, 0.0f, 0.0f});
    return Filled(Stack, ZvkSettingsSrgb(0x1B, 0x1F, 0x27), {8.0f, 8.0f, 8.0f, 8.0f});
}

// The page's column; it counts the copied code's minute on the clipboard.
class FPageColumn : public hv::VerticalBox
{
public:
    std::shared_ptr<FPageState> State;

    void Tick(const hv::UiGeometry& Geometry, double Now, float DeltaSeconds) override
    {
        hv::VerticalBox::Tick(Geometry, Now, DeltaSeconds);
        if (State && State->Clipboard)
            State->Clipboard->Tick();
    }
};

// Ties the panel to the running game. The panel lives inside the state and owns these hooks, so
// they hold the state weakly; a strong pointer would keep it alive for good. The host is weak as
// well and is looked up at each call, since it may be gone by then.
FZvkIdentityPanelHooks PanelHooks(SZvkMainMenu& Menu, const std::shared_ptr<FPageState>& State)
{
    std::weak_ptr<IZvkMainMenuHost> Host = Menu.GetHost();
    std::weak_ptr<FPageState> Weak = State;
    FZvkIdentityPanelHooks Hooks;
    Hooks.CopyPrivately = [Host, Weak](const std::string& Code, std::string& OutError) {
        const auto Live = Weak.lock();
        const auto Front = Host.lock();
        hv::UiApp* App = Front ? Front->GetApp() : nullptr;
        if (!Live || !App)
        {
            OutError = "No clipboard.";
            return false;
        }
        // Made on the first copy and then kept, so that later copies and the column's Tick work on
        // the same helper.
        if (!Live->Clipboard)
            Live->Clipboard = std::make_unique<FZvkRecoveryClipboard>(App->GetClipboard());
        return Live->Clipboard->CopyPrivately(Code, OutError);
    };
    Hooks.OpenFolder = [](const std::string& Folder, std::string& OutError) {
        return LentOpener ? LentOpener(Folder, OutError) : hv::ZvkOpenFolderInFileManager(Folder, OutError);
    };
    // Without a host or a pawn this is false, so the panel adds no rejoin note.
    Hooks.RejoinWithIdentity = [Host] {
        const auto Front = Host.lock();
        AZvkPawn* Pawn = Front ? Front->GetPawn() : nullptr;
        return Pawn && Pawn->RejoinWithIdentity();
    };
    Hooks.IsOnlineWithoutIdentity = [Host] {
        const auto Front = Host.lock();
        return Front && Front->IsOnline() && Front->GetPawn();
    };
    Hooks.ScrollIntoView = [Weak](const std::string& Part) {
        const auto Live = Weak.lock();
        if (!Live)
            return;
        const auto Scroll = Live->Scroll.lock();
        // Any part other than "code" means the entry box, which is what the panel asks for with
        // "entry".
        const auto Target = (Part == "code" ? Live->CodePanel : Live->EntryBox).lock();
        if (Scroll && Target)
            Scroll->ScrollDescendantIntoView(Target);
    };
    return Hooks;
}
}

void ZvkSetProfilePageIdentity(FZvkPlayerIdentity* Identity) { LentIdentity = Identity; }

void ZvkSetProfilePageFolderOpener(std::function<bool(const std::string&, std::string&)> Opener) { LentOpener = std::move(Opener); }

// Swaps the active colours along with the character, so each keeps its own edits. If the relay has
// fabric 112233 and the android palette holds aabbcc, choosing android parks 112233 with the relay
// and makes aabbcc active. The same id in another case returns early and leaves even its spelling
// alone.
void ZvkSetPendingCharacter(FZvkPreferences& Pending, const std::string& Id)
{
    if (hv::ZvkEqualsIgnoreCase(Pending.character, Id))
        return;
    // CurrentPalette depends on the character field. It must be called before the id changes to
    // park the old colours and after it to fetch the new ones; in another order one character's
    // colours would overwrite the other's.
    Pending.CurrentPalette().Current = Pending.ActiveSurfaceColors;
    Pending.character = Id;
    Pending.ActiveSurfaceColors = Pending.CurrentPalette().Current;
}

// Sets both copies, so the active colours and the palette of the pending character agree as soon
// as the edit is made, without waiting for a switch of character.
void ZvkSetPendingSurfaceColors(FZvkPreferences& Pending, const FZvkSurfaceColors& Colors)
{
    Pending.ActiveSurfaceColors = Colors;
    Pending.CurrentPalette().Current = Colors;
}

// Compares the visible name only, with codes taken out, outer blanks trimmed and case ignored. "
// ^1Runner " counts as the default name. A name with nothing left but blanks is not the default.
bool ZvkIsDefaultPlayerName(const std::string& Name)
{
    std::string Plain = ZvkStripNameCodes(ZvkPlainNameCopy(Name));
    const size_t First = Plain.find_first_not_of(" \t");
    if (First == std::string::npos)
        return false;
    // For "  Runner " the first letter is at 2 and the last at 7, so the length is 7 - 2 + 1 = 6.
    // The early return above guarantees that a last letter exists.
    Plain = Plain.substr(First, Plain.find_last_not_of(" \t") - First + 1);
    return hv::ZvkEqualsIgnoreCase(Plain, "Runner");
}

// Creates the state before the widgets, since they capture it, and gives it to the column at the
// end. Callbacks hold the window weakly and look it up on each call.
std::shared_ptr<hv::Widget> ZvkBuildProfilePage(FZvkSettingsWindow& Window)
{
    SZvkMainMenu& Menu = Window.GetMenu();
    std::weak_ptr<FZvkSettingsWindow> Weak = Window.weak_from_this();
    auto Scroll = Window.MakePageScrollBox();
    auto State = std::make_shared<FPageState>();
    State->Scroll = Scroll;
    // Decides whether the page opens with the Profile Key details unfolded, as the identity page
    // names ask; otherwise they start folded.
    State->bDetailsShown = Menu.TakeProfileKeyDetailsShown();
    State->Panel = std::make_shared<FZvkIdentityPanel>(PageIdentity(), PanelHooks(Menu, State));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Player name"));
    auto NameHint = ZvkSettingsText(std::string("Pick your own name to post times online."), Menu.GetFont(13.0f, false, false),
                                    ZvkSettingsPalette("SettingHint"));
    NameHint->Tag = "PlayerNameHint";
    // Reads the pending name rather than the stored one, so the hint goes away while the user
    // types and not only after Apply.
    NameHint->VisibilityAttr = ShownWhile([Weak] {
        const auto Live = Weak.lock();
        return Live && ZvkIsDefaultPlayerName(Live->Pending().player);
    });
    FZvkSettingRowArgs NameArgs;
    NameArgs.Command = "name";
    NameArgs.Keywords = "colour color emoji nickname";
    NameArgs.ExtraLine = NameHint;
    auto Editor = ZvkMakeNameEditor(
        ZvkBound([Weak]() -> std::string {
            const auto Live = Weak.lock();
            return Live ? Live->Pending().player : std::string();
        }),
        [Weak](const std::string& Text) {
            const auto Live = Weak.lock();
            // An editor that reports the text it already has must not mark the page as changed;
            // only a real difference does.
            if (!Live || Live->Pending().player == Text)
                return;
            Live->Pending().player = Text;
            Live->MarkDirty();
        },
        Menu.GetFont(24.0f, true, false));
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("NameCardBox", Window.BuildSettingRow("Player name", "Edit your name and its colours.", Editor,
                                                                                  std::move(NameArgs))));

    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Character"));
    FZvkCharacterPickerArgs PickerArgs;
    PickerArgs.Columns = 8;
    PickerArgs.NameFont = Menu.GetFont(13.0f, false, false);
    PickerArgs.SelectedCharacter = [Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Pending().character : std::string();
    };
    PickerArgs.OnCharacterSelected = [Weak](const std::string& Id) {
        if (const auto Live = Weak.lock())
            ZvkSetPendingCharacter(Live->Pending(), Id);
    };
    auto Picker = ZvkMakeCharacterPicker(std::move(PickerArgs));
    Picker->Tag = "CharacterPicker";
    FZvkSettingRowArgs CharacterArgs;
    CharacterArgs.Keywords = "model skin portrait";
    ZvkAddSettingsRow(*Scroll, ZvkTaggedBox("CharacterRow", Window.BuildSettingRow("Character", "Choose a character, then Apply to equip.",
                                                                                   Picker, std::move(CharacterArgs))));
    // Looks the pending character up again on each read, so hints, colour rows and the surface
    // mask follow the picker at once.
    const auto Roster = [Weak]() -> const FZvkCharacterInfo& {
        const auto Live = Weak.lock();
        return ZvkFindCharacter(Live ? Live->Pending().character : std::string());
    };
    auto ColoursGroup = ZvkTaggedBox("CharacterColoursGroup", Window.BuildSettingsGroup("Colours"));
    // The heading shows if at least one of the two rows below has something to offer, so it never
    // stands over nothing.
    ColoursGroup->VisibilityAttr = ShownWhile([Roster] { return Roster().bGlows || Roster().MaterialColors != 0; });
    ZvkAddSettingsRow(*Scroll, ColoursGroup);
    // Only a character that glows gives off the suit light the palette sets.
    auto SuitLight = hv::MakeWidget<hv::VerticalBox>();
    auto SuitHint = ZvkSettingsText(ZvkBound([Roster] {
                                        return std::string(Roster().DisplayName) + " glows, so its suit light is set here. Orange is kept for the ghost.";
                                    }),
                                    Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
    SuitHint->Tag = "SuitHint";
    SuitHint->bAutoWrapText = true;
    SuitLight->AddSlot(SuitHint).Pad({0.0f, 0.0f, 0.0f, 8.0f});
    SuitLight->AddSlot(ZvkBuildSuitPalette(Window));
    auto SuitLightRow = ZvkTaggedBox("SuitLightRow", SuitLight);
    SuitLightRow->VisibilityAttr = ShownWhile([Roster] { return Roster().bGlows != 0; });
    ZvkAddSettingsRow(*Scroll, SuitLightRow);

    FZvkSuitFinishPickerArgs FinishArgs;
    // A plain pointer into the window's pending preferences, unlike the weak captures around it,
    // so the window must outlive the picker.
    FinishArgs.Preferences = &Window.Pending();
    FinishArgs.Colors = hv::Attribute<FZvkSurfaceColors>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Pending().ActiveSurfaceColors : FZvkSurfaceColors{};
    });
    FinishArgs.SurfaceMask = hv::Attribute<int32_t>::Bind([Roster] { return static_cast<int32_t>(Roster().MaterialColors); });
    // Colours are handed over here and go through the function that also updates the character's
    // palette; writing only the active set would leave the two apart until the next switch.
    FinishArgs.OnColorsChanged = [Weak](const FZvkSurfaceColors& Colors) {
        if (const auto Live = Weak.lock())
        {
            ZvkSetPendingSurfaceColors(Live->Pending(), Colors);
            Live->MarkDirty();
        }
    };
    // Presets need no copying: the picker changes them in the pending preferences it was given, so
    // it is enough to mark the page as changed.
    FinishArgs.OnPresetsChanged = [Weak] {
        if (const auto Live = Weak.lock())
            Live->MarkDirty();
    };
    auto FinishBox = hv::MakeWidget<hv::SizeBox>(ZvkWrapDpiScaled(ZvkMakeSuitFinishPicker(std::move(FinishArgs))));
    FinishBox->HorizontalAlignment = hv::HAlign::Left;
    FZvkSettingRowArgs FinishRowArgs;
    FinishRowArgs.Keywords = "colour color wheel preset suit joints glow finish";
    auto FinishRow = ZvkTaggedBox("MaterialColorsRow", Window.BuildSettingRow("Material colors", "", FinishBox, std::move(FinishRowArgs)));
    FinishRow->VisibilityAttr = ShownWhile([Roster] { return Roster().MaterialColors != 0; });
    ZvkAddSettingsRow(*Scroll, FinishRow);

    FZvkIdentityPanel* Panel = State->Panel.get();
    auto FingerprintLine = ZvkSettingsText(ZvkBound([Panel]() -> std::string {
                                               // Only state 1 has a real fingerprint. In other
                                               // states FingerprintText gives words such as
                                               // "DAMAGED", which would read wrongly after
                                               // "fingerprint".
                                               return Panel->GetState() == 1 ? "fingerprint " + Panel->FingerprintText() : std::string();
                                           }),
                                           Menu.GetFont(13.0f, false, false), ZvkSettingsPalette("SettingHint"));
    FingerprintLine->Tag = "ProfileKeyFingerprint";
    ZvkAddSettingsRow(*Scroll, Window.BuildSettingsGroup("Profile Key", FingerprintLine));

    auto Strip = hv::MakeWidget<hv::HorizontalBox>();
    auto Status = ZvkSettingsText(ZvkBound([Panel] { return ZvkProfileKeyStatusText(Panel->GetState()); }), Menu.GetFont(14.0f, false, false),
                                  ZvkSettingsPalette("ReadoutText"));
    Status->Tag = "ProfileKeyStatus";
    auto StatusBox = ZvkSettingsBox(Filled(Status, ZvkSettingsPalette("Field"), {10.0f, 0.0f, 10.0f, 0.0f}), 200.0f, 30.0f);
    StatusBox->VerticalAlignment = hv::VAlign::Center;
    StatusBox->Tag = "ProfileKeyStatusBox";
    Strip->AddSlot(StatusBox).Align(hv::HAlign::Right, hv::VAlign::Center);
    std::weak_ptr<FPageState> WeakState = State;
    // The label is bound to the same flag that the press flips, so text and visibility can't
    // disagree.
    auto Toggle = ZvkMakeTextButton(
        "ProfileKeyToggle", ZvkBound([WeakState]() -> std::string {
            const auto Live = WeakState.lock();
            return Live && Live->bDetailsShown ? "Hide \xE2\x96\xB4" : "Show \xE2\x96\xBE";
        }),
        [WeakState] {
            const auto Live = WeakState.lock();
            if (!Live)
                return;
            Live->bDetailsShown = !Live->bDetailsShown;
            // Folding drops a revealed code, a half-typed one and the notice, so opening again
            // starts clean. Reset empties only the panel's copy; the text box has its own and is
            // cleared separately.
            if (!Live->bDetailsShown)
            {
                Live->Panel->Reset();
                if (const auto Box = Live->CodeInput.lock())
                    Box->SetText({});
            }
        });
    Strip->AddSlot(ZvkTaggedBox("RowButton", Toggle)).Align(hv::HAlign::Right, hv::VAlign::Center).Pad({8.0f, 0.0f, 0.0f, 0.0f});
    FZvkSettingRowArgs KeyArgs;
    KeyArgs.Keywords = "identity recovery code account fingerprint";
    ZvkAddSettingsRow(
        *Scroll, ZvkTaggedBox("ProfileKeyRow",
                              Window.BuildSettingRow("Profile Key", "Your times are tied to this key. Keep a recovery code somewhere safe.",
                                                     Strip, std::move(KeyArgs))));

    auto Highlight = hv::MakeWidget<hv::Border>(BuildIdentityPanel(Menu, State));
    // A white fill lets the tint alone decide the colour. The tint's alpha is the flash opacity,
    // so at 0 the border is invisible.
    Highlight->Background = hv::UiBrush::Color({1.0f, 1.0f, 1.0f, 1.0f});
    // The address serves as the key under which the window reports the flash. It has to be the
    // same widget that the search entries below name as their row.
    const hv::Widget* HighlightKey = Highlight.get();
    Highlight->BackgroundTint = hv::Attribute<hv::LinearColor>::Bind([Weak, HighlightKey] {
        const auto Live = Weak.lock();
        hv::LinearColor Flash = ZvkSettingsSrgb(0x5A, 0x7A, 0xA2);
        Flash.A = Live ? Live->RowFlashOpacity(HighlightKey) : 0.0f;
        return Flash;
    });
    auto Details = hv::MakeWidget<hv::SizeBox>(Highlight);
    Details->Tag = "ProfileKeyDetails";
    Details->Padding = hv::UiMargin{8.0f, 0.0f, 8.0f, 8.0f};
    // Folding hides the panel but does not destroy it, so its widgets and callbacks are built once
    // per page.
    Details->VisibilityAttr = ShownWhile([WeakState] {
        const auto Live = WeakState.lock();
        return Live && Live->bDetailsShown;
    });
    ZvkAddSettingsRow(*Scroll, Details);

    struct FEntry
    {
        const char* Label;
        const char* Hint;
        const char* Keywords;
    };
    // Makes the panel's buttons findable by search, although they are not setting rows of their
    // own.
    const FEntry Entries[] = {
        {"Save recovery code", "Shows your HV1-\xE2\x80\xA6 code with its warning, then Copy / Hide.", "identity backup"},
        {"Use recovery code", "Replaces this PC's identity with a saved one, after a confirmation.", "identity restore paste"},
        {"Start a new identity / Try again", "Only when the identity file is damaged or cannot be read.", "identity damaged"},
        {"Open profile folder", "identity.json, its backups and known_servers.json.", "identity files"},
    };
    for (const FEntry& Entry : Entries)
    {
        FZvkSettingRowInfo Row;
        Row.Label = Entry.Label;
        Row.Hint = Entry.Hint;
        Row.Keywords = Entry.Keywords;
        Row.PageId = ZvkMenuPageId(Window.GetBuildingPage());
        // All four entries share one widget, so finding any of them leads to and lights up the
        // whole panel rather than a single button.
        Row.RowWidget = Highlight;
        Row.bDirect = true;
        // Checked live, so the same entry is blocked while the details are folded and free once
        // they open. The note tells the user where to look in the meantime.
        Row.Conditions.push_back({[WeakState] {
                                      const auto Live = WeakState.lock();
                                      return Live && Live->bDetailsShown;
                                  },
                                  "Under Profile Key \xE2\x80\xBA Show", "Profile Key"});
        Window.GetRegistry().AddOrUpdate(std::move(Row));
    }

    auto Column = hv::MakeWidget<FPageColumn>();
    // Gives the state its lasting owner. The other captures are weak or plain pointers, so without
    // this line the state would end with this function and the bound readouts would be left with a
    // dead panel.
    Column->State = State;
    Column->Tag = "MenuPlayer";
    // The scroll box fills the column, so long content scrolls inside it.
    Column->AddSlot(Scroll).Fill();
    return Column;
}
