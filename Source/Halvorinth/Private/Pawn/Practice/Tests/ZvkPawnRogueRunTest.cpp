// The roguelite run on the pawn: a seed's 18 rooms in three acts, each
// loaded as the course, with the library's outcomes handled a frame later.
#include "ZvkPawnTestFixture.h"

#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Plays whole runs on the pawn and checks them through the rooms loaded, the library's record and
// the notices the player would read. The fixture starts the game and points the project folder at
// a temporary one before a run begins. The tests then clear rooms, apply falls or give commands,
// and step a frame where the outcome is handled later. The function here builds the notice
// expected on entering a room, from a room number counted from 0.
std::string RoomLine(int32_t Room, int32_t Health)
{
    // Every sixth room closes an act: rooms 5, 11 and 17 counted from 0. Room 17 reads as room
    // 18/18 of act 17 / 6 + 1 = 3, with the finale mark.
    const char* Finale = Room % 6 == 5 ? " finale" : "";
    return "Room " + std::to_string(Room + 1) + "/18 \xC2\xB7 Act " + std::to_string(Room / 6 + 1) + Finale + " \xC2\xB7 Health " +
           std::to_string(Health) + "/100";
}
}

class FZvkPawnRogueRunTest : public FZvkGameTest
{
protected:
    void SetUp() override
    {
        FZvkGameTest::SetUp();
        StartGame();
        LeaveMenu();
        // Rooms are written under the project folder: a folder of the test's.
        std::vector<std::string> Own = Arguments;
        // The first argument is replaced and the others are kept, so Arguments must hold at least
        // one entry. This has to happen before a test starts a run, as the first room is written
        // then.
        Own[0] = "-ZvkProjectDir=" + Rooms.Path;
        hv::FZvkCommandLine::SetArguments(Own);
    }

    // Keeps the order of the pawn's notices, so back() on the result is the last run notice in
    // that list.
    std::vector<std::string> RunNotices() const
    {
        std::vector<std::string> Lines;
        for (const FZvkNotice& Notice : Pawn->GetNotices())
            if (Notice.Tag == "RUN")
                Lines.push_back(Notice.Text);
        return Lines;
    }

    FZvkTestFolder Rooms;
};

TEST_F(FZvkPawnRogueRunTest, ASeedRunsItsEighteenRoomsInThreeActsToTheWin)
{
    // Taken before the run starts, to compare with the rules that stand once it has ended.
    const uint32_t Style = Pawn->Run().GetRules().style;
    FZvkPawnRogueRun& Run = *Pawn->RogueRun;
    ASSERT_TRUE(Run.Start(12345));
    ASSERT_TRUE(Pawn->RogueRun->IsActive());
    const std::vector<std::string> Started = RunNotices();
    EXPECT_EQ(Started, (std::vector<std::string>{RoomLine(0, 100), "Roguelite run \xC2\xB7 seed 12345 \xC2\xB7 " + std::string(zvk_style_name(Style)) +
                                                                      ". A fall costs 5 health."}));

    // The perks of the library's run are the rules the room is raced with.
    zvk_rules Expected = Pawn->Run().GetRules();
    // Expected starts from the rules already in force, so applying the perks once more must change
    // nothing. If the room were raced without them, a perk that alters a rule would make the
    // hashes differ.
    zvk_rogue_apply_perks(&Run.GetRecord().Run, &Expected);
    EXPECT_EQ(zvk_rules_hash(&Pawn->Run().GetRules()), zvk_rules_hash(&Expected));

    std::vector<std::string> MapFiles = {Level->MapFile};
    ASSERT_NE(Level->LoadedCourse.world, nullptr);
    // Room 0 is loaded by the start, so 17 clears reach room 17 and MapFiles ends with 18 entries.
    // Each clear needs a frame of its own, because the record moves on only when that frame
    // handles the outcome.
    for (int32_t Room = 1; Room < 18; ++Room)
    {
        Run.ClearRoom();
        Game->Step(1, 0.008f);
        ASSERT_EQ(Run.GetRecord().Run.room, Room) << "the next room a frame after the clear";
        ASSERT_NE(Level->LoadedCourse.world, nullptr) << "room " << Room + 1 << " loads";
        MapFiles.push_back(Level->MapFile);
    }
    EXPECT_EQ(MapFiles.front(), "Saved/Roguelite/Rooms/rogue_12345_0.map");
    EXPECT_EQ(MapFiles.back(), "Saved/Roguelite/Rooms/rogue_12345_17.map");

    // A fall costs 5 health and restarts the room.
    Run.ApplyFall();
    // Read with no frame in between: the health drops within the call. The fall comes in the last
    // room, after the room notices were posted, so those still show 100.
    EXPECT_EQ(Run.GetRecord().Run.health, 95);
    Run.ClearRoom();
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->RogueRun->IsActive()) << "the 18th room's clear wins the run";
    EXPECT_EQ(Pawn->Run().GetRules().style, Style) << "the course rules come back";

    const std::vector<std::string> Got = RunNotices();
    for (int32_t Room = 1; Room < 18; ++Room)
        EXPECT_NE(std::find(Got.begin(), Got.end(), RoomLine(Room, 100)), Got.end()) << RoomLine(Room, 100);
    EXPECT_NE(std::find(Got.begin(), Got.end(), "Fall: -5 health \xC2\xB7 95/100"), Got.end());
    ASSERT_FALSE(Got.empty());
    // A match of rfind at position 0 is a prefix test; what follows the fall count is left open.
    EXPECT_EQ(Got.back().rfind("Run won! 18 rooms, 1 falls, ", 0), 0u) << Got.back();
}

TEST_F(FZvkPawnRogueRunTest, TheCommandTakesASeedANewSeedOrEnd)
{
    struct FCase
    {
        const char* Argument;
        bool bStarts;
    };
    // Text that is no seed starts nothing, and "end" without a run is harmless. Zero with blanks
    // or a minus sign and an empty argument each start a run, but only 777 has its seed checked.
    for (const FCase& Case : {FCase{"xyz", false}, FCase{"end", false}, FCase{" 0 ", true}, FCase{"-0", true}, FCase{"", true}, FCase{"777", true}})
    {
        Pawn->RogueRun->Command(Case.Argument);
        EXPECT_EQ(Pawn->RogueRun->IsActive(), Case.bStarts) << "'" << Case.Argument << "'";
        if (Pawn->RogueRun->IsActive() && std::string(Case.Argument) == "777")
        {
            EXPECT_EQ(Pawn->RogueRun->GetRecord().Run.seed, 777u);
        }
        // Capitals must work as well as small letters. Ending here also leaves each case to begin
        // without a run.
        Pawn->RogueRun->Command("END");
        EXPECT_FALSE(Pawn->RogueRun->IsActive());
    }
}

// 100 health at 5 a fall: the 20th fall ends the run, on the frame after it.
TEST_F(FZvkPawnRogueRunTest, TheTwentiethFallEndsTheRunOutOfHealthAndOpensTheFrontEnd)
{
    const uint32_t Style = Pawn->Run().GetRules().style;
    FZvkPawnRogueRun& Run = *Pawn->RogueRun;
    ASSERT_TRUE(Run.Start(4242));
    // 19 falls at 5 each take 95 of the 100 health, with no frame between them, so a single frame
    // afterwards has to cope with all of them.
    for (int32_t Fall = 1; Fall < 20; ++Fall)
        Run.ApplyFall();
    Game->Step(1, 0.008f);
    ASSERT_TRUE(Pawn->RogueRun->IsActive()) << "19 falls leave 5 health";
    EXPECT_EQ(Run.GetRecord().Run.health, 5);
    EXPECT_EQ(RunNotices().back(), "Fall: -5 health \xC2\xB7 5/100");

    Run.ApplyFall();
    EXPECT_TRUE(Pawn->RogueRun->IsActive()) << "the outcome waits for the next frame";
    Game->Step(1, 0.008f);
    EXPECT_FALSE(Pawn->RogueRun->IsActive());
    EXPECT_TRUE(Pawn->Mode().HasOverlay(EZvkPawnOverlay::Menu));
    EXPECT_EQ(Pawn->Run().GetRules().style, Style);
    EXPECT_EQ(RunNotices().back(), "Out of health. The run ended in room 1/18 after 20 falls.");
}
