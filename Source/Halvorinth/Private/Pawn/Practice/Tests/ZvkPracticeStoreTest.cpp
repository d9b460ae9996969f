// The practice file: one entry per board, points checked when read, a
// damaged file left alone, and a save killed at any moment leaves the old
// or the new file whole.
#include "Game/Pawn/Practice/ZvkPracticeStore.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Pitch and yaw are in degrees, and nothing is checked here: range checks belong to the reading
// side, so a test can also build a point that would be refused.
FZvkPracticePoint PointAt(float X, float Y, float Z, float Pitch, float Yaw)
{
    FZvkPracticePoint Point;
    Point.Origin[0] = X;
    Point.Origin[1] = Y;
    Point.Origin[2] = Z;
    Point.Pitch = Pitch;
    Point.Yaw = Yaw;
    return Point;
}


// The generation the file holds: -1 missing, -2 when it is no whole
// generation (each writes 40 boards whose points name the generation).
int64_t GenerationOnDisk(const std::string& Path)
{
    FZvkPracticeStore Store;
    // A missing file opens as an empty store, so a failed open means that the content on disk is
    // damaged. The empty root below is what tells a missing file apart.
    if (!Store.Open(Path))
        return -2;
    if (Store.GetRoot().empty())
        return -1;
    FZvkPracticePoint Point;
    if (!Store.FindPoint("generation", Point))
        return -2;
    const int64_t Generation = static_cast<int64_t>(Point.Origin[0]);
    // A file mixed from two saves shows up here: if "generation" says 12 while board 30 still says
    // 11, the result is -2.
    for (int Board = 0; Board < 40; ++Board)
    {
        FZvkPracticePoint Other;
        // The number has been through a float, so it is compared as one. Floats hold whole numbers
        // exactly up to 16,777,216, and an origin of 10,000,001 is already refused when read.
        if (!Store.FindPoint("board" + std::to_string(Board), Other) || Other.Origin[0] != static_cast<float>(Generation))
            return -2;
    }
    return Generation;
}

// Runs in the forked child until it is killed. It must never return, or the child would carry on
// with the parent's test. It leaves through _exit, which skips the exit handlers and buffered
// output copied from the parent. The codes tell the parent which step failed: 3 the open, 5 the
// pipe, 4 a save.
[[noreturn]] void SaveForever(const std::string& Path, int Ready)
{
    FZvkPracticeStore Store;
    if (!Store.Open(Path))
        _exit(3);
    const char Signal = 1;
    // Sent only once the store is open, so the parent's random delay is spent on saving and not on
    // the child's start.
    if (write(Ready, &Signal, 1) != 1)
        _exit(5);
    std::string Error;
    // Goes on from what the last child left: a missing file gives -1 and so generation 0 first, a
    // file at 12 gives 13. This keeps the numbers rising over all rounds.
    for (int64_t Generation = GenerationOnDisk(Path) + 1;; ++Generation)
    {
        const FZvkPracticePoint Point = PointAt(static_cast<float>(Generation), 0, 0, 0, 0);
        // All 41 entries are set in memory before the single write, so any whole file names one
        // generation throughout.
        Store.SetPoint("generation", &Point);
        for (int Board = 0; Board < 40; ++Board)
            Store.SetPoint("board" + std::to_string(Board), &Point);
        if (!Store.Write(Error))
            _exit(4);
    }
}
}

TEST(ZvkPracticeStore, TheBoardKeyNamesCourseModeHashesAndLoadout)
{
    // Both hashes are padded to eight lower-case hex digits, so 0xabc becomes 00000abc. An empty
    // loadout keeps its separator, which leaves the key ending in a bar.
    EXPECT_EQ(ZvkPracticeBoardKey("hv_first_steps", "CPM", 0xabcu, 0xdeadbeefu, "rlpg"), "hv_first_steps|CPM|00000abc|deadbeef|rlpg");
    EXPECT_EQ(ZvkPracticeBoardKey("q3dm1", "VQ3", 0, 1, ""), "q3dm1|VQ3|00000000|00000001|");
}

TEST(ZvkPracticeStore, OnlyAPointOfThreeFiniteNumbersAndAViewInRangeIsRead)
{
    struct FCase
    {
        const char* Text;
        bool bValid;
    };
    // The limits themselves are valid and the next step past them is not: 10000000 against
    // 10000001, pitch 90 against 90.5, yaw 360 against 361.
    const FCase Cases[] = {
        {R"({"origin": [1, -2, 3.5], "pitch": 89.5, "yaw": -359})", true},
        {R"({"origin": [10000000, 0, 0], "pitch": 90, "yaw": 360})", true},
        {R"({"origin": [10000001, 0, 0], "pitch": 0, "yaw": 0})", false},
        {R"({"origin": [0, 0], "pitch": 0, "yaw": 0})", false},
        {R"({"origin": [0, 0, 0, 0], "pitch": 0, "yaw": 0})", false},
        {R"({"origin": [0, "1", 0], "pitch": 0, "yaw": 0})", false},
        {R"({"origin": [0, 0, 0], "pitch": 90.5, "yaw": 0})", false},
        {R"({"origin": [0, 0, 0], "pitch": 0, "yaw": 361})", false},
        {R"({"origin": [0, 0, 0], "yaw": 0})", false},
        {R"({"origin": [0, 0, 0], "pitch": 0, "yaw": 1e400})", false},
        {"null", false},
        {"[1, 2, 3]", false},
    };
    for (const FCase& Case : Cases)
    {
        hv::FZvkJson Value;
        const bool bParsed = hv::ZvkParseJson(Case.Text, Value);
        FZvkPracticePoint Point;
        // A text may be refused by the parser or by the reader. Either counts, which matters for
        // 1e400, a number too large for a double.
        EXPECT_EQ(bParsed && ZvkReadPracticePoint(Value, Point), Case.bValid) << Case.Text;
    }
    // The table only shows that a point is accepted. This shows that the values land in their
    // fields; 3.5 and -359 are exact in a float, so plain equality holds.
    hv::FZvkJson Value;
    ASSERT_TRUE(hv::ZvkParseJson(Cases[0].Text, Value));
    FZvkPracticePoint Point;
    ASSERT_TRUE(ZvkReadPracticePoint(Value, Point));
    EXPECT_EQ(Point.Origin[2], 3.5f);
    EXPECT_EQ(Point.Yaw, -359.0f);
}

TEST(ZvkPracticeStore, PointsOfEachBoardComeBackFromTheFileAndADamagedFileIsLeftAlone)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "practice-local.json";
    FZvkPracticeStore Store;
    ASSERT_TRUE(Store.Open(Path)) << "a missing file is an empty store";
    const FZvkPracticePoint Here = PointAt(100, -200, 24, 10, 90);
    Store.SetPoint("a|CPM|00000001|00000002|", &Here);
    // A null point still makes an entry: the board is written with "point" null, and FindPoint
    // later reports that it has none.
    Store.SetPoint("b|VQ3|00000001|00000002|", nullptr);
    std::string Error;
    ASSERT_TRUE(Store.Write(Error)) << Error;

    hv::FZvkJson Written;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Path), Written));
    EXPECT_EQ(Written["a|CPM|00000001|00000002|"]["dirty"], true);
    EXPECT_EQ(Written["a|CPM|00000001|00000002|"]["revision"], 0);
    EXPECT_TRUE(Written["b|VQ3|00000001|00000002|"]["point"].is_null());
    EXPECT_EQ(Written.size(), 2u) << "no keys but the boards";

    // A second store, so that the values come from the file and not from the first store's memory.
    FZvkPracticeStore Again;
    ASSERT_TRUE(Again.Open(Path));
    FZvkPracticePoint Read;
    ASSERT_TRUE(Again.FindPoint("a|CPM|00000001|00000002|", Read));
    EXPECT_EQ(Read.Origin[1], -200.0f);
    EXPECT_EQ(Read.Yaw, 90.0f);
    EXPECT_FALSE(Again.FindPoint("b|VQ3|00000001|00000002|", Read));

    // Three kinds of damage: JSON cut off in the middle, valid JSON whose root is a list, and
    // 1,048,577 spaces, one byte more than 1 MiB.
    for (const std::string& Damage : {std::string("{\"a\": "), std::string("[1, 2]"), std::string(1048577, ' ')})
    {
        ZvkTestWriteFile(Path, Damage);
        FZvkPracticeStore Damaged;
        EXPECT_FALSE(Damaged.Open(Path));
        // After a failed open the store still takes points, but the write has to refuse and give a
        // reason, or this one point would replace the whole damaged file.
        Damaged.SetPoint("a|CPM|00000001|00000002|", &Here);
        EXPECT_FALSE(Damaged.Write(Error));
        EXPECT_FALSE(Error.empty());
        EXPECT_EQ(ZvkTestReadFile(Path), Damage) << "never written over";
    }
}

TEST(ZvkPracticeStore, KilledSavesLeaveTheOldOrTheNewFileWhole)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "practice-local.json";
    // The fixed seed repeats the random sequence, but where a kill lands still depends on the
    // scheduler.
    std::mt19937 Random(8081);
    // The same -1 that stands for a missing file, so a first round killed before any save passes.
    int64_t Last = -1;
    // In microseconds. Rounds without a new save double it from 4,000 through 256,000 to the cap
    // of 400,000; progress halves it, never below 4,000.
    int MaxDelay = 4000;
    constexpr int Rounds = 150;
    for (int Round = 0; Round < Rounds; ++Round)
    {
        int Ready[2];
        ASSERT_EQ(pipe(Ready), 0);
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0)
            SaveForever(Path, Ready[1]);
        char Signal = 0;
        const bool bStarted = read(Ready[0], &Signal, 1) == 1;
        close(Ready[0]);
        close(Ready[1]);
        if (bStarted)
            usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, MaxDelay)(Random)));
        kill(Child, SIGKILL);
        int Status = 0;
        // The child must be gone before the file is read, or a save still running could change it
        // between the checks.
        waitpid(Child, &Status, 0);
        // SIGKILL cannot be caught, so a child that was not ended by a signal left through one of
        // its own exit codes.
        ASSERT_TRUE(WIFSIGNALED(Status)) << "the saving child stopped by itself with " << WEXITSTATUS(Status);
        const int64_t Generation = GenerationOnDisk(Path);
        ASSERT_NE(Generation, -2) << "round " << Round << ": the file is neither the old nor the new content";
        ASSERT_GE(Generation, Last) << "round " << Round << ": an older content came back";
        // A round without a finished save widens the next kill's window.
        MaxDelay = Generation == Last ? std::min(MaxDelay * 2, 400000) : std::max(4000, MaxDelay / 2);
        Last = Generation;
    }
    // 150 / 10 = 15, so the last generation must be at least 16. Counting from 0, that takes 17
    // saves that reached the file.
    EXPECT_GT(Last, Rounds / 10) << "too few saves finished for the kills to have hit them";
}
