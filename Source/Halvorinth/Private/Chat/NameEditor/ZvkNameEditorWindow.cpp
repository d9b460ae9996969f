/*
 * Builds the window that edits the local profile's name and keeps the typed text in one shared
 * pending state until Apply saves it. The editor reads that state through a bound attribute and
 * writes each edit back, while the hint, the problem line and the Apply button look at the same
 * state through their own bindings. The bindings hold it weakly and fall back to empty text or
 * hidden widgets once it is gone.
 */
#include "Game/Chat/Public/Slots/ZvkNameEditorWindow.h"

#include "Game/Chat/NameEditor/ZvkNameEditor.h"
#include "Game/Kit/Public/ZvkUiButtons.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <string>

namespace
{
// What the window edits until Apply: the name as typed, and the last
// sentence the profile gave for a refused save.
struct FPendingName
{
    // Held by reference and read for as long as the window exists, so the profile must outlive the
    // window.
    FZvkLocalProfile& Profile;
    std::string Name;
    std::string Problem;

    // Compares the whole coded strings, so a change of colour alone also counts as an edit.
    bool IsEdited() const { return Name != Profile.GetPreferences().player; }
    // The default name stands for no name of one's own.
    bool IsDefaultName() const
    {
        const std::string Plain = ZvkStripNameCodes(ZvkPlainName(Name));
        const size_t First = Plain.find_first_not_of(' ');
        const size_t Last = Plain.find_last_not_of(' ');
        // Outer spaces and case are ignored: "  RUNNER " gives First 2, Last 7 and a length of 6,
        // which matches. An empty or all-space name stops at the npos test, which must come before
        // substr, and does not count as the default.
        return First != std::string::npos && hv::ZvkEqualsIgnoreCase(std::string_view(Plain).substr(First, Last - First + 1), "Runner");
    }
    void Apply()
    {
        // Starting from a full copy keeps the other preferences as they are when only the name is
        // saved.
        FZvkPreferences Next = Profile.GetPreferences();
        Next.player = Name;
        if (!Profile.Save(Next))
        {
            // Name stays as typed after a refusal, so the player can correct it instead of
            // starting again.
            Problem = Profile.GetLastError();
            return;
        }
        Problem.clear();
        // The editor shows the name as it was kept: cleaned and trimmed.
        Name = Profile.GetPreferences().player;
    }
};
}

// Apply leaves the window open and Close only calls OnClose, so taking the window off the screen
// is up to the caller.
std::shared_ptr<hv::Widget> ZvkMakeNameEditorWindow(FZvkLocalProfile& Profile, std::function<void()> OnClose)
{
    const auto Pending = std::make_shared<FPendingName>(FPendingName{Profile, Profile.GetPreferences().player, {}});
    const std::weak_ptr<FPendingName> Weak = Pending;

    SZvkNameEditor::FArguments Arguments;
    Arguments.Name = hv::Attribute<std::string>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live ? Live->Name : std::string();
    });
    Arguments.OnNameChanged.Bind([Weak](const std::string& Text) {
        if (const auto Live = Weak.lock())
        {
            Live->Name = Text;
            // The sentence was about the refused text, so the next edit removes it.
            Live->Problem.clear();
        }
    });
    Arguments.Font = ZvkToWidgetFont(FZvkUiStyle::UiFont(24.0f, true));
    Arguments.bFontSet = true;
    auto Editor = SZvkNameEditor::Make(std::move(Arguments));
    Editor->Tag = "NameCard";

    auto Hint = ZvkMakeText(std::string("Pick your own name to post times online."), 13.0f, false, "SettingHint");
    Hint->Tag = "PlayerNameHint";
    // Follows the pending name, not the saved one, so the hint goes as soon as another name is
    // typed.
    Hint->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && Live->IsDefaultName() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    auto Problem = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                   const auto Live = Weak.lock();
                                   return Live ? Live->Problem : std::string();
                               }),
                               13.0f, false, "Ink");
    Problem->Tag = "NameEditorProblem";
    Problem->bAutoWrapText = true;
    Problem->VisibilityAttr = hv::Attribute<hv::Visibility>::Bind([Weak] {
        const auto Live = Weak.lock();
        return Live && !Live->Problem.empty() ? hv::Visibility::Visible : hv::Visibility::Collapsed;
    });

    FZvkClick Apply;
    Apply.Bind([Weak] {
        if (const auto Live = Weak.lock())
            Live->Apply();
    });
    FZvkClick Close;
    Close.Bind([OnClose = std::move(OnClose)] {
        if (OnClose)
            OnClose();
    });
    auto Buttons = hv::MakeWidget<hv::HorizontalBox>();
    // An empty box takes the spare width and pushes both buttons to the right.
    Buttons->AddSlot(hv::MakeWidget<hv::SizeBox>()).Fill(1.0f);
    Buttons->AddSlot(ZvkMakeTextButton("NameEditorApply", std::string("Apply"), std::move(Apply), 1, false,
                                       hv::Attribute<bool>::Bind([Weak] {
                                           const auto Live = Weak.lock();
                                           return Live && Live->IsEdited();
                                       })))
        .AutoSize();
    Buttons->AddSlot(ZvkMakeTextButton("NameEditorClose", std::string("Close"), std::move(Close), 2)).AutoSize().Pad({5.0f, 0.0f, 0.0f, 0.0f});

    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->Tag = "NameEditorWindow";
    Column->AddSlot(Editor).AutoSize();
    Column->AddSlot(Hint).AutoSize().Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Column->AddSlot(Problem).AutoSize().Pad({0.0f, 4.0f, 0.0f, 0.0f});
    Column->AddSlot(Buttons).AutoSize().Pad({0.0f, 12.0f, 0.0f, 0.0f});
    // The pending name lives as long as the window's widgets.
    struct FKeeper : hv::SingleChildWidget
    {
        using hv::SingleChildWidget::SingleChildWidget;
        std::shared_ptr<FPendingName> Kept;
    };
    auto Keeper = hv::MakeWidget<FKeeper>(Column);
    // This is the only strong reference left once the function returns. Without it every weak lock
    // would fail: the editor would show an empty name and Apply would do nothing.
    Keeper->Kept = Pending;
    Keeper->Padding = hv::UiMargin(12.0f, 12.0f, 12.0f, 12.0f);
    return Keeper;
}
