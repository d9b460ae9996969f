/*
 * Checks, with GoogleTest, how run-history rows are compared, read, validated and written. The
 * plain tests call the helpers on bare values; the fixture tests start from the valid row of
 * RowObject and change a few members, so a failure points at that change. Reading also takes the
 * kind of history file, and the loadout, the segmented flag and the acceptance of uncatalogued
 * courses are expected to follow from it. Every test builds its own rows, so their order does not
 * matter.
 */
#include "Game/Profile/Public/ZvkPlayerNames.h"
#include "Game/Profile/Public/ZvkRunHistory.h"
#include "ZvkCatalogFixture.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
using FSplits = std::vector<double>;
// NaN never equals itself, so it serves only as input; an expected list holding it could not
// match.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The identifier of RowObject in upper case, so that a lower-case result proves the conversion.
const char* const Id = "0F8FAD5B-D9CB-469F-A165-70867728950E";

// Each call parses a new object, so a test may erase or replace members freely. Several values
// differ from the form a reader must return: the course and mode spellings, the upper-case id, the
// fractions in maxSpeed and distance, the null split, and a last split 0.0004 after the finish.
hv::FZvkJson RowObject()
{
    return hv::FZvkJson::parse(R"({"id": "0F8FAD5B-D9CB-469F-A165-70867728950E", "course": "Aperture", "mode": "cpm",
        "player": "^1Ada", "recordedAt": "2025-03-01T18:04:05.123Z", "mapHash": 4294967295, "rulesHash": 17,
        "seconds": 12.5, "maxSpeed": 900.4, "avgSpeed": 600, "distance": 7500.04, "startSpeed": 320,
        "importedBest": false, "verified": true, "splits": [3.25, null, 12.5004], "online": true})");
}

// The other fields keep their defaults, so rows made here differ only in name, key and time.
FZvkRunRecord Racer(const char* Player, const char* IdentityKey, double Seconds)
{
    FZvkRunRecord Row;
    Row.player = Player;
    Row.IdentityKey = IdentityKey;
    Row.seconds = Seconds;
    return Row;
}
}

// Each EXPECT_FALSE on Board changes a single field, so course, mode, both hashes and loadout are
// each shown to separate boards alone.
TEST(ZvkRunHistoryRows, BoardsIgnoreLetterCaseButNotHashes)
{
    const FZvkBoard Board{"hv_aperture", "CPM", 10, 20, "RLFJ"};
    EXPECT_TRUE(Board.SameBoard(FZvkBoard{"HV_Aperture", "cpm", 10, 20, "rlfj"}));
    EXPECT_FALSE(Board.SameBoard(FZvkBoard{"hv_aperture", "CPM", 11, 20, "RLFJ"}));
    EXPECT_FALSE(Board.SameBoard(FZvkBoard{"hv_aperture", "CPM", 10, 21, "RLFJ"}));
    EXPECT_FALSE(Board.SameBoard(FZvkBoard{"hv_aperture", "CPM", 10, 20, "RL"}));
    EXPECT_FALSE(Board.SameBoard(FZvkBoard{"hv_vector", "CPM", 10, 20, "RLFJ"}));
    EXPECT_FALSE(Board.SameBoard(FZvkBoard{"hv_aperture", "FLUX", 10, 20, "RLFJ"}));

    FZvkRunRecord Row;
    Row.course = "hv_aperture";
    Row.mode = "CPM";
    FZvkRunRecord Segmented = Row;
    Segmented.bSegmented = true;
    EXPECT_FALSE(Row.SameBoard(Segmented)) << "a segmented run races its own board";
}

TEST(ZvkRunHistoryRows, SplitsAreCheckedAgainstTheRunTime)
{
    // Expected is compared for refused lists too, so a refusal must also leave the output empty.
    struct FCase
    {
        const char* Name;
        FSplits Splits;
        double Seconds;
        bool bAccepted;
        FSplits Expected;
    };
    // The finish cases bracket the tolerance: with a run of 10 seconds, 10.0004 is pulled back to
    // 10 while 10.0006 refuses the whole list. A negative entry means unknown, but 0 is an error.
    // The case of 64 equal splits shows that equal neighbours are allowed as well as the greatest
    // count.
    const FCase Cases[] = {
        {"in order", {1.5, 4.25}, 10, true, {1.5, 4.25}},
        {"negative becomes -1", {1.5, -3, 4}, 10, true, {1.5, -1, 4}},
        {"0.0004 after the finish is the finish", {1, 10.0004}, 10, true, {1, 10}},
        {"0.0006 after the finish", {1, 10.0006}, 10, false, {}},
        {"a split of 0", {1, 0}, 10, false, {}},
        {"not a number", {NaN}, 10, false, {}},
        {"64 splits", FSplits(64, 0.5), 10, true, FSplits(64, 0.5)},
        {"65 splits", FSplits(65, 0.5), 10, false, {}},
        {"run time 0", {1}, 0, false, {}},
        {"none", {}, 10, true, {}},
    };
    for (const FCase& Case : Cases)
    {
        // The stale 99 exposes a validator that returns without clearing or replacing its output.
        FSplits Out = {99};
        EXPECT_EQ(ZvkValidateSplits(Case.Splits, Case.Seconds, Out), Case.bAccepted) << Case.Name;
        EXPECT_EQ(Out, Case.Expected) << Case.Name;
    }
}

TEST(ZvkRunHistoryRows, IdentifiersAndDates)
{
    std::string Lower;
    EXPECT_TRUE(ZvkParseRunIdentifier(Id, Lower));
    EXPECT_EQ(Lower, "0f8fad5b-d9cb-469f-a165-70867728950e");
    // Each text has one kind of fault. The last has braces in place of its first and last digits,
    // so its length and hyphens are right and only the characters can refuse it.
    for (const char* Bad : {"00000000-0000-0000-0000-000000000000", "0F8FAD5BD9CB469FA16570867728950E", "0F8FAD5B-D9CB-469F-A165-70867728950",
                            "0F8FAD5B-D9CB-469F-A165-70867728950EE", "0F8FAD5B-D9CB-469F-A165_70867728950E", "0G8FAD5B-D9CB-469F-A165-70867728950E",
                            "{F8FAD5B-D9CB-469F-A165-70867728950}"})
        EXPECT_FALSE(ZvkParseRunIdentifier(Bad, Lower)) << Bad;

    // Seconds, fraction and zone are optional once there is a time, and the offset may be +02:00,
    // -0530 or just +01. 29 February passes for the leap year 2024.
    for (const char* Good : {"2025-03-01", "2025-03-01T18:04", "2025-03-01T18:04:05", "2025-03-01T18:04:05.123Z", "2024-02-29T23:59:59.5+02:00",
                             "2025-03-01T18:04:05-0530", "2025-03-01T18:04:05+01"})
        EXPECT_TRUE(ZvkIsIso8601Date(Good)) << Good;
    // A zone needs a time before it, an offset needs two hour digits, and a point needs digits
    // after it. Hour 24 and trailing spaces are refused too.
    for (const char* Bad : {"", "2025-3-01", "2025-02-29", "2025-13-01", "2025-03-01T24:00:00", "2025-03-01T18:60", "2025-03-01T18:04:05.",
                            "2025-03-01Z", "2025-03-01T18:04:05+2", "2025-03-01T18:04:05 ", "2025-03-01 18:04:05", "yesterday"})
        EXPECT_FALSE(ZvkIsIso8601Date(Bad)) << Bad;
}

TEST(ZvkRunHistoryRows, LoadoutOfARow)
{
    EXPECT_EQ(ZvkReadRunLoadout(hv::FZvkJson{{"loadout", "RLFJ"}}), "RLFJ");
    EXPECT_EQ(ZvkReadRunLoadout(hv::FZvkJson{{"loadout", "ABCDEFGH"}}), "ABCDEFGH") << "letters are enough; the name is not checked";
    // Nine letters is one over the limit. Bad text, a wrong type and a missing member all give
    // "?", so a caller cannot tell them apart.
    for (const hv::FZvkJson& Bad : {hv::FZvkJson{{"loadout", "rl"}}, hv::FZvkJson{{"loadout", ""}}, hv::FZvkJson{{"loadout", "ABCDEFGHI"}},
                                hv::FZvkJson{{"loadout", "RL1"}}, hv::FZvkJson{{"loadout", 3}}, hv::FZvkJson::object()})
        EXPECT_EQ(ZvkReadRunLoadout(Bad), "?") << Bad.dump();
}

TEST(ZvkRunHistoryRows, BestRunPerRacer)
{
    const std::vector<FZvkRunRecord> Rows = {
        Racer("Ada", "", 12), Racer("ada", "", 11), Racer("Bo", "KEY-1", 11), Racer("Cy", "key-1", 10.5),
        Racer("Bo", "", 13), Racer("Dee", "", 11), Racer("ADA", "", 11),
    };
    const std::vector<FZvkRunRecord> Best = ZvkBestRunPerRacer(Rows);
    // Seven rows become four racers with 10.5, 11, 11 and 13 seconds. The assertion ends the test
    // before the indexing below could run past a shorter list.
    ASSERT_EQ(Best.size(), 4u);
    // Identity keys join Bo and Cy; names join the Adas ignoring case; ties keep row order.
    EXPECT_EQ(Best[0].player, "Cy");
    EXPECT_EQ(Best[1].player, "ada") << "the first of the equal Ada times stays";
    EXPECT_EQ(Best[2].player, "Dee");
    EXPECT_EQ(Best[3].player, "Bo");
    EXPECT_TRUE(Best[3].IdentityKey.empty()) << "a row without a key is a racer by name";
}

using ZvkRunHistoryRowObjects = FZvkCatalogTest;

TEST_F(ZvkRunHistoryRowObjects, ARowReadsIntoItsCanonicalForm)
{
    FZvkRunRecord Row;
    ASSERT_TRUE(ZvkReadRunRecord(RowObject(), Row, EZvkRunHistoryFile::Times));
    EXPECT_EQ(Row.id, "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(Row.course, "hv_aperture");
    EXPECT_EQ(Row.mode, "CPM");
    EXPECT_EQ(Row.player, ZvkPlainName("^1Ada"));
    EXPECT_EQ(Row.recordedAt, "2025-03-01T18:04:05.123Z");
    EXPECT_EQ(Row.mapHash, 4294967295u);
    EXPECT_EQ(Row.rulesHash, 17u);
    EXPECT_EQ(Row.seconds, 12.5);
    // The speeds lose their fractions: 900.4 becomes 900 and the distance 7500.04 becomes 7500.
    EXPECT_EQ(Row.SpeedStats, ZvkRawRunSpeedStats(900, 600, 7500, 320));
    // The null split keeps its place as -1, and 12.5004 becomes the run time 12.5.
    EXPECT_EQ(Row.splits, (FSplits{3.25, -1, 12.5}));
    EXPECT_TRUE(Row.online);
    EXPECT_FALSE(Row.bSegmented);
    EXPECT_EQ(Row.HistoryFile, EZvkRunHistoryFile::Times);

    hv::FZvkJson Imported = RowObject();
    Imported["importedBest"] = true;
    Imported["online"] = "yes";
    // Row still holds the first result, so online must be actively reset from true to false.
    ASSERT_TRUE(ZvkReadRunRecord(Imported, Row, EZvkRunHistoryFile::SegmentedTimes));
    EXPECT_EQ(Row.player, "Previous best");
    EXPECT_FALSE(Row.online) << "only a boolean counts";
    EXPECT_TRUE(Row.bSegmented);
}

// Only the loadout and download files take the member into account, and "rl" is invalid there
// because of its lower case. Row is reused, so an empty result must also replace the "?" left by
// the read before.
TEST_F(ZvkRunHistoryRowObjects, TheFileDecidesTheLoadout)
{
    hv::FZvkJson Object = RowObject();
    Object["loadout"] = "rl";
    FZvkRunRecord Row;
    ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::LoadoutTimes));
    EXPECT_EQ(Row.loadout, "?");
    ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::Times));
    EXPECT_EQ(Row.loadout, "") << "times.json rows have no loadout";
    ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::DownloadTimes));
    EXPECT_EQ(Row.loadout, "?");

    Object.erase("loadout");
    ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::LoadoutTimes));
    EXPECT_EQ(Row.loadout, "?") << "a loadout row without one";
    ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::SegmentedTimes));
    EXPECT_EQ(Row.loadout, "");
}

TEST_F(ZvkRunHistoryRowObjects, ADownloadableCourseOutsideTheCatalogue)
{
    hv::FZvkJson Object = RowObject();
    Object["course"] = "hv_zeta";
    FZvkRunRecord Row;
    EXPECT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::DownloadTimes));
    EXPECT_EQ(Row.course, "hv_zeta");
    EXPECT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::SegmentedTimes));
    EXPECT_FALSE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::Times));
    EXPECT_FALSE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::LoadoutTimes));
    // Other spellings are resolved only for catalogued courses, as "Aperture" is in RowObject.
    Object["course"] = "HV_Zeta";
    EXPECT_FALSE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::DownloadTimes)) << "kept only as a valid id";
}

TEST_F(ZvkRunHistoryRowObjects, RowsThatRejectTheFile)
{
    struct FCase
    {
        const char* Name;
        const char* Key;
        hv::FZvkJson Value; // null removes the key
    };
    // Several cases sit just past a limit: 193 characters, 4294967296 as the first value beyond 32
    // bits, and 604800.001 seconds. The 41-character date is well formed apart from its length.
    const FCase Cases[] = {
        {"no id", "id", nullptr},
        {"all-zero id", "id", "00000000-0000-0000-0000-000000000000"},
        {"id without hyphens", "id", "0F8FAD5BD9CB469FA16570867728950E"},
        {"unknown course", "course", "nowhere"},
        {"unknown mode", "mode", "turbo"},
        {"mode not a text", "mode", 1},
        {"no player", "player", nullptr},
        {"player of 193 characters", "player", std::string(193, 'a')},
        {"date that is no date", "recordedAt", "2025-02-30"},
        {"date of 41 characters", "recordedAt", "2025-03-01T18:04:05.12345678901234567890Z"},
        {"map hash with a fraction", "mapHash", 1.5},
        {"map hash above 32 bits", "mapHash", 4294967296.0},
        {"negative rules hash", "rulesHash", -1},
        {"rules hash as text", "rulesHash", "17"},
        {"seconds 0", "seconds", 0},
        {"seconds above a week", "seconds", 604800.001},
        {"no importedBest", "importedBest", nullptr},
        {"importedBest not a boolean", "importedBest", 0},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh row per case keeps one case's change from causing the next refusal.
        hv::FZvkJson Object = RowObject();
        if (Case.Value.is_null())
            Object.erase(Case.Key);
        else
            Object[Case.Key] = Case.Value;
        FZvkRunRecord Row;
        EXPECT_FALSE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::Times)) << Case.Name;
    }

    // The accepted side of the same limits: 192 characters, exactly 604800 seconds and a date
    // without a time.
    hv::FZvkJson Longest = RowObject();
    Longest["player"] = std::string(192, 'a');
    Longest["seconds"] = 604800;
    Longest["recordedAt"] = "2025-03-01";
    FZvkRunRecord Row;
    EXPECT_TRUE(ZvkReadRunRecord(Longest, Row, EZvkRunHistoryFile::Times));
}

TEST_F(ZvkRunHistoryRowObjects, BadSplitsOrSpeedsNeverRejectARow)
{
    // One bad entry empties the whole list. In a row only null means unknown, so -2 is an error
    // here although ZvkValidateSplits turns a negative number into -1. The 13 lies after the
    // finish at 12.5.
    for (const hv::FZvkJson& Splits : {hv::FZvkJson{1, -2}, hv::FZvkJson{1, "2"}, hv::FZvkJson{1, 0}, hv::FZvkJson{1, 13}, hv::FZvkJson(FSplits(65, 1.0)),
                                   hv::FZvkJson("1,2")})
    {
        hv::FZvkJson Object = RowObject();
        Object["splits"] = Splits;
        Object["distance"] = 1e9;
        FZvkRunRecord Row;
        ASSERT_TRUE(ZvkReadRunRecord(Object, Row, EZvkRunHistoryFile::Times)) << Splits.dump();
        EXPECT_TRUE(Row.splits.empty()) << Splits.dump();
        EXPECT_EQ(Row.SpeedStats, ZvkRawRunSpeedStats(900, 600, -1, 320)) << "a distance out of bounds is unknown";
    }
}

TEST_F(ZvkRunHistoryRowObjects, ARowWrittenHasTheFileForm)
{
    FZvkRunRecord Row;
    Row.id = "0f8fad5b-d9cb-469f-a165-70867728950e";
    Row.course = "hv_aperture";
    Row.mode = "FLUX";
    Row.player = "Ada";
    Row.recordedAt = "2025-03-01T18:04:05.123Z";
    Row.mapHash = 4294967295u;
    Row.rulesHash = 7;
    Row.seconds = 20;
    Row.SpeedStats = ZvkRawRunSpeedStats(812.4, 811.6, -1, 900.6);
    Row.splits = {2.5, -1};
    Row.loadout = "RLPG";
    Row.online = true;
    // Comparing the dumped text fixes member order and number format as well as values. Both 812.4
    // and 811.6 round to 812, and the -1 split becomes null. Neither distance, which is -1, nor
    // startSpeed, which at 900.6 exceeds the maximum, is written.
    EXPECT_EQ(ZvkWriteRunRecord(Row).dump(),
              R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","course":"hv_aperture","mode":"FLUX","player":"Ada",)"
              R"("recordedAt":"2025-03-01T18:04:05.123Z","mapHash":4294967295,"rulesHash":7,"seconds":20,"maxSpeed":812,)"
              R"("avgSpeed":812,"importedBest":false,"verified":false,"splits":[2.5,null],"loadout":"RLPG","online":true})");

    Row.splits.clear();
    Row.loadout.clear();
    Row.online = false;
    Row.importedBest = true;
    Row.SpeedStats = {};
    // Empty splits and loadout, unknown speeds and a false online leave no member behind, whereas
    // importedBest and verified are written even when false.
    EXPECT_EQ(ZvkWriteRunRecord(Row).dump(),
              R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","course":"hv_aperture","mode":"FLUX","player":"Ada",)"
              R"("recordedAt":"2025-03-01T18:04:05.123Z","mapHash":4294967295,"rulesHash":7,"seconds":20,)"
              R"("importedBest":true,"verified":false})");
}
