/*
 * Runs the speed backfill against a temporary profile and demo folder and checks what it proposes,
 * writes and refuses. The helpers build demos with speeds known by hand and history rows without
 * them; the tests then go through the commandlet's entry point, or call the plan and apply steps
 * directly to change the history between the two. File contents are compared before and after, so
 * an unwanted write shows up even when the exit code is right.
 */
#include "Game/Demos/Commandlets/ZvkSpeedBackfill.h"
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"
#include "Platform/Public/Objects/ZvkCommandlets.h"
#include "Platform/Public/Services/ZvkFileSystem.h"

#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
// Stamped on the demos and passed as the OwnerHash switch, so the demos count as the player's own.
const std::string Owner(64, 'a');

// A run of ten 8 ms ticks moving 4 units a tick along x at 500 units a
// second: by hand, 40 units in 0.08 s, an average and a top speed of 500.
FZvkDemoArchive SteadyRun(int Number, float Speed = 500.0f)
{
    FZvkDemoArchive Archive = ZvkTestDemoArchive(Number, 2, 10, 1);
    // Frames and offsets are cleared together so that the appended payloads are the only frames;
    // the rest of the test archive is kept.
    Archive.FrameData.clear();
    Archive.FrameOffsets.clear();
    std::vector<uint8_t> Payload;
    for (int32_t Index = 0; Index <= 13; ++Index)
    {
        // Frames 0 and 1 come before the run, 2 to 11 are in it, and 12 and 13 are finished. The
        // clock is -1 before the start, 0 at frame 2 and stops at 0.08 from frame 12. Between
        // frames 2 and 12, x goes from 8 to 48, which gives the 40 units.
        const int32_t State = Index < 2 ? 0 : Index < 12 ? 1 : 2;
        FZvkDemoFrame Frame = ZvkTestDemoFrame(Index, State, State == 0 ? -1.0 : std::min(Index - 2, 10) * 0.008);
        Frame.PlayerState.origin[0] = Speed * 0.008f * Index;
        Frame.PlayerState.origin[1] = 0.0f;
        Frame.PlayerState.velocity[0] = Speed;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(ZvkEncodeDemoFrame(Frame, Payload));
        Archive.AppendPayload(Payload);
    }
    Archive.Meta.OwnerHash = Owner;
    return Archive;
}

// A history row with no maxSpeed, avgSpeed or distance, which is what makes it a candidate for
// filling. Tests add those fields when they need a complete or conflicting row.
hv::FZvkJson Row(const char* Id, double Seconds)
{
    return {{"id", Id}, {"course", "hv_test"}, {"mode", "CPM"}, {"mapHash", 0x1234abcd}, {"rulesHash", 0x00c0ffee}, {"player", "Racer"},
            {"seconds", Seconds}};
}

class FZvkSpeedBackfillTest : public FZvkDemoFolderTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because both paths are built from Folder.
        FZvkDemoFolderTest::SetUp();
        Profile = Folder + "/profile";
        Demos = Folder + "/Demos";
        std::filesystem::create_directories(Profile);
    }

    void WriteHistory(const hv::FZvkJson& Runs, const char* Name = "times.json")
    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and can be read straight away.
        std::ofstream(Profile + "/" + Name) << hv::FZvkJson{{"version", 1}, {"runs", Runs}}.dump(2);
    }

    void SaveDemo(const FZvkDemoArchive& Archive)
    {
        std::string Path, Error;
        ASSERT_TRUE(ZvkSaveDemoToArchive(Archive, Path, Error, Demos)) << Error;
    }

    // Passes the switches as a command line would; without -Apply the run is a dry one.
    int Run(const std::string& Report, bool bApply)
    {
        std::vector<std::string> Arguments = {"-run=ZvkSpeedBackfill", "Profile=" + Profile, "Demos=" + Demos, "OwnerHash=" + Owner, "Report=" + Report};
        if (bApply)
            Arguments.push_back("-Apply");
        return ZvkSpeedBackfillMain(Arguments);
    }

    hv::FZvkJson ReadReport(const std::string& Path) { return hv::FZvkJson::parse(ZvkTestReadFile(Path)); }

    std::string Profile;
    std::string Demos;
};
}

TEST_F(FZvkSpeedBackfillTest, ADryRunChangesNothingApplyFillsExactlyThoseRowsAndASecondRunFindsNothing)
{
    // Three rows cover three outcomes: r1 lacks its figures and has a matching demo, r2 already
    // has all three, and r3 is an imported best. Only r1 may change.
    hv::FZvkJson Full = Row("r2", 0.5);
    Full["maxSpeed"] = 700;
    Full["avgSpeed"] = 600;
    Full["distance"] = 300;
    hv::FZvkJson Imported = Row("r3", 0.08);
    Imported["player"] = "Other";
    Imported["importedBest"] = true;
    WriteHistory(hv::FZvkJson::array({Row("r1", 0.08), Full, Imported}));
    SaveDemo(SteadyRun(1));
    // This demo has r3's player and time, so r3 is not left alone merely for want of a demo.
    FZvkDemoArchive ImportedDemo = SteadyRun(2);
    ImportedDemo.Meta.Player = "Other";
    SaveDemo(ImportedDemo);
    std::filesystem::create_directories(Profile + "/replays");
    // The file name carries the map and rules hashes of the rows, and its presence must give a
    // note, not a proposal.
    std::ofstream(Profile + "/replays/best_1234abcd_00c0ffee.zvkr") << "x";
    const std::string Before = ZvkTestReadFile(Profile + "/times.json");

    ASSERT_EQ(Run(Folder + "/dry.json", false), 0);
    EXPECT_EQ(ZvkTestReadFile(Profile + "/times.json"), Before) << "a dry run changes no file";
    const hv::FZvkJson Dry = ReadReport(Folder + "/dry.json");
    EXPECT_EQ(Dry["scope"], "local history only");
    EXPECT_EQ(Dry["error"], "");
    ASSERT_EQ(Dry["proposed"].size(), 1u);
    EXPECT_EQ(Dry["proposed"][0]["row"], "r1");
    EXPECT_EQ(Dry["proposed"][0]["maxSpeed"], 500);
    EXPECT_EQ(Dry["proposed"][0]["avgSpeed"], 500);
    EXPECT_EQ(Dry["proposed"][0]["distance"], 40);
    EXPECT_EQ(Dry["written"], hv::FZvkJson::array());
    ASSERT_EQ(Dry["notes"].size(), 1u);
    EXPECT_EQ(Dry["notes"][0], "PB replay left unchanged: best_1234abcd_00c0ffee.zvkr omits the finishing tick; use a matching complete demo. "
                               "No sparse-keyframe estimates.");

    ASSERT_EQ(Run(Folder + "/apply.json", true), 0);
    const hv::FZvkJson Applied = ReadReport(Folder + "/apply.json");
    EXPECT_EQ(Applied["written"], hv::FZvkJson::array({Profile + "/times.json"}));
    const hv::FZvkJson History = hv::FZvkJson::parse(ZvkTestReadFile(Profile + "/times.json"));
    EXPECT_EQ(History["runs"][0]["maxSpeed"], 500);
    EXPECT_EQ(History["runs"][0]["distance"], 40);
    EXPECT_EQ(History["runs"][1]["maxSpeed"], 700) << "a row with all its figures is left alone";
    EXPECT_FALSE(History["runs"][2].contains("maxSpeed")) << "an imported best is never changed";
    std::vector<std::string> Backups;
    ASSERT_TRUE(hv::ZvkListFiles(Profile, ".bak", Backups));
    ASSERT_EQ(Backups.size(), 1u);
    // The backup must hold the history as it was before the apply, byte for byte.
    EXPECT_EQ(ZvkTestReadFile(Profile + "/" + Backups[0]), Before);

    // r1 now has its figures, so applying again must propose and write nothing.
    ASSERT_EQ(Run(Folder + "/again.json", true), 0);
    const hv::FZvkJson Again = ReadReport(Folder + "/again.json");
    EXPECT_EQ(Again["proposed"], hv::FZvkJson::array());
    EXPECT_EQ(Again["written"], hv::FZvkJson::array());
}

TEST_F(FZvkSpeedBackfillTest, ConflictsAmbiguityAndAChangedHistoryLeaveRowsAlone)
{
    hv::FZvkJson Conflicting = Row("r1", 0.08);
    // The demo gives a top speed of 500 against the stored 812. The stored figure must stay, and
    // the row's missing ones are not filled either.
    Conflicting["maxSpeed"] = 812;
    // Two rows share player, course and time, so the demo of that length cannot be tied to one of
    // them and neither is filled.
    hv::FZvkJson Twin = Row("t2", 0.16);
    WriteHistory(hv::FZvkJson::array({Conflicting, Row("t1", 0.16), Twin}));
    SaveDemo(SteadyRun(1));
    FZvkDemoArchive Long = ZvkTestDemoArchive(2, 2, 20, 1);
    Long.Meta.OwnerHash = Owner;
    SaveDemo(Long);

    FZvkBackfillPlan Plan;
    std::string Error;
    ASSERT_TRUE(ZvkBackfillPlanHistory(Profile, Demos, Owner, Plan, Error)) << Error;
    EXPECT_TRUE(Plan.Changes.empty());
    std::vector<std::string> Expected = {"Ambiguous equal-time history; skipped " + Demos + "/hv_test-CPM-" + ZvkTestDemoId(2) + ".hvdemo",
                                         "Conflicting statistics; skipped history row r1"};
    std::vector<std::string> Notes = Plan.Notes;
    // Sorted so that the check does not depend on the order in which the notes were made.
    std::sort(Notes.begin(), Notes.end());
    EXPECT_EQ(Notes, Expected);

    WriteHistory(hv::FZvkJson::array({Row("r1", 0.08)}));
    ASSERT_TRUE(ZvkBackfillPlanHistory(Profile, Demos, Owner, Plan, Error)) << Error;
    ASSERT_EQ(Plan.Changes.size(), 1u);
    // The history gains a row between plan and apply. r1 itself is unchanged, yet the whole apply
    // must be refused, or it could overwrite the newer file.
    WriteHistory(hv::FZvkJson::array({Row("r1", 0.08), Row("new", 9.0)}));
    const std::string Changed = ZvkTestReadFile(Profile + "/times.json");
    std::vector<std::string> Written;
    EXPECT_FALSE(ZvkBackfillApply(Plan, Written, Error));
    EXPECT_EQ(Error, "History changed since dry run; make a new plan.");
    EXPECT_EQ(ZvkTestReadFile(Profile + "/times.json"), Changed);
    EXPECT_TRUE(Written.empty());
}

TEST_F(FZvkSpeedBackfillTest, AReportPathThatIsNotANewAbsoluteJsonFileEndsTheRunWithNothingWritten)
{
    WriteHistory(hv::FZvkJson::array({Row("r1", 0.08)}));
    SaveDemo(SteadyRun(1));
    std::ofstream(Folder + "/exists.json") << "{}";
    const std::string Before = ZvkTestReadFile(Profile + "/times.json");
    // One path is relative, one exists already and one has the wrong extension. The last is new,
    // absolute and ends in .json, but its name is that of the history file apart from letter case.
    for (const std::string& Report : {std::string("relative.json"), Folder + "/exists.json", Folder + "/report.txt", Folder + "/Times.json"})
    {
        // Run with -Apply and a fillable row, so a report path checked too late would show as a
        // changed history.
        EXPECT_EQ(Run(Report, true), 1) << Report;
        EXPECT_FALSE(hv::ZvkFileExists(Folder + "/report.txt"));
        EXPECT_FALSE(hv::ZvkFileExists(Folder + "/Times.json"));
    }
    EXPECT_EQ(ZvkTestReadFile(Folder + "/exists.json"), "{}");
    EXPECT_EQ(ZvkTestReadFile(Profile + "/times.json"), Before);
    EXPECT_EQ(ZvkSpeedBackfillMain({"-run=ZvkSpeedBackfill", "Profile=" + Profile}), 1) << "a missing switch";
    int Exit = 0;
    std::string Error;
    // The call returning true means only that the commandlet was run; its own failure comes back
    // in Exit.
    ASSERT_TRUE(ZvkRunCommandlet("ZvkSpeedBackfill", {"-run=ZvkSpeedBackfill", "Profile=" + Profile}, Exit, Error)) << Error;
    EXPECT_EQ(Exit, 1) << "the engine runs the same commandlet through its class";
}
