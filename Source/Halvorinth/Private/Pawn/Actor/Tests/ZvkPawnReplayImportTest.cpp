/*
 * Checks how personal replays are imported, from one path to another and from an older project's
 * folder. Each test first races the bundled course, so the profile holds a real replay to use as
 * the source. The first test drives one target file through a chain of imports, where each step
 * starts from what the step before left. The second writes altered copies under Saved/Replays and
 * lets the legacy import pick them up.
 */
#include "Game/Pawn/Actor/ZvkPawnReplayImport.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "ZvkPawnTestFixture.h"

#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace
{
// The replays the writer kept aside, without their appearance files.
std::vector<std::string> PreviousCopies(const std::string& Folder)
{
    std::vector<std::string> Copies;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
    {
        const std::string Name = Entry.path().filename().string();
        // A kept replay's appearance file carries the same marker in its name, so the ending tells
        // the two apart and one replaced target counts once.
        if (Name.find(".previous-") != std::string::npos && !Name.ends_with(".appearance.json"))
            Copies.push_back(Entry.path().string());
    }
    return Copies;
}

class FZvkPawnReplayImportTest : public FZvkGameTest
{
protected:
    // The personal best the pawn filed for the bundled course's run.
    std::string RaceForBest()
    {
        StartGame(ZvkStartupMapJson(ZvkFirstStepsMap));
        RaceScript(ZvkFirstStepsScript);
        std::vector<std::string> Names;
        // One finish on a fresh profile leaves one .zvkr file. If none is listed the result is
        // empty, which the tests rule out before they use the path.
        EXPECT_TRUE(hv::ZvkListFiles(Profile("replays"), ".zvkr", Names));
        EXPECT_EQ(Names.size(), 1u);
        return Names.empty() ? std::string() : Profile("replays/" + Names.front());
    }

    void Import(const std::string& Source, const std::string& Target, uint32_t MapHash)
    {
        // Course and rules are the running pawn's, while the map hash is left to the caller, so a
        // test can name a map the replay does not belong to.
        ZvkSavePersonalReplay(Source, Target, MapHash, Pawn->GetLoadedCourse(), Pawn->Run().GetRules());
    }
};
}

TEST_F(FZvkPawnReplayImportTest, AValidBetterReplayIsImportedAndAStandingTargetKept)
{
    const std::string Best = RaceForBest();
    ASSERT_FALSE(Best.empty());
    const std::string Folder = Profile("import");
    std::filesystem::create_directories(Folder);
    const std::string Target = Folder + "/best.zvkr";
    const uint32_t MapHash = Pawn->GetMapHash();

    // Comes first, while the target is missing: a file that appears here can only have got past
    // the wrong map hash.
    Import(Best, Target, MapHash + 1);
    EXPECT_FALSE(hv::ZvkFileExists(Target)) << "a replay of another map is not imported";

    Import(Best, Target, MapHash);
    ASSERT_TRUE(hv::ZvkFileExists(Target)) << "a missing target takes the valid source";
    EXPECT_EQ(ZvkTestReadFile(Target), ZvkTestReadFile(Best));
    EXPECT_TRUE(PreviousCopies(Folder).empty());

    Import(Best, Target, MapHash);
    EXPECT_TRUE(PreviousCopies(Folder).empty()) << "a target as fast as the source stands";

    Import(Target, Target, MapHash);
    EXPECT_TRUE(PreviousCopies(Folder).empty()) << "the target is never its own source";

    // A slower target of the same board gives way to the faster source.
    zvk_replay Slower{};
    char Error[256] = {0};
    ASSERT_TRUE(zvk_replay_read(&Slower, Best.c_str(), Error, sizeof Error)) << Error;
    // Only the time is changed; the map and rules hashes stay, so the file belongs to the same
    // board and loses on time alone.
    Slower.run_time += 500.0f;
    ASSERT_TRUE(zvk_replay_write(&Slower, Target.c_str(), Error, sizeof Error)) << Error;
    zvk_replay_free(&Slower);
    // Read before the import, which puts the faster replay at this path.
    const std::string SlowerBytes = ZvkTestReadFile(Target);
    Import(Best, Target, MapHash);
    EXPECT_EQ(ZvkTestReadFile(Target), ZvkTestReadFile(Best));
    const std::vector<std::string> Kept = PreviousCopies(Folder);
    ASSERT_EQ(Kept.size(), 1u);
    EXPECT_EQ(ZvkTestReadFile(Kept.front()), SlowerBytes) << "the replaced target is kept aside";

    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before the import reads the file.
    std::ofstream(Target, std::ios::binary | std::ios::trunc) << "not a replay";
    Import(Best, Target, MapHash);
    EXPECT_EQ(ZvkTestReadFile(Target), ZvkTestReadFile(Best)) << "an unreadable target is replaced";
}

// Replays kept by the older layout under another rules revision come to
// the profile's replay of their own hash; one whose rules do not match the
// revision its name stands for stays where it is.
TEST_F(FZvkPawnReplayImportTest, OlderRevisionsReplaysComeToTheirOwnBoards)
{
    const std::string Best = RaceForBest();
    ASSERT_FALSE(Best.empty());
    const uint32_t MapHash = Pawn->GetMapHash();
    const uint32_t Current = Pawn->Run().GetRulesHash();
    std::vector<uint32_t> Revised;
    // Collects the rules hashes that differ from the current one, each once. Two revisions that
    // hash alike would name the same replay file, and the current hash belongs to the board that
    // already has a best.
    for (int32_t Revision = 1; Revision <= 3; ++Revision)
    {
        zvk_rules Rules = Pawn->Run().GetRules();
        zvk_rules_set_revision(&Rules, Revision);
        const uint32_t Hash = zvk_rules_hash(&Rules);
        if (Hash != Current && std::find(Revised.begin(), Revised.end(), Hash) == Revised.end())
            Revised.push_back(Hash);
    }
    ASSERT_FALSE(Revised.empty()) << "the force jump version differs between revisions 2 and 3";

    const std::string Project = Profile("older-project");
    const std::string Legacy = Project + "/Saved/Replays";
    std::filesystem::create_directories(Legacy);
    // The project folder moves and the profile stays, so the import reads from the older project
    // and files into the profile that holds the best.
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Project, "-ZvkProfileDir=" + ProfileDir});
    // Writes the best under the name of one rules hash with another stored inside. Equal hashes
    // make a proper older replay, different ones a replay that contradicts its name.
    const auto WriteLegacy = [&](uint32_t NamedHash, uint32_t StoredHash) {
        zvk_replay Replay{};
        char Error[256] = {0};
        EXPECT_TRUE(zvk_replay_read(&Replay, Best.c_str(), Error, sizeof Error)) << Error;
        Replay.rules_hash = StoredHash;
        const std::string Path = Legacy + "/" + hv::ZvkPathFileName(ZvkRecordGhostReplayPath(MapHash, NamedHash, false));
        EXPECT_TRUE(zvk_replay_write(&Replay, Path.c_str(), Error, sizeof Error)) << Error;
        zvk_replay_free(&Replay);
        return Path;
    };

    // The name says another revision, the content says the current one. This runs before the
    // proper replays are written, because the loop below overwrites this very file.
    WriteLegacy(Revised.front(), Current);
    ZvkImportLegacyPersonalReplays(MapHash, Pawn->GetLoadedCourse(), Pawn->Run().GetRules());
    EXPECT_FALSE(hv::ZvkFileExists(ZvkRecordGhostReplayPath(MapHash, Revised.front(), false))) << "rules of another revision than its name";

    std::vector<std::string> Sources;
    for (const uint32_t Hash : Revised)
        Sources.push_back(WriteLegacy(Hash, Hash));
    const std::string BestBytes = ZvkTestReadFile(Best);
    ZvkImportLegacyPersonalReplays(MapHash, Pawn->GetLoadedCourse(), Pawn->Run().GetRules());
    for (size_t Index = 0; Index < Revised.size(); ++Index)
    {
        const std::string Target = ZvkRecordGhostReplayPath(MapHash, Revised[Index], false);
        ASSERT_TRUE(hv::ZvkFileExists(Target)) << Target;
        EXPECT_EQ(ZvkTestReadFile(Target), ZvkTestReadFile(Sources[Index]));
    }
    EXPECT_EQ(ZvkTestReadFile(Best), BestBytes) << "the board's own replay stands";
}
