/*
 * Checks the shuffle's order, its choice of tracks, its clock and its state file without playing
 * any sound. The operations that depend on time take it as an argument, so the tests pass plain
 * numbers. Most start from the same four tracks and seed 4, whose first cycle is 2, 0, 3, 1, and
 * the expected values below follow from that order.
 */
#include "Game/Pawn/Music/ZvkMusicShuffle.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// The position in this list is the track's index: "alpha" is track 0 and "delta" track 3.
const std::vector<std::string> FourKeys = {"alpha", "bravo", "charlie", "delta"};

// The lengths differ, so an end time shows which track it was worked out from: track 2 lasts 300
// s.
FZvkMusicShuffle FourTracks(int32_t Seed)
{
    FZvkMusicShuffle Shuffle;
    Shuffle.SetCatalog({100.0f, 200.0f, 300.0f, 400.0f}, Seed);
    return Shuffle;
}

void WriteText(const std::string& Path, const std::string& Text)
{
    std::ofstream(Path, std::ios::binary) << Text;
}

// Catalog and Remaining go into the arrays as they are, so callers pass them quoted and separated
// by commas. Last is a bare key and gets its quotes here.
std::string StateFile(const std::string& Catalog, const std::string& Remaining, const std::string& Last)
{
    return R"({"version": 1, "catalog": [)" + Catalog + R"(], "remaining": [)" + Remaining + R"(], "last": ")" + Last + R"("})";
}

// Worked by hand from the stream (seed <- seed * 196314165 + 907633515, the
// fraction from the seed's top 23 bits, j = trunc(fraction * (i + 1))).
// Seed 4, first cycle: fractions 0.3942, 0.4336, 0.3984 give j = 1, 1, 0:
// [0 1 2 3] -> [0 3 2 1] -> [0 2 3 1] -> [2 0 3 1]. Second cycle: 0.8344,
// 0.2184, 0.3362 give j = 3, 0, 0: [0 1 2 3] -> [2 1 0 3] -> [1 2 0 3], which
// opens with track 1, the last one heard; one more draw (0.6609 of 3, j = 1)
// swaps the head with entry 2: [0 2 1 3].
TEST(ZvkMusicShuffle, ASeedGivesItsOrderAndANewCycleNeverOpensWithTheLastTrack)
{
    FZvkMusicShuffle Shuffle = FourTracks(4);
    std::vector<int32_t> Played;
    // Eight draws are two full cycles of four, so the change from one to the next is included.
    for (int Index = 0; Index < 8; ++Index)
        Played.push_back(Shuffle.TakeNext());
    EXPECT_EQ(Played, (std::vector<int32_t>{2, 0, 3, 1, 0, 2, 1, 3}));
}

TEST(ZvkMusicShuffle, ChoosingOperationsReturnTheirModes)
{
    FZvkMusicShuffle Shuffle = FourTracks(4);
    EXPECT_EQ(Shuffle.Next(10.0), FZvkMusicSelection{}) << "next with no current track does nothing";
    EXPECT_EQ(Shuffle.Advance(10.0), FZvkMusicSelection{});
    EXPECT_EQ(Shuffle.Start(10.0), (FZvkMusicSelection{EZvkMusicStart::Cut, 2}));
    // Started at 10 with a length of 300 s.
    EXPECT_DOUBLE_EQ(Shuffle.GetTrackEndTime(), 310.0);
    EXPECT_EQ(Shuffle.Next(20.0), (FZvkMusicSelection{EZvkMusicStart::Crossfade, 0}));
    EXPECT_EQ(Shuffle.PlayTrack(3, 30.0), (FZvkMusicSelection{EZvkMusicStart::Crossfade, 3}));
    // Start took 2 and Next took 0 from the head. PlayTrack removes 3 from what was left, [3 1],
    // so it will not come up again in this cycle.
    EXPECT_EQ(Shuffle.Order, (std::vector<int32_t>{1})) << "a chosen track leaves the cycle";
    EXPECT_EQ(Shuffle.PlayTrack(4, 30.0), FZvkMusicSelection{}) << "outside the catalogue";
    // Marks the current track 3 as unplayable and goes on with the head of the cycle, as a cut
    // where Next would crossfade.
    EXPECT_EQ(Shuffle.SkipCurrent(40.0), (FZvkMusicSelection{EZvkMusicStart::Cut, 1}));
    EXPECT_EQ(Shuffle.Unplayable, (std::vector<uint8_t>{0, 0, 0, 1}));
    EXPECT_EQ(Shuffle.PlayTrack(3, 50.0), FZvkMusicSelection{}) << "a track that failed is refused";
    // The failed track 3 stays in the history, while the two refused requests left nothing in it.
    EXPECT_EQ(Shuffle.History, (std::vector<int32_t>{2, 0, 3, 1}));
}

TEST(ZvkMusicShuffle, PreviousWalksTheHistoryBack)
{
    FZvkMusicShuffle Shuffle = FourTracks(4);
    EXPECT_EQ(Shuffle.Previous(5.0), (FZvkMusicSelection{EZvkMusicStart::Cut, -1})) << "nothing to go back to";
    Shuffle.Start(10.0);
    // Pausing first shows that the restart below goes back to position 0 without resuming.
    Shuffle.Pause(12.0);
    EXPECT_EQ(Shuffle.Previous(15.0), (FZvkMusicSelection{EZvkMusicStart::Cut, 2})) << "the first track restarts";
    EXPECT_DOUBLE_EQ(Shuffle.GetPlayedSeconds(99.0), 0.0) << "paused at position 0";
    EXPECT_TRUE(Shuffle.IsPaused());
    Shuffle.Next(20.0);
    Shuffle.Next(30.0);
    // The history is [2 0 3] here. Each Previous drops its last entry and plays the one before, so
    // two calls give 0 and then 2.
    EXPECT_EQ(Shuffle.Previous(40.0), (FZvkMusicSelection{EZvkMusicStart::Crossfade, 0}));
    EXPECT_EQ(Shuffle.Previous(50.0), (FZvkMusicSelection{EZvkMusicStart::Crossfade, 2}));
    EXPECT_EQ(Shuffle.History, (std::vector<int32_t>{2}));
}

TEST(ZvkMusicShuffle, TheClockPausesResumesAndSeeks)
{
    FZvkMusicShuffle Shuffle = FourTracks(4);
    Shuffle.Start(1000.0);
    Shuffle.Pause(1010.0);
    Shuffle.Pause(1020.0);
    EXPECT_DOUBLE_EQ(Shuffle.PausedAt, 1010.0) << "a second pause keeps the first time";
    Shuffle.Seek(50.0, 1030.0);
    EXPECT_DOUBLE_EQ(Shuffle.GetPlayedSeconds(1100.0), 50.0) << "seeking while paused moves the position and stays paused";
    Shuffle.Resume(1040.0);
    // Resumed at 1040 from position 50, so five seconds later it stands at 55; the 30 s of pause
    // do not count.
    EXPECT_DOUBLE_EQ(Shuffle.GetPlayedSeconds(1045.0), 55.0);
    Shuffle.Resume(1050.0);
    EXPECT_DOUBLE_EQ(Shuffle.GetPlayedSeconds(1050.0), 60.0) << "resuming without a pause leaves the clock";
    Shuffle.Seek(99999.0, 1050.0);
    EXPECT_NEAR(Shuffle.GetTrackEndTime() - 1050.0, 0.01, 1e-9) << "track 2 lasts 300 s; the seek stops 0.01 s before its end";
    Shuffle.Seek(-5.0, 1060.0);
    EXPECT_DOUBLE_EQ(Shuffle.GetPlayedSeconds(1060.0), 0.0);
}

TEST(ZvkMusicShuffle, TheStateFileCarriesTheCycleOver)
{
    FZvkTestFolder Folder;
    // The test does not create the profile folder, so Save has to.
    const std::string Path = Folder.Path + "/profile/music_shuffle.json";
    FZvkMusicShuffle Shuffle = FourTracks(4);
    EXPECT_FALSE(Shuffle.Save(Path, FourKeys)) << "nothing played yet";
    Shuffle.Start(0.0);
    ASSERT_TRUE(Shuffle.Save(Path, FourKeys));
    // The text is compared byte for byte, with CRLF line ends and tabs. The remaining keys stand
    // in playing order: after track 2 the cycle holds [0 3 1], which is alpha, delta, bravo.
    const std::string Expected = "{\r\n\t\"version\": 1,\r\n\t\"catalog\": [\r\n\t\t\"alpha\",\r\n\t\t\"bravo\",\r\n\t\t\"charlie\",\r\n\t\t\"delta\"\r\n\t],"
                                 "\r\n\t\"remaining\": [\r\n\t\t\"alpha\",\r\n\t\t\"delta\",\r\n\t\t\"bravo\"\r\n\t],\r\n\t\"last\": \"charlie\"\r\n}";
    EXPECT_EQ(ZvkTestReadFile(Path), Expected);

    // Another seed, so the order checked below comes from the file and not from a shuffle that
    // happens to agree.
    FZvkMusicShuffle Restarted = FourTracks(99);
    ASSERT_TRUE(Restarted.Load(Path, FourKeys));
    EXPECT_EQ(Restarted.Order, (std::vector<int32_t>{0, 3, 1}));
    EXPECT_EQ(Restarted.Last, 2);
    EXPECT_EQ(Restarted.Current, -1) << "the clock and the current track do not carry over";
}

TEST(ZvkMusicShuffle, AStateFileThatDoesNotMatchIsIgnored)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder.Path + "/music_shuffle.json";
    const std::string Catalog = R"("alpha", "bravo", "charlie", "delta")";
    struct FCase
    {
        const char* Why;
        std::string Text;
        bool bAccepted;
    };
    const std::vector<FCase> Cases = {
        {"a catalogue differing in letter case", StateFile(R"("ALPHA", "Bravo", "charlie", "delta")", R"("bravo")", "alpha"), true},
        {"an empty remaining list", StateFile(Catalog, "", "delta"), true},
        {"a repeated key", StateFile(Catalog, R"("bravo", "bravo")", "alpha"), false},
        {"a key outside the catalogue", StateFile(Catalog, R"("echo")", "alpha"), false},
        {"the last key in the remaining list", StateFile(Catalog, R"("alpha")", "alpha"), false},
        {"a reordered catalogue", StateFile(R"("bravo", "alpha", "charlie", "delta")", "", "alpha"), false},
        {"another version", R"({"version": 2, "catalog": [)" + Catalog + R"(], "remaining": [], "last": "alpha"})", false},
        {"no JSON", "version 1", false},
    };
    for (const FCase& Case : Cases)
    {
        WriteText(Path, Case.Text);
        FZvkMusicShuffle Shuffle = FourTracks(4);
        // This order differs from a fresh shuffle and from the files' lists, so a rejected file
        // that still altered or reset the cycle would show.
        Shuffle.Order = {3, 2};
        EXPECT_EQ(Shuffle.Load(Path, FourKeys), Case.bAccepted) << Case.Why;
        if (!Case.bAccepted)
        {
            EXPECT_EQ(Shuffle.Order, (std::vector<int32_t>{3, 2})) << Case.Why << " changes nothing";
        }
    }
}

TEST(ZvkMusicShuffle, AStateFileOfMoreThan64KiBIsIgnored)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder.Path + "/music_shuffle.json";
    const std::string Text = StateFile(R"("alpha", "bravo", "charlie", "delta")", R"("bravo")", "alpha");
    // The last accepted size and the first refused one.
    for (const size_t Size : {size_t(65536), size_t(65537)})
    {
        // Trailing spaces are valid in JSON, so both files hold the same state and only their size
        // can decide.
        WriteText(Path, Text + std::string(Size - Text.size(), ' '));
        FZvkMusicShuffle Shuffle = FourTracks(4);
        EXPECT_EQ(Shuffle.Load(Path, FourKeys), Size == 65536) << Size << " bytes";
    }
}
}
