#include "Game/Demos/Public/Slots/ZvkDemos.h"
#include "ZvkPawnTestFixture.h"

#include <filesystem>

// The profile's start-up notes reach the chat log when the player first
// leaves the menu for the race, once each.
namespace
{
const char* const CgazNotice = "CGaz strafe helper is on. Turn it off in Settings > HUD & camera > Strafehelper";
const char* const NewKeys = "New keys: Restart Z \u00B7 rocket 5 \u00B7 plasma 8. See Settings > Controls";

class FPlayingDemos final : public FZvkNullDemos
{
public:
    bool IsPlaying() const override { return true; }
};

class FZvkPawnDeferredNoticesTest : public FZvkGameTest
{
protected:
    // The log's lines under the tag, as notices.
    std::vector<std::string> Lines(const std::string& Tag) const
    {
        std::vector<std::string> Texts;
        for (const FZvkChatLine& Line : Pawn->Chat().GetChatLog())
            if (Line.Name == Tag)
            {
                EXPECT_EQ(Line.Kind, EZvkChatLineKind::Notice) << Tag;
                Texts.push_back(Line.Text);
            }
        return Texts;
    }
    void OpenAndClose()
    {
        Pawn->SetFrontEndOpen(true, false);
        Pawn->SetFrontEndOpen(false, false);
    }
    bool HasPreferencesFile() const { return std::filesystem::exists(Profile("preferences.json")); }
};

using FStrings = std::vector<std::string>;
}

TEST_F(FZvkPawnDeferredNoticesTest, AFirstStartTellsOfTheStrafeHelperOnceWhenTheMenuFirstCloses)
{
    StartGame();
    EXPECT_TRUE(Lines("STRAFEHELPER").empty()) << "nothing is told while the menu stands";
    EXPECT_FALSE(HasPreferencesFile()) << "a new profile waits for the first close";

    LeaveMenu();
    EXPECT_EQ(Lines("STRAFEHELPER"), FStrings{CgazNotice});
    EXPECT_TRUE(Lines("CONTROLS").empty()) << "no keys moved on a new profile";
    EXPECT_TRUE(HasPreferencesFile()) << "the new profile's files are written with the note";

    OpenAndClose();
    OpenAndClose();
    EXPECT_EQ(Lines("STRAFEHELPER"), FStrings{CgazNotice}) << "posted once";
}

// Watching someone else's race (spectating, or a demo loaded) is no time to
// speak of the player's own helper; the note waits for a close into a race.
TEST_F(FZvkPawnDeferredNoticesTest, TheStrafeHelperNoteWaitsWhileSpectatingOrADemoIsLoaded)
{
    StartGame();
    Pawn->EnterMode(EZvkPawnMode::Spectate);
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_TRUE(Lines("STRAFEHELPER").empty()) << "spectating";
    EXPECT_FALSE(HasPreferencesFile());
    Pawn->LeaveMode(EZvkPawnMode::Spectate);

    Pawn->Demos.Set(std::make_shared<FPlayingDemos>());
    OpenAndClose();
    EXPECT_TRUE(Lines("STRAFEHELPER").empty()) << "a demo is loaded";

    Pawn->Demos.Set(nullptr);
    OpenAndClose();
    EXPECT_EQ(Lines("STRAFEHELPER"), FStrings{CgazNotice});
    EXPECT_TRUE(HasPreferencesFile());
}

// Keys moved from an old layout are told at the first close, whatever the
// player is doing then.
TEST_F(FZvkPawnDeferredNoticesTest, MovedKeysAreToldAtTheFirstCloseOnceEvenWhileSpectating)
{
    ZvkTestWriteFile(Profile("preferences.json"), R"({"version": 1, "player": "Ada"})");
    ZvkTestWriteFile(Profile("loadout.json"), R"({"version": 1, "keyLayout": 1})");
    StartGame();
    EXPECT_TRUE(Lines("CONTROLS").empty());
    Pawn->EnterMode(EZvkPawnMode::Spectate);
    Pawn->SetFrontEndOpen(false, false);
    EXPECT_EQ(Lines("CONTROLS"), FStrings{NewKeys});
    EXPECT_TRUE(Lines("STRAFEHELPER").empty()) << "an existing profile is told nothing of the helper";
    Pawn->LeaveMode(EZvkPawnMode::Spectate);
    OpenAndClose();
    EXPECT_EQ(Lines("CONTROLS"), FStrings{NewKeys}) << "posted once";
}
