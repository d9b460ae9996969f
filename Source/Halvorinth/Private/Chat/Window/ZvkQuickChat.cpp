/*
 * Builds the one-line quick chat field and sends what is typed in it. Each edit is cleaned first,
 * then decides the font and the password masking, and last updates the emoji suggestions. Enter
 * hands the line to the shared chat state and closes the chat once the line is accepted. While the
 * code sets the text itself, bSettingText keeps the edit handler out.
 */
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Game/RaceOverlay/Public/ZvkAdminLoginLine.h"

#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Kit/Public/ZvkUiStyle.h"
#include "Game/Kit/Public/ZvkUiText.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Game/Profile/Public/ZvkUiColorMath.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "Platform/Ui/Panels/ZvkBorder.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

// Build calls shared_from_this, which works only once a shared pointer owns the widget, so it
// cannot run from the constructor.
std::shared_ptr<SZvkQuickChat> SZvkQuickChat::Make(std::shared_ptr<FZvkChatState> State)
{
    auto Quick = hv::MakeWidget<SZvkQuickChat>(std::move(State));
    Quick->Build();
    return Quick;
}

void SZvkQuickChat::Build()
{
    // The callbacks live in children that this widget owns; a strong pointer in them would form a
    // cycle and keep the widget alive for ever.
    std::weak_ptr<SZvkQuickChat> Weak = std::static_pointer_cast<SZvkQuickChat>(shared_from_this());
    auto Prefix = ZvkMakeText(hv::Attribute<std::string>::Bind([Weak] {
                                  const auto Self = Weak.lock();
                                  return Self ? Self->State->GetQuickPrefix() : std::string();
                              }),
                              15.0f, true, "Ink");
    Prefix->Tag = "QuickChatPrefix";
    ZvkBindTextColor(*Prefix, [Weak] {
        const auto Self = Weak.lock();
        return Self ? Self->State->GetChannelColor() : hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f};
    });
    Entry = hv::MakeWidget<hv::EditableText>();
    Entry->Tag = "QuickChatEntry";
    Entry->Font = ZvkChatEntryStyle().Font;
    Entry->HintText = hv::Attribute<std::string>::Bind([Weak] {
        const auto Self = Weak.lock();
        return Self ? Self->State->GetQuickPlaceholder() : std::string("Message this server\xE2\x80\xA6");
    });
    Entry->OnTextChanged.Bind([Weak](const std::string& Typed) {
        const auto Self = Weak.lock();
        // Without this test, the SetText below could run the handler again inside itself.
        if (!Self || Self->bSettingText)
            return;
        const std::string Clean = ZvkCleanEntryText(Typed);
        if (Clean != Typed)
        {
            Self->bSettingText = true;
            Self->Entry->SetText(Clean);
            Self->bSettingText = false;
        }
        // A keycap's digit must come from the emoji face to join its U+20E3.
        const bool bKeycap = ZvkHasKeycap(Self->Entry->GetText());
        // The font is set only when the answer changes, not on each keystroke.
        if (bKeycap != Self->bUsesKeycapFont)
        {
            Self->bUsesKeycapFont = bKeycap;
            Self->Entry->Font = bKeycap ? ZvkChatEntryStyle().KeycapFont : ZvkChatEntryStyle().Font;
        }
        // An administrator's password is never shown as it is typed.
        Self->Entry->bIsPassword = ZvkIsAdminLoginLine(Self->Entry->GetText());
        // Comes last so that the suggestions see the cleaned text. EmojiPopup is made further down
        // in Build, so the entry's text must not change before then.
        Self->EmojiPopup->UpdateSuggestions();
    });
    // The popup's test for an open chat is false once the widget or the pawn is gone.
    EmojiPopup = std::make_shared<FZvkChatEmojiPopup>(Entry, [Weak] {
        const auto Self = Weak.lock();
        const std::shared_ptr<IZvkChatWindowPawn> Pawn = Self ? Self->State->LivePawn() : nullptr;
        return Pawn && Pawn->IsChatOpen();
    });
    Entry->OnTextCommitted.Bind([Weak](const std::string& Typed, hv::TextCommit How) {
        if (const auto Self = Weak.lock())
            Self->OnCommitted(Typed, How);
    });
    auto Row = hv::MakeWidget<hv::HorizontalBox>();
    Row->AddSlot(Prefix).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Center).Pad({0.0f, 0.0f, 8.0f, 0.0f});
    Row->AddSlot(Entry).Fill().Align(hv::HAlign::Fill, hv::VAlign::Center);
    auto Field = hv::MakeWidget<hv::Border>(Row);
    Field->Tag = "QuickChatField";
    Field->Padding = hv::UiMargin{9.0f, 0.0f, 9.0f, 0.0f};
    Field->Background = hv::UiBrush::Color(ZvkUiDisplayColor(FZvkUiStyle::GetColor("Field")));
    auto Box = hv::MakeWidget<hv::SizeBox>(Field);
    Box->Tag = "QuickChat";
    Box->HeightOverride = 30.0f;
    // The suggestions open above the line, from its left end.
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(EmojiPopup->GetHost()).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Fill);
    Column->AddSlot(Box).AutoSize();
    SetContent(Column);
}

hv::Reply SZvkQuickChat::OnPreviewKeyDown(const hv::UiGeometry&, const hv::KeyEvent& Event)
{
    // A key the popup takes is reported as handled, so Enter on a suggestion does not also send
    // the line.
    return EmojiPopup->HandleKey(Event) ? hv::Reply::Handled() : hv::Reply::Unhandled();
}

void SZvkQuickChat::OnCommitted(const std::string& Text, hv::TextCommit How)
{
    const std::shared_ptr<IZvkChatWindowPawn> Pawn = State->LivePawn();
    // Other kinds of commit leave the typed text in place, as does Enter when the chat is not
    // open.
    if (How != hv::TextCommit::OnEnter || !Pawn || !Pawn->IsChatOpen())
        return;
    // A line of spaces skips SubmitText and just closes the chat. A refused line returns here,
    // keeping both the text and the open chat so it can be corrected.
    if (!ZvkTrimSpaces(Text).empty() && !State->SubmitText(ZvkCleanEntryText(Text), true))
        return;
    bSettingText = true;
    Entry->SetText(std::string());
    bSettingText = false;
    // Closes last, when the entry is already empty for the next opening.
    Pawn->CloseChat();
}
