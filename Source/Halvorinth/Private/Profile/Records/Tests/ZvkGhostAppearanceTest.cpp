/*
 * Checks the small JSON side file that gives a replay's ghost its character and gun. The fixture
 * writes a replay holding "abc" and puts side files next to it, named after the replay plus
 * ".appearance.json". A side file applies when its version and SHA-256 fit the replay; otherwise
 * loading falls back to the defaults, character "relay" and gun 0. The save test covers the other
 * direction, from the structure to the exact JSON text.
 */
#include "Game/Profile/Public/ZvkGhostAppearance.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace
{
// The SHA-256 of "abc" (FIPS 180-2, appendix B.1).
constexpr const char* AbcDigest = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

class FZvkGhostAppearanceTest : public testing::Test
{
protected:
    FZvkGhostAppearanceTest() { ZvkTestWriteFile(Replay, "abc"); }

    void WriteSide(const std::string& Json) const { ZvkTestWriteFile(Replay + ".appearance.json", Json); }
    // Appends version 1 and the digest to the given members, which must come without a trailing
    // comma. Empty members add no separator, so the result stays valid JSON.
    static std::string Side(const std::string& Members, const std::string& Digest = AbcDigest)
    {
        return "{" + Members + (Members.empty() ? "" : ", ") + "\"version\": 1, \"sha256\": \"" + Digest + "\"}";
    }

    // Must be declared before Replay, whose initialiser reads Folder.Path. Both are ready before
    // the constructor body writes the replay.
    FZvkTestFolder Folder;
    const std::string Replay = Folder.Path + "/best.zvkr";
};

struct FAppearanceCase
{
    const char* Members;
    const char* Character;
    int32_t Gun;
};
}

TEST_F(FZvkGhostAppearanceTest, TheFileDigestIsTheReplaysSha256)
{
    EXPECT_EQ(ZvkSha256OfFile(Replay), AbcDigest);
    EXPECT_EQ(ZvkSha256OfFile(Folder.Path + "/missing.zvkr"), "");
    ZvkTestWriteFile(Replay, "");
    // SHA-256 is defined for empty data, but the function returns no digest here, so an empty
    // replay looks the same as a missing one.
    EXPECT_EQ(ZvkSha256OfFile(Replay), "") << "an empty replay has no digest";
}

TEST_F(FZvkGhostAppearanceTest, EachKeyIsTakenOnlyWithAValueItMayHold)
{
    // Each key is judged alone: the 25-letter character falls back to relay while gun 11 beside it
    // is kept. Gun 4.5 is not cut to 4, and the string "5" is not converted.
    const FAppearanceCase Cases[] = {
        {R"("character": "relay", "gun": 7)", "relay", 7},
        {R"("gun": -1)", "relay", -1},
        {R"("gun": 3)", "relay", 0},
        {R"("gun": 12)", "relay", 0},
        {R"("gun": 4.5)", "relay", 0},
        {R"("gun": "5")", "relay", 0},
        {R"("character": "RELAY")", "relay", 0},
        {R"("character": "nobody")", "relay", 0},
        {R"("character": "abcdefghijklmnopqrstuvwxy", "gun": 11)", "relay", 11},
    };
    for (const FAppearanceCase& Case : Cases)
    {
        WriteSide(Side(Case.Members));
        const FZvkGhostAppearance Read = ZvkLoadGhostAppearance(Replay);
        EXPECT_EQ(Read.Character, Case.Character) << Case.Members;
        EXPECT_EQ(Read.Gun, Case.Gun) << Case.Members;
    }
}

TEST_F(FZvkGhostAppearanceTest, ASideFileOfAnotherReplayOrVersionNeverApplies)
{
    std::string Upper = AbcDigest;
    for (char& C : Upper)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    WriteSide(Side(R"("gun": 9)", Upper));
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 9) << "the digest compares ignoring case";

    // Gun 9 was accepted above, so each 0 from here on means the whole side file was turned down,
    // not the gun value.
    WriteSide(Side(R"("gun": 9)", std::string(64, '0')));
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 0);
    WriteSide(R"({"gun": 9, "version": 2, "sha256": ")" + std::string(AbcDigest) + "\"}");
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 0);
    WriteSide(R"({"gun": 9, "sha256": ")" + std::string(AbcDigest) + "\"}");
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 0) << "no version";
    WriteSide("{\"gun\": 9,");
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 0);

    WriteSide(Side(R"("gun": 9)"));
    // The file on disk holds "abc" both times. Changing the bytes passed in changes the result, so
    // the digest is taken from those bytes and not from the replay file.
    EXPECT_EQ(ZvkLoadGhostAppearanceForBytes(Replay, {'a', 'b', 'c'}).Gun, 9);
    EXPECT_EQ(ZvkLoadGhostAppearanceForBytes(Replay, {'a', 'b', 'd'}).Gun, 0);
}

TEST_F(FZvkGhostAppearanceTest, ASideFileIsReadUpTo1024Bytes)
{
    const std::string Base = Side(R"("gun": 5)");
    // Trailing spaces are valid JSON, so both files differ in length alone: 1024 bytes are read,
    // and 1025 drop the whole file.
    const std::string Padding(1024 - Base.size(), ' ');
    WriteSide(Base + Padding);
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 5);
    WriteSide(Base + Padding + " ");
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, 0);
}

TEST_F(FZvkGhostAppearanceTest, SaveWritesTheKeysInOrderAndReadsBack)
{
    FZvkGhostAppearance Appearance;
    // Save cleans the values before writing: "Relay" becomes lower case and gun 12, which loading
    // would refuse, becomes 0. The comparison is on the dumped text, so the order of the keys
    // counts too.
    Appearance.Character = "Relay";
    Appearance.Gun = 12;
    ASSERT_TRUE(Appearance.Save(Replay));
    hv::FZvkJson Written;
    ASSERT_TRUE(hv::ZvkParseJson(ZvkTestReadFile(Replay + ".appearance.json"), Written));
    EXPECT_EQ(Written.dump(), R"({"character":"relay","gun":0,"version":1,"sha256":")" + std::string(AbcDigest) + "\"}");

    Appearance.Gun = -1;
    ASSERT_TRUE(Appearance.Save(Replay));
    EXPECT_EQ(ZvkLoadGhostAppearance(Replay).Gun, -1);

    FZvkTestFolder Other;
    EXPECT_FALSE(Appearance.Save(Other.Path + "/missing.zvkr")) << "nothing to digest";
    EXPECT_FALSE(hv::ZvkFileExists(Other.Path + "/missing.zvkr.appearance.json"));
}
