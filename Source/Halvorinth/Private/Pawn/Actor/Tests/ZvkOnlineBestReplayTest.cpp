/*
 * Checks which replay file becomes the online best of a board when the server names a time, and
 * which files count as usable at all. Helpers write small replays with a chosen run time and rules
 * into a temporary folder, each with an appearance file beside it. The promotion test remembers
 * every file's bytes before the call and compares the online file, its backup and the appearances
 * afterwards. The second test damages or mismatches a single file and expects -1 for it.
 */
#include "Game/Pawn/Actor/ZvkOnlineBestReplay.h"

#include "ZvkTestSupport.h"
#include "zvk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace
{
constexpr uint32_t BoardMapHash = 0x1234abcdu;

zvk_rules BoardRules()
{
    zvk_rules Rules{};
    zvk_rules_defaults(&Rules, ZVK_STYLE_CPM);
    return Rules;
}

// Hashes the same rules that WriteReplay stores by default, so a replay matches the board unless
// it was written with other rules.
uint32_t BoardRulesHash()
{
    const zvk_rules Rules = BoardRules();
    return zvk_rules_hash(&Rules);
}

// A replay of the board (or of other rules) standing still for the ticks
// of the given run time.
void WriteReplay(const std::string& Path, float RunMs, bool bOtherRules = false)
{
    zvk_rules Rules = BoardRules();
    // Flipping this one rule is enough to make the replay's rules differ from the board's.
    if (bOtherRules)
        Rules.auto_jump = !Rules.auto_jump;
    const float Start[3] = {0.0f, 0.0f, 24.0f};
    zvk_replay Replay{};
    zvk_replay_begin(&Replay, &Rules, BoardMapHash, Start);
    zvk_usercmd Command{};
    Command.msec = 8;
    zvk_player_state State{};
    State.origin[2] = 24.0f;
    // One command stands for 8 ms, so 12345 ms gives 1543 ticks (1543.125 rounded). At least one
    // tick is written even for a tiny run time.
    for (long Tick = 0; Tick < std::max(1L, std::lround(RunMs / 8.0f)); ++Tick)
        zvk_replay_append(&Replay, &Command, &State);
    // The run time is set by hand because whole ticks cannot express it: 1543 ticks make 12344 ms,
    // while the cases differ by tenths of a millisecond.
    Replay.run_time = RunMs;
    char Error[256] = {0};
    ASSERT_TRUE(zvk_replay_write(&Replay, Path.c_str(), Error, sizeof Error)) << Error;
    zvk_replay_free(&Replay);
}

void WriteText(const std::string& Path, const std::string& Text)
{
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before anything reads it.
    std::ofstream(Path, std::ios::binary) << Text;
}

// Finds the replays kept under the name of the given file plus ".previous-". Their appearance
// files share that prefix and are left out, so the count is one for each replaced replay.
std::vector<std::string> BackupsOf(const std::string& Path)
{
    std::vector<std::string> Found;
    const std::string Prefix = std::filesystem::path(Path).filename().string() + ".previous-";
    for (const auto& Entry : std::filesystem::directory_iterator(std::filesystem::path(Path).parent_path()))
        if (const std::string Name = Entry.path().filename().string(); Name.starts_with(Prefix) && !Name.ends_with(".appearance.json"))
            Found.push_back(Entry.path().string());
    return Found;
}

// One board's files before the upkeep, the server's time and what follows.
struct FPromotionCase
{
    const char* What;
    // No value means that the file does not exist before the call; the same holds for the personal
    // replay.
    std::optional<float> OnlineMs;
    bool bOnlineOtherRules;
    std::optional<float> PersonalMs;
    bool bPersonalOtherRules;
    // Kept copies of the personal replay, by name suffix.
    std::vector<std::pair<std::string, float>> Previous;
    // In seconds, while the replays' times are in milliseconds: 12.345 here matches a run of 12345
    // ms.
    double ServerSeconds;
    bool bPromoted;
    // The file whose bytes the online replay holds afterwards.
    std::string Source;
};
}

TEST(ZvkOnlineBestReplay, TheOnlineReplayTakesTheRunOfTheServersTime)
{
    // A replay matches when its time lies within half a millisecond of the server's: 12345.2 does,
    // 12345.6 does not. A faster one is no match either, as the kept copy of 12200 shows. Where
    // two copies match, B is written before A, so A can win only by its name and not by the order
    // of writing.
    const std::vector<FPromotionCase> Cases = {
        {"an online replay within half a millisecond stays", 12345.2f, false, 12345.0f, false, {}, 12.345, false, "online"},
        {"a slower online replay gives way to the personal one", 12360.0f, false, 12345.0f, false, {}, 12.345, true, "personal"},
        {"without a personal replay of the time a kept copy of it is promoted", std::nullopt, false, 12400.0f, false,
         {{"B", 12345.0f}, {"A", 12500.0f}}, 12.345, true, "previous-B"},
        {"the first kept copy by name wins", std::nullopt, false, std::nullopt, false, {{"B", 12345.1f}, {"A", 12344.9f}}, 12.345, true,
         "previous-A"},
        {"no replay of the time: nothing changes", 12360.0f, false, 12400.0f, false, {{"A", 12200.0f}}, 12.345, false, "online"},
        {"a personal replay of other rules is no candidate", std::nullopt, false, 12345.0f, true, {}, 12.345, false, ""},
        {"an online replay of other rules is replaced though faster", 12000.0f, true, 12345.0f, false, {}, 12.345, true, "personal"},
        {"a time off by 0.6 ms is another run", 12360.0f, false, 12345.6f, false, {}, 12.345, false, "online"},
    };
    for (const FPromotionCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        FZvkTestFolder Folder;
        const FZvkBoardReplayFiles Files{Folder.Path + "/best.zvkr", Folder.Path + "/online_best.zvkr", BoardMapHash,
                                         BoardRulesHash()};
        // Holds each file's content from before the promotion, under the names that Source uses,
        // since the call may replace or move the files.
        std::map<std::string, std::string> Bytes;
        if (Case.OnlineMs)
        {
            WriteReplay(Files.OnlinePath, *Case.OnlineMs, Case.bOnlineOtherRules);
            WriteText(Files.OnlinePath + ".appearance.json", "online look");
            Bytes["online"] = ZvkTestReadFile(Files.OnlinePath);
        }
        if (Case.PersonalMs)
        {
            WriteReplay(Files.PersonalPath, *Case.PersonalMs, Case.bPersonalOtherRules);
            WriteText(Files.PersonalPath + ".appearance.json", "personal look");
            Bytes["personal"] = ZvkTestReadFile(Files.PersonalPath);
        }
        for (const auto& [Suffix, Ms] : Case.Previous)
        {
            const std::string Path = Files.PersonalPath + ".previous-" + Suffix + ".zvkr";
            WriteReplay(Path, Ms);
            WriteText(Path + ".appearance.json", "look " + Suffix);
            Bytes["previous-" + Suffix] = ZvkTestReadFile(Path);
        }

        EXPECT_EQ(ZvkPromoteOnlineBestReplay(Files, Case.ServerSeconds), Case.bPromoted);
        // An empty Source stands for a board that had no online replay and gets none.
        if (Case.Source.empty())
            EXPECT_FALSE(std::filesystem::exists(Files.OnlinePath));
        else
            EXPECT_TRUE(ZvkTestReadFile(Files.OnlinePath) == Bytes[Case.Source]) << "the online replay holds the bytes of " << Case.Source;
        const std::vector<std::string> Backups = BackupsOf(Files.OnlinePath);
        // A backup is due only when a promotion replaced an existing online file. A first
        // promotion has nothing to keep, and a refused one must not leave a copy.
        if (Case.bPromoted && Case.OnlineMs)
        {
            ASSERT_EQ(Backups.size(), 1u) << "the replaced online replay is kept";
            EXPECT_TRUE(ZvkTestReadFile(Backups[0]) == Bytes["online"]);
            EXPECT_EQ(ZvkTestReadFile(Backups[0] + ".appearance.json"), "online look");
        }
        else
            EXPECT_TRUE(Backups.empty());
        if (Case.bPromoted)
        {
            // Cuts the name down to the suffix that the appearance was written with: "previous-B"
            // becomes "look B".
            const std::string Look = Case.Source == "personal" ? "personal look" : "look " + Case.Source.substr(std::string("previous-").size());
            EXPECT_EQ(ZvkTestReadFile(Files.OnlinePath + ".appearance.json"), Look) << "the appearance comes along";
        }
        // Looks through the whole folder after promotions and refusals alike, so a leftover shows
        // in either case.
        for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path))
            EXPECT_EQ(Entry.path().filename().string().find(".tmp-"), std::string::npos) << "no temporary file is left";
    }
}

TEST(ZvkOnlineBestReplay, OnlyAWholeReplayOfTheBoardUpToEightMebibytesIsUsable)
{
    FZvkTestFolder Folder;
    const uint32_t RulesHash = BoardRulesHash();
    const std::string Path = Folder.Path + "/best.zvkr";
    WriteReplay(Path, 12345.0f);
    // The run time comes back in seconds, 12345 ms as 12.345. The same call gives -1 for whatever
    // cannot be used, so a caller has to test for that before treating the result as a time.
    EXPECT_NEAR(ZvkUsableReplaySeconds(Path, BoardMapHash, RulesHash), 12.345, 1e-6);
    // The file is unchanged here; only the hash asked for differs, so the refusal comes from the
    // comparison with the replay's own hash.
    EXPECT_EQ(ZvkUsableReplaySeconds(Path, BoardMapHash + 1, RulesHash), -1.0) << "another map";
    EXPECT_EQ(ZvkUsableReplaySeconds(Path, BoardMapHash, RulesHash + 1), -1.0) << "other rules";
    EXPECT_EQ(ZvkUsableReplaySeconds(Folder.Path + "/missing.zvkr", BoardMapHash, RulesHash), -1.0);

    const std::string Whole = ZvkTestReadFile(Path);
    // The zeros follow a complete replay and bring the file to exactly 9 MiB, so its beginning is
    // still valid and only the size has changed.
    WriteText(Path, Whole + std::string(9 * 1024 * 1024 - Whole.size(), '\0'));
    EXPECT_EQ(ZvkUsableReplaySeconds(Path, BoardMapHash, RulesHash), -1.0) << "a replay of 9 MiB";
    // Twenty bytes are the start of a real replay, which tests a file that ends too early and not
    // one of foreign content.
    WriteText(Path, Whole.substr(0, 20));
    EXPECT_EQ(ZvkUsableReplaySeconds(Path, BoardMapHash, RulesHash), -1.0) << "a cut header";
    WriteText(Path, "");
    EXPECT_EQ(ZvkUsableReplaySeconds(Path, BoardMapHash, RulesHash), -1.0) << "an empty file";
}
