// The chat window's Emoji button and its popup, over a stand-in pawn.
#include "Game/Chat/Public/Tests/ZvkChatFakePawn.h"
#include "Game/Chat/Public/ZvkChatEmojiFont.h"
#include "Game/Chat/Public/ZvkChatEmojiPopup.h"
#include "Game/Chat/Public/ZvkChatWindow.h"
#include "Game/Chat/Public/ZvkQuickChat.h"
#include "Game/Desktop/Public/Tests/ZvkDesktopContent.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"
#include "Platform/Ui/Panels/ZvkStackBox.h"
#include "Platform/Ui/Text/ZvkHarfBuzzShaper.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace
{
// The chat window and its picker are windows in the game's look, which
// remembers every skin picture it looks up for the rest of the process:
// they look them up in the game's content, so that no later window finds a
// remembered miss.
class ChatWindowEmoji : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(Content.Error, ""); }

    const FZvkDesktopContent Content;
};
}

TEST_F(ChatWindowEmoji, TheEmojiButtonOpensThePickerAndEscapeGivesTheEntryBack)
{
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    Driver.AddLayer(Window);
    Driver.Frame();
    Window->FocusEntry();
    Driver.Frame();
    EXPECT_FALSE(Driver.IsShown("ChatEmojiPicker")) << "closed at first";

    ASSERT_TRUE(Driver.Click("ChatEmojiButton"));
    Driver.Frame();
    EXPECT_EQ(Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::Picker);
    EXPECT_TRUE(Driver.IsShown("ChatEmojiSearch"));
    // Tab and Page Up belong to the picker while it is open.
    const int32_t Channel = Window->GetState().GetChannel();
    Driver.PressKey("Tab");
    EXPECT_EQ(Window->GetState().GetChannel(), Channel);

    ASSERT_TRUE(Driver.PressKey("Escape"));
    Driver.Frame();
    EXPECT_EQ(Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::None);
    EXPECT_TRUE(Window->GetEntry()->HasKeyboardFocus());
    EXPECT_TRUE(Pawn->IsChatOpen()) << "Escape closed the popup, not the chat";
    Driver.PressKey("Escape");
    EXPECT_FALSE(Pawn->IsChatOpen()) << "the next Escape is the chat's";
}

namespace
{
// Types ":thu" into a quick chat and takes the suggestion with Enter; true
// when the emoji took the word's place and nothing was sent.
bool QuickChatTakesASuggestion(const std::string& ProfileDir)
{
    // The pick goes to the recent emoji of a profile of the test's own.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + std::string(ZVK_GAME_TEST_DATA) + "/emoji/project", "-ZvkProfileDir=" + ProfileDir});
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    auto Quick = SZvkQuickChat::Make(Window->GetSharedState());
    Driver.AddLayer(Quick);
    Driver.Frame();
    Driver.GetApp().SetKeyboardFocus(Quick->GetEntry());
    Driver.Type("ok :thu");
    const bool bOpen = Quick->GetEmojiPopup()->GetMode() == EZvkEmojiPopupMode::Suggestions;
    Driver.PressKey("Enter");
    return bOpen && Quick->GetEntry()->GetText() == "ok \xF0\x9F\x91\x8D" && Pawn->IsChatOpen() && Pawn->Sent.empty();
}
}

TEST(ChatWindowEmojiDeathTest, TheQuickChatSuggestsFromTheGamesCatalogue)
{
    // The game's catalogue is read once per process; a fresh process reads
    // the small one of the test project (thumbsup is U+1F44D).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs this body again and finds the folder the parent made
    // by its name in the environment: two test programs running at once
    // each keep a folder of their own.
    constexpr const char* FolderVariable = "ZVK_QUICK_CHAT_PROFILE";
    std::optional<FZvkTestFolder> Made;
    if (!std::getenv(FolderVariable))
    {
        Made.emplace();
        ASSERT_FALSE(Made->Path.empty());
        setenv(FolderVariable, Made->Path.c_str(), 1);
    }
    const std::filesystem::path Profile = std::getenv(FolderVariable);
    EXPECT_EXIT(std::exit(QuickChatTakesASuggestion(Profile.string()) ? 0 : 1), testing::ExitedWithCode(0), "");
    EXPECT_TRUE(std::filesystem::exists(Profile / "ui.json")) << "the pick was remembered there";
    unsetenv(FolderVariable);
}

// Both entries: typing a keycap (a digit, U+FE0F, U+20E3) gives the entry
// the emoji font variant that covers ASCII, so the digit joins its keycap;
// deleting the U+20E3 gives the variant without ASCII back.
TEST_F(ChatWindowEmoji, AKeycapSwitchesAnEntryToTheAsciiEmojiFontAndBack)
{
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    auto Quick = SZvkQuickChat::Make(Window->GetSharedState());
    auto Column = hv::MakeWidget<hv::VerticalBox>();
    Column->AddSlot(Window).Fill();
    Column->AddSlot(Quick).AutoSize();
    Driver.AddLayer(Column);
    Driver.Frame();
    const FZvkChatEntryStyle& Style = ZvkChatEntryStyle();
    struct FEntry
    {
        const char* Name;
        std::shared_ptr<hv::EditableText> Entry;
        std::function<bool()> bKeycapFont;
    };
    const FEntry Entries[] = {{"window", Window->GetEntry(), [&] { return Window->UsesKeycapFont(); }},
                              {"quick chat", Quick->GetEntry(), [&] { return Quick->UsesKeycapFont(); }}};
    for (const FEntry& Each : Entries)
    {
        SCOPED_TRACE(Each.Name);
        Driver.GetApp().SetKeyboardFocus(Each.Entry);
        EXPECT_EQ(Each.Entry->Font.Get(), Style.Font) << "the chat emoji font from the start";
        Driver.Type("go 1\xEF\xB8\x8F");
        EXPECT_FALSE(Each.bKeycapFont());
        EXPECT_EQ(Each.Entry->Font.Get(), Style.Font);
        Driver.Type("\xE2\x83\xA3!");
        EXPECT_TRUE(Each.bKeycapFont());
        EXPECT_EQ(Each.Entry->Font.Get(), Style.KeycapFont);
        Driver.PressKey("BackSpace");
        EXPECT_TRUE(Each.bKeycapFont()) << "only the ! went";
        Driver.PressKey("BackSpace");
        EXPECT_EQ(Each.Entry->GetText(), "go 1\xEF\xB8\x8F");
        EXPECT_FALSE(Each.bKeycapFont());
        EXPECT_EQ(Each.Entry->Font.Get(), Style.Font);
    }
    // Two variants of the interface font: only the second draws a digit
    // from the emoji file.
    const hv::CompositeFont* Plain = hv::FindSharedFontFamily(Style.Font.Family, Style.Font.Typeface);
    const hv::CompositeFont* Keycaps = hv::FindSharedFontFamily(Style.KeycapFont.Family, Style.KeycapFont.Typeface);
    ASSERT_NE(Plain, nullptr);
    ASSERT_NE(Keycaps, nullptr);
    EXPECT_NE(Plain->FileFor(U'1'), ZvkChatEmojiFontFile());
    EXPECT_EQ(Plain->FileFor(U'1'), Keycaps->DefaultFile);
    EXPECT_EQ(Style.Font.Size, 15.0f);
}

namespace
{
// A chat window with a few lines in its log, its entry focused.
struct FOpenChatWindow
{
    FOpenChatWindow()
    {
        for (int32_t Line = 0; Line < 6; ++Line)
            Pawn->Say("Racer" + std::to_string(Line), "line " + std::to_string(Line));
        Driver.AddLayer(Window);
        Window->RebuildNow();
        Driver.Frame();
        Window->FocusEntry();
        Driver.Frame();
    }

    std::shared_ptr<FZvkChatFakePawn> Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    std::shared_ptr<SZvkChatWindow> Window = SZvkChatWindow::Make(Pawn);
};
}

// The picker stands over the log, its bottom on the log's bottom just above
// the entry row, and moves nothing of the window: not the log, not the entry.
TEST_F(ChatWindowEmoji, ThePickerFloatsOverTheLogWithoutMovingIt)
{
    FOpenChatWindow Chat;
    hv::UiDriver& Driver = Chat.Driver;
    const hv::UiRect Log = Driver.GeometryOf("ChatLogArea");
    const hv::UiRect Entry = Driver.GeometryOf("ChatEntry");
    ASSERT_GT(Log.H, 0.0f);
    ASSERT_TRUE(Driver.Click("ChatEmojiButton"));
    Driver.Frame();
    ASSERT_EQ(Chat.Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::Picker);
    EXPECT_EQ(Driver.GeometryOf("ChatLogArea"), Log);
    EXPECT_EQ(Driver.GeometryOf("ChatEntry"), Entry);
    const hv::UiRect Popup = Driver.GeometryOf("ChatEmojiPopup");
    ASSERT_GT(Popup.H, 0.0f);
    EXPECT_FLOAT_EQ(Popup.X, Log.X) << "from the log's left edge";
    EXPECT_FLOAT_EQ(Popup.Bottom(), Driver.GeometryOf("ChatLogLayers").Bottom());
    EXPECT_LE(Popup.Bottom(), Entry.Y);
    EXPECT_GT(Popup.Bottom(), Log.Y) << "over the log";
}

// A press outside the open picker closes it and the entry takes the keys;
// presses inside it keep it; the emoji button closes it as the second of a
// toggle, never closing and opening again.
TEST_F(ChatWindowEmoji, APressOutsideThePickerClosesIt)
{
    struct FCase
    {
        const char* Where;
        bool bStaysOpen;
    };
    const FCase Cases[] = {{"ChatLogArea", false}, {"ChatTabs", false}, {"ChatPrefix", false}, {"ChatEmojiSearch", true}, {"ChatEmojiPicker", true},
                           {"ChatEmojiButton", false}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Where);
        FOpenChatWindow Chat;
        hv::UiDriver& Driver = Chat.Driver;
        ASSERT_TRUE(Driver.Click("ChatEmojiButton"));
        Driver.Frame();
        ASSERT_EQ(Chat.Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::Picker);
        const hv::UiRect Target = Driver.GeometryOf(Case.Where);
        ASSERT_GT(Target.W, 0.0f);
        // The log's top left, well away from the picker at its bottom; the
        // picker's own top left corner, where no emoji lies to be picked
        // whatever the process's catalogue holds.
        const std::string Where = Case.Where;
        const hv::UiVec Point = Where == "ChatLogArea"       ? hv::UiVec{Target.X + 20.0f, Target.Y + 10.0f}
                                : Where == "ChatEmojiPicker" ? hv::UiVec{Target.X + 2.0f, Target.Y + 2.0f}
                                                             : Driver.CentreOf(Case.Where);
        Driver.ClickAt(Point);
        Driver.Frame();
        EXPECT_EQ(Chat.Window->GetEmojiPopup()->GetMode(), Case.bStaysOpen ? EZvkEmojiPopupMode::Picker : EZvkEmojiPopupMode::None);
        EXPECT_EQ(Driver.IsShown("ChatEmojiPicker"), Case.bStaysOpen);
        if (!Case.bStaysOpen)
        {
            EXPECT_TRUE(Chat.Window->GetEntry()->HasKeyboardFocus() || std::string(Case.Where) == "ChatTabs");
        }
        EXPECT_TRUE(Chat.Pawn->IsChatOpen());
    }
}

// An administrator's login line in either entry: masked from the space
// after "login" on, so its password is never on screen, and it takes no
// emoji; before that space the words show as typed.
TEST_F(ChatWindowEmoji, AnAdminLoginLineIsMaskedAndTakesNoEmoji)
{
    auto Pawn = std::make_shared<FZvkChatFakePawn>();
    hv::UiDriver Driver{{1280.0f, 720.0f}};
    auto Window = SZvkChatWindow::Make(Pawn);
    auto Quick = SZvkQuickChat::Make(Window->GetSharedState());
    auto Both = hv::MakeWidget<hv::VerticalBox>();
    Both->AddSlot(Window).Fill();
    Both->AddSlot(Quick).AutoSize();
    Driver.AddLayer(Both);
    Driver.Frame();
    for (const std::shared_ptr<hv::EditableText>& Entry : {Window->GetEntry(), Quick->GetEntry()})
    {
        SCOPED_TRACE(Entry->Tag);
        Driver.GetApp().SetKeyboardFocus(Entry);
        Driver.Type("/ADMIN Login");
        EXPECT_FALSE(Entry->bIsPassword) << "not yet a login line";
        Driver.Type(" hunter2");
        EXPECT_TRUE(Entry->bIsPassword);
        EXPECT_EQ(Entry->GetText(), "/ADMIN Login hunter2");
        EXPECT_EQ(Entry->GetReadableText().find("hunter2"), std::string::npos) << "the password is not shown";
        Entry->SetText(std::string());
        Driver.Type("hi");
        EXPECT_FALSE(Entry->bIsPassword) << "the next line shows again";
        Entry->SetText(std::string());
    }
    Driver.GetApp().SetKeyboardFocus(Window->GetEntry());
    Driver.Type("/admin login secret");
    ASSERT_TRUE(Driver.Click("ChatEmojiButton"));
    Driver.Frame();
    EXPECT_EQ(Window->GetEmojiPopup()->GetMode(), EZvkEmojiPopupMode::None) << "no picker for a login line";
    EXPECT_EQ(Window->GetEntry()->GetText(), "/admin login secret");
}
