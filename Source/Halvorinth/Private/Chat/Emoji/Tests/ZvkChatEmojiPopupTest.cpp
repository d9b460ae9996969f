// The chat entry's emoji popup over an entry of its own: when a word after
// a colon opens suggestions, the keys it takes, and what a pick leaves in
// the entry. The catalogue is the forty of ZvkEmojiTestCatalog.h: smile_a
// is U+1F601, smile_b U+1F602.
#include "Game/Chat/Emoji/Tests/ZvkEmojiTestCatalog.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Platform/Ui/Controls/ZvkEditableText.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkSizeBox.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"

#include <gtest/gtest.h>

namespace
{
const std::string SmileA = "\xF0\x9F\x98\x81";
const std::string SmileB = "\xF0\x9F\x98\x82";

hv::KeyEvent Key(const std::string& Name, bool bRepeat = false)
{
    hv::KeyEvent Event;
    Event.Key = Name;
    Event.bRepeat = bRepeat;
    return Event;
}

class ChatEmojiPopup : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(Content.Error, "");
        Entry->Tag = "Entry";
        auto Column = hv::MakeWidget<hv::VerticalBox>();
        Column->AddSlot(Popup.GetHost()).AutoSize();
        Column->AddSlot(Entry).AutoSize();
        Driver.AddLayer(Column);
        Driver.Frame();
        Driver.GetApp().SetKeyboardFocus(Entry);
    }

    // The entry holds Text with the caret at Caret (the end when negative),
    // and the popup hears of it.
    void Typed(const std::string& Text, int32_t Caret = -1)
    {
        Entry->SetText(Text);
        if (Caret >= 0)
            Entry->MoveCaretTo(static_cast<size_t>(Caret));
        Popup.UpdateSuggestions();
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> Codes;
        if (Popup.GetPicker())
            for (const FZvkEmojiEntry* Entry : Popup.GetPicker()->GetResults())
                Codes.push_back(Entry->Shortcode);
        return Codes;
    }

    // The picker is a window in the game's look, which remembers every skin
    // picture it looks up for the rest of the process: it looks them up in
    // the game's content, so that no later window finds a remembered miss.
    const FZvkDesktopContent Content;
    const FZvkEmojiCatalog Catalog = ZvkTestEmojiCatalog();
    FZvkEmojiTestFolder Profile{"chat-emoji-popup"};
    FZvkUiSettings Settings{Profile.Path.string()};
    bool bChatOpen = true;
    std::shared_ptr<hv::EditableText> Entry = hv::MakeWidget<hv::EditableText>();
    FZvkChatEmojiPopup Popup{Entry, [this] { return bChatOpen; }, &Catalog, &Settings};
    hv::UiDriver Driver{{800.0f, 600.0f}};
};
}

TEST_F(ChatEmojiPopup, AWordAfterAColonOpensSuggestionsAndEnterPutsTheEmojiInItsPlace)
{
    Typed(":smi");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Suggestions);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"smile_a", "smile_b"}));
    Driver.Frame();
    EXPECT_TRUE(Driver.IsShown("ChatEmojiSuggestion_1"));

    EXPECT_TRUE(Popup.HandleKey(Key("Down")));
    EXPECT_EQ(Popup.GetPicker()->GetSelected(), 1);
    EXPECT_TRUE(Popup.HandleKey(Key("Enter")));
    EXPECT_EQ(Entry->GetText(), SmileB);
    EXPECT_EQ(Entry->GetEditState().GetCaret(), 1u);
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_EQ(Settings.Current().RecentEmoji, (std::vector<std::string>{"smile_b"})) << "suggestions feed the recent emoji";

    // Enter held down after the pick is swallowed until pressed anew.
    EXPECT_TRUE(Popup.HandleKey(Key("Enter", true)));
    EXPECT_TRUE(Popup.HandleKey(Key("Enter", true)));
    EXPECT_FALSE(Popup.HandleKey(Key("Enter")));
}

TEST_F(ChatEmojiPopup, TheWholeTypedWordIsReplacedWhileTheQueryStopsAtTheCursor)
{
    // The cursor after ":sm" inside ":smile_a:" of "hi :smile_a: there".
    Typed("hi :smile_a: there", 6);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"smile_a", "smile_b"}));
    ASSERT_TRUE(Popup.HandleKey(Key("Enter")));
    EXPECT_EQ(Entry->GetText(), "hi " + SmileA + " there");
    EXPECT_EQ(Entry->GetEditState().GetCaret(), 4u);
}

TEST_F(ChatEmojiPopup, NoSuggestionsWhereNoWordIsTyped)
{
    const struct
    {
        const char* Text;
        int32_t Caret;
    } Cases[] = {
        {"/me :smi", -1}, {"  /me :smi", -1}, {"a:smi", -1}, {":", -1}, {"smi", -1}, {":zzz", -1}, {":smi", 0},
    };
    for (const auto& Case : Cases)
    {
        Typed(Case.Text, Case.Caret);
        EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None) << Case.Text;
        EXPECT_EQ(Popup.GetHost()->VisibilityAttr.Get(), hv::Visibility::Collapsed) << Case.Text;
    }
    // A further letter that leaves no match closes the open list.
    Typed(":smi");
    ASSERT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Suggestions);
    Typed(":smiq");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    // A selection, or the chat closed, looks for nothing.
    Entry->SetText(":smi");
    Driver.PressKey("A", {false, true, false});
    Popup.UpdateSuggestions();
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None) << "text selected";
    bChatOpen = false;
    Typed(":smi");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None) << "chat closed";
}

TEST_F(ChatEmojiPopup, EscapeClosesEitherPopupAndTheEntryKeepsTheKeyboard)
{
    Typed(":smi");
    EXPECT_TRUE(Popup.HandleKey(Key("Escape")));
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_FALSE(Popup.HandleKey(Key("Escape"))) << "no popup: not the popup's key";

    Entry->SetText("go ");
    Popup.OpenPicker();
    Driver.Frame();
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Picker);
    EXPECT_FALSE(Entry->HasKeyboardFocus()) << "the picker's search takes the keyboard";
    Typed("go :smi");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Picker) << "no suggestions over the picker";
    EXPECT_FALSE(Popup.HandleKey(Key("Down"))) << "the picker's own keys go on to it";
    EXPECT_TRUE(Popup.HandleKey(Key("Escape")));
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_TRUE(Entry->HasKeyboardFocus());
}

TEST_F(ChatEmojiPopup, ThePickerPutsItsEmojiAtTheCaret)
{
    Entry->SetText("go  now");
    Entry->MoveCaretTo(3);
    Popup.OpenPicker();
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("ChatEmojiTile_2"));
    EXPECT_EQ(Entry->GetText(), "go " + SmileB + " now");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_TRUE(Entry->HasKeyboardFocus());
}

TEST_F(ChatEmojiPopup, ALineFullOfShortcodesStillShowsAtMostFive)
{
    std::string Line;
    while (Line.size() < 236)
        Line += ":s ";
    Typed(Line + ":s");
    EXPECT_EQ(Shown().size(), 5u);
}

// The picker opened over the suggestions still replaces the typed word;
// opened without them it replaces the selection. A second toggle closes it
// and gives the entry the keyboard back.
TEST_F(ChatEmojiPopup, ThePickerFromTheSuggestionsReplacesTheWordAndTogglesShut)
{
    Typed("go :smi now", 7);
    ASSERT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Suggestions);
    Popup.TogglePicker();
    Driver.Frame();
    ASSERT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Picker);
    ASSERT_TRUE(Driver.Click("ChatEmojiTile_2"));
    EXPECT_EQ(Entry->GetText(), "go " + SmileB + " now");

    Entry->SetText("go big now");
    Entry->Select(3, 6);
    Popup.TogglePicker();
    Driver.Frame();
    ASSERT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Picker);
    Popup.TogglePicker();
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_TRUE(Entry->HasKeyboardFocus());
    Entry->Select(3, 6);
    Popup.TogglePicker();
    Driver.Frame();
    ASSERT_TRUE(Driver.Click("ChatEmojiTile_1"));
    EXPECT_EQ(Entry->GetText(), "go " + SmileA + " now");
}

// While the picker's search has the keyboard, the entry's text may change
// under it (a paste from outside) and the picker stays; typed in the entry
// itself, the text closes the picker and may open suggestions instead.
TEST_F(ChatEmojiPopup, TypingInTheEntryClosesThePicker)
{
    Popup.OpenPicker();
    Driver.Frame();
    ASSERT_FALSE(Entry->HasKeyboardFocus());
    Typed("go");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Picker);
    Driver.GetApp().SetKeyboardFocus(Entry);
    Typed("go :smi");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::Suggestions);
    Popup.OpenPicker();
    Driver.GetApp().SetKeyboardFocus(Entry);
    Typed("go now");
    EXPECT_EQ(Popup.GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_FALSE(Driver.IsShown("ChatEmojiPicker"));
}
