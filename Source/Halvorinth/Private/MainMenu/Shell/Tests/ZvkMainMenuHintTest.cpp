// The line under each menu window: where Escape leads, or the settings'
// message in the current window, and its colour.
#include "Game/MainMenu/Public/Tests/ZvkMenuWidgetSearch.h"
#include "Platform/Ui/Controls/ZvkTextBlock.h"
#include "ZvkMainMenuTestFixture.h"

namespace
{
// #f19e9d through the sRGB curve, worked by hand: (c/255 + 0.055)/1.055 to the 2.4th.
const hv::LinearColor ErrorRed{0.8796f, 0.3419f, 0.3372f, 1.0f};
// #cdd3dd the same way.
const hv::LinearColor StatusGrey{0.6105f, 0.6514f, 0.7231f, 1.0f};

// One row of the table: the state to set up, the window slot to ask, and the line and colour
// expected from it.
struct FHintCase
{
    const char* Label;
    EZvkMenuPage Current;
    bool bOnline;
    bool bOverRace;
    bool bDirty;
    const char* Status;
    bool bError;
    // The window whose hint is read, which need not be the one showing Current: "play behind the
    // settings" has Graphics current and asks slot 0, the Play window.
    int32_t Slot;
    const char* Text;
    bool bRed;
};

// The rows fix an order of precedence. In the current window a status message beats "Changes are
// ready to apply", which beats the Escape line. The Settings window, slot 4, and a window behind
// the current one keep to the Escape line. Red needs the error flag as well as a message: the two
// Servers rows share their text and differ in colour.
const FHintCase HintCases[] = {
    {"play offline", EZvkMenuPage::Play, false, false, false, "", false, 0, "Esc Close", false},
    {"play online", EZvkMenuPage::Play, true, false, false, "", false, 0, "Esc Back to the server", false},
    {"play with a change ready", EZvkMenuPage::Play, true, false, true, "", false, 0, "Changes are ready to apply", false},
    {"play with an error", EZvkMenuPage::Play, false, false, true, "Could not save.", true, 0, "Could not save.", true},
    {"play over a race", EZvkMenuPage::Play, false, true, false, "", false, 0, "Esc Back to race", false},
    {"settings never show the message", EZvkMenuPage::Graphics, false, false, true, "Could not save.", true, 4, "Esc Back to Play", false},
    {"settings over a race", EZvkMenuPage::Camera, false, true, true, "", false, 4, "Esc Back to race", false},
    {"play behind the settings", EZvkMenuPage::Graphics, false, false, true, "Could not save.", true, 0, "Esc Close", false},
    {"servers with an error", EZvkMenuPage::Servers, false, false, true, "Apply or discard first.", true, 2, "Apply or discard first.", true},
    {"servers with a plain message", EZvkMenuPage::Servers, false, false, true, "Apply or discard first.", false, 2, "Apply or discard first.", false},
    {"demos with a change ready", EZvkMenuPage::Demos, false, false, true, "", false, 3, "Changes are ready to apply", false},
    {"demos", EZvkMenuPage::Demos, true, false, false, "", false, 3, "Esc Back to Play", false},
    {"maps opened from play", EZvkMenuPage::Local, false, false, false, "", false, 1, "Esc Back to Play", false},
    {"maps over a race", EZvkMenuPage::Local, false, true, false, "", false, 1, "Esc Back to race", false},
};

// The tolerance covers four-digit rounding but not a wrong byte: 0x9e and 0x9d, the green and blue
// of ErrorRed, are 0.0047 apart in linear values. Alpha is not compared.
void ExpectColor(const hv::LinearColor& Got, const hv::LinearColor& Wanted)
{
    EXPECT_NEAR(Got.R, Wanted.R, 0.002f);
    EXPECT_NEAR(Got.G, Wanted.G, 0.002f);
    EXPECT_NEAR(Got.B, Wanted.B, 0.002f);
}
}

TEST_F(FZvkMainMenuTest, EachWindowsHintSaysWhereEscapeLeadsOrTheCurrentWindowsSettingsMessage)
{
    Open(false);
    for (const FHintCase& Case : HintCases)
    {
        SCOPED_TRACE(Case.Label);
        std::string Error;
        // Going to Play first closes the windows left by the previous row, so the rows do not
        // depend on their order.
        Menu->ShowFrontEndPage("play", Error);
        Host->bOnline = Case.bOnline;
        Host->bInRace = Case.bOverRace;
        Host->CourseId = Case.bOverRace ? "q3dm17" : "";
        ASSERT_TRUE(Menu->ShowFrontEndPage(ZvkMenuPageId(Case.Current), Error)) << Error;
        // Set after the page is shown, because going to the Play page clears this flag and the
        // "play over a race" row would lose it.
        Menu->SetOpenedOverRace(Case.bOverRace);
        FZvkMenuPending& Pending = Menu->GetPending();
        // The pending fields are written directly, so a row can combine a dirty flag, a message
        // and an error flag without a real edit behind them.
        Pending.bSettingsDirty = Case.bDirty;
        Pending.SettingsStatusText = Case.Status;
        Pending.bSettingsStatusIsError = Case.bError;
        Driver.Frame();
        EXPECT_EQ(Menu->MenuHintText(Case.Slot), Case.Text);
        ExpectColor(Menu->MenuHintColor(Case.Slot), Case.bRed ? ErrorRed : StatusGrey);
        // The same menu serves the next row, whose move to Play must start with no pending change
        // or message left over.
        Pending.bSettingsDirty = false;
        Pending.SettingsStatusText.clear();
        Pending.bSettingsStatusIsError = false;
        Menu->SetOpenedOverRace(false);
    }
}

TEST_F(FZvkMainMenuTest, TheHintLineUnderAWindowReadsItsTextEveryFrame)
{
    Open(false);
    // Searches by tag inside Win.Play, since the hint is wanted from that window and no other. The
    // cast gives null if the tag is missing or sits on another kind of widget.
    const auto HintOfPlay = [this] {
        return std::dynamic_pointer_cast<hv::TextBlock>(ZvkFirstWidget(Driver.Find("Win.Play"), [](const hv::Widget& Each) { return Each.Tag == "MenuHint"; }));
    };
    const std::shared_ptr<hv::TextBlock> Hint = HintOfPlay();
    ASSERT_TRUE(Hint);
    EXPECT_EQ(Hint->Text.Get(), "Esc Close");
    Host->bOnline = true;
    // Hint is not looked up again after this frame. Had the window been rebuilt with a new line,
    // the old pointer would not prove that the text is read live.
    Driver.Frame();
    EXPECT_EQ(Hint->Text.Get(), "Esc Back to the server") << "the same line, read again";
}
