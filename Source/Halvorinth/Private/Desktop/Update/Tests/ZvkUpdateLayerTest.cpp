/*
 * Drives the update layer through a UI driver, with a scripted update source in place of the real
 * check. The tests change the source's fields, run a frame so the layer polls and lays out again,
 * then read texts, visibility and focus by tag. Clicks and keys go back through the layer to the
 * source, whose counters show what was asked of it. The text helpers for sizes, names and versions
 * are also tested directly, without a layer.
 */
#include "Game/Desktop/Public/Tests/ZvkWidgetLabel.h"
#include "Game/Desktop/Public/ZvkUpdateLayer.h"
#include "Platform/Ui/Driver/ZvkUiDriver.h"

#include <gtest/gtest.h>

namespace
{
// Serves both as the hint the source gives without a launcher and as the text expected on screen,
// so the two can't drift apart.
const char* const NoLauncherText = "Close the game and open Halvorinth again to update.";
// Starts with a space because it is appended to the note's first sentence.
const char* const StayText = " Restart & update closes the game and updates it. Your settings, maps and records stay.";

// The update check as the layer sees it, with what was asked of it.
class FStandInUpdates final : public IZvkUpdateSource
{
public:
    std::string Latest = "1.3";
    std::string Installed = "1.2";
    uint8_t State = ReleaseOlder;
    std::string Dismissed;
    bool bRequired = false;
    // 3.5 MiB, which the size line shows as 4 MB.
    int64_t Bytes = 3670016;
    bool bLauncher = true;
    bool bLaunchFails = false;
    // When set, the source says it handles the quit itself, and the layer must then leave its own
    // quit callback alone.
    bool bOwnQuit = false;
    int32_t Polls = 0;
    int32_t Launches = 0;
    int32_t OwnQuits = 0;

    // Counts only polls that were allowed to ask, so a count above zero shows that the layer
    // passed true.
    void Poll(bool bAllowed) override { Polls += bAllowed ? 1 : 0; }
    std::string GetLatestVersion() override { return Latest; }
    std::string GetInstalledVersion() override { return Installed; }
    uint8_t GetReleaseState() override { return State; }
    std::string GetDismissedVersion() override { return Dismissed; }
    // Remembers which version was dismissed; changing Latest afterwards makes the two differ and
    // the notice return.
    void DismissNotice() override { Dismissed = Latest; }
    bool IsUpdateRequired() override { return bRequired; }
    void ClearUpdateRequired() override { bRequired = false; }
    int64_t GetDownloadSize() override { return Bytes; }
    bool GetRestartText(std::string& OutText) override
    {
        // The text explains why a restart isn't possible, so it is empty when there is a launcher.
        OutText = bLauncher ? "" : NoLauncherText;
        return bLauncher;
    }
    bool RestartToUpdate(std::string& OutError) override
    {
        // Without a launcher the refusal leaves its hint in OutError and the launch isn't counted.
        // A launch that fails further down is counted, so the tests can tell refused from failed.
        if (!GetRestartText(OutError))
            return false;
        ++Launches;
        if (bLaunchFails)
            OutError = "Halvorinth couldn't be restarted. Close the game and open Halvorinth again to update.";
        return !bLaunchFails;
    }
    bool QuitForUpdate() override
    {
        OwnQuits += bOwnQuit ? 1 : 0;
        return bOwnQuit;
    }
};

// A layer with its source, its callbacks and a driver. The callbacks capture this stage's address,
// so a stage must stay where it was made. The first frame runs in the constructor, so a test
// starts with one poll done and the notice already up.
struct FUpdateStage
{
    FStandInUpdates Updates;
    hv::UiDriver Driver;
    bool bCanShow = true;
    std::string Server;
    int32_t Quits = 0;
    std::shared_ptr<SZvkUpdateLayer> Layer;

    FUpdateStage()
    {
        SZvkUpdateLayer::FArguments Arguments;
        Arguments.Source = &Updates;
        Arguments.OnQuit = [this] { ++Quits; };
        Arguments.GetServerName = [this] { return Server; };
        Arguments.CanShow = [this] { return bCanShow; };
        Layer = SZvkUpdateLayer::Make(std::move(Arguments));
        Driver.AddLayer(Layer, 60);
        Driver.Frame();
    }
};
}

// Halves round up: 1572864 bytes are exactly 1.5 MiB and show 2 MB, one byte less shows 1 MB. A
// small download still shows 1 MB rather than 0, while zero or a negative size means no size is
// known and drops that part. An empty installed version reads "an older version".
TEST(UpdateLayer, SizeLineRoundsToWholeMebibytes)
{
    const struct
    {
        const char* Installed;
        int64_t Bytes;
        const char* Line;
    } Cases[] = {
        {"1.2", 3670016, "You have 1.2 \xC2\xB7 4 MB"},    {"1.2", 100000, "You have 1.2 \xC2\xB7 1 MB"},
        {"1.2", 1048575, "You have 1.2 \xC2\xB7 1 MB"},    {"1.2", 1048576, "You have 1.2 \xC2\xB7 1 MB"},
        {"1.2", 1572863, "You have 1.2 \xC2\xB7 1 MB"},    {"1.2", 1572864, "You have 1.2 \xC2\xB7 2 MB"},
        {"1.2", 0, "You have 1.2"},                         {"1.2", -1, "You have 1.2"},
        {"", 5242880, "You have an older version \xC2\xB7 5 MB"},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(ZvkUpdateSizeLine(Case.Installed, Case.Bytes), Case.Line) << Case.Bytes;
}

// The note is built from parts that may each be missing. Without a server name it says "This
// server", without a required version "a newer Halvorinth", and without an installed one it drops
// "you have". A restart hint replaces the sentence about restarting and keeping settings.
TEST(UpdateLayer, RequiredNoteNamesTheServerAndTheVersions)
{
    EXPECT_EQ(ZvkFormatUpdateRequiredNote("", "", "1.2", ""), std::string("This server needs a newer Halvorinth; you have 1.2.") + StayText);
    EXPECT_EQ(ZvkFormatUpdateRequiredNote("  Night Runs  ", "1.3", "", NoLauncherText),
              "Night Runs needs Halvorinth 1.3. Close the game and open Halvorinth again to update.");
    // The carets and the tab go, but the digits after the carets stay: "1Red7Line" is 9
    // characters, and 31 of the 50 w's fill the name up to its limit of 40.
    const std::string Coded = "^1Red^7Line\t" + std::string(50, 'w');
    ASSERT_EQ(Coded.size(), 62u);
    EXPECT_EQ(ZvkFormatUpdateRequiredNote(Coded, "1.3", "1.2", ""),
              "1Red7Line" + std::string(31, 'w') + " needs Halvorinth 1.3; you have 1.2." + StayText);
    // Control characters, carets and spaces leave nothing behind, which counts as having no name.
    EXPECT_EQ(ZvkFormatUpdateRequiredNote("\x01\x02 ^^ ", "", "", "x"), "This server needs a newer Halvorinth. x");
}

// The notice depends on two things: the release state must say older, and the latest version must
// differ from the dismissed one. The test moves each in turn.
TEST(UpdateLayer, NoticeOfANewerReleaseUntilDismissed)
{
    FUpdateStage Stage;
    ASSERT_TRUE(Stage.Driver.IsShown("UpdateNotice"));
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeTitle"), "Halvorinth 1.3 is out");
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeLine"), "You have 1.2 \xC2\xB7 4 MB");
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "UpdateNoticeLater"), "Later");
    EXPECT_TRUE(Stage.Driver.IsShown("UpdateNoticeRestart"));
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNoticeHint"));
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateRequired"));
    EXPECT_GT(Stage.Updates.Polls, 0) << "the layer drives the update check";

    ASSERT_TRUE(Stage.Driver.Click("UpdateNoticeLater"));
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNotice"));
    // Hearing of the same version again must not bring back a notice the player has closed.
    Stage.Updates.Latest = "1.3";
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNotice"));
    Stage.Updates.Latest = "1.4";
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("UpdateNotice")) << "a different latest version brings it back";

    // The notice is undismissed here, since 1.4 differs from the dismissed 1.3, so the state alone
    // hides it.
    for (uint8_t State : {IZvkUpdateSource::ReleaseUnknown, IZvkUpdateSource::ReleaseLatest, IZvkUpdateSource::ReleaseOther})
    {
        Stage.Updates.State = State;
        Stage.Driver.Frame();
        EXPECT_FALSE(Stage.Driver.IsShown("UpdateNotice")) << int(State);
    }
}

TEST(UpdateLayer, WithoutALauncherTheNoticeSaysHowToUpdate)
{
    FUpdateStage Stage;
    Stage.Updates.bLauncher = false;
    // A negative size stands for unknown, so the line below names only the installed version.
    Stage.Updates.Bytes = -1;
    Stage.Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "UpdateNoticeLater"), "OK");
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNoticeRestart"));
    EXPECT_TRUE(Stage.Driver.IsShown("UpdateNoticeHint"));
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeHint"), NoLauncherText);
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeLine"), "You have 1.2");

    // Called directly because the button is hidden without a launcher. The refusal must become the
    // layer's error text and must not quit the game.
    Stage.Layer->RestartAndUpdate();
    EXPECT_EQ(Stage.Layer->GetErrorText(), NoLauncherText) << "refused: the launcher is missing";
    EXPECT_EQ(Stage.Updates.Launches, 0);
    EXPECT_EQ(Stage.Quits, 0);
}

// Three stages cover the three outcomes: a failed launch keeps the game open and shows the error,
// a launch that works quits through the layer's callback, and a source with its own quit keeps
// that callback from running.
TEST(UpdateLayer, RestartQuitsOnlyOnceTheLauncherStarted)
{
    FUpdateStage Failing;
    Failing.Updates.bLaunchFails = true;
    Failing.Driver.Click("UpdateNoticeRestart");
    Failing.Driver.Frame();
    EXPECT_EQ(Failing.Quits, 0);
    EXPECT_EQ(Failing.Driver.TextOf("UpdateNoticeHint"), "Halvorinth couldn't be restarted. Close the game and open Halvorinth again to update.");
    EXPECT_TRUE(Failing.Driver.IsShown("UpdateNoticeHint"));
    // Putting the notice off also clears the error, so it doesn't turn up in a later showing.
    Failing.Driver.Click("UpdateNoticeLater");
    EXPECT_EQ(Failing.Layer->GetErrorText(), "");

    FUpdateStage Starting;
    Starting.Driver.Click("UpdateNoticeRestart");
    EXPECT_EQ(Starting.Updates.Launches, 1);
    EXPECT_EQ(Starting.Quits, 1);

    FUpdateStage Hooked;
    Hooked.Updates.bOwnQuit = true;
    Hooked.Driver.Click("UpdateNoticeRestart");
    EXPECT_EQ(Hooked.Updates.OwnQuits, 1);
    EXPECT_EQ(Hooked.Quits, 0) << "the update check's own quit comes first";
}

TEST(UpdateLayer, UpdateRequiredScreenTakesEscapeAndEnterOnly)
{
    FUpdateStage Stage;
    // Keeps the notice out of the way and leaves the required version unknown, which is why the
    // note below says "a newer Halvorinth".
    Stage.Updates.State = IZvkUpdateSource::ReleaseUnknown;
    EXPECT_FALSE(Stage.Driver.PressKey("Escape")) << "with the screen down, Escape goes to the menu";
    Stage.Updates.bRequired = true;
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Driver.IsShown("UpdateRequired"));
    EXPECT_EQ(Stage.Driver.TextOf("UpdateRequiredNote"), std::string("This server needs a newer Halvorinth; you have 1.2.") + StayText);
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "UpdateRequiredClose"), "Not now");
    EXPECT_EQ(Stage.Driver.GetApp().GetFocusedWidget(), Stage.Layer);
    EXPECT_FALSE(Stage.Driver.PressKey("F5")) << "other keys go on to the menu";
    EXPECT_TRUE(Stage.Driver.PressKey("Escape"));
    // The key clears the flag at once; the screen itself goes with the next frame.
    EXPECT_FALSE(Stage.Updates.bRequired);
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateRequired"));

    // Without a launcher Enter has nothing to start, so it closes the screen just as its only
    // remaining button does.
    Stage.Updates.bRequired = true;
    Stage.Updates.bLauncher = false;
    Stage.Driver.Frame();
    EXPECT_EQ(ZvkLabelOf(Stage.Driver, "UpdateRequiredClose"), "OK");
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateRequiredRestart"));
    EXPECT_TRUE(Stage.Driver.PressKey("Enter"));
    EXPECT_FALSE(Stage.Updates.bRequired) << "Enter without a launcher only closes";
    EXPECT_EQ(Stage.Updates.Launches, 0);

    Stage.Updates.bRequired = true;
    Stage.Updates.bLauncher = true;
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.PressKey("Enter"));
    EXPECT_EQ(Stage.Updates.Launches, 1);
    EXPECT_EQ(Stage.Quits, 1);
}

// While CanShow says no, neither window appears and focus stays where it is, though the required
// flag is already set. The flag isn't lost: the screen comes up, with focus, in the first frame
// that allows it.
TEST(UpdateLayer, NothingShowsWhileTheMenuIsBusyAndFocusIsTakenOnceAfter)
{
    FUpdateStage Stage;
    Stage.Updates.bRequired = true;
    Stage.Server = "^3Gold^7 Room";
    Stage.Updates.State = IZvkUpdateSource::ReleaseOlder;
    Stage.bCanShow = false;
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateRequired"));
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNotice"));
    EXPECT_NE(Stage.Driver.GetApp().GetFocusedWidget(), Stage.Layer);

    Stage.bCanShow = true;
    Stage.Driver.Frame();
    EXPECT_TRUE(Stage.Driver.IsShown("UpdateRequired"));
    EXPECT_EQ(Stage.Driver.TextOf("UpdateRequiredNote"), std::string("3Gold7 Room needs Halvorinth 1.3; you have 1.2.") + StayText);
    EXPECT_EQ(Stage.Driver.GetApp().GetFocusedWidget(), Stage.Layer);
    // Takes focus away by hand while the screen is up. If the layer took it back each frame, the
    // player couldn't move focus elsewhere.
    Stage.Driver.GetApp().SetKeyboardFocus(nullptr);
    Stage.Driver.Frame();
    EXPECT_NE(Stage.Driver.GetApp().GetFocusedWidget(), Stage.Layer) << "focus is given once per showing";

    Stage.Driver.Click("UpdateRequiredClose");
    // This frame without the screen is needed: the layer forgets that it gave focus only when it
    // ticks with nothing required. Raising the flag again before it would count as the same
    // showing.
    Stage.Driver.Frame();
    Stage.Updates.bRequired = true;
    Stage.Driver.Frame();
    EXPECT_EQ(Stage.Driver.GetApp().GetFocusedWidget(), Stage.Layer) << "a new showing takes focus again";
}

// The caption buttons must do the same as the windows' own close buttons. The required screen is
// closed first because it lies over the notice.
TEST(UpdateLayer, CaptionCloseButtonsDismissAndClear)
{
    FUpdateStage Stage;
    Stage.Updates.bRequired = true;
    Stage.Updates.bLauncher = false;
    Stage.Driver.Frame();
    // Leaves an error text behind, so that clearing it can be seen below.
    Stage.Layer->RestartAndUpdate();
    ASSERT_FALSE(Stage.Layer->GetErrorText().empty());
    ASSERT_TRUE(Stage.Driver.Click("Win.UpdateRequired.Close"));
    EXPECT_FALSE(Stage.Updates.bRequired);
    EXPECT_EQ(Stage.Layer->GetErrorText(), "") << "closing the screen forgets the failed restart";
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Driver.Click("Win.UpdateNotice.Close"));
    EXPECT_EQ(Stage.Updates.Dismissed, "1.3");
    Stage.Driver.Frame();
    EXPECT_FALSE(Stage.Driver.IsShown("UpdateNotice"));
}

// Versions come from a channel or a file: the notices show them without
// control or direction characters, cut to a version's 40 characters.
TEST(UpdateLayer, VersionsFromOutsideAreShownCleanAndCut)
{
    FUpdateStage Stage;
    // The escape character and the direction override each become a space, while the printable
    // "[31m" stays as plain text.
    Stage.Updates.Latest = "1.3\x1b[31m\u202Ebeta";
    Stage.Updates.Installed = std::string(50, '2');
    Stage.Updates.Bytes = 0;
    Stage.Driver.Frame();
    ASSERT_TRUE(Stage.Driver.IsShown("UpdateNotice"));
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeTitle"), "Halvorinth 1.3 [31m beta is out");
    EXPECT_EQ(Stage.Driver.TextOf("UpdateNoticeLine"), "You have " + std::string(40, '2'));

    EXPECT_EQ(ZvkShownVersion("\x01\x02\t"), "") << "nothing left is no version";
    EXPECT_EQ(ZvkUpdateSizeLine("\x7f", 0), "You have an older version");
    // A direction mark or line break at the end leaves no trailing space, so the sentence's
    // punctuation follows the version directly.
    EXPECT_EQ(ZvkFormatUpdateRequiredNote("", "1.3\xE2\x81\xA6", "1.2\r\n", ""),
              std::string("This server needs Halvorinth 1.3; you have 1.2.") + StayText);
}
