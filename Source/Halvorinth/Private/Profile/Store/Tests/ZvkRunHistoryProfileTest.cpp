/*
 * Files finished runs through a profile store and compares the rows in memory, the JSON files on
 * disk and what a second store reads back. A run starts from valid defaults, is changed on a copy
 * and then handed to AddCompletedRun, whose refusals are checked by their exact message. Depending
 * on segmenting, course and loadout, a row lands in one of four files, and much of the checking is
 * about which file holds it. The fixture puts a fake clock in place for each test. A second
 * fixture adds its own map project, where every change to a map file must be followed by a catalog
 * rescan.
 */
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "ZvkGameTestPaths.h"
#include "ZvkProfileStoreFixture.h"

#include <filesystem>

namespace
{
using FSplits = std::vector<double>;

// The tests compare these texts in full with GetLastError, so a change of wording in the store has
// to be made here as well.
const char* const InvalidRun = "The completed run has an invalid course, movement mode, or time.";
const char* const UnknownLoadout = "The completed run has an unknown set of movement weapons.";
const char* const InvalidIdentifier = "The completed run identifier is invalid.";
const char* const AttachedIdentifier = "That run identifier is already attached to a different result.";
// Upper case on purpose: the store writes identifiers in lower case, and several tests rely on the
// two spellings meaning the same run. IdB is lower case already and comes back unchanged.
const char* const IdA = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
const char* const IdB = "7c9e6679-7425-40de-944b-e07fc1f90ae7";

// One completed run; the fields a test cares about are set on the copy.
struct FRun : FZvkFinishedRun
{
    // These defaults make a run that is accepted and kept in times.json. RunId stays empty, so the
    // store makes a new identifier for each run filed, and copies of one FRun become separate
    // rows.
    FRun()
    {
        Course = "hv_aperture";
        Mode = "CPM";
        MapHash = 0x1234;
        RulesHash = 0xBEEF;
        PlayerName = "Ada";
        Seconds = 12.5;
    }

    // The store is a parameter because some tests file into a reloaded store or one on another
    // folder.
    bool AddTo(FZvkLocalProfile& Store) const { return Store.AddCompletedRun(*this); }
};

FRun RunOf(double Seconds)
{
    FRun Made;
    Made.Seconds = Seconds;
    return Made;
}
}

class ZvkRunHistoryProfile : public FZvkProfileStoreTest
{
protected:
    // Keeps the order of the rows, so comparing the result with a list checks the sorting as well
    // as the times.
    std::vector<double> SecondsOf(const std::vector<FZvkRunRecord>& Rows) const
    {
        std::vector<double> Seconds;
        for (const FZvkRunRecord& Row : Rows)
            Seconds.push_back(Row.seconds);
        return Seconds;
    }

    // A file that was not written yet counts as zero rows, so a test can ask before the first
    // save.
    size_t RowsIn(const std::string& Name) const { return Exists(Name) ? ReadJson(Name)["runs"].size() : 0; }

    // Must stay above UseClock, which is built from it. Members are destroyed in reverse order, so
    // the scope ends while the clock still exists.
    hv::FakeClock Clock;
    hv::ScopedClockSource UseClock{Clock};
};

TEST_F(ZvkRunHistoryProfile, RunTimesFromAMicrosecondToAWeek)
{
    // Both limits are themselves allowed: 604800 is 7 * 24 * 3600 seconds. The loop below then
    // tries values just outside, 604800.001 and 0.0000009, besides zero and a negative time.
    EXPECT_TRUE(RunOf(604800).AddTo(Store)) << Store.GetLastError();
    EXPECT_TRUE(RunOf(0.000001).AddTo(Store)) << Store.GetLastError();
    for (double Bad : {604800.001, 0.0, -1.0, 0.0000009})
    {
        EXPECT_FALSE(RunOf(Bad).AddTo(Store)) << Bad;
        EXPECT_EQ(Store.GetLastError(), InvalidRun);
    }
    EXPECT_EQ(RowsIn("times.json"), 2u);

    FRun Unknown = RunOf(10);
    Unknown.Course = "hv_nowhere";
    EXPECT_FALSE(Unknown.AddTo(Store));
    EXPECT_EQ(Store.GetLastError(), InvalidRun);
    // Started afresh from a valid run, so that the mode is now the only fault and the earlier bad
    // course cannot cause the refusal.
    Unknown = RunOf(10);
    Unknown.Mode = "turbo";
    EXPECT_FALSE(Unknown.AddTo(Store));
    EXPECT_EQ(Store.GetLastError(), InvalidRun);
    // Two faults at once, a negative time and an unknown loadout; the message shows which check
    // comes first.
    Unknown = RunOf(-5);
    Unknown.Loadout = "XY";
    EXPECT_FALSE(Unknown.AddTo(Store));
    EXPECT_EQ(Store.GetLastError(), UnknownLoadout) << "the loadout is checked first";
    Unknown = RunOf(10);
    // IdA without its last digit, 35 characters instead of 36.
    Unknown.RunId = "6F9619FF-8B86-D011-B42D-00C04FC964F";
    EXPECT_FALSE(Unknown.AddTo(Store));
    EXPECT_EQ(Store.GetLastError(), InvalidIdentifier);
    // Well formed but all zeros, which is refused like a malformed identifier.
    Unknown.RunId = "00000000-0000-0000-0000-000000000000";
    EXPECT_FALSE(Unknown.AddTo(Store));
    EXPECT_EQ(Store.GetLastError(), InvalidIdentifier);
    EXPECT_EQ(Store.GetRunHistory().size(), 2u) << "a refused run changes nothing";
}

TEST_F(ZvkRunHistoryProfile, EachRunGoesToTheFileOfItsKind)
{
    FRun Plain = RunOf(12.5);
    Plain.RunId = IdA;
    Plain.PlayerName = "^2Ada";
    // The -2 becomes null instead of vanishing, so the third split stays in third place; 12.5004
    // is written as 12.5.
    Plain.Splits = {3.5, -2, 12.5004};
    Plain.RawSpeeds = ZvkRawRunSpeedStats(900.4, 600, 7500.04, 320);
    ASSERT_TRUE(Plain.AddTo(Store)) << Store.GetLastError();
    FRun Armed = RunOf(14);
    Armed.Loadout = "RLFJ";
    ASSERT_TRUE(Armed.AddTo(Store)) << Store.GetLastError();
    FRun Downloaded = RunOf(15);
    // An upper case spelling that is stored as hv_alpha. The run also has a loadout, yet it goes
    // to download_times.json: the kind of course decides before the loadout does.
    Downloaded.Course = "HV_ALPHA";
    Downloaded.Loadout = "PG";
    ASSERT_TRUE(Downloaded.AddTo(Store)) << Store.GetLastError();
    FRun Segmented = RunOf(16);
    Segmented.bSegmented = true;
    Segmented.bOnline = true;
    ASSERT_TRUE(Segmented.AddTo(Store)) << Store.GetLastError();

    // Written out by hand from the row above: plain name, canonical course
    // and mode, the clock's UTC time, splits cleaned, speeds checked.
    const hv::FZvkJson Times = ReadJson("times.json");
    ASSERT_EQ(Times["runs"].size(), 1u);
    hv::FZvkJson Expected = hv::FZvkJson::parse(R"({"id": "6f9619ff-8b86-d011-b42d-00c04fc964ff", "course": "hv_aperture", "mode": "CPM",
        "player": "Ada", "recordedAt": "2026-01-01T00:00:00.000Z", "mapHash": 4660, "rulesHash": 48879, "seconds": 12.5,
        "maxSpeed": 900, "avgSpeed": 600, "distance": 7500, "startSpeed": 320, "importedBest": false, "verified": false,
        "splits": [3.5, null, 12.5]})");
    // The name in the literal above is replaced, so the expectation follows ZvkPlainName.
    Expected["player"] = ZvkPlainName("^2Ada");
    // The whole row is compared, so a key too many, such as loadout or online, fails as well as a
    // missing one.
    EXPECT_EQ(Times["runs"][0], Expected);
    // Sorted keys would put "runs" first, so this holds the file to having its version at the
    // head.
    EXPECT_EQ(Times.begin().key(), "version");
    EXPECT_EQ(Times["version"], 1);

    const hv::FZvkJson Loadout = ReadJson("loadout_times.json");
    ASSERT_EQ(Loadout["runs"].size(), 1u);
    EXPECT_EQ(Loadout["runs"][0]["loadout"], "RLFJ");
    const hv::FZvkJson Download = ReadJson("download_times.json");
    ASSERT_EQ(Download["runs"].size(), 1u);
    EXPECT_EQ(Download["runs"][0]["course"], "hv_alpha");
    EXPECT_EQ(Download["runs"][0]["loadout"], "PG");
    const hv::FZvkJson Segments = ReadJson("segmented_times.json");
    ASSERT_EQ(Segments["runs"].size(), 1u);
    EXPECT_EQ(Segments["runs"][0]["online"], true);
    EXPECT_FALSE(Times["runs"][0].contains("online"));
    EXPECT_EQ(Segments["runs"][0]["id"].get<std::string>().size(), 36u) << "a new identifier was made";
}

TEST_F(ZvkRunHistoryProfile, BoardsComeBackAfterAReload)
{
    FRun Best = RunOf(12.5);
    Best.Splits = {4.25, 9};
    Best.Loadout = "RL";
    ASSERT_TRUE(Best.AddTo(Store));
    // The copies share the loadout and have no identifier, so each one is filed as a new row even
    // where its splits are equal.
    FRun Slower = Best;
    Slower.Seconds = 13;
    Slower.Splits = {4.5};
    ASSERT_TRUE(Slower.AddTo(Store));
    FRun Segmented = Best;
    Segmented.Seconds = 11;
    Segmented.bSegmented = true;
    ASSERT_TRUE(Segmented.AddTo(Store));
    FRun OtherRules = Best;
    OtherRules.RulesHash = 1;
    OtherRules.Seconds = 12.25;
    ASSERT_TRUE(OtherRules.AddTo(Store));

    const FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.GetLastError(), "");
    ASSERT_EQ(Back.GetRunHistory().size(), 4u);

    // Course and mode in any spelling; loadout names are canonical; the hashes exactly.
    const std::vector<FZvkRunRecord> Board = Back.GetBoardRuns("Aperture", "cpm", 0x1234, 0xBEEF, "RL", false);
    ASSERT_EQ(SecondsOf(Board), (FSplits{12.5, 13}));
    EXPECT_EQ(Board[0].splits, (FSplits{4.25, 9}));
    EXPECT_EQ(Board[1].splits, (FSplits{4.5}));
    // Each of these four queries departs from the matching one in a single value: map hash, rules
    // hash, loadout, mode. A hash that is off by one finds nothing.
    EXPECT_TRUE(Back.GetBoardRuns("hv_aperture", "CPM", 0x1235, 0xBEEF, "RL", false).empty());
    EXPECT_TRUE(Back.GetBoardRuns("hv_aperture", "CPM", 0x1234, 0xBEEE, "RL", false).empty());
    EXPECT_TRUE(Back.GetBoardRuns("hv_aperture", "CPM", 0x1234, 0xBEEF, "", false).empty());
    EXPECT_TRUE(Back.GetBoardRuns("hv_aperture", "FLUX", 0x1234, 0xBEEF, "RL", false).empty());

    // The segmented 11 is the fastest of the four, yet it shows up only when segmented rows are
    // asked for.
    const std::vector<FZvkRunRecord> Segments = Back.GetBoardRuns("hv_aperture", "CPM", 0x1234, 0xBEEF, "RL", true);
    ASSERT_EQ(SecondsOf(Segments), (FSplits{11}));
    EXPECT_TRUE(Segments[0].bSegmented);
    EXPECT_EQ(Segments[0].splits, (FSplits{4.25, 9}));

    EXPECT_EQ(Back.GetBestSeconds("APERTURE", "Cpm", "RL"), 12.25f) << "any rules hash, segmented rows left out";
    EXPECT_EQ(Back.GetBestSecondsForRules("aperture", "cpm", 0xBEEF, "RL"), 12.5f);
    // -1 is the answer when no row matches. An unknown loadout or course gives the same answer and
    // not an error.
    EXPECT_EQ(Back.GetBestSecondsForRules("aperture", "cpm", 2, "RL"), -1.0f);
    EXPECT_EQ(Back.GetBestSeconds("aperture", "cpm", ""), -1.0f);
    EXPECT_EQ(Back.GetBestSeconds("aperture", "cpm", "ZZ"), -1.0f);
    EXPECT_EQ(Back.GetBestSeconds("aperture", "cpm", "rl"), -1.0f) << "not a loadout name";
    EXPECT_EQ(Back.GetBestSeconds("nowhere", "cpm", "RL"), -1.0f);
}

TEST_F(ZvkRunHistoryProfile, BestTimeIsTheSinglePrecisionValue)
{
    ASSERT_TRUE(RunOf(12.3456789).AddTo(Store));
    // The row holds a double but the best time is returned as a float, so the expected value needs
    // its f suffix; the double literal would not compare equal.
    EXPECT_EQ(Store.GetBestSeconds("hv_aperture", "CPM", ""), 12.3456789f);
}

TEST_F(ZvkRunHistoryProfile, RowsOfABoardFastestFirstByOrigin)
{
    // Two equal times, at index 0 and 2, with a faster one between them. The player name carries
    // the index, which makes the order of the tie visible. Odd indexes are online, so 12 and 11
    // are online and both 13s are not.
    const double Times[] = {13, 12, 13, 11};
    for (size_t Index = 0; Index < 4; ++Index)
    {
        FRun Made = RunOf(Times[Index]);
        Made.PlayerName = "Racer" + std::to_string(Index);
        Made.bOnline = Index % 2 == 1;
        ASSERT_TRUE(Made.AddTo(Store));
    }
    const std::vector<FZvkRunRecord> All = Store.GetBoardRuns("hv_aperture", "CPM", 0x1234, 0xBEEF, "", false);
    ASSERT_EQ(All.size(), 4u);
    EXPECT_EQ(All[0].player, "Racer3");
    EXPECT_EQ(All[1].player, "Racer1");
    EXPECT_EQ(All[2].player, "Racer0") << "equal times keep history order";
    EXPECT_EQ(All[3].player, "Racer2");

    const std::vector<FZvkRunRecord> Online = Store.GetBoardRunsByOrigin(true, "hv_aperture", "CPM", 0x1234, 0xBEEF, "", false);
    ASSERT_EQ(Online.size(), 2u);
    EXPECT_EQ(Online[0].player, "Racer3");
    EXPECT_EQ(Online[1].player, "Racer1");
    EXPECT_EQ(SecondsOf(Store.GetBoardRunsByOrigin(false, "hv_aperture", "CPM", 0x1234, 0xBEEF, "", false)), (FSplits{13, 13}));
}

TEST_F(ZvkRunHistoryProfile, OneIdentifierIsOneResult)
{
    FRun First = RunOf(12.5);
    First.RunId = IdA;
    ASSERT_TRUE(First.AddTo(Store));
    const std::string Written = Read("times.json");

    // Differs from First only in the spelling of identifier, player and course, which does not
    // make it another result.
    FRun Again = First;
    Again.RunId = hv::ZvkLowerAscii(IdA);
    Again.PlayerName = "ADA";
    Again.Course = "APERTURE";
    EXPECT_TRUE(Again.AddTo(Store)) << "the same result again";
    EXPECT_EQ(Store.GetRunHistory().size(), 1u);
    EXPECT_EQ(Read("times.json"), Written) << "nothing is written";

    // Each copy keeps IdA and changes one thing: time, map hash, segmented or imported. The
    // segmented one belongs in another file, so its refusal shows that identifiers are unique
    // across the files and not just within one.
    FRun OtherTime = First;
    OtherTime.Seconds = 12.6;
    FRun OtherBoard = First;
    OtherBoard.MapHash = 1;
    FRun Segmented = First;
    Segmented.bSegmented = true;
    FRun Imported = First;
    Imported.bImportedBest = true;
    for (const FRun& Other : {OtherTime, OtherBoard, Segmented, Imported})
    {
        EXPECT_FALSE(Other.AddTo(Store));
        EXPECT_EQ(Store.GetLastError(), AttachedIdentifier);
    }
    EXPECT_EQ(Store.GetRunHistory().size(), 1u);
}

TEST_F(ZvkRunHistoryProfile, AnImportedBestCloseToAKeptRowIsThatRow)
{
    ASSERT_TRUE(RunOf(10).AddTo(Store));
    // 0.0004 s from the kept 10 counts as the same run, so the call succeeds without adding a row.
    // Further down, 10.002 is 0.002 s away and becomes a row of its own.
    FRun Imported = RunOf(10.0004);
    Imported.bImportedBest = true;
    Imported.PlayerName = "Somebody";
    EXPECT_TRUE(Imported.AddTo(Store));
    EXPECT_EQ(Store.GetRunHistory().size(), 1u);

    FRun Online = Imported;
    Online.bOnline = true;
    EXPECT_TRUE(Online.AddTo(Store));
    EXPECT_EQ(Store.GetRunHistory().size(), 2u) << "another origin is another row";

    Imported.Seconds = 10.002;
    EXPECT_TRUE(Imported.AddTo(Store));
    ASSERT_EQ(Store.GetRunHistory().size(), 3u);
    // The name given was "Somebody"; an imported best is kept under this fixed name instead.
    EXPECT_EQ(Store.GetRunHistory().back().player, "Previous best");
    EXPECT_TRUE(Store.GetRunHistory().back().importedBest);
    EXPECT_EQ(ReadJson("times.json")["runs"][2]["importedBest"], true);
}

TEST_F(ZvkRunHistoryProfile, SplitsBeyondTheLimitsAreDroppedNotTheRun)
{
    FRun Many = RunOf(20);
    // The parentheses matter: FSplits(64, 1.5) is 64 splits of 1.5, while braces would make a list
    // of two numbers.
    Many.Splits = FSplits(64, 1.5);
    ASSERT_TRUE(Many.AddTo(Store));
    EXPECT_EQ(Store.GetRunHistory().back().splits.size(), 64u);
    // One split over the limit drops the whole list; it is not cut down to 64.
    Many.Splits = FSplits(65, 1.5);
    ASSERT_TRUE(Many.AddTo(Store));
    EXPECT_TRUE(Store.GetRunHistory().back().splits.empty());
    // A list that ends in 0 is dropped whole as well, unlike the -2 between good splits that
    // turned into null in EachRunGoesToTheFileOfItsKind.
    Many.Splits = {1, 0};
    ASSERT_TRUE(Many.AddTo(Store));
    EXPECT_TRUE(Store.GetRunHistory().back().splits.empty());
    EXPECT_FALSE(ReadJson("times.json")["runs"][2].contains("splits"));
}

TEST_F(ZvkRunHistoryProfile, ARejectedFileIsBackedUpAndAddsNoRows)
{
    // The % marks where RowWith puts the identifier; the rest of the row is valid, so a rejection
    // comes from what surrounds it.
    const std::string Row = R"({"id": "%", "course": "hv_aperture", "mode": "CPM", "player": "Ada",
        "recordedAt": "2025-03-01T18:04:05.123Z", "mapHash": 1, "rulesHash": 2, "seconds": 9, "importedBest": false})";
    auto RowWith = [&](const char* Id) {
        std::string Text = Row;
        Text.replace(Text.find('%'), 1, Id);
        return Text;
    };
    // Three files are rejected for different reasons: a version other than 1, the same identifier
    // twice in two spellings, and a top level that is no object.
    Write("times.json", R"({"version": 2, "runs": [)" + RowWith(IdA) + "]}");
    Write("loadout_times.json", R"({"version": 1, "runs": [)" + RowWith(IdA) + "," + RowWith(hv::ZvkLowerAscii(IdA).c_str()) + "]}");
    // The sound file. New runs of this course would go to times.json, but a row that was loaded
    // stays in the file it came from, as the last check of the test confirms.
    Write("download_times.json", R"({"version": 1, "runs": [)" + RowWith(IdB) + "]}");
    Write("segmented_times.json", "[1, 2]");

    Store.Load();
    ASSERT_EQ(Store.GetRunHistory().size(), 1u) << "download_times.json alone is sound";
    EXPECT_EQ(Store.GetRunHistory()[0].id, IdB);
    const std::vector<std::string> Backups = NamesWith(".corrupt-");
    // The checks by index below rely on NamesWith giving the names in alphabetical order.
    ASSERT_EQ(Backups.size(), 3u);
    EXPECT_TRUE(Backups[0].starts_with("loadout_times.json.corrupt-")) << Backups[0];
    EXPECT_TRUE(Backups[1].starts_with("segmented_times.json.corrupt-")) << Backups[1];
    EXPECT_TRUE(Backups[2].starts_with("times.json.corrupt-")) << Backups[2];
    const std::string Error = Store.GetLastError();
    // Two line breaks separate three messages, one for each rejected file.
    EXPECT_EQ(std::count(Error.begin(), Error.end(), '\n'), 2) << Error;
    EXPECT_NE(Error.find(PathOf("times.json") + " was malformed. The original is preserved at "), std::string::npos) << Error;

    // The backed-up file is replaced by the rows memory holds for it.
    ASSERT_TRUE(RunOf(11).AddTo(Store)) << Store.GetLastError();
    EXPECT_EQ(RowsIn("times.json"), 1u);
    EXPECT_EQ(ReadJson("times.json")["runs"][0]["seconds"], 11);
    EXPECT_EQ(RowsIn("download_times.json"), 1u);
}

TEST_F(ZvkRunHistoryProfile, AFileWhoseBackupFailedRefusesEveryRun)
{
    // A folder so deep that the backup's longer name cannot be made: the
    // copy fails even for a user whom permissions do not stop.
    constexpr size_t DeepLength = 4034;
    std::string Deep = Profile.Path;
    // Each turn adds a slash and up to 200 letters, which stays under the usual limit of 255 for
    // one name. The + 2 leaves room for the slash and at least one letter: from 4032, one letter
    // is added and the length is 4034. From 4033 nothing more fits, so the path ends at 4033 or
    // 4034.
    while (Deep.size() + 2 <= DeepLength)
        Deep += "/" + std::string(std::min<size_t>(200, DeepLength - Deep.size() - 1), 'd');
    std::filesystem::create_directories(Deep);
    // The version is right, but a run has to be an object and 7 is not.
    const std::string Original = R"({"version": 1, "runs": [7]})";
    ZvkTestWriteFile(Deep + "/times.json", Original);

    FZvkLocalProfile DeepStore(Deep);
    DeepStore.Load();
    const std::string FileError = Deep + "/times.json is unreadable or malformed, and its safety backup failed. It has not been "
                                         "overwritten. Fix folder access before saving.";
    EXPECT_EQ(DeepStore.GetLastError(), FileError);

    // The refusal outlasts the load: with no backup made, a save would destroy the only copy of
    // the file, so the run is turned away with the same message.
    EXPECT_FALSE(RunOf(11).AddTo(DeepStore));
    EXPECT_EQ(DeepStore.GetLastError(), FileError);
    EXPECT_EQ(ZvkTestReadFile(Deep + "/times.json"), Original);
    EXPECT_TRUE(DeepStore.GetRunHistory().empty());
}

TEST_F(ZvkRunHistoryProfile, AFailedWriteTakesTheRowBack)
{
    ASSERT_TRUE(RunOf(12).AddTo(Store));
    const std::string Written = Read("times.json");
    // A second lock object in this process stands for another running game.
    hv::FZvkFileLock OtherInstance;
    ASSERT_TRUE(OtherInstance.TryAcquire(PathOf("times.json.lock")));
    EXPECT_FALSE(RunOf(11).AddTo(Store));
    EXPECT_EQ(Store.GetLastError(),
              "The profile is being saved by another process, or " + Profile.Path + " is not writable. Try again.");
    EXPECT_EQ(Store.GetRunHistory().size(), 1u);
    EXPECT_EQ(Read("times.json"), Written);
    OtherInstance.Release();
    EXPECT_TRUE(RunOf(11).AddTo(Store));
    // The rows are 12 and the second 11. Had the refused row stayed in memory, this save would
    // have written three.
    EXPECT_EQ(RowsIn("times.json"), 2u);
}

// A course's own map file that disappears (an update, a broken install) must
// not cost the rows already kept for it.
class ZvkRunHistoryMovingCourse : public ZvkRunHistoryProfile
{
protected:
    void SetUp() override
    {
        // The base goes first, so the arguments and the rescan below are the last to take effect.
        ZvkRunHistoryProfile::SetUp();
        const std::string Aperture = std::string(ZVK_GAME_TEST_DATA) + "/catalog/project/Maps/hv_aperture.map";
        // Both courses get the content of the same map; only the file names tell them apart.
        for (const char* Id : {"hv_aperture", "hv_undercurrent"})
            ZvkTestWriteFile(Project / ("Maps/" + std::string(Id) + ".map"), ZvkTestReadFile(Aperture));
        hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project.Path, "-ZvkProfileDir=" + Profile.Path});
        // The catalog is shared by the whole process, so it has to be told that the project folder
        // has changed.
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    void RemoveOwnFile(const char* Id)
    {
        // The file goes before the mark, so that no rescan can still find it.
        std::filesystem::remove(Project / ("Maps/" + std::string(Id) + ".map"));
        FZvkCourseCatalog::Get().MarkForRescan();
    }

    FZvkTestFolder Project;
};

TEST_F(ZvkRunHistoryMovingCourse, RowsStayInTheirFileWhenTheCourseFileGoesMissing)
{
    FRun Aperture = RunOf(12);
    Aperture.RunId = IdA;
    ASSERT_TRUE(Aperture.AddTo(Store));
    ASSERT_EQ(RowsIn("times.json"), 1u);

    RemoveOwnFile("hv_aperture");
    // Filing a run of the other course makes the store write times.json again, which is the moment
    // the row of the missing course could get lost.
    FRun Undercurrent = RunOf(13);
    Undercurrent.Course = "hv_undercurrent";
    ASSERT_TRUE(Undercurrent.AddTo(Store));
    EXPECT_EQ(RowsIn("times.json"), 2u) << "the aperture row is still on disk";

    // A new run of the course now goes to the downloads, the old row stays.
    ASSERT_TRUE(RunOf(11).AddTo(Store));
    EXPECT_EQ(RowsIn("download_times.json"), 1u);
    EXPECT_EQ(RowsIn("times.json"), 2u);

    FZvkLocalProfile Back = Reloaded();
    EXPECT_EQ(Back.GetLastError(), "");
    EXPECT_EQ(Back.GetRunHistory().size(), 3u);
    // The 11 is in download_times.json and the 12 in times.json; the best time is looked up across
    // both.
    EXPECT_EQ(Back.GetBestSeconds("hv_aperture", "CPM", ""), 11.0f);
    // Filed through the reloaded store, which has to remember from loading alone that the aperture
    // row belongs to times.json. The three rows are then 12, 13 and 14.
    FRun Later = RunOf(14);
    Later.Course = "hv_undercurrent";
    ASSERT_TRUE(Later.AddTo(Back));
    EXPECT_EQ(RowsIn("times.json"), 3u) << "after a reload too";
    EXPECT_EQ(ReadJson("times.json")["runs"][0]["id"], hv::ZvkLowerAscii(IdA));
}
