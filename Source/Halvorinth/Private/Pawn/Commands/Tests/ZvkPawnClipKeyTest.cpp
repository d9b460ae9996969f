/*
 * Checks that the clip brush key and the practice keys do their work when pressed in a running
 * game. The clip brush tests follow one key to the saved preference, the level's overlay and the
 * pawn's notice. The practice test swaps the pawn's saved positions and practice tools for
 * recorders that write to one shared list, then compares that list with the expected order. Keys
 * are looked up in the local profile by action name, and a tap is followed by a stepped frame
 * before its effect is checked.
 */
#include "ZvkPawnTestFixture.h"

namespace
{
// Counts what the saved-position and practice keys hand on.
class FCountingSavedPositions final : public FZvkNullSavedPositions
{
public:
    explicit FCountingSavedPositions(std::vector<std::string>& InLines) : Lines(InLines) {}
    void SavePosition() override { Lines.push_back("save position"); }
    void RestorePosition() override { Lines.push_back("restore position"); }

    std::vector<std::string>& Lines;
};

class FCountingPracticeTools final : public FZvkNullPracticeTools
{
public:
    // Holds the list by reference, as the other recorder does, so calls to the two objects land in
    // one sequence.
    explicit FCountingPracticeTools(std::vector<std::string>& InLines) : Lines(InLines) {}
    void OnSavePointPressed() override { Lines.push_back("save point down"); }
    void OnSavePointReleased() override { Lines.push_back("save point up"); }
    void OnTasSlowPressed() override { Lines.push_back("slow motion"); }
    void OnTasPausePressed() override { Lines.push_back("pause"); }
    void OnTasStepPressed() override { Lines.push_back("step down"); }
    void OnTasStepReleased() override { Lines.push_back("step up"); }
    void OnTasRewindPressed() override { Lines.push_back("rewind down"); }
    void OnTasRewindReleased() override { Lines.push_back("rewind up"); }

    std::vector<std::string>& Lines;
};

class FZvkPawnClipKeyTest : public FZvkGameTest
{
protected:
    // Reads the key from the live profile, so the tests follow the binding instead of naming a
    // key; an empty name fails the assertion at the caller.
    std::string KeyOf(const char* Action) const { return FZvkLocalProfile::Get().GetPreferences().ActionKeys.KeyOf(Action).GetName(); }
};

TEST_F(FZvkPawnClipKeyTest, TheClipKeyTogglesThePreferenceTheOverlayAndOneNotice)
{
    StartGame();
    LeaveMenu();
    const std::string Key = KeyOf("ClipBrushes");
    ASSERT_FALSE(Key.empty());
    ASSERT_FALSE(FZvkLocalProfile::Get().GetPreferences().showClipBrushes);

    ASSERT_TRUE(Game->TapKey(Key));
    Game->Step(1, 0.008f);
    EXPECT_TRUE(FZvkLocalProfile::Get().GetPreferences().showClipBrushes) << "saved";
    EXPECT_TRUE(Level->AreClipBrushesShown());
    EXPECT_EQ(Level->ClipBrushCount, 1) << "the bundled course's pillar";
    ASSERT_FALSE(Pawn->GetNotices().empty());
    EXPECT_EQ(Pawn->GetNotices().back().Tag, "CLIP");
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Clip brushes shown");

    // The first tap showed the brushes, so the second hides them and the third shows them again:
    // three toggles in about 24 ms of game time, ending on the same text.
    ASSERT_TRUE(Game->TapKey(Key));
    Game->Step(1, 0.008f);
    ASSERT_TRUE(Game->TapKey(Key));
    Game->Step(1, 0.008f);
    size_t ClipLines = 0;
    for (const FZvkNotice& Notice : Pawn->GetNotices())
        ClipLines += Notice.Tag == "CLIP";
    EXPECT_EQ(ClipLines, 1u) << "toggling within 9 s leaves one line";
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Clip brushes shown");
    EXPECT_EQ(Level->ClipBrushMeshes.size(), 1u) << "the overlay is built once";
}

TEST_F(FZvkPawnClipKeyTest, ACourseWithoutClipBrushesSaysSo)
{
    FZvkTestFolder Courses;
    ZvkTestWriteFile(Courses / "box.map", ZvkTestEntity({{"classname", "worldspawn"}}, ZvkTestBox(-256, -256, -16, 256, 256, 0)) +
                                              ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}}));
    StartGame(ZvkStartupMapJson(Courses / "box.map"));
    LeaveMenu();
    Pawn->OnClipBrushKey();
    EXPECT_EQ(Level->ClipBrushCount, 0);
    EXPECT_TRUE(Level->ClipBrushMeshes.empty());
    // \xC2\xB7 is the middle dot in UTF-8; the space after it ends the hex escape.
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Clip brushes shown \xC2\xB7 none on this map");
}

TEST_F(FZvkPawnClipKeyTest, ThePracticeKeysReachThePracticeTools)
{
    StartGame();
    std::vector<std::string> Lines;
    Pawn->SavedPositions.Set(std::make_shared<FCountingSavedPositions>(Lines));
    Pawn->PracticeTools.Set(std::make_shared<FCountingPracticeTools>(Lines));
    LeaveMenu();
    // Seven taps give ten lines: four actions note the press alone, while step, rewind and save
    // point note a release too.
    for (const char* Action : {"SavePosition", "RestorePosition", "TasSlow", "TasPause", "TasStep", "TasRewind", "SavePoint"})
    {
        const std::string Key = KeyOf(Action);
        ASSERT_FALSE(Key.empty()) << Action;
        ASSERT_TRUE(Game->TapKey(Key)) << Action;
        Game->Step(1, 0.008f);
    }
    const std::vector<std::string> Expected = {"save position", "restore position", "slow motion", "pause", "step down", "step up",
                                               "rewind down", "rewind up", "save point down", "save point up"};
    EXPECT_EQ(Lines, Expected);
}
}
