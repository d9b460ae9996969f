// The name editor driven headless as a player would: keys into the rich
// name field, the Colour button and its popup, the counter of visible
// characters. Expected codes and colours are worked by hand: ^1 is
// #ff0000, ^xf80 is (255, 136, 0), ^x0f0 is #00ff00; the grey ring of a
// dark name, linear (0.48, 0.51, 0.55), is sRGB (184, 189, 196).
#include "Game/Chat/ColourPicker/ZvkNameColorPicker.h"
#include "Game/Chat/NameEditor/ZvkNameEditor.h"
#include "Game/Chat/NameEditor/ZvkRichNameField.h"
#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Chat/Public/ZvkEmojiPicker.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Game/Profile/Public/UiSettings/ZvkUiSettings.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace
{
const std::string CatalogPath = std::string(ZVK_GAME_TEST_DATA) + "/emoji/project/Content/UI/Emoji/catalog.tsv";

struct FEditorStage
{
    // The colour popup is a window in the game's look, which remembers
    // every skin picture it looks up for the rest of the process: it looks
    // them up in the game's content, so that no later window finds a
    // remembered miss.
    const FZvkDesktopContent Content;
    FZvkEmojiCatalog Catalog;
    hv::UiDriver Driver;
    std::string Owner;
    std::vector<std::string> Reported;
    std::shared_ptr<SZvkNameEditor> Editor;

    explicit FEditorStage(std::string Start = {}) : Owner(std::move(Start))
    {
        EXPECT_EQ(Content.Error, "");
        Catalog = FZvkEmojiCatalog::LoadFile(CatalogPath);
        SZvkNameEditor::FArguments Arguments;
        Arguments.Name = hv::Attribute<std::string>::Bind([this] { return Owner; });
        Arguments.OnNameChanged.Bind([this](const std::string& Text) {
            Reported.push_back(Text);
            Owner = Text;
        });
        Arguments.Catalog = &Catalog;
        Editor = SZvkNameEditor::Make(std::move(Arguments));
        auto Place = hv::MakeWidget<hv::VerticalBox>();
        Place->AddSlot(Editor).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 30.0f, 0.0f, 0.0f});
        Driver.AddLayer(Place);
        Driver.Frame();
    }
    SZvkRichNameField& Field() const { return *Editor->GetField(); }
    void Focus()
    {
        ASSERT_TRUE(Driver.Click("NameFieldHitArea"));
        ASSERT_TRUE(Field().GetEditable()->HasKeyboardFocus());
    }
    // The draw list's text elements that spell Text, as "colour" strings.
    std::vector<std::string> ColoursOf(const std::string& Text) const
    {
        std::vector<std::string> Colours;
        std::istringstream Lines(Driver.Dump());
        for (std::string Line; std::getline(Lines, Line);)
            if (Line.find(" text ") != std::string::npos)
                if (Line.find("\"" + Text + "\"") != std::string::npos)
                {
                    const size_t Hash = Line.find('#');
                    Colours.push_back(Line.substr(Hash, 9));
                }
        return Colours;
    }
};

std::string Letters(int32_t Count)
{
    std::string Text;
    for (int32_t Each = 0; Each < Count; ++Each)
        Text += static_cast<char>('a' + Each % 26);
    return Text;
}
}

TEST(NameEditor, TypedCodesVanishAndColourWhatFollows)
{
    const struct
    {
        const char* Keys;
        const char* Coded;
        const char* Shown;
        // A stretch of the shown text drawn in one colour.
        const char* Run;
        const char* Colour;
    } Cases[] = {
        {"^1ab", "^1ab", "ab", "ab", "#ff0000ff"},
        {"^^", "^^", "^", "^", "#ffffffff"},
        {"^xf80go", "^xf80go", "go", "go", "#ff8800ff"},
        {"^XF80go", "^xf80go", "go", "go", "#ff8800ff"},
        // No hex digit: the sequence stays text, its caret doubled.
        {"^xg", "^^xg", "^xg", "^xg", "#ffffffff"},
        {"^8", "^^8", "^8", "^8", "#ffffffff"},
        {"a^2b", "a^2b", "ab", "b", "#00ff00ff"},
    };
    for (const auto& Case : Cases)
    {
        FEditorStage Stage;
        Stage.Focus();
        Stage.Driver.Type(Case.Keys);
        ASSERT_FALSE(Stage.Reported.empty()) << Case.Keys;
        EXPECT_EQ(Stage.Reported.back(), Case.Coded) << Case.Keys;
        EXPECT_EQ(Stage.Field().GetCodedText(), Case.Coded) << Case.Keys;
        EXPECT_EQ(Stage.Field().GetEditable()->GetText(), Case.Shown) << Case.Keys;
        const std::vector<std::string> Colours = Stage.ColoursOf(Case.Run);
        ASSERT_EQ(Colours.size(), 1u) << Case.Keys << "\n" << Stage.Driver.Dump();
        EXPECT_EQ(Colours[0], Case.Colour) << Case.Keys;
    }
}

TEST(NameEditor, ACaretMoveOrAClickEndsTheCodeBeingTyped)
{
    {
        FEditorStage Stage;
        Stage.Focus();
        Stage.Driver.Type("^");
        Stage.Driver.PressKey("Left");
        Stage.Driver.PressKey("Right");
        Stage.Driver.Type("1");
        EXPECT_EQ(Stage.Field().GetCodedText(), "^^1");
    }
    {
        FEditorStage Stage;
        Stage.Focus();
        Stage.Driver.Type("^");
        Stage.Focus();
        Stage.Driver.Type("1");
        EXPECT_EQ(Stage.Field().GetCodedText(), "^^1");
    }
    {
        // Backspace goes back inside the sequence: ^x, back to ^, then 1.
        FEditorStage Stage;
        Stage.Focus();
        Stage.Driver.Type("^x");
        Stage.Driver.PressKey("BackSpace");
        EXPECT_EQ(Stage.Field().GetPlainText(), "^");
        Stage.Driver.Type("1a");
        EXPECT_EQ(Stage.Field().GetCodedText(), "^1a");
    }
}

TEST(NameEditor, TheColourInEffectFollowsTheCaretAndTheSelection)
{
    FEditorStage Stage("^1ab^2cd");
    Stage.Focus();
    const struct
    {
        const char* Key;
        bool bShift;
        hv::LinearColor Colour;
    } Steps[] = {
        // After "d": the colour of what was typed last there, green.
        {"End", false, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"Home", false, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Right", false, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Right", false, {1.0f, 0.0f, 0.0f, 1.0f}},
        {"Right", false, {0.0f, 1.0f, 0.0f, 1.0f}},
        // A selection takes the colour of its first letter.
        {"Left", true, {0.0f, 1.0f, 0.0f, 1.0f}},
        {"Left", true, {1.0f, 0.0f, 0.0f, 1.0f}},
    };
    for (const auto& Step : Steps)
    {
        Stage.Driver.PressKey(Step.Key, hv::ModifierKeys{Step.bShift, false, false});
        const hv::LinearColor Seen = Stage.Field().GetCurrentColor();
        EXPECT_EQ(Seen.R, Step.Colour.R) << Step.Key << " to " << Stage.Field().GetCaretOffset();
        EXPECT_EQ(Seen.G, Step.Colour.G) << Step.Key << " to " << Stage.Field().GetCaretOffset();
    }
}

TEST(NameEditor, EditingKeysGoThroughTheCodes)
{
    FEditorStage Stage("^1abc^2de");
    Stage.Focus();
    EXPECT_EQ(Stage.Field().GetPlainText(), "abcde");
    // Home, Delete: the first letter goes, the colours stay with theirs.
    Stage.Driver.PressKey("Home");
    Stage.Driver.PressKey("Delete");
    EXPECT_EQ(Stage.Reported.back(), "^1bc^2de");
    // End, Backspace twice.
    Stage.Driver.PressKey("End");
    Stage.Driver.PressKey("BackSpace");
    Stage.Driver.PressKey("BackSpace");
    EXPECT_EQ(Stage.Reported.back(), "^1bc");
    // Text typed at the end of a coloured stretch carries its colour on.
    Stage.Driver.Type("z");
    EXPECT_EQ(Stage.Reported.back(), "^1bcz");
    // Cut and paste through the clipboard: the shown text goes out, coded
    // text comes in with its codes working.
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    Stage.Driver.PressKey("X", hv::ModifierKeys{false, true, false});
    EXPECT_EQ(Stage.Reported.back(), "");
    std::string Problem;
    EXPECT_EQ(Stage.Driver.GetApp().GetClipboard().GetText(), "bcz");
    ASSERT_TRUE(Stage.Driver.GetApp().GetClipboard().SetText("^3Ya\tb\r\nc", Problem));
    Stage.Driver.PressKey("V", hv::ModifierKeys{false, true, false});
    EXPECT_EQ(Stage.Reported.back(), "^3Ya bc");
}

TEST(NameEditor, TheContextMenuCutsCopiesPastesAndSelectsAll)
{
    FEditorStage Stage("^1Ace^2Kim");
    Stage.Focus();
    auto Menu = [&Stage] { ASSERT_TRUE(Stage.Driver.Click("PlayerNameInput", "RightMouseButton")); };
    auto Enabled = [&Stage](const std::string& Tag) {
        const std::shared_ptr<hv::Widget> Row = Stage.Driver.Find(Tag);
        return Row && Row->IsEnabled();
    };
    Menu();
    ASSERT_TRUE(Stage.Driver.IsShown("NameFieldSelectAll"));
    EXPECT_FALSE(Enabled("NameFieldCut")) << "nothing selected";
    EXPECT_FALSE(Enabled("NameFieldCopy"));
    EXPECT_TRUE(Enabled("NameFieldPaste"));
    ASSERT_TRUE(Stage.Driver.Click("NameFieldSelectAll"));
    EXPECT_FALSE(Stage.Driver.IsShown("NameFieldSelectAll")) << "a choice takes the menu down";
    EXPECT_EQ(Stage.Field().GetSelection(), (std::pair<int32_t, int32_t>{0, 6}));
    Menu();
    EXPECT_TRUE(Enabled("NameFieldCut"));
    ASSERT_TRUE(Stage.Driver.Click("NameFieldCopy"));
    EXPECT_EQ(Stage.Driver.GetApp().GetClipboard().GetText(), "AceKim") << "the shown letters, no codes";
    EXPECT_TRUE(Stage.Reported.empty());
    Menu();
    ASSERT_TRUE(Stage.Driver.Click("NameFieldCut"));
    EXPECT_EQ(Stage.Reported.back(), "");
    std::string Problem;
    ASSERT_TRUE(Stage.Driver.GetApp().GetClipboard().SetText("^5Ze^^d", Problem));
    Menu();
    ASSERT_TRUE(Stage.Driver.Click("NameFieldPaste"));
    EXPECT_EQ(Stage.Reported.back(), "^5Ze^^d");
    EXPECT_EQ(Stage.Field().GetPlainText(), "Ze^d");
}

TEST(NameEditor, AColourFromThePopupColoursTheSelectedLettersSnapped)
{
    FEditorStage Stage("^1abc");
    Stage.Focus();
    Stage.Driver.PressKey("Home");
    Stage.Driver.PressKey("Right", hv::ModifierKeys{true, false, false});
    Stage.Driver.PressKey("Right", hv::ModifierKeys{true, false, false});
    ASSERT_TRUE(Stage.Driver.Click("NameColorButton"));
    const std::shared_ptr<SZvkNameColorPicker> Picker = Stage.Editor->GetOpenColorPicker();
    ASSERT_TRUE(Picker) << "the Colour button opens the picker";
    EXPECT_EQ(Picker->Model().HexText(), "#FF0000") << "the picker starts from the selection's colour";
    EXPECT_FALSE(Stage.Field().GetEditable()->HasKeyboardFocus()) << "the keyboard is in the popup";

    // #12F0E8 snaps channel by channel to 17 x ((c + 8) div 17):
    // 0x12 -> 0x11, 0xF0 -> 0xEE, 0xE8 -> 0xEE.
    ASSERT_TRUE(Stage.Driver.Click("NameColorHex"));
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    Stage.Driver.PressKey("BackSpace");
    Stage.Driver.Type("#12F0E8");
    EXPECT_EQ(Picker->Model().Color(), (FZvkColor8{0x11, 0xEE, 0xEE, 255}));
    ASSERT_TRUE(Stage.Driver.Click("NameColorAccept"));

    EXPECT_EQ(Stage.Reported.back(), "^x1eeab^1c");
    EXPECT_FALSE(Stage.Editor->GetOpenColorPicker()) << "the popup closes";
    EXPECT_TRUE(Stage.Field().GetEditable()->HasKeyboardFocus()) << "the keyboard is back in the name";
    EXPECT_EQ(Stage.Field().GetSelection(), (std::pair<int32_t, int32_t>{0, 2})) << "ab stays selected";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.ColoursOf("ab"), std::vector<std::string>{"#11eeeeff"});
    EXPECT_EQ(Stage.ColoursOf("c"), std::vector<std::string>{"#ff0000ff"});
}

TEST(NameEditor, AColourChosenWithNothingSelectedColoursWhatIsTypedNext)
{
    FEditorStage Stage("Ace");
    Stage.Focus();
    ASSERT_TRUE(Stage.Driver.Click("NameColorButton"));
    ASSERT_TRUE(Stage.Driver.Click("NameColorHex"));
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    Stage.Driver.PressKey("BackSpace");
    Stage.Driver.Type("0f0");
    Stage.Driver.PressKey("Enter");
    EXPECT_FALSE(Stage.Editor->GetOpenColorPicker());
    EXPECT_TRUE(Stage.Reported.empty()) << "a held colour is no edit";
    Stage.Driver.Type("X");
    EXPECT_EQ(Stage.Reported.back(), "Ace^x0f0X");
    // Moving the caret drops a held colour.
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Driver.Click("NameColorButton"));
    ASSERT_TRUE(Stage.Driver.Click("NameColorHex"));
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    Stage.Driver.PressKey("BackSpace");
    Stage.Driver.Type("00f");
    Stage.Driver.PressKey("Enter");
    Stage.Driver.PressKey("Home");
    Stage.Driver.Type("Y");
    EXPECT_EQ(Stage.Reported.back(), "YAce^x0f0X") << "Y takes the colour of the A after it, none";
}

TEST(NameEditor, AHexThatDoesNotParseSaysSoAndKeepsTheColour)
{
    FEditorStage Stage("^1abc");
    Stage.Focus();
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    ASSERT_TRUE(Stage.Driver.Click("NameColorButton"));
    const std::shared_ptr<SZvkNameColorPicker> Picker = Stage.Editor->GetOpenColorPicker();
    ASSERT_TRUE(Picker);
    ASSERT_TRUE(Stage.Driver.Click("NameColorHex"));
    Stage.Driver.PressKey("A", hv::ModifierKeys{false, true, false});
    Stage.Driver.PressKey("BackSpace");
    Stage.Driver.Type("ggg");
    EXPECT_TRUE(Stage.Driver.IsShown("NameColorHexError"));
    EXPECT_EQ(Stage.Driver.TextOf("NameColorHexError"), "Use 3 or 6 hex digits.");
    EXPECT_EQ(Picker->Model().Color(), (FZvkColor8{255, 0, 0, 255})) << "the last good colour stays";
    Stage.Driver.PressKey("Enter");
    Stage.Driver.Click("NameColorAccept");
    EXPECT_TRUE(Stage.Editor->GetOpenColorPicker()) << "nothing is handed back";
    Stage.Driver.PressKey("Escape");
    EXPECT_FALSE(Stage.Editor->GetOpenColorPicker()) << "Escape gives up";
    EXPECT_TRUE(Stage.Reported.empty());
    EXPECT_EQ(Stage.Field().GetCodedText(), "^1abc");
}

TEST(NameEditor, TheColourButtonClosesItsOwnPopup)
{
    FEditorStage Stage("Kim");
    Stage.Focus();
    ASSERT_TRUE(Stage.Driver.Click("NameColorButton"));
    ASSERT_TRUE(Stage.Editor->GetOpenColorPicker());
    Stage.Driver.Click("NameColorButton");
    EXPECT_FALSE(Stage.Editor->GetOpenColorPicker());
    EXPECT_TRUE(Stage.Field().GetEditable()->HasKeyboardFocus());
}

TEST(NameEditor, TheCounterShowsVisibleCharactersOutOfTwentyFour)
{
    const struct
    {
        std::string Keys;
        const char* Counter;
        bool bWarned;
    } Cases[] = {
        {Letters(24), "24 / 24", false},
        {Letters(27), "27 / 24", true},
        // Codes are not seen, a literal caret is.
        {"^1" + Letters(24), "24 / 24", false},
        {"^^" + Letters(23), "24 / 24", false},
        {"^^" + Letters(24), "25 / 24", true},
    };
    for (const auto& Case : Cases)
    {
        FEditorStage Stage;
        Stage.Focus();
        Stage.Driver.Type(Case.Keys);
        EXPECT_EQ(Stage.Driver.TextOf("NameCount"), Case.Counter) << Case.Keys;
        EXPECT_EQ(Stage.Driver.IsShown("NameLengthWarning"), Case.bWarned) << Case.Keys;
        if (Case.bWarned)
        {
            EXPECT_EQ(Stage.Driver.TextOf("NameLengthWarning"), "This name is too long. Applying will trim the end.");
        }
    }
    // Typing is never blocked: every letter past the limit is reported.
    FEditorStage Stage;
    Stage.Focus();
    Stage.Driver.Type(Letters(27));
    EXPECT_EQ(Stage.Reported.size(), 27u);
    EXPECT_EQ(Stage.Reported.back(), Letters(27));
}

TEST(NameEditor, TheOwnersNameIsFollowedWithoutAReport)
{
    FEditorStage Stage("^1Ace");
    Stage.Owner = "^2Kim";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Field().GetPlainText(), "Kim");
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.ColoursOf("Kim"), std::vector<std::string>{"#00ff00ff"});
    // A change of letter case only is taken over as well, and the next
    // edit builds on it.
    Stage.Owner = "^2KIM";
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Field().GetPlainText(), "KIM");
    EXPECT_TRUE(Stage.Reported.empty());
    Stage.Focus();
    Stage.Driver.PressKey("End");
    Stage.Driver.Type("!");
    EXPECT_EQ(Stage.Reported.back(), "^2KIM!");
}

TEST(NameEditor, BrokenNamesAreShownMendedAndCut)
{
    const std::string Replacement = "\xEF\xBF\xBD";
    const struct
    {
        std::string Coded;
        std::string Shown;
    } Cases[] = {
        // Each broken byte stands as one replacement character; controls go.
        {"A\x01" "B\xFF" "C", "AB" + Replacement + "C"},
        {"A\xC0\x80", "A" + Replacement + Replacement},
        {"tab\there\n", "tabhere"},
        // A hex code takes three digits; the rest is text.
        {"^x12345", "45"},
        {std::string(300, 'w'), std::string(256, 'w')},
    };
    for (const auto& Case : Cases)
    {
        FEditorStage Stage(Case.Coded);
        EXPECT_EQ(Stage.Field().GetPlainText(), Case.Shown);
        EXPECT_EQ(Stage.Field().GetEditable()->GetText(), Case.Shown);
        EXPECT_TRUE(Stage.Reported.empty());
    }
    // (0x11, 0x22, 0x33) is dark, luminance about 0.015: ringed too.
    FEditorStage Stage("^x12345");
    Stage.Driver.Frame();
    const std::vector<std::string> Colours = Stage.ColoursOf("45");
    ASSERT_EQ(Colours.size(), 9u);
    EXPECT_EQ(Colours.back(), "#112233ff");
}

TEST(NameEditor, ADarkNameGetsAGreyRing)
{
    FEditorStage Stage("^0dk");
    Stage.Driver.Frame();
    const std::vector<std::string> Colours = Stage.ColoursOf("dk");
    ASSERT_EQ(Colours.size(), 9u) << "eight ring copies and the letters";
    EXPECT_EQ(std::count(Colours.begin(), Colours.end(), "#b8bdc4ff"), 8);
    EXPECT_EQ(Colours.back(), "#000000ff");
}

TEST(NameEditor, AnEmptyFieldShowsItsHint)
{
    FEditorStage Stage;
    Stage.Driver.Frame();
    EXPECT_NE(Stage.Driver.Dump().find("\"Player name\""), std::string::npos);
    EXPECT_EQ(Stage.Driver.TextOf("NameCount"), "0 / 24");
}

// The ":name" word at the caret, worked by hand on the shown text.
TEST(NameEditor, FindsTheShortcodeWordAtTheCaret)
{
    const struct
    {
        std::u16string Text;
        int32_t Caret;
        bool bFound;
        int32_t Start, End;
        std::string Query;
    } Cases[] = {
        {u"Ace :smile: x", 8, true, 4, 11, "smi"}, // the closing colon belongs to the word
        {u"x:ab:cd", 4, true, 1, 5, "ab"},
        {u":smile", 6, true, 0, 6, "smile"},
        {u"a:b", 3, true, 1, 3, "b"},
        {u"Ace", 3, false, 0, 0, ""},  // a run reaching the start has no colon
        {u"a::", 2, false, 0, 0, ""},  // no letters before the caret
        {u"a:b", 0, false, 0, 0, ""},
        {u"a:b", 4, false, 0, 0, ""},  // past the end
        {u"a;bc", 4, false, 0, 0, ""}, // not a colon before the letters
    };
    for (const auto& Case : Cases)
    {
        int32_t Start = -1;
        int32_t End = -1;
        std::string Query;
        const bool bFound = ZvkFindNameShortcodeAt(Case.Text, Case.Caret, Start, End, Query);
        EXPECT_EQ(bFound, Case.bFound) << Case.Caret;
        if (!bFound || !Case.bFound)
            continue;
        EXPECT_EQ(Start, Case.Start) << Case.Caret;
        EXPECT_EQ(End, Case.End) << Case.Caret;
        EXPECT_EQ(Query, Case.Query) << Case.Caret;
    }
}

// The Emoji button's popup puts the picked emoji in place of the ":name"
// word being typed, and gives the keyboard back to the name.
TEST(NameEditor, APickedEmojiReplacesTheWordAtTheCaret)
{
    FZvkTestFolder Profile;
    FZvkUiSettings Settings{Profile.Path};
    FEditorStage Stage;
    Stage.Editor.reset();
    SZvkNameEditor::FArguments Arguments;
    Arguments.Name = hv::Attribute<std::string>::Bind([&Stage] { return Stage.Owner; });
    Arguments.OnNameChanged.Bind([&Stage](const std::string& Text) { Stage.Owner = Text; });
    Arguments.Catalog = &Stage.Catalog;
    Arguments.EmojiSettings = &Settings;
    Stage.Editor = SZvkNameEditor::Make(std::move(Arguments));
    auto Place = hv::MakeWidget<hv::VerticalBox>();
    Place->AddSlot(Stage.Editor).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 30.0f, 0.0f, 0.0f});
    Stage.Driver.AddLayer(Place);
    Stage.Driver.Frame();
    Stage.Focus();
    Stage.Driver.Type("Ace :thu");
    Stage.Driver.Frame();

    ASSERT_TRUE(Stage.Driver.Click("PlayerNameEmoji"));
    Stage.Driver.Frame();
    const std::shared_ptr<SZvkEmojiPicker> Picker = Stage.Editor->GetOpenEmojiPicker();
    ASSERT_TRUE(Picker) << "the popup opened";
    const FZvkEmojiEntry* Thumbs = Stage.Catalog.FindByShortcode("thumbsup");
    ASSERT_TRUE(Thumbs);
    Picker->Pick(*Thumbs);
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Editor->GetOpenEmojiPicker()) << "a pick closes the popup";
    EXPECT_EQ(Stage.Owner, "Ace \xF0\x9F\x91\x8D");
    EXPECT_TRUE(Stage.Field().GetEditable()->HasKeyboardFocus());
}

// Typing ":thu" lists the matching emoji under the field; Enter puts the
// first in place of the word, Escape only hides the list.
TEST(NameEditor, TypedShortcodesListSuggestionsThatEnterTakes)
{
    FZvkTestFolder Profile;
    FZvkUiSettings Settings{Profile.Path};
    FEditorStage Stage;
    Stage.Editor.reset();
    SZvkNameEditor::FArguments Arguments;
    Arguments.Name = hv::Attribute<std::string>::Bind([&Stage] { return Stage.Owner; });
    Arguments.OnNameChanged.Bind([&Stage](const std::string& Text) { Stage.Owner = Text; });
    Arguments.Catalog = &Stage.Catalog;
    Arguments.EmojiSettings = &Settings;
    Stage.Editor = SZvkNameEditor::Make(std::move(Arguments));
    auto Place = hv::MakeWidget<hv::VerticalBox>();
    Place->AddSlot(Stage.Editor).AutoSize().Align(hv::HAlign::Left, hv::VAlign::Top).Pad({40.0f, 30.0f, 0.0f, 0.0f});
    Stage.Driver.AddLayer(Place);
    Stage.Driver.Frame();
    Stage.Focus();

    Stage.Driver.Type("Ace thu");
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Editor->AreSuggestionsShown()) << "no colon, no word";
    Stage.Driver.Type(" :thu");
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Editor->AreSuggestionsShown());
    ASSERT_FALSE(Stage.Editor->GetSuggestions()->GetResults().empty());
    EXPECT_EQ(Stage.Editor->GetSuggestions()->GetResults().front()->Shortcode, "thumbsup");

    Stage.Driver.PressKey("Escape");
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Editor->AreSuggestionsShown());
    EXPECT_EQ(Stage.Owner, "Ace thu :thu") << "Escape leaves the word";

    Stage.Driver.Type("m");
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Editor->AreSuggestionsShown()) << "typing on brings the list back";
    Stage.Driver.PressKey("Enter");
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Owner, "Ace thu \xF0\x9F\x91\x8D");
    EXPECT_FALSE(Stage.Editor->AreSuggestionsShown());
}

// The field's two fonts: the chat emoji font serves the catalogue's first
// characters, the digit of a keycap only in variant 1; a name holding a
// keycap draws wholly with variant 1, and with it gone variant 0 is back.
TEST(NameEditor, ANameHoldingAKeycapDrawsWithTheVariantThatCoversAscii)
{
    FEditorStage Stage;
    SZvkRichNameField& Field = Stage.Field();
    const auto Shown = [&] { return Field.GetEditable()->Font.Get(); };
    Field.SetNameText("^1Racer");
    EXPECT_FALSE(Field.UsesKeycapFont());
    EXPECT_EQ(Shown(), Field.GetFontVariant(0));
    Field.SetNameText("^1Racer 1\xEF\xB8\x8F\xE2\x83\xA3");
    EXPECT_TRUE(Field.UsesKeycapFont());
    EXPECT_EQ(Shown(), Field.GetFontVariant(1));
    Stage.Focus();
    Stage.Driver.PressKey("End");
    Stage.Driver.PressKey("BackSpace");
    EXPECT_EQ(Field.GetCodedText(), "^1Racer ") << "the keycap went whole";
    EXPECT_FALSE(Field.UsesKeycapFont());
    EXPECT_EQ(Shown(), Field.GetFontVariant(0));

    // Where the style set's family is known, the variants differ as said.
    const hv::CompositeFont* Plain = hv::FindSharedFontFamily(Field.GetFontVariant(0).Family, Field.GetFontVariant(0).Typeface);
    const hv::CompositeFont* Keycaps = hv::FindSharedFontFamily(Field.GetFontVariant(1).Family, Field.GetFontVariant(1).Typeface);
    if (!Plain || !Keycaps)
        GTEST_SKIP() << "the interface font did not load here, so the field keeps it unchanged";
    const std::string Emoji = ZvkChatEmojiFontFile();
    EXPECT_EQ(Plain->FileFor(0x1F642), Emoji) << "slightly smiling face";
    EXPECT_EQ(Keycaps->FileFor(0x1F642), Emoji);
    EXPECT_NE(Plain->FileFor(U'1'), Emoji);
    EXPECT_EQ(Keycaps->FileFor(U'1'), Emoji);
    EXPECT_NE(Keycaps->FileFor(U'R'), Emoji);
}
