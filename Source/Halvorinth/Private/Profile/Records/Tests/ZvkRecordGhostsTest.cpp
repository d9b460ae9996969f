/*
 * Exercises a store that keeps one replay file per board in a folder, next to an index.json that
 * describes the kept ghosts. The fixture gives each test a store on its own folder path, and the
 * tests drive it through Keep, Lookup, Remove and EnsureLoaded, then compare its Entries with what
 * lies on disk. Tests of loading write index.json by hand, past the store, and must do so before
 * the store under test first loads it. A second store on the same folder plays a later run or
 * another process. Two further tests cover the helper that replaces a file and the one that reads
 * a 32-bit number from JSON.
 */
#include "Game/Profile/Public/ZvkRecordGhosts.h"
#include "ZvkOpenSslDigest.h"

#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileLock.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace
{
// In decimal this is 48879, as the index stores it; in replay file names it appears as 0000beef.
constexpr uint32_t Rules = 0xBEEF;
// The largest replay the store takes, inclusive: a size of 8388608 is accepted in an index
// element, 8388609 is refused there and by Keep.
constexpr int64_t EightMiB = 8388608;

// The tests compare this text directly with the sha256 in the index, so it has to be lower-case
// hex; an index element with an upper-case digit is dropped on load.
std::string Sha256Of(const std::vector<uint8_t>& Bytes)
{
    return ZvkTestOpenSslSha256(Bytes.data(), Bytes.size());
}

// Builds a repeatable pattern in which byte i is Seed + 7 * i modulo 256, so seed 3 gives 3, 10,
// 17 and so on. Two seeds differ at each position, which makes replays of equal length
// distinguishable by content alone.
std::vector<uint8_t> ReplayBytes(size_t Count, uint8_t Seed)
{
    std::vector<uint8_t> Bytes(Count);
    for (size_t Index = 0; Index < Count; ++Index)
        Bytes[Index] = static_cast<uint8_t>(Seed + Index * 7);
    return Bytes;
}

// Lets replay bytes be compared with the text of a file. Building from iterators keeps zero bytes,
// where a C-string constructor would stop at the first one.
std::string AsText(const std::vector<uint8_t>& Bytes)
{
    return std::string(Bytes.begin(), Bytes.end());
}

// The default map hash shows up as 00001234 in file names. The last field, the loadout, is left
// empty.
FZvkBoardKey Board(const std::string& Course, uint32_t MapHash = 0x1234)
{
    return {Course, "CPM", MapHash, Rules, ""};
}

// Describes Bytes truthfully, with Size and Sha256 taken from them, so Keep accepts the result as
// it is. A test for a refusal changes one field afterwards, and that field is then the reason.
// Fingerprint stays unset, so its key is absent from the index.
FZvkGhostInfo Ghost(const std::string& Course, const std::vector<uint8_t>& Bytes, const std::string& Record = "rec-1")
{
    FZvkGhostInfo Info;
    Info.Board = Board(Course);
    Info.Record = Record;
    Info.Holder = "Ada";
    Info.Seconds = 12.5;
    Info.Sha256 = Sha256Of(Bytes);
    Info.Size = static_cast<int64_t>(Bytes.size());
    return Info;
}

std::string Hex8(uint32_t Value)
{
    // Eight digits and the closing zero; 5 becomes 00000005.
    char Text[9];
    std::snprintf(Text, sizeof Text, "%08x", Value);
    return Text;
}

// A valid index element of board ("hv_table", CPM, MapHash, 0xBEEF).
hv::FZvkJson Element(uint32_t MapHash, const std::string& SavedAt = "2025-06-01T12:00:00.000Z", int64_t Size = 44)
{
    // The map hash also goes into the record id and the file name, so elements with different
    // hashes are separate boards and can stand side by side in one index.
    hv::FZvkJson Object = hv::FZvkJson::object();
    Object["course"] = "hv_table";
    Object["mode"] = "CPM";
    Object["mapHash"] = MapHash;
    Object["rulesHash"] = Rules;
    Object["record"] = "rec-" + std::to_string(MapHash);
    Object["holder"] = "Ada";
    Object["seconds"] = 30.25;
    // Well formed, but not the digest of a replay. Loading checks the form alone, so an index can
    // be loaded with no replay files beside it; tests that go on to Lookup put a real digest here.
    Object["sha256"] = std::string(64, 'a');
    Object["size"] = Size;
    // The name has to agree with the board fields above, or the element is dropped. A test that
    // changes mapHash must change this too.
    Object["file"] = "hv_table-CPM-" + Hex8(MapHash) + "-0000beef.zvkr";
    Object["savedAt"] = SavedAt;
    return Object;
}

// Returns the keys in the order the object iterates them, which is how the tests pin the order of
// keys in the written index.
std::vector<std::string> KeysOf(const hv::FZvkJson& Object)
{
    std::vector<std::string> Keys;
    for (auto Item = Object.begin(); Item != Object.end(); ++Item)
        Keys.push_back(Item.key());
    return Keys;
}

// Sets both file times that many seconds into the past.
void Age(const std::string& Path, int64_t Seconds)
{
    // Uses the system clock, so a file's age is measured against real time and not against a fake
    // clock.
    const timespec Past{static_cast<time_t>(std::time(nullptr) - Seconds), 0};
    const timespec Times[2] = {Past, Past};
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // carries on.
    ASSERT_EQ(utimensat(AT_FDCWD, Path.c_str(), Times, 0), 0) << Path;
}

// Gives each test a folder path, a store on it and helpers that look at the disk directly. The
// folder itself is not created here, which lets a test check that a refused ghost writes nothing
// at all.
class FZvkRecordGhostsTest : public testing::Test
{
protected:
    std::string PathOf(const std::string& Name) const { return Folder + "/" + Name; }
    bool Exists(const std::string& Name) const { return std::filesystem::exists(PathOf(Name)); }
    std::string IndexText() const { return ZvkTestReadFile(PathOf("index.json")); }

    // Reads the file anew on each call, so the result is the state on disk at that moment and not
    // the store's memory. It uses EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value.
    hv::FZvkJson IndexJson() const
    {
        hv::FZvkJson Object;
        EXPECT_TRUE(hv::ZvkParseJson(IndexText(), Object));
        return Object;
    }

    // Writes the index behind the store's back. Passing a version of 2 imitates a newer build.
    void WriteIndex(const hv::FZvkJson& Ghosts, int Version = 1) const
    {
        hv::FZvkJson Object = hv::FZvkJson::object();
        Object["version"] = Version;
        Object["ghosts"] = Ghosts;
        ZvkTestWriteFile(PathOf("index.json"), Object.dump());
    }

    // Matches a part of the name, case included. The order is whatever the directory yields, so
    // callers rely on the number of names, or on the single one found.
    std::vector<std::string> NamesWith(const std::string& Part) const
    {
        std::vector<std::string> Names;
        // Iterating a folder that does not exist would throw; a missing folder counts as having no
        // names.
        if (std::filesystem::exists(Folder))
            for (const auto& Entry : std::filesystem::directory_iterator(Folder))
                if (Entry.path().filename().string().find(Part) != std::string::npos)
                    Names.push_back(Entry.path().filename().string());
        return Names;
    }

    // Keeps the order of the entries, so one comparison checks which entries are there and how
    // they are sorted.
    std::vector<uint32_t> MapHashes(const std::vector<FZvkRecordGhostEntry>& Entries) const
    {
        std::vector<uint32_t> Hashes;
        for (const FZvkRecordGhostEntry& Entry : Entries)
            Hashes.push_back(Entry.Board.MapHash);
        return Hashes;
    }

    // For ghosts that are expected to be accepted: prints the store's error on failure and hands
    // back the result, so that a caller can stop with ASSERT_TRUE. The parameter hides the
    // fixture's Store, so the helper works on whichever instance is passed.
    bool Keep(FZvkRecordGhosts& Store, const FZvkGhostInfo& Info, const std::vector<uint8_t>& Bytes)
    {
        std::string Error;
        const bool bKept = Store.Keep(Info, Bytes, "", Error);
        EXPECT_TRUE(bKept) << Error;
        return bKept;
    }

    // Members are initialised in the order declared: Folder is built from Root and Store from
    // Folder, so these three lines must keep their order.
    FZvkTestFolder Root;
    std::string Folder = Root / "record_ghosts";
    FZvkRecordGhosts Store{Folder};
};

// Follows one ghost with all its optional fields from Keep to the file, the index and a second
// store. The input is untidy on purpose: a lower-case mode, an upper-case character and extra
// spaces in the holder have to come out as CPM, android and Ada Lovelace.
TEST_F(FZvkRecordGhostsTest, KeepWritesTheReplayUnderItsBoardNameAndTheIndexInItsOrder)
{
    hv::FakeClock Clock;
    // Makes savedAt predictable: the time expected below is the one the fake clock gives.
    hv::ScopedClockSource UseClock(Clock);
    const std::vector<uint8_t> Bytes = ReplayBytes(100, 3);
    FZvkGhostInfo Info = Ghost("hv_aperture", Bytes);
    Info.Board = {"hv_aperture", "cpm", 0x1234, 0xBEEF, "RL"};
    Info.Holder = "  Ada   Lovelace ";
    Info.Fingerprint = "AB12-CD34-EF56-0789";
    Info.Appearance = {"ANDROID", 7};
    std::string Error;
    ASSERT_TRUE(Store.Keep(Info, Bytes, "10.0.0.7:27960", Error)) << Error;

    // The name is built from course, mode and both hashes in eight hex digits. The loadout RL is
    // not part of it.
    const std::string File = "hv_aperture-CPM-00001234-0000beef.zvkr";
    EXPECT_EQ(ZvkTestReadFile(PathOf(File)), AsText(Bytes));
    const hv::FZvkJson Index = IndexJson();
    EXPECT_EQ(KeysOf(Index), (std::vector<std::string>{"version", "ghosts"}));
    EXPECT_EQ(Index["version"], 1);
    ASSERT_EQ(Index["ghosts"].size(), 1u);
    const hv::FZvkJson& Kept = Index["ghosts"][0];
    EXPECT_EQ(KeysOf(Kept), (std::vector<std::string>{"course", "mode", "mapHash", "rulesHash", "loadout", "record", "appearance",
                                                       "holder", "fingerprint", "seconds", "sha256", "size", "file", "server",
                                                       "savedAt"}));
    EXPECT_EQ(Kept["course"], "hv_aperture");
    EXPECT_EQ(Kept["mode"], "CPM");
    // The index holds the hashes as decimal numbers: 0x1234 is 4660 and 0xBEEF is 48879.
    EXPECT_EQ(Kept["mapHash"], 4660);
    EXPECT_EQ(Kept["rulesHash"], 48879);
    EXPECT_EQ(Kept["loadout"], "RL");
    EXPECT_EQ(Kept["record"], "rec-1");
    EXPECT_EQ(Kept["appearance"].dump(), R"({"character":"android","gun":7})");
    EXPECT_EQ(Kept["holder"], "Ada Lovelace");
    EXPECT_EQ(Kept["fingerprint"], "AB12-CD34-EF56-0789");
    EXPECT_EQ(Kept["seconds"], 12.5);
    EXPECT_EQ(Kept["sha256"], Sha256Of(Bytes));
    EXPECT_EQ(Kept["size"], 100);
    EXPECT_EQ(Kept["file"], File);
    EXPECT_EQ(Kept["server"], "10.0.0.7:27960");
    EXPECT_EQ(Kept["savedAt"], "2026-01-01T00:00:00.000Z");

    // Optional keys are left out when empty.
    const std::vector<uint8_t> Other = ReplayBytes(44, 9);
    ASSERT_TRUE(Store.Keep(Ghost("hv_beacon", Other), Other, "", Error)) << Error;
    // The ghost just kept goes to the front, so element 0 is now hv_beacon. Loadout, fingerprint
    // and server are missing from its keys, but appearance is written even though the ghost did
    // not set one.
    EXPECT_EQ(KeysOf(IndexJson()["ghosts"][0]), (std::vector<std::string>{"course", "mode", "mapHash", "rulesHash", "record",
                                                                           "appearance", "holder", "seconds", "sha256", "size",
                                                                           "file", "savedAt"}));

    // Another store reads it all back, the board spelt in any case.
    FZvkRecordGhosts Later(Folder);
    FZvkGhostInfo Found;
    std::vector<uint8_t> FoundBytes;
    // The board asked for has no loadout while the kept one has RL, so the loadout does not take
    // part in finding an entry.
    ASSERT_TRUE(Later.Lookup({"HV_APERTURE", "Cpm", 0x1234, 0xBEEF, ""}, Found, FoundBytes, Error)) << Error;
    EXPECT_EQ(FoundBytes, Bytes);
    EXPECT_EQ(Found.Board.Loadout, "RL");
    EXPECT_EQ(Found.Record, "rec-1");
    EXPECT_EQ(Found.Holder, "Ada Lovelace");
    EXPECT_EQ(Found.Fingerprint, "AB12-CD34-EF56-0789");
    EXPECT_EQ(Found.Appearance.Character, "android");
    EXPECT_EQ(Found.Appearance.Gun, 7);
    EXPECT_EQ(Found.Size, 100);
    const FZvkRecordGhostEntry* Entry = Later.FindEntry(Board("hv_aperture"));
    ASSERT_NE(Entry, nullptr);
    EXPECT_EQ(Entry->Server, "10.0.0.7:27960");
    EXPECT_EQ(Later.Entries.front().Board.Course, "hv_beacon") << "newest first";
}

// Keep has two separate refusals, each with its own sentence: first for a board, record or time it
// does not accept, then for bytes that do not fit their description. Both have to come before
// anything is written.
TEST_F(FZvkRecordGhostsTest, KeepRefusesBoardsItDoesNotKeepAndBytesThatAreNotTheOnesDescribed)
{
    const std::vector<uint8_t> Bytes = ReplayBytes(100, 1);
    // Each change spoils one field of a ghost that is otherwise valid, so a refusal can be traced
    // to that field.
    const std::vector<std::pair<const char*, std::function<void(FZvkGhostInfo&)>>> Boards = {
        {"course without hv_", [](FZvkGhostInfo& G) { G.Board.Course = "aperture"; }},
        {"course in upper case", [](FZvkGhostInfo& G) { G.Board.Course = "hv_Aperture"; }},
        {"unknown mode", [](FZvkGhostInfo& G) { G.Board.Mode = "warp"; }},
        {"mode not in its canonical spelling", [](FZvkGhostInfo& G) { G.Board.Mode = "vq3"; }},
        {"set in lower case", [](FZvkGhostInfo& G) { G.Board.Loadout = "rl"; }},
        {"empty record id", [](FZvkGhostInfo& G) { G.Record = ""; }},
        {"record id with a space", [](FZvkGhostInfo& G) { G.Record = "rec 1"; }},
        {"seconds below 0.1", [](FZvkGhostInfo& G) { G.Seconds = 0.05; }},
        {"fingerprint of 33 characters", [](FZvkGhostInfo& G) { G.Fingerprint = std::string(33, 'F'); }},
    };
    for (const auto& [Name, Change] : Boards)
    {
        FZvkGhostInfo Info = Ghost("hv_aperture", Bytes);
        Change(Info);
        std::string Error;
        EXPECT_FALSE(Store.Keep(Info, Bytes, "", Error)) << Name;
        EXPECT_EQ(Error, "not a board a ghost is kept for") << Name;
    }

    // One byte below the smallest accepted length of 44, and below it one byte above the largest.
    const std::vector<uint8_t> Small = ReplayBytes(43, 1);
    const std::vector<uint8_t> Large = ReplayBytes(EightMiB + 1, 1);
    // The first two cases lie about the bytes. The last two describe theirs truthfully, so only
    // the length limits can refuse them. The bytes are held by pointer to avoid another copy of
    // more than 8 MiB, and the vectors pointed to outlive the loop.
    const std::vector<std::tuple<const char*, FZvkGhostInfo, const std::vector<uint8_t>*>> Described = {
        {"size one more than the bytes", [&] { FZvkGhostInfo G = Ghost("hv_aperture", Bytes); G.Size = 101; return G; }(), &Bytes},
        {"digest of other bytes", [&] { FZvkGhostInfo G = Ghost("hv_aperture", Bytes); G.Sha256 = Sha256Of(Small); return G; }(),
         &Bytes},
        {"43 bytes", Ghost("hv_aperture", Small), &Small},
        {"one byte over 8 MiB", Ghost("hv_aperture", Large), &Large},
    };
    for (const auto& [Name, Info, Given] : Described)
    {
        std::string Error;
        EXPECT_FALSE(Store.Keep(Info, *Given, "", Error)) << Name;
        EXPECT_EQ(Error, "its bytes are not the ones described") << Name;
    }
    EXPECT_FALSE(std::filesystem::exists(Folder)) << "nothing is written for a refused ghost";

    // The digest is compared ignoring case and kept as the index wants it.
    FZvkGhostInfo Upper = Ghost("hv_aperture", Bytes);
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& C : Upper.Sha256)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    Upper.Board.Loadout = "RLPGFJHS";
    ASSERT_TRUE(Keep(Store, Upper, Bytes));
    EXPECT_EQ(IndexJson()["ghosts"][0]["sha256"], Sha256Of(Bytes));
    // Reading the index back shows that what Keep writes passes the loader's own rules; a digest
    // left in upper case would have cost the entry.
    FZvkRecordGhosts Later(Folder);
    Later.EnsureLoaded();
    EXPECT_NE(Later.FindEntry(Board("hv_aperture")), nullptr);
}

TEST_F(FZvkRecordGhostsTest, ANewGhostOfABoardReplacesTheOldOne)
{
    // The second replay is the shorter one, so a tail left over from the first would show in the
    // comparison of the file.
    const std::vector<uint8_t> First = ReplayBytes(200, 1), Second = ReplayBytes(120, 2);
    ASSERT_TRUE(Keep(Store, Ghost("hv_aperture", First, "rec-1"), First));
    FZvkGhostInfo Newer = Ghost("hv_aperture", Second, "rec-2");
    // A mode in another case still names the same board, so this has to replace the ghost and not
    // add a second one.
    Newer.Board.Mode = "cpm";
    ASSERT_TRUE(Keep(Store, Newer, Second));

    ASSERT_EQ(IndexJson()["ghosts"].size(), 1u);
    EXPECT_EQ(IndexJson()["ghosts"][0]["record"], "rec-2");
    EXPECT_EQ(ZvkTestReadFile(PathOf("hv_aperture-CPM-00001234-0000beef.zvkr")), AsText(Second));
    EXPECT_EQ(NamesWith(".zvkr").size(), 1u);
}

// Loads one index with a case per element, which also shows that a broken element does not harm
// its neighbours. A bad loadout or fingerprint costs the whole element although both are optional,
// while a bad server, savedAt or appearance is tolerated and the element stays.
TEST_F(FZvkRecordGhostsTest, IndexElementsThatBreakARuleAreDropped)
{
    struct FCase
    {
        const char* Name;
        std::function<void(hv::FZvkJson&)> Change;
        bool bKept;
    };
    // The position of a case matters: its map hash is its index plus one. The case with the file
    // in upper case spells out 00000005 because it is fifth, at index 4, so a case inserted before
    // it needs that name changed. Limits are tested on both sides where they are inclusive, such
    // as seconds 0.1 and 86400 kept, 0.05 and 86400.5 dropped.
    const std::vector<FCase> Cases = {
        {"as built", [](hv::FZvkJson&) {}, true},
        {"sha256 with an upper-case digit", [](hv::FZvkJson& E) { E["sha256"] = "A" + std::string(63, 'a'); }, false},
        {"sha256 of 63 digits", [](hv::FZvkJson& E) { E["sha256"] = std::string(63, 'a'); }, false},
        {"file of another board", [](hv::FZvkJson& E) { E["file"] = "hv_table-CPM-00000999-0000beef.zvkr"; }, false},
        {"file in upper case", [](hv::FZvkJson& E) { E["file"] = "HV_TABLE-CPM-00000005-0000BEEF.ZVKR"; }, true},
        {"seconds 0.05", [](hv::FZvkJson& E) { E["seconds"] = 0.05; }, false},
        {"seconds 0.1", [](hv::FZvkJson& E) { E["seconds"] = 0.1; }, true},
        {"seconds 86400", [](hv::FZvkJson& E) { E["seconds"] = 86400; }, true},
        {"seconds 86400.5", [](hv::FZvkJson& E) { E["seconds"] = 86400.5; }, false},
        {"seconds as text", [](hv::FZvkJson& E) { E["seconds"] = "30"; }, false},
        {"empty loadout", [](hv::FZvkJson& E) { E["loadout"] = ""; }, false},
        {"loadout in lower case", [](hv::FZvkJson& E) { E["loadout"] = "rl"; }, false},
        {"loadout RL", [](hv::FZvkJson& E) { E["loadout"] = "RL"; }, true},
        {"loadout as a number", [](hv::FZvkJson& E) { E["loadout"] = 1; }, false},
        {"course without hv_", [](hv::FZvkJson& E) { E["course"] = "table"; }, false},
        {"course of 33 characters", [](hv::FZvkJson& E) { E["course"] = "hv_" + std::string(30, 'a'); }, false},
        {"unknown mode", [](hv::FZvkJson& E) { E["mode"] = "warp"; }, false},
        {"mode missing", [](hv::FZvkJson& E) { E.erase("mode"); }, false},
        {"map hash -1", [](hv::FZvkJson& E) { E["mapHash"] = -1; }, false},
        {"map hash 1.5", [](hv::FZvkJson& E) { E["mapHash"] = 1.5; }, false},
        {"map hash 2^32", [](hv::FZvkJson& E) { E["mapHash"] = 4294967296LL; }, false},
        {"rules hash as text", [](hv::FZvkJson& E) { E["rulesHash"] = "48879"; }, false},
        {"record with a space", [](hv::FZvkJson& E) { E["record"] = "rec 1"; }, false},
        {"record of 65 characters", [](hv::FZvkJson& E) { E["record"] = std::string(65, 'r'); }, false},
        {"holder of 257 characters", [](hv::FZvkJson& E) { E["holder"] = std::string(257, 'h'); }, false},
        {"holder missing", [](hv::FZvkJson& E) { E.erase("holder"); }, false},
        {"size 43", [](hv::FZvkJson& E) { E["size"] = 43; }, false},
        {"size 8 MiB", [](hv::FZvkJson& E) { E["size"] = EightMiB; }, true},
        {"size 8 MiB and one", [](hv::FZvkJson& E) { E["size"] = EightMiB + 1; }, false},
        {"size 100.5", [](hv::FZvkJson& E) { E["size"] = 100.5; }, false},
        {"file of 129 characters", [](hv::FZvkJson& E) { E["file"] = std::string(129, 'f'); }, false},
        {"fingerprint of 32 characters", [](hv::FZvkJson& E) { E["fingerprint"] = std::string(32, 'F'); }, true},
        {"fingerprint of 33 characters", [](hv::FZvkJson& E) { E["fingerprint"] = std::string(33, 'F'); }, false},
        {"fingerprint as a number", [](hv::FZvkJson& E) { E["fingerprint"] = 7; }, false},
        {"server of 65 characters", [](hv::FZvkJson& E) { E["server"] = std::string(65, 's'); }, true},
        {"savedAt as a number", [](hv::FZvkJson& E) { E["savedAt"] = 5; }, true},
        {"appearance as text", [](hv::FZvkJson& E) { E["appearance"] = "android"; }, true},
    };
    hv::FZvkJson Ghosts = hv::FZvkJson::array();
    std::vector<uint32_t> Expected;
    for (size_t Index = 0; Index < Cases.size(); ++Index)
    {
        // Starts at 1 and is different for each case, so a surviving entry can be traced back to
        // its case.
        const uint32_t MapHash = static_cast<uint32_t>(Index + 1);
        hv::FZvkJson Object = Element(MapHash);
        Cases[Index].Change(Object);
        Ghosts.push_back(Object);
        if (Cases[Index].bKept)
            Expected.push_back(MapHash);
    }
    WriteIndex(Ghosts);
    Store.EnsureLoaded();
    // Dropping elements is part of a normal load and is not reported as an error.
    EXPECT_EQ(Store.LastError, "");
    EXPECT_EQ(MapHashes(Store.Entries), Expected);
    // The comparison above proves the set and its order; this loop names the case that went wrong.
    for (size_t Index = 0; Index < Cases.size(); ++Index)
        EXPECT_EQ(Store.FindEntry({"hv_table", "CPM", static_cast<uint32_t>(Index + 1), Rules, ""}) != nullptr, Cases[Index].bKept)
            << Cases[Index].Name;
}

// Covers values that are accepted but changed on the way in. Optional fields that cannot be used
// fall back to a default: an empty server or savedAt, the character relay, the gun 0.
TEST_F(FZvkRecordGhostsTest, IndexElementsAreReadIntoTheirStoredForm)
{
    hv::FZvkJson Full = Element(1);
    Full["mode"] = "cpm";
    // A number written with a fraction of zero is still whole, and this one is the largest that
    // fits 32 bits, hence ffffffff in the file name.
    Full["mapHash"] = 4294967295.0;
    Full["file"] = "HV_TABLE-CPM-FFFFFFFF-0000BEEF.ZVKR";
    Full["holder"] = "  Ada   Lovelace ";
    Full["appearance"] = hv::FZvkJson::parse(R"({"character": "ANDROID", "gun": 3})");
    Full["server"] = std::string(65, 's');
    // 41 characters is too long for a time, so savedAt is read as empty and the element is kept.
    Full["savedAt"] = std::string(41, '2');
    const std::vector<uint8_t> FullBytes = ReplayBytes(44, 8);
    Full["sha256"] = Sha256Of(FullBytes);
    // The file has the lower-case name while the index spells it in upper case. Where file names
    // are case-sensitive, Lookup finds it only by using the store's own spelling.
    ZvkTestWriteFile(PathOf("hv_table-CPM-ffffffff-0000beef.zvkr"), AsText(FullBytes));
    hv::FZvkJson Plain = Element(2);
    // Without a character the default relay applies, but the gun -1 is a valid value and is kept.
    Plain["appearance"] = hv::FZvkJson::parse(R"({"gun": -1})");
    hv::FZvkJson Bare = Element(3);
    // The gun is not a whole number and becomes 0, without affecting the character beside it.
    Bare["appearance"] = hv::FZvkJson::parse(R"({"character": "android", "gun": 4.5})");
    WriteIndex(hv::FZvkJson::array({Full, Plain, Bare, Element(4)}));
    Store.EnsureLoaded();
    ASSERT_EQ(Store.Entries.size(), 4u);

    const FZvkRecordGhostEntry& First = Store.Entries[0];
    EXPECT_EQ(First.Board.Mode, "CPM");
    EXPECT_EQ(First.Board.MapHash, 4294967295u);
    EXPECT_EQ(First.Holder, "Ada Lovelace");
    EXPECT_EQ(First.Appearance.Character, "android");
    EXPECT_EQ(First.Appearance.Gun, 0);
    EXPECT_EQ(First.Server, "") << "a server too long is ignored";
    EXPECT_EQ(First.SavedAt, "");
    EXPECT_EQ(First.Seconds, 30.25);
    EXPECT_EQ(First.Size, 44);
    EXPECT_EQ(Store.Entries[1].Appearance.Character, "relay");
    EXPECT_EQ(Store.Entries[1].Appearance.Gun, -1);
    EXPECT_EQ(Store.Entries[2].Appearance.Character, "android");
    EXPECT_EQ(Store.Entries[2].Appearance.Gun, 0);
    EXPECT_EQ(Store.Entries[3].Appearance.Character, "relay");
    EXPECT_EQ(Store.Entries[3].SavedAt, "2025-06-01T12:00:00.000Z");

    // The replay is the one the store writes, whatever case the index spells.
    FZvkGhostInfo Found;
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_TRUE(Store.Lookup({"hv_table", "CPM", 0xFFFFFFFF, Rules, ""}, Found, Bytes, Error)) << Error;
    EXPECT_EQ(Bytes, FullBytes);
}

// Loading keeps the order of the file. Of 300 elements the first 256 stay, with map hashes 1 to
// 256, and of several elements for one board the first wins.
TEST_F(FZvkRecordGhostsTest, IndexLoadsAtMost256EntriesAndTheFirstOfEachBoard)
{
    hv::FZvkJson Ghosts = hv::FZvkJson::array();
    for (uint32_t MapHash = 1; MapHash <= 300; ++MapHash)
        Ghosts.push_back(Element(MapHash));
    WriteIndex(Ghosts);
    Store.EnsureLoaded();
    ASSERT_EQ(Store.Entries.size(), 256u);
    EXPECT_EQ(Store.Entries.front().Board.MapHash, 1u);
    EXPECT_EQ(Store.Entries.back().Board.MapHash, 256u);

    hv::FZvkJson First = Element(7), Second = Element(7), Third = Element(8);
    // Together with the equal hashes this makes Second the same board as First, since the case of
    // the mode does not count. The record rec-7 found below shows that First was the one kept.
    Second["mode"] = "cpm";
    Second["record"] = "other";
    WriteIndex(hv::FZvkJson::array({"not an element", First, Second, Third}));
    // Store has already loaded the longer index, so the new one is read by a fresh instance.
    FZvkRecordGhosts Duplicates(Folder);
    Duplicates.EnsureLoaded();
    EXPECT_EQ(MapHashes(Duplicates.Entries), (std::vector<uint32_t>{7, 8}));
    EXPECT_EQ(Duplicates.Entries[0].Record, "rec-7");
}

// An index that cannot be used loads as empty and without an error; its text is preserved when the
// next Keep needs the name. The texts are broken JSON, a missing version, a version given as text
// and an array in place of the object.
TEST_F(FZvkRecordGhostsTest, ADamagedIndexLoadsEmptyAndIsMovedAsideBeforeItIsOverwritten)
{
    const std::vector<std::string> Texts = {"{not json", R"({"ghosts": []})", R"({"version": "1", "ghosts": []})", "[1, 2]"};
    for (const std::string& Text : Texts)
    {
        // Clears the backup of the previous round, which would otherwise spoil the count of one
        // below.
        std::filesystem::remove_all(Folder);
        ZvkTestWriteFile(PathOf("index.json"), Text);
        FZvkRecordGhosts Damaged(Folder);
        Damaged.EnsureLoaded();
        EXPECT_TRUE(Damaged.Entries.empty()) << Text;
        EXPECT_EQ(Damaged.LastError, "") << Text;

        const std::vector<uint8_t> Bytes = ReplayBytes(64, 5);
        ASSERT_TRUE(Keep(Damaged, Ghost("hv_aperture", Bytes), Bytes)) << Text;
        EXPECT_TRUE(Damaged.bDamagedIndexMovedAside) << Text;
        const std::vector<std::string> Backups = NamesWith("index.json.corrupt-");
        ASSERT_EQ(Backups.size(), 1u) << Text;
        EXPECT_EQ(ZvkTestReadFile(PathOf(Backups[0])), Text);
        EXPECT_EQ(IndexJson()["ghosts"].size(), 1u) << Text;

        // Once written afresh the index is sound: no second backup.
        const std::vector<uint8_t> More = ReplayBytes(64, 6);
        ASSERT_TRUE(Keep(Damaged, Ghost("hv_beacon", More), More)) << Text;
        EXPECT_EQ(NamesWith("index.json.corrupt-").size(), 1u) << Text;
    }
}

// Cleaning up leftovers deletes replay files that no entry names, so it has to go by the entries
// that survived loading. The broken element comes first in the index to show that the valid one
// after it is still read.
TEST_F(FZvkRecordGhostsTest, DroppingBrokenElementsNeverLosesAReplayAValidEntryNames)
{
    const std::vector<uint8_t> Valid = ReplayBytes(80, 1), Broken = ReplayBytes(90, 2);
    hv::FZvkJson Good = Element(1, "2025-06-01T12:00:00.000Z", 80);
    Good["sha256"] = Sha256Of(Valid);
    hv::FZvkJson Bad = Element(2, "2025-06-02T12:00:00.000Z", 90);
    std::string UpperDigit = Sha256Of(Broken);
    // An upper-case letter makes the digest invalid whatever its first digit was.
    UpperDigit[0] = 'F';
    Bad["sha256"] = UpperDigit;
    WriteIndex(hv::FZvkJson::array({Bad, Good}));
    const std::string GoodFile = Good["file"], BadFile = Bad["file"];
    ZvkTestWriteFile(PathOf(GoodFile), AsText(Valid));
    ZvkTestWriteFile(PathOf(BadFile), AsText(Broken));
    // Both files are an hour old, past the ten minutes for which a leftover is spared. The only
    // thing that can save the first is the entry that names it.
    Age(PathOf(GoodFile), 3600);
    Age(PathOf(BadFile), 3600);

    const std::vector<uint8_t> Bytes = ReplayBytes(44, 3);
    ASSERT_TRUE(Keep(Store, Ghost("hv_aperture", Bytes), Bytes));
    const hv::FZvkJson Ghosts = IndexJson()["ghosts"];
    ASSERT_EQ(Ghosts.size(), 2u);
    // The new ghost is at 0, so the surviving older entry has moved to 1.
    EXPECT_EQ(Ghosts[1]["file"], GoodFile);
    EXPECT_TRUE(Exists(GoodFile));
    EXPECT_FALSE(Exists(BadFile)) << "the broken element's replay is a leftover";

    FZvkGhostInfo Found;
    std::vector<uint8_t> FoundBytes;
    std::string Error;
    ASSERT_TRUE(FZvkRecordGhosts(Folder).Lookup({"hv_table", "CPM", 1, Rules, ""}, Found, FoundBytes, Error)) << Error;
    EXPECT_EQ(FoundBytes, Valid);
}

// An index with a higher version must not be changed, since this build cannot know what it would
// lose. Keep and Remove fail with the load error, Lookup merely finds nothing, and both the index
// and the replays stay as they were.
TEST_F(FZvkRecordGhostsTest, AnIndexOfANewerBuildStopsTheStoreForItsLife)
{
    const std::vector<uint8_t> Kept = ReplayBytes(44, 1);
    hv::FZvkJson Entry = Element(1);
    // The entry and its replay match, so the version alone can explain why Lookup finds nothing.
    Entry["sha256"] = Sha256Of(Kept);
    WriteIndex(hv::FZvkJson::array({Entry}), 2);
    ZvkTestWriteFile(PathOf(Entry["file"]), AsText(Kept));
    const std::string Before = IndexText();
    const std::string Newer = "record_ghosts/index.json was written by a newer build";

    Store.EnsureLoaded();
    EXPECT_EQ(Store.LastError, Newer);
    FZvkGhostInfo Found;
    // Filled beforehand to show that a failed Lookup empties it.
    std::vector<uint8_t> Bytes = {1, 2, 3};
    std::string Error;
    EXPECT_FALSE(Store.Lookup({"hv_table", "CPM", 1, Rules, ""}, Found, Bytes, Error));
    EXPECT_EQ(Error, "none kept");
    EXPECT_TRUE(Bytes.empty());
    const std::vector<uint8_t> New = ReplayBytes(50, 2);
    EXPECT_FALSE(Store.Keep(Ghost("hv_aperture", New), New, "", Error));
    EXPECT_EQ(Error, Newer);
    // Cleared so that the sentence checked next must come from Remove and not from the Keep before
    // it.
    Error.clear();
    EXPECT_FALSE(Store.Remove({"hv_table", "CPM", 1, Rules, ""}, "", Error));
    EXPECT_EQ(Error, Newer);
    EXPECT_EQ(IndexText(), Before);
    EXPECT_FALSE(Exists("hv_aperture-CPM-00001234-0000beef.zvkr"));
    EXPECT_TRUE(Exists(Entry["file"]));

    // The failed load is not retried; a new store reads the mended file.
    WriteIndex(hv::FZvkJson::array({Entry}), 1);
    EXPECT_FALSE(Store.Keep(Ghost("hv_aperture", New), New, "", Error));
    EXPECT_EQ(Error, Newer);
    FZvkRecordGhosts Mended(Folder);
    EXPECT_TRUE(Mended.Lookup({"hv_table", "CPM", 1, Rules, ""}, Found, Bytes, Error)) << Error;
}

// The limit is inclusive: 1048576 bytes load, 1048577 do not. Spaces after the JSON are legal, so
// the two files differ in size and not in meaning. A failed read also blocks Keep, which would
// otherwise replace an index it never saw.
TEST_F(FZvkRecordGhostsTest, AnIndexOverOneMebibyteFailsWithTheReadersSentence)
{
    const std::string Sound = R"({"version": 1, "ghosts": []})";
    ZvkTestWriteFile(PathOf("index.json"), Sound + std::string(1048576 - Sound.size(), ' '));
    FZvkRecordGhosts AtLimit(Folder);
    AtLimit.EnsureLoaded();
    EXPECT_EQ(AtLimit.LastError, "");

    ZvkTestWriteFile(PathOf("index.json"), Sound + std::string(1048577 - Sound.size(), ' '));
    Store.EnsureLoaded();
    const std::string Sentence = "Cannot safely read " + PathOf("index.json") + " (file size is outside the supported limit).";
    EXPECT_EQ(Store.LastError, Sentence);
    const std::vector<uint8_t> Bytes = ReplayBytes(44, 1);
    std::string Error;
    EXPECT_FALSE(Store.Keep(Ghost("hv_aperture", Bytes), Bytes, "", Error));
    EXPECT_EQ(Error, Sentence);
}

// A full index of 256 entries gets one more, so one has to go. The scrambled order makes sure that
// the entry is chosen by its time and not by its position.
TEST_F(FZvkRecordGhostsTest, TrimmingToTheCountDropsTheOldestBySavedAt)
{
    // Saved-at times in a scrambled order: minute (i * 37 + 11) mod 256.
    auto MinuteOf = [](uint32_t Index) { return (Index * 37 + 11) % 256; };
    // Turns minute 255 into 04:15. All parts have a fixed width, so comparing the texts gives the
    // same order as comparing the times.
    auto SavedAt = [](uint32_t Minute) {
        char Text[32];
        std::snprintf(Text, sizeof Text, "2025-03-01T%02u:%02u:00.000Z", Minute / 60, Minute % 60);
        return std::string(Text);
    };
    hv::FZvkJson Ghosts = hv::FZvkJson::array();
    uint32_t OldestHash = 0;
    for (uint32_t Index = 0; Index < 256; ++Index)
    {
        Ghosts.push_back(Element(Index + 1, SavedAt(MinuteOf(Index))));
        if (MinuteOf(Index) == 0)
            OldestHash = Index + 1;
    }
    WriteIndex(Ghosts);
    const std::string OldestFile = "hv_table-CPM-" + Hex8(OldestHash) + "-0000beef.zvkr";
    ZvkTestWriteFile(PathOf(OldestFile), std::string(44, 'x'));
    // Eleven minutes, just past the age at which a replay without an entry may be deleted.
    Age(PathOf(OldestFile), 660);

    const std::vector<uint8_t> Bytes = ReplayBytes(44, 1);
    ASSERT_TRUE(Keep(Store, Ghost("hv_aperture", Bytes), Bytes));
    ASSERT_EQ(Store.Entries.size(), 256u);
    EXPECT_EQ(Store.Entries[0].Board.Course, "hv_aperture");
    // After the new ghost the entries run from newest to oldest: position 1 holds minute 255 and
    // position 255 holds minute 1. Minute 0 is the one that was dropped.
    for (size_t Index = 1; Index < 256; ++Index)
        EXPECT_EQ(Store.Entries[Index].SavedAt, SavedAt(static_cast<uint32_t>(256 - Index))) << Index;
    EXPECT_EQ(Store.FindEntry({"hv_table", "CPM", OldestHash, Rules, ""}), nullptr);
    EXPECT_EQ(IndexJson()["ghosts"].size(), 256u);
    EXPECT_FALSE(Exists(OldestFile)) << "the dropped entry's replay is an old leftover";
}

TEST_F(FZvkRecordGhostsTest, TrimmingToTheTotalSizeCountsEntriesInOrderAndKeepsTheNewest)
{
    // Older entries of 8 MiB each, the last one of LastSize bytes; the new
    // ghost is 44 bytes. 44 + 15 * 8 MiB + (8 MiB - 44) is exactly 128 MiB.
    struct FCase
    {
        int32_t FullEntries;
        int64_t LastSize;
        size_t Kept;
    };
    // In the first case the sum is exactly 128 MiB and all 17 entries stay; one byte more drops
    // the last. In the third, 44 bytes and 15 full entries fit but a sixteenth does not, which
    // leaves 16. The fourth is far below the limit.
    const std::vector<FCase> Cases = {
        {15, EightMiB - 44, 17},
        {15, EightMiB - 43, 16},
        {16, EightMiB, 16},
        {0, EightMiB, 2},
    };
    for (const FCase& Case : Cases)
    {
        std::filesystem::remove_all(Folder);
        hv::FZvkJson Ghosts = hv::FZvkJson::array();
        // The sizes exist only in the index; no replays of 8 MiB are written for these entries.
        for (int32_t Index = 0; Index < Case.FullEntries; ++Index)
            Ghosts.push_back(Element(static_cast<uint32_t>(Index + 1), "2025-01-01T00:00:00.000Z", EightMiB));
        // The earlier year puts this entry last in line, so it is the first to go when the total
        // is too large.
        Ghosts.push_back(Element(999, "2024-01-01T00:00:00.000Z", Case.LastSize));
        WriteIndex(Ghosts);
        FZvkRecordGhosts Sized(Folder);
        const std::vector<uint8_t> Bytes = ReplayBytes(44, 1);
        ASSERT_TRUE(Keep(Sized, Ghost("hv_aperture", Bytes), Bytes));
        EXPECT_EQ(Sized.Entries.size(), Case.Kept) << Case.FullEntries << " " << Case.LastSize;
        EXPECT_EQ(IndexJson()["ghosts"].size(), Case.Kept);
    }

    // However large, the newest stays.
    std::filesystem::remove_all(Folder);
    const std::vector<uint8_t> Largest = ReplayBytes(EightMiB, 4);
    FZvkRecordGhosts Alone(Folder);
    ASSERT_TRUE(Keep(Alone, Ghost("hv_aperture", Largest), Largest));
    EXPECT_EQ(Alone.Entries.size(), 1u);
}

// Lookup checks the file against its entry before handing it out, and an entry that fails is
// removed from memory and from the index.
TEST_F(FZvkRecordGhostsTest, LookupDropsAnEntryWhoseReplayIsGoneOrChanged)
{
    const std::vector<uint8_t> A = ReplayBytes(100, 1), B = ReplayBytes(100, 2), C = ReplayBytes(100, 3);
    ASSERT_TRUE(Keep(Store, Ghost("hv_alpha", A), A));
    ASSERT_TRUE(Keep(Store, Ghost("hv_bravo", B), B));
    ASSERT_TRUE(Keep(Store, Ghost("hv_charlie", C), C));
    std::filesystem::remove(PathOf("hv_alpha-CPM-00001234-0000beef.zvkr"));
    // Same length as the original, so only the digest can tell them apart. The next file is a
    // correct beginning that is one byte short.
    ZvkTestWriteFile(PathOf("hv_bravo-CPM-00001234-0000beef.zvkr"), AsText(ReplayBytes(100, 9)));
    ZvkTestWriteFile(PathOf("hv_charlie-CPM-00001234-0000beef.zvkr"), AsText(C).substr(0, 99));

    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"hv_alpha", "its file is gone"},
        {"hv_bravo", "its file is not the one kept"},
        {"hv_charlie", "its file is not the one kept"},
        {"hv_delta", "none kept"},
    };
    for (const auto& [Course, Sentence] : Cases)
    {
        FZvkGhostInfo Found;
        // Not empty at the start, so the check below shows that a failure clears it.
        std::vector<uint8_t> Bytes = {7};
        std::string Error;
        EXPECT_FALSE(Store.Lookup(Board(Course), Found, Bytes, Error)) << Course;
        EXPECT_EQ(Error, Sentence) << Course;
        EXPECT_TRUE(Bytes.empty()) << Course;
        EXPECT_EQ(Store.FindEntry(Board(Course)), nullptr) << Course;
    }
    EXPECT_TRUE(IndexJson()["ghosts"].empty());
}

// Remove answers false with an empty error when there is nothing to remove, which is different
// from a failure. A record id limits it to that record, compared ignoring case, and an empty id
// removes whichever ghost the board has.
TEST_F(FZvkRecordGhostsTest, RemoveTakesOnlyTheRecordNamedAndRereadsTheIndex)
{
    const std::vector<uint8_t> A = ReplayBytes(60, 1), B = ReplayBytes(60, 2);
    ASSERT_TRUE(Keep(Store, Ghost("hv_alpha", A, "Rec-1"), A));
    // Another instance keeps a ghost meanwhile.
    FZvkRecordGhosts Other(Folder);
    ASSERT_TRUE(Keep(Other, Ghost("hv_bravo", B, "Rec-2"), B));
    const std::string Before = IndexText();

    std::string Error;
    // The board exists but holds another record, so nothing may change. This protects a newer
    // ghost from a removal meant for an older one.
    EXPECT_FALSE(Store.Remove(Board("hv_alpha"), "Rec-9", Error));
    EXPECT_EQ(Error, "");
    EXPECT_EQ(IndexText(), Before);
    EXPECT_TRUE(Exists("hv_alpha-CPM-00001234-0000beef.zvkr"));
    EXPECT_NE(Store.FindEntry(Board("hv_bravo")), nullptr) << "entries come from the fresh read";

    EXPECT_TRUE(Store.Remove(Board("HV_ALPHA"), "rec-1", Error)) << Error;
    EXPECT_FALSE(Exists("hv_alpha-CPM-00001234-0000beef.zvkr"));
    ASSERT_EQ(IndexJson()["ghosts"].size(), 1u);
    EXPECT_EQ(IndexJson()["ghosts"][0]["course"], "hv_bravo");
    EXPECT_FALSE(Store.Remove(Board("hv_alpha"), "", Error));
    EXPECT_EQ(Error, "");

    // Keep also starts from the file, so the other instance's removal holds.
    EXPECT_TRUE(Other.Remove(Board("hv_bravo"), "", Error)) << Error;
    const std::vector<uint8_t> C = ReplayBytes(60, 3);
    // Store last read the index while hv_bravo was still in it. Saving from that memory would
    // bring the removed entry back, and the index would hold two.
    ASSERT_TRUE(Keep(Store, Ghost("hv_charlie", C), C));
    EXPECT_EQ(IndexJson()["ghosts"].size(), 1u);
    EXPECT_EQ(Store.FindEntry(Board("hv_bravo")), nullptr);
}

// Keep writes the replay before the index, so when the replay fails the index has not been
// touched. The unfinished .part- file has to be gone as well.
TEST_F(FZvkRecordGhostsTest, AFailedReplayWriteChangesNeitherIndexNorKeptFiles)
{
    const std::vector<uint8_t> A = ReplayBytes(60, 1);
    ASSERT_TRUE(Keep(Store, Ghost("hv_alpha", A), A));
    const std::string Before = IndexText();
    // A folder where the replay should go: the rename cannot replace it.
    const std::string Blocked = PathOf("hv_bravo-CPM-00001234-0000beef.zvkr");
    ZvkTestWriteFile(Blocked + "/inside", "x");

    const std::vector<uint8_t> B = ReplayBytes(60, 2);
    std::string Error;
    EXPECT_FALSE(Store.Keep(Ghost("hv_bravo", B), B, "", Error));
    EXPECT_EQ(Error, "could not replace " + Blocked);
    EXPECT_EQ(IndexText(), Before);
    EXPECT_EQ(ZvkTestReadFile(PathOf("hv_alpha-CPM-00001234-0000beef.zvkr")), AsText(A));
    EXPECT_TRUE(NamesWith(".part-").empty());
}

// Fails the second half of Keep: the replay is already in place when the index cannot be saved.
// The index then still describes the old replay, and the next Lookup resolves the mismatch by
// dropping the entry.
TEST_F(FZvkRecordGhostsTest, AFailedIndexWriteLeavesTheIndexWhole)
{
    const std::vector<uint8_t> First = ReplayBytes(60, 1), Second = ReplayBytes(70, 2);
    ASSERT_TRUE(Keep(Store, Ghost("hv_alpha", First, "rec-1"), First));
    const std::string Before = IndexText();
    {
        // Lives in its own block so that the lock is released before the Lookup below, which has
        // to save the index itself.
        hv::FZvkFileLock Held;
        ASSERT_TRUE(Held.TryAcquire(PathOf("index.json.lock")));
        std::string Error;
        EXPECT_FALSE(Store.Keep(Ghost("hv_alpha", Second, "rec-2"), Second, "", Error));
        EXPECT_EQ(Error, "The profile is being saved by another process, or " + Folder + " is not writable. Try again.");
        EXPECT_EQ(IndexText(), Before);
        EXPECT_TRUE(NamesWith(".tmp-").empty());
        EXPECT_TRUE(NamesWith(".part-").empty());
    }
    // The new replay already stands under the board's name, so the entry that
    // still names the old one fails its digest and goes.
    EXPECT_EQ(ZvkTestReadFile(PathOf("hv_alpha-CPM-00001234-0000beef.zvkr")), AsText(Second));
    FZvkGhostInfo Found;
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_FALSE(Store.Lookup(Board("hv_alpha"), Found, Bytes, Error));
    EXPECT_EQ(Error, "its file is not the one kept");
    EXPECT_TRUE(IndexJson()["ghosts"].empty());
}

// The new content is 10 bytes against 500 before, so any part of the old file left behind would
// show.
TEST_F(FZvkRecordGhostsTest, WritingAFileReplacesItWholeOrLeavesNoTrace)
{
    FZvkTestFolder Here;
    const std::string Target = Here / "ghost.zvkr";
    ZvkTestWriteFile(Target, std::string(500, 'o'));
    std::string Error;
    ASSERT_TRUE(ZvkWriteFileReplacing(Target, ReplayBytes(10, 1), Error)) << Error;
    EXPECT_EQ(ZvkTestReadFile(Target), AsText(ReplayBytes(10, 1)));

    const std::string Missing = Here / "absent/ghost.zvkr";
    EXPECT_FALSE(ZvkWriteFileReplacing(Missing, ReplayBytes(10, 1), Error));
    EXPECT_EQ(Error, "could not write " + Missing);
    // The one entry is ghost.zvkr: neither a temporary file nor the absent folder was created by
    // the failed write.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Here.Path), std::filesystem::directory_iterator()), 1);
}

// A successful Keep cleans the folder by name and age. Replays that no entry names and unfinished
// .part- files go once they are older than ten minutes, in whatever case they are spelt; younger
// ones stay, since another process may still be working on them. Other names are left alone at any
// age.
TEST_F(FZvkRecordGhostsTest, LeftoverFilesOlderThanTenMinutesAreDeletedAfterAKeep)
{
    const std::vector<uint8_t> A = ReplayBytes(60, 1), B = ReplayBytes(60, 2);
    ASSERT_TRUE(Keep(Store, Ghost("hv_alpha", A), A));
    struct FFile
    {
        std::string Name;
        int64_t AgeSeconds;
        bool bStays;
    };
    // The ages lie on either side of the limit of 600 seconds. The first file is old but named by
    // an entry and therefore stays.
    const std::vector<FFile> Files = {
        {"hv_alpha-CPM-00001234-0000beef.zvkr", 660, true},
        {"hv_gone-CPM-00000001-0000beef.zvkr.part-0123456789ABCDEF0123456789ABCDEF", 660, false},
        {"hv_gone-CPM-00000002-0000beef.ZVKR.PART-0123456789ABCDEF0123456789ABCDEF", 660, false},
        {"hv_young-CPM-00000003-0000beef.zvkr.part-0123456789ABCDEF0123456789ABCDEF", 300, true},
        {"hv_orphan-CPM-00000004-0000beef.zvkr", 660, false},
        {"HV_ORPHAN-CPM-00000005-0000BEEF.ZVKR", 660, false},
        {"hv_orphan-CPM-00000006-0000beef.zvkr", 300, true},
        {"notes.txt", 660, true},
        {"index.json.corrupt-20250101-000000-0123.bak", 660, true},
    };
    for (const FFile& File : Files)
    {
        ZvkTestWriteFile(PathOf(File.Name), "bytes");
        // Has to follow the write, which sets the file time to the present. The write also
        // replaces the content of hv_alpha, which does no harm here because the cleanup does not
        // look at contents.
        Age(PathOf(File.Name), File.AgeSeconds);
    }
    std::filesystem::create_directories(PathOf("folder.zvkr"));

    // This Keep is what triggers the cleanup.
    ASSERT_TRUE(Keep(Store, Ghost("hv_bravo", B), B));
    for (const FFile& File : Files)
        EXPECT_EQ(Exists(File.Name), File.bStays) << File.Name;
    EXPECT_TRUE(Exists("folder.zvkr"));
    EXPECT_TRUE(Exists("hv_bravo-CPM-00001234-0000beef.zvkr"));
}

// Judges the value and not the way it is written: 3.0, 1e3 and -0.0 are whole numbers and pass,
// while 4294967296 is one too large. Text and true are refused and not converted, so "5" does not
// count as 5.
TEST(ZvkRecordGhostJson, Uint32IsAFiniteWholeNumberInRange)
{
    const std::vector<std::pair<const char*, bool>> Cases = {
        {"0", true},        {"4294967295", true}, {"4294967296", false}, {"-1", false},  {"1.5", false},
        {"3.0", true},      {"1e3", true},        {"\"5\"", false},      {"true", false}, {"null", false},
        {"4294967295.0", true}, {"-0.0", true},
    };
    for (const auto& [Text, bValid] : Cases)
    {
        const hv::FZvkJson Value = hv::FZvkJson::parse(Text);
        uint32_t Number = 77;
        EXPECT_EQ(ZvkReadJsonUint32(Value, Number), bValid) << Text;
    }
    // The largest value has to arrive unchanged, which would fail if it passed through a signed
    // 32-bit number or a float.
    uint32_t Number = 0;
    ASSERT_TRUE(ZvkReadJsonUint32(hv::FZvkJson::parse("4294967295"), Number));
    EXPECT_EQ(Number, 4294967295u);
}
}
