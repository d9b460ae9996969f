/*
 * Plays a seeded run of rooms through its rules and checks the map files written for its rooms.
 * The rule tests pass one record through the clear, fall and pick calls and compare the outcome
 * each returns; a call that does not fit the record's state returns Nothing. The file tests first
 * point the process-wide project folder at a temporary one, because the room writer builds its
 * path from there.
 */
#include "Game/Pawn/Practice/ZvkRoguelite.h"

#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// Points the project folder at a fresh test folder for one test.
struct FRogueProject
{
    // As a member it exists before the constructor's body reads its path, and it is destroyed only
    // after the destructor's body has cleared the arguments.
    FZvkTestFolder Folder;
    FRogueProject() { hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Folder.Path}); }
    // The arguments are shared by the whole process, so a later test would otherwise still be
    // pointed at this test's folder.
    ~FRogueProject() { hv::FZvkCommandLine::SetArguments({}); }
};

FZvkRogueRecord StartedRun(uint32_t Seed)
{
    FZvkRogueRecord Record;
    // Any value but 0 would do: it makes the clearing by the start visible.
    Record.PawnCounter = 7;
    EXPECT_TRUE(ZvkRogueStart(Record, Seed, ZVK_STYLE_CPM));
    return Record;
}
}

TEST(ZvkRoguelite, StartClearsThePawnCounterAndRefusesUnknownStyles)
{
    FZvkRogueRecord Record = StartedRun(12345);
    EXPECT_EQ(Record.PawnCounter, 0);
    EXPECT_TRUE(Record.bActive);

    FZvkRogueRecord Slick;
    // A refused start leaves the record inactive, so clearing a room with it does nothing.
    EXPECT_FALSE(ZvkRogueStart(Slick, 12345, ZVK_STYLE_SLICK));
    EXPECT_FALSE(Slick.bActive);
    EXPECT_EQ(ZvkRogueClearRoom(Slick), EZvkRogueOutcome::Nothing);
}

TEST(ZvkRoguelite, OutcomesFollowTheRun)
{
    FZvkRogueRecord Record = StartedRun(99);
    EXPECT_EQ(ZvkRoguePickPerk(Record, 0), EZvkRogueOutcome::Nothing);  // no offer yet
    EXPECT_EQ(ZvkRogueClearRoom(Record), EZvkRogueOutcome::NextRoom);    // room 0 -> 1
    EXPECT_EQ(ZvkRogueClearRoom(Record), EZvkRogueOutcome::OfferOpen);   // offers follow room 1
    EXPECT_EQ(ZvkRogueClearRoom(Record), EZvkRogueOutcome::Nothing);     // not in a room
    EXPECT_EQ(ZvkRogueFall(Record), EZvkRogueOutcome::Nothing);
    EXPECT_EQ(ZvkRoguePickPerk(Record, -1), EZvkRogueOutcome::NextRoom); // declined
    // Declining takes no perk but still moves the run on, from room 1 to room 2.
    EXPECT_EQ(Record.Run.room, 2);

    // 100 health, 5 a fall: the twentieth fall ends the run.
    for (int Fall = 1; Fall < 20; ++Fall)
        ASSERT_EQ(ZvkRogueFall(Record), EZvkRogueOutcome::FellAndGoesOn) << Fall;
    // Nineteen falls leave 100 - 95 = 5 health, and this one takes the rest. The run is then over,
    // and further falls and clears return Nothing.
    EXPECT_EQ(ZvkRogueFall(Record), EZvkRogueOutcome::Lost);
    EXPECT_EQ(ZvkRogueFall(Record), EZvkRogueOutcome::Nothing);
    EXPECT_EQ(ZvkRogueClearRoom(Record), EZvkRogueOutcome::Nothing);
}

TEST(ZvkRoguelite, RoomFilesLandUnderSavedRogueliteRooms)
{
    FRogueProject Project;
    std::string Error;
    FZvkRogueRecord Idle;
    // Failure is an empty path with the reason in Error.
    EXPECT_EQ(ZvkRogueWriteRoomMap(Idle, Error), "");
    EXPECT_EQ(Error, "no run");

    FZvkRogueRecord Record = StartedRun(12345);
    Error.clear();
    const std::string Relative = ZvkRogueWriteRoomMap(Record, Error);
    // The path is relative to the project folder and names the seed and the room, here 12345 and
    // room 0.
    EXPECT_EQ(Relative, "Saved/Roguelite/Rooms/rogue_12345_0.map");
    EXPECT_EQ(Error, "");

    const std::string Text = ZvkTestReadFile(Project.Folder / Relative);
    ASSERT_FALSE(Text.empty());
    zvk_course Course{};
    zvk_map Map{};
    char ReadError[256] = "";
    // Loading the text as a course shows that the file is a usable map, not merely that it exists.
    EXPECT_EQ(zvk_course_load(&Course, Text.c_str(), &Map, nullptr, nullptr, ReadError, sizeof ReadError), 1) << ReadError;
    EXPECT_NE(zvk_map_find_entity(&Map, "trigger_finish"), nullptr);
    // The map and the course are released separately, each by its own call.
    zvk_map_free(&Map);
    zvk_course_free(&Course);
}

TEST(ZvkRoguelite, AnUnwritableFolderSaysWhichPath)
{
    FRogueProject Project;
    // A file where the Saved folder should be: no folder can be made there.
    ZvkTestWriteFile(Project.Folder / "Saved", "not a folder");
    FZvkRogueRecord Record = StartedRun(5);
    std::string Error;
    EXPECT_EQ(ZvkRogueWriteRoomMap(Record, Error), "");
    EXPECT_EQ(Error, "could not write " + Project.Folder.Path + "/Saved/Roguelite/Rooms/rogue_5_0.map");
}

TEST(ZvkRoguelite, NewSeedsAreNeverZero)
{
    for (int i = 0; i < 100; ++i)
        EXPECT_NE(ZvkRogueNewSeed(), 0u);
}
