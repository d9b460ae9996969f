/*
 * Checks how FZvkPk3Archives opens, mounts, searches and reads PK3 (ZIP) archives, and which exact
 * sentence comes back with a refusal. Most tests build an archive in memory, sometimes damage
 * chosen bytes, write it to a temporary folder and read it back from disk. Refusals come in two
 * stages: a broken directory fails in OpenArchive or Mount, while a bad local header or bad data
 * is noticed when ReadMember asks for that member. Mounted archives and loose skin files share one
 * set of normalized names, in which what is added later hides what came before.
 */
#include "Game/Quake3/Public/ZvkPk3Archives.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

namespace
{
// Uses EXPECT, so a failed read is reported with its error sentence and the test goes on; the
// caller's comparison with the wanted text then normally fails as well.
std::string ReadText(const FZvkPk3Archives& Archives, const std::string& Name)
{
    std::vector<uint8_t> Bytes;
    std::string Error;
    EXPECT_TRUE(Archives.ReadMember(Name, Bytes, Error)) << Name << ": " << Error;
    return std::string(Bytes.begin(), Bytes.end());
}

// Writes the fixture and opens it with a fresh reader, so nothing from an earlier case can take
// part. Each call overwrites the same test.pk3. An archive that opens after all fails the
// expectation here, and the returned sentence will then not match the caller's either.
std::string OpenError(const FContentTempFolder& Folder, const FZipFixture& Zip)
{
    const std::string Path = Folder.Sub("test.pk3");
    Zip.Write(Path);
    FZvkPk3Archives Archives;
    std::string Error;
    EXPECT_FALSE(Archives.OpenArchive(Path, Error));
    return Error;
}

// An archive written by Python's zipfile: a deflated shader script and a
// stored member whose mixed-case name must fold.
const std::vector<uint8_t> PythonZipfileArchive = {
    0x50, 0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x21, 0x00, 0x47, 0x70,
    0xd4, 0xa6, 0x11, 0x00, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x73, 0x63,
    0x72, 0x69, 0x70, 0x74, 0x73, 0x2f, 0x61, 0x2e, 0x73, 0x68, 0x61, 0x64, 0x65, 0x72, 0x2b, 0x49,
    0xad, 0x28, 0x29, 0x2d, 0x4a, 0x2d, 0xd6, 0x4f, 0xe4, 0xaa, 0xe6, 0xaa, 0xe5, 0x02, 0x00, 0x50,
    0x4b, 0x03, 0x04, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0x00, 0x86, 0xa6, 0x10,
    0x36, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00, 0x00, 0x54, 0x65, 0x78,
    0x74, 0x75, 0x72, 0x65, 0x73, 0x2f, 0x57, 0x61, 0x6c, 0x6c, 0x2e, 0x54, 0x47, 0x41, 0x68, 0x65,
    0x6c, 0x6c, 0x6f, 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00,
    0x00, 0x21, 0x00, 0x47, 0x70, 0xd4, 0xa6, 0x11, 0x00, 0x00, 0x00, 0x0f, 0x00, 0x00, 0x00, 0x10,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x00, 0x00, 0x00,
    0x00, 0x73, 0x63, 0x72, 0x69, 0x70, 0x74, 0x73, 0x2f, 0x61, 0x2e, 0x73, 0x68, 0x61, 0x64, 0x65,
    0x72, 0x50, 0x4b, 0x01, 0x02, 0x14, 0x03, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21,
    0x00, 0x86, 0xa6, 0x10, 0x36, 0x05, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x01, 0x3f, 0x00, 0x00, 0x00, 0x54,
    0x65, 0x78, 0x74, 0x75, 0x72, 0x65, 0x73, 0x2f, 0x57, 0x61, 0x6c, 0x6c, 0x2e, 0x54, 0x47, 0x41,
    0x50, 0x4b, 0x05, 0x06, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x02, 0x00, 0x7d, 0x00, 0x00, 0x00,
    0x73, 0x00, 0x00, 0x00, 0x00, 0x00,
};
}

TEST(Pk3Archives, ReadsAnArchiveWrittenByAnotherTool)
{
    FContentTempFolder Folder;
    FZipFixture Zip;
    Zip.Bytes = PythonZipfileArchive;
    Zip.Write(Folder.Sub("python.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.OpenArchive(Folder.Sub("python.pk3"), Error)) << Error;
    EXPECT_EQ(Archives.MemberCount(), 2u);
    EXPECT_EQ(ReadText(Archives, "scripts/a.shader"), "textures/a\n{\n}\n");
    // Stored under its folded name and found in any letter case or slash.
    ASSERT_NE(Archives.FindMember("textures/wall.tga"), nullptr);
    // The CRC-32 of the five bytes "hello", which the read below returns. The ASSERT_NE before it
    // ends the test on a null member, so this dereference is reached only with a found one.
    EXPECT_EQ(Archives.FindMember("textures/wall.tga")->Crc32, 0x3610a686u);
    EXPECT_EQ(ReadText(Archives, "TEXTURES\\WALL.tga"), "hello");
}

TEST(Pk3Archives, NormalFormRefusesNamesThatClimbOutOrHideCharacters)
{
    // An empty result means refusal, which is also what the empty name gives. The two 1024 and
    // 1025 character names mark the length limit from both sides. The literal "a\x01" "b" is split
    // because b is a hex digit: joined, the escape would read as \x1b and the name would lose its
    // last letter.
    const std::pair<std::string, std::string> Cases[] = {
        {"Textures\\Base\\Wall.TGA", "textures/base/wall.tga"},
        {"models/a.md3", "models/a.md3"},
        {"../secret", ""},
        {"a/../b", ""},
        {"a//b", ""},
        {"./a", ""},
        {"/etc/passwd", ""},
        {"\\etc\\passwd", ""},
        {"c:/x", ""},
        {"a/b/", ""},
        {"", ""},
        {std::string("a\x01" "b"), ""},
        {"a\x7f", ""},
        {std::string(1024, 'a'), std::string(1024, 'a')},
        {std::string(1025, 'a'), ""},
    };
    for (const auto& [Name, Normal] : Cases)
        EXPECT_EQ(ZvkNormalizePk3Path(Name), Normal) << Name;
}

TEST(Pk3Archives, ReadsStoredDeflatedEmptyAndDescriptorMembers)
{
    FContentTempFolder Folder;
    // The text comes to 208,890 bytes, far more than deflate's 32 KiB window, so inflating it has
    // to carry its history across many windows instead of finishing within one.
    std::string Big;
    for (int Index = 0; Index < 20000; ++Index)
        Big += "line " + std::to_string(Index) + "\n";
    // The number after the content is the ZIP method, 0 for stored and 8 for deflate. Flag 0x0008
    // is ZIP's mark that CRC and sizes follow the data in a descriptor, so a reader has to take
    // them from the directory. A name ending in a slash is a folder entry, which leaves four
    // members out of five entries.
    const FZipFixture Zip = BuildZipFixture({
        {"stored.txt", "stored bytes", 0},
        {"deflated.txt", Big, 8},
        {"empty.txt", "", 8},
        {"descriptor.txt", "sizes come after the data", 8, 0x0008, true},
        {"folder/", "", 0},
    });
    Zip.Write(Folder.Sub("a.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.OpenArchive(Folder.Sub("a.pk3"), Error)) << Error;
    EXPECT_EQ(Archives.MemberCount(), 4u) << "the folder entry is skipped";
    EXPECT_EQ(ReadText(Archives, "stored.txt"), "stored bytes");
    EXPECT_EQ(ReadText(Archives, "deflated.txt"), Big);
    EXPECT_EQ(ReadText(Archives, "empty.txt"), "");
    EXPECT_EQ(ReadText(Archives, "descriptor.txt"), "sizes come after the data");
    // EntryIndex is the zero-based place in the archive's directory: stored.txt is 0, deflated.txt
    // 1 and empty.txt 2.
    EXPECT_EQ(Archives.FindMember("empty.txt")->EntryIndex, 2);
    // Filled beforehand to show that a failed read empties the buffer, so a caller can't mistake
    // old bytes for the member's content.
    std::vector<uint8_t> Bytes{1, 2, 3};
    EXPECT_FALSE(Archives.ReadMember("missing.txt", Bytes, Error));
    EXPECT_EQ(Error, "PK3 member not found.");
    EXPECT_TRUE(Bytes.empty());
}

TEST(Pk3Archives, FindsTheEndRecordBehindTheLongestCommentAndNothingElse)
{
    FContentTempFolder Folder;
    // 65535 is the largest comment length the 16-bit field can state. With the 22-byte end record
    // in front of it, the reader has to search the last 65,557 bytes of the file.
    FZipFixture Zip = BuildZipFixture({{"a.txt", "a", 0}}, std::string(65535, 'c'));
    Zip.Write(Folder.Sub("comment.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    EXPECT_TRUE(Archives.OpenArchive(Folder.Sub("comment.pk3"), Error)) << Error;

    // Now 65,536 bytes follow the end record while it still states a comment of 65,535. The record
    // must account for the file right up to its last byte, so it no longer counts as one.
    Zip.Bytes.push_back('x');
    EXPECT_EQ(OpenError(Folder, Zip), "PK3 directory footer is missing.");
}

// Each case breaks the directory or end record in one way and expects OpenArchive itself to
// refuse. The sentences are compared word for word, so rewording one in the reader means changing
// it here too.
TEST(Pk3Archives, RefusesHostileDirectoriesWithTheirSentences)
{
    struct FCase
    {
        // What names the case in a failure message. Damage edits the finished archive bytes and
        // may be null when the entry names alone are enough to be refused.
        const char* What;
        std::vector<FZipFixtureEntry> Entries;
        std::function<void(FZipFixture&)> Damage;
        const char* Sentence;
    };
    // With two entries, damage to entry 1 is met after entry 0 has already parsed well, so a good
    // start must not carry a bad archive through.
    const std::vector<FZipFixtureEntry> Plain = {{"a.txt", "alpha", 8}, {"b.txt", "beta", 0}};
    // The offsets are ZIP field positions, counted from the end record (entry counts at 8 and 10,
    // directory size at 12, directory offset at 16) or from a directory entry. An entry's name
    // starts at 46, so 47 is the dot in "a.txt". A 21-byte file is one byte short of an end
    // record. A count of 3 runs out of directory after two entries, while a count of 1 leaves an
    // entry over, hence two different sentences.
    const FCase Cases[] = {
        {"cut end record", Plain, [](FZipFixture& Z) { Z.Bytes.resize(Z.Bytes.size() - 5); }, "PK3 directory footer is missing."},
        {"tiny file", Plain, [](FZipFixture& Z) { Z.Bytes.resize(21); }, "PK3 archive size is unsupported."},
        {"directory past the file", Plain, [](FZipFixture& Z) { Z.PutU32(Z.EndRecord + 16, uint32_t(Z.Bytes.size())); },
         "Split, ZIP64 or oversized PK3 directory is unsupported."},
        {"ZIP64 marker", Plain, [](FZipFixture& Z) { Z.PutU32(Z.EndRecord + 16, 0xFFFFFFFFu); }, "Split, ZIP64 or oversized PK3 directory is unsupported."},
        {"second disk", Plain, [](FZipFixture& Z) { Z.PutU16(Z.EndRecord + 4, 1); }, "Split, ZIP64 or oversized PK3 directory is unsupported."},
        {"oversized directory", Plain, [](FZipFixture& Z) { Z.PutU32(Z.EndRecord + 12, 0x2000001); },
         "Split, ZIP64 or oversized PK3 directory is unsupported."},
        {"more entries than written", Plain, [](FZipFixture& Z) { Z.PutU16(Z.EndRecord + 8, 3); Z.PutU16(Z.EndRecord + 10, 3); },
         "Truncated PK3 directory entry."},
        {"fewer entries than written", Plain, [](FZipFixture& Z) { Z.PutU16(Z.EndRecord + 8, 1); Z.PutU16(Z.EndRecord + 10, 1); },
         "Unexpected PK3 directory payload."},
        {"bad entry signature", Plain, [](FZipFixture& Z) { Z.Bytes[Z.DirectoryEntries[1]] = 'Q'; }, "Invalid PK3 directory entry."},
        {"name runs past the directory", Plain, [](FZipFixture& Z) { Z.PutU16(Z.DirectoryEntries[1] + 28, 500); }, "Invalid PK3 member name or span."},
        {"zero name length", Plain, [](FZipFixture& Z) { Z.PutU16(Z.DirectoryEntries[0] + 28, 0); }, "Invalid PK3 member name or span."},
        {"other start disk", Plain, [](FZipFixture& Z) { Z.PutU16(Z.DirectoryEntries[0] + 34, 2); }, "Invalid PK3 member name or span."},
        {"zero inside the name", Plain, [](FZipFixture& Z) { Z.Bytes[Z.DirectoryEntries[0] + 47] = 0; }, "Embedded zero in PK3 member name."},
        {"climbs out", {{"../../etc/passwd", "x", 0}}, nullptr, "Unsafe PK3 member name."},
        {"absolute path", {{"/etc/passwd", "x", 0}}, nullptr, "Unsafe PK3 member name."},
        {"two slashes", {{"a//b.txt", "x", 0}}, nullptr, "Unsafe PK3 member name."},
        {"colon", {{"c:evil.txt", "x", 0}}, nullptr, "Unsafe PK3 member name."},
        {"offset past the directory", Plain, [](FZipFixture& Z) { Z.PutU32(Z.DirectoryEntries[1] + 42, uint32_t(Z.DirectoryOffset + 1)); },
         "Invalid PK3 member offset or ZIP64 member."},
        {"compressed size past the directory", Plain, [](FZipFixture& Z) { Z.PutU32(Z.DirectoryEntries[1] + 20, 0x7FFFFFF0u); },
         "Invalid PK3 member offset or ZIP64 member."},
        {"ZIP64 member size", Plain, [](FZipFixture& Z) { Z.PutU32(Z.DirectoryEntries[0] + 24, 0xFFFFFFFFu); },
         "Invalid PK3 member offset or ZIP64 member."},
    };
    FContentTempFolder Folder;
    for (const FCase& Case : Cases)
    {
        // Built anew for each case, because Damage changes the bytes in place and would otherwise
        // add to the damage of the case before.
        FZipFixture Zip = BuildZipFixture(Case.Entries);
        if (Case.Damage)
            Case.Damage(Zip);
        EXPECT_EQ(OpenError(Folder, Zip), Case.Sentence) << Case.What;
    }
}

// These archives must open: the faults, even an encryption flag or unknown method set in the
// directory itself, are refused when the member is read. One bad member therefore doesn't stop an
// archive from being opened.
TEST(Pk3Archives, RefusesMembersThatLieWithTheirSentences)
{
    struct FCase
    {
        const char* What;
        std::function<void(FZipFixture&)> Damage;
        const char* Sentence;
    };
    // Entry 0 is deflated, entry 1 stored; their data follows the 30-byte
    // header and the 12- or 10-byte name.
    const auto Both = [](FZipFixture& Z, size_t Entry, size_t DirectoryField, size_t LocalField, uint32_t Value) {
        // Writes one value to the directory entry and the local header alike. If just one changed,
        // the read would stop at the check that both agree and never reach the check the case is
        // about.
        Z.PutU32(Z.DirectoryEntries[Entry] + DirectoryField, Value);
        Z.PutU32(Z.LocalHeaders[Entry] + LocalField, Value);
    };
    // The number after each case picks the member to read, 0 for deflated.txt and 1 for
    // stored.txt. The deflated text is really 2000 bytes, so a stated 100 is overrun and a stated
    // 5000 is never filled. The byte 0x07 sets deflate's final-block bit and block type 3, which
    // is reserved. XOR with 0x20 turns the first "s" of "stored bytes" into "S": the length stays
    // 12, so the CRC is what gives it away. The bomb size is one byte over 64 MiB.
    const std::pair<FCase, size_t> Cases[] = {
        {{"deflate inflates past its stated size", [&](FZipFixture& Z) { Both(Z, 0, 24, 22, 100); }, "PK3 member deflate data is invalid."}, 0},
        {{"deflate ends before its stated size", [&](FZipFixture& Z) { Both(Z, 0, 24, 22, 5000); }, "PK3 member deflate data is invalid."}, 0},
        {{"reserved deflate block type", [](FZipFixture& Z) { Z.Bytes[Z.LocalHeaders[0] + 30 + 12] = 0x07; }, "PK3 member deflate data is invalid."}, 0},
        {{"stored sizes differ", [&](FZipFixture& Z) { Both(Z, 1, 24, 22, 3); }, "Stored PK3 member size mismatch."}, 1},
        {{"content changed under its CRC", [](FZipFixture& Z) { Z.Bytes[Z.LocalHeaders[1] + 30 + 10] ^= 0x20; }, "PK3 member CRC mismatch."}, 1},
        {{"local sizes differ", [](FZipFixture& Z) { Z.PutU32(Z.LocalHeaders[1] + 22, 9); }, "PK3 member sizes disagree with directory."}, 1},
        {{"local CRC differs", [](FZipFixture& Z) { Z.PutU32(Z.LocalHeaders[1] + 14, 9); }, "PK3 member sizes disagree with directory."}, 1},
        {{"local method differs", [](FZipFixture& Z) { Z.PutU16(Z.LocalHeaders[1] + 8, 8); }, "PK3 member header disagrees with directory."}, 1},
        {{"local signature damaged", [](FZipFixture& Z) { Z.Bytes[Z.LocalHeaders[1] + 3] = 9; }, "PK3 member header disagrees with directory."}, 1},
        {{"local name differs", [](FZipFixture& Z) { Z.Bytes[Z.LocalHeaders[1] + 30] = 'z'; }, "PK3 member name disagrees with directory."}, 1},
        {{"local extra field runs into the directory", [](FZipFixture& Z) { Z.PutU16(Z.LocalHeaders[1] + 28, 60000); }, "Invalid PK3 member data span."}, 1},
        {{"encrypted", [](FZipFixture& Z) { Z.PutU16(Z.DirectoryEntries[1] + 8, 1); }, "Encrypted, oversized or unsupported PK3 member."}, 1},
        {{"unknown method", [](FZipFixture& Z) { Z.PutU16(Z.DirectoryEntries[1] + 10, 12); }, "Encrypted, oversized or unsupported PK3 member."}, 1},
        // A zip bomb announces more than any Quake III file may hold.
        {{"bomb size", [&](FZipFixture& Z) { Both(Z, 0, 24, 22, 0x4000001); }, "Encrypted, oversized or unsupported PK3 member."}, 0},
    };
    const std::string Text(2000, 'q');
    FContentTempFolder Folder;
    for (const auto& [Case, Entry] : Cases)
    {
        FZipFixture Zip = BuildZipFixture({{"deflated.txt", Text, 8}, {"stored.txt", "stored bytes", 0}});
        Case.Damage(Zip);
        Zip.Write(Folder.Sub("lies.pk3"));
        FZvkPk3Archives Archives;
        std::string Error;
        // An archive that fails to open ends the whole test here, since the read below would then
        // fail for a different reason than the case describes.
        ASSERT_TRUE(Archives.OpenArchive(Folder.Sub("lies.pk3"), Error)) << Case.What << ": " << Error;
        std::vector<uint8_t> Bytes;
        EXPECT_FALSE(Archives.ReadMember(Entry == 0 ? "deflated.txt" : "stored.txt", Bytes, Error)) << Case.What;
        EXPECT_EQ(Error, Case.Sentence) << Case.What;
        EXPECT_TRUE(Bytes.empty()) << Case.What;
    }
}

TEST(Pk3Archives, AnArchiveThatChangedAfterMountingIsRefused)
{
    FContentTempFolder Folder;
    FZipFixture Zip = BuildZipFixture({{"a.txt", "alpha", 0}});
    Zip.Write(Folder.Sub("a.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.OpenArchive(Folder.Sub("a.pk3"), Error));
    // The added byte lies after the archive's end and leaves a.txt untouched, so its CRC would
    // still match. The refusal must come from comparing the file with what was seen when it was
    // opened.
    Zip.Bytes.push_back(0);
    Zip.Write(Folder.Sub("a.pk3"));
    std::vector<uint8_t> Bytes;
    EXPECT_FALSE(Archives.ReadMember("a.txt", Bytes, Error));
    EXPECT_EQ(Error, "PK3 archive changed or became unavailable.");
}

TEST(Pk3Archives, MountsStockPaksInOrderAndTheLaterArchiveWins)
{
    FContentTempFolder Folder;
    for (int Pak = 0; Pak <= 8; ++Pak)
        BuildZipFixture({{"textures/a.tga", "pak" + std::to_string(Pak), 8}}).Write(Folder.Sub("q3/baseq3/pak" + std::to_string(Pak) + ".pk3"));
    // The folded name is the same as in the paks, so this entry competes with theirs instead of
    // becoming a second member.
    BuildZipFixture({{"Textures\\A.TGA", "extra", 0}, {"extra.txt", "x", 0}}).Write(Folder.Sub("q3/baseq3/zzz.pk3"));
    BuildZipFixture({{"textures/a.tga", "defrag", 0}}).Write(Folder.Sub("q3/defrag/zz.pk3"));

    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), true, Error)) << Error;
    // All nine paks hold this name, and pak8 is mounted last. Neither zzz.pk3 nor the defrag
    // archive may take part, or their text would win.
    EXPECT_EQ(ReadText(Archives, "textures/a.tga"), "pak8");
    EXPECT_EQ(Archives.FindMember("extra.txt"), nullptr) << "only pak0 to pak8 with bStockPaksOnly";
    EXPECT_EQ(Archives.GetArchiveCount(), 9);

    // Mounting again replaces the earlier set instead of adding to it. MemberCount counts distinct
    // normalized names: the eleven archives hold twelve entries but just two names.
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), false, Error)) << Error;
    EXPECT_EQ(ReadText(Archives, "textures/a.tga"), "defrag") << "defrag mounts after baseq3";
    EXPECT_EQ(Archives.MemberCount(), 2u);

    // The baseq3 folder itself, with or without a trailing slash, is the same choice.
    for (const std::string& Choice : {Folder.Sub("q3/baseq3"), Folder.Sub("q3/baseq3/"), "  " + Folder.Sub("q3") + " "})
    {
        // The third choice has spaces around the path, which must be trimmed. Getting "pak8" again
        // also shows that the defrag archive from the previous mount is gone.
        ASSERT_TRUE(Archives.Mount(Choice, true, Error)) << Choice << ": " << Error;
        EXPECT_EQ(ReadText(Archives, "textures/a.tga"), "pak8") << Choice;
    }
}

TEST(Pk3Archives, MountWithoutPak0TakesEveryArchiveAndFailsWhole)
{
    FContentTempFolder Folder;
    BuildZipFixture({{"b.txt", "b", 0}}).Write(Folder.Sub("mod/baseq3/b.pk3"));
    BuildZipFixture({{"a.txt", "a", 0}}).Write(Folder.Sub("mod/baseq3/A.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    // The stock-only flag is set, yet both archives mount, because without a pak0.pk3 there is no
    // stock set to limit the choice to. The files were written in the opposite order, so the
    // ordinals below come from sorting by name.
    ASSERT_TRUE(Archives.Mount(Folder.Sub("mod"), true, Error)) << Error;
    EXPECT_EQ(Archives.MemberCount(), 2u);
    EXPECT_GT(Archives.FindMember("b.txt")->ArchiveOrdinal, Archives.FindMember("a.txt")->ArchiveOrdinal) << "A.pk3 sorts before b.pk3";

    // The text is 32 bytes long, enough to pass the minimum size check, so the refusal comes from
    // the search for the end record.
    Folder.Put("mod/baseq3/c.pk3", "not an archive at all, just text");
    EXPECT_FALSE(Archives.Mount(Folder.Sub("mod"), true, Error));
    EXPECT_EQ(Error, "PK3 directory footer is missing.");
    // One unreadable archive fails the whole mount. The members of the good archives, and those of
    // the earlier successful mount, are dropped too.
    EXPECT_TRUE(Archives.IsEmpty());

    EXPECT_FALSE(Archives.Mount(Folder.Sub("nothing"), true, Error));
    EXPECT_EQ(Error, "No readable PK3 members in baseq3 or defrag.");
}

TEST(Pk3Archives, FindsImagesByShaderPathWithAnyOfTheFourEndings)
{
    FContentTempFolder Folder;
    BuildZipFixture({{"textures/base/wall.jpg", "j", 0}, {"textures/base/floor.tga", "t", 0}, {"textures/base/floor.png", "p", 0},
                     {"textures/base/sign.png", "p", 0}})
        .Write(Folder.Sub("a.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.OpenArchive(Folder.Sub("a.pk3"), Error));
    // A path whose own ending exists is taken as it stands, as floor.png shows. Otherwise the
    // ending is replaced: floor.jpg finds the .tga although a .png is there too, so .tga is tried
    // before .png. An empty result stands for both no match and a refused path.
    const std::pair<const char*, const char*> Cases[] = {
        {"textures/base/wall", "textures/base/wall.jpg"},
        {"textures/base/wall.tga", "textures/base/wall.jpg"},
        {"Textures\\Base\\Wall.TGA", "textures/base/wall.jpg"},
        {"textures/base/floor.png", "textures/base/floor.png"},
        {"textures/base/floor.jpg", "textures/base/floor.tga"},
        {"textures/base/sign.bmp", "textures/base/sign.png"},
        {"textures/base/none", ""},
        {"../textures/base/wall", ""},
    };
    for (const auto& [Path, Found] : Cases)
        EXPECT_EQ(Archives.FindImage(Path), Found) << Path;
}

TEST(Pk3Archives, ListsScriptsOfTheLastMountedArchiveFirstInDirectoryOrder)
{
    FContentTempFolder Folder;
    BuildZipFixture({{"scripts/z.shader", "", 0}, {"scripts/a.shader", "", 0}, {"scripts/notes.txt", "", 0}}).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
    BuildZipFixture({{"Scripts/M.SHADER", "", 0}, {"scripts/b.shader", "", 0}}).Write(Folder.Sub("q3/baseq3/pak1.pk3"));
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), true, Error)) << Error;
    // ListMembers sorts by name across archives, and folds the prefix and ending just as it does
    // member names. The .txt file is left out by its ending.
    EXPECT_EQ(Archives.ListMembers("Scripts\\", ".SHADER"),
              (std::vector<std::string>{"scripts/a.shader", "scripts/b.shader", "scripts/m.shader", "scripts/z.shader"}));
    // Here the later archive, pak1, comes first, and within an archive the order of its directory
    // is kept: m before b, then z before a. Sorting this list would lose the priority.
    EXPECT_EQ(Archives.ListMembersByPriority("scripts/", ".shader"),
              (std::vector<std::string>{"scripts/m.shader", "scripts/b.shader", "scripts/z.shader", "scripts/a.shader"}));
    // An empty prefix with an empty ending lists nothing, not every member.
    EXPECT_TRUE(Archives.ListMembers("", "").empty());
}

TEST(Pk3Archives, LooseSkinFilesAreCheckedAgainstTheirBuiltSizes)
{
    FContentTempFolder Folder;
    BuildZipFixture({{"models/gun.md3", "stock", 0}}).Write(Folder.Sub("q3/baseq3/pak0.pk3"));
    Folder.Put("skin/models/gun.md3", "skinned");
    Folder.Put("skin/scripts/gun.shader", "gun {}");
    FZvkPk3Archives Archives;
    std::string Error;
    ASSERT_TRUE(Archives.Mount(Folder.Sub("q3"), true, Error)) << Error;

    // "skinned" is 7 bytes and "gun {}" is 6, so the first size fits and the second doesn't. The
    // stock model must still be read afterwards, which means all files are checked before any is
    // added.
    const std::vector<int64_t> GrownSizes = {7, 5};
    EXPECT_FALSE(Archives.AddLooseFiles(Folder.Sub("skin"), {"models/gun.md3", "scripts/gun.shader"}, Error, &GrownSizes));
    EXPECT_EQ(Error, "A skin file is damaged (not the size it was built at).");
    EXPECT_EQ(ReadText(Archives, "models/gun.md3"), "stock") << "a refused pack adds nothing";

    struct FCase
    {
        std::vector<std::string> Names;
        std::vector<int64_t> Sizes;
        const char* Sentence;
    };
    // The unsafe name leads from the skin folder to a pak0.pk3 that really exists, so it is
    // refused for its form and not as a missing file. Two sizes for one name is a mismatch,
    // whereas no sizes at all is allowed.
    const FCase Refused[] = {
        {{}, {}, "A skin pack lists no files or too many."},
        {std::vector<std::string>(1025, "a"), {}, "A skin pack lists no files or too many."},
        {{"models/gun.md3"}, {7, 6}, "A skin pack lists sizes for other files."},
        {{"../q3/baseq3/pak0.pk3"}, {}, "Unsafe skin file name."},
        {{"models/missing.md3"}, {}, "A skin file is missing."},
    };
    for (const FCase& Case : Refused)
    {
        // An empty size list is passed as null, which leaves out the size check, so the name and
        // missing-file cases reach their own refusals.
        EXPECT_FALSE(Archives.AddLooseFiles(Folder.Sub("skin"), Case.Names, Error, Case.Sizes.empty() ? nullptr : &Case.Sizes));
        EXPECT_EQ(Error, Case.Sentence);
    }

    const std::vector<int64_t> BuiltSizes = {7, 6};
    ASSERT_TRUE(Archives.AddLooseFiles(Folder.Sub("skin"), {"models/gun.md3", "scripts/gun.shader"}, Error, &BuiltSizes)) << Error;
    EXPECT_EQ(ReadText(Archives, "models/gun.md3"), "skinned");
    EXPECT_EQ(Archives.ListMembersByPriority("scripts/", ".shader").front(), "scripts/gun.shader");

    // The file grows from 7 to 17 bytes after it was accepted. Loose files are checked again on
    // reading, with a different sentence than when they are added.
    Folder.Put("skin/models/gun.md3", "skinned and grown");
    std::vector<uint8_t> Bytes;
    EXPECT_FALSE(Archives.ReadMember("models/gun.md3", Bytes, Error));
    EXPECT_EQ(Error, "Skin file changed or became unavailable.");
}

TEST(Pk3Archives, ReadsEveryMemberOfTheOpenArenaArchives)
{
    if (!HasOpenArena())
        GTEST_SKIP() << "Debian's openarena-085-data is not installed (" << OpenArenaFolder << "): scripts/setup installs it.";
    size_t Members = 0;
    uint64_t Bytes = 0;
    // Archives is the number of archives visited here, not a reader as in the other tests. The
    // callback gets each member with its content already read.
    const int Archives = ForEachOpenArenaMember({}, [&](const std::string& Name, const FZvkPk3Member& Member, const std::vector<uint8_t>& Content) {
        EXPECT_EQ(Content.size(), Member.UncompressedSize) << Name;
        ++Members;
        Bytes += Content.size();
    });
    // Guards against a run that visits nothing, in which the size comparison above would pass
    // without ever being made.
    EXPECT_GT(Members, 100u);
    std::cout << "[ OpenArena ] " << Archives << " archives, " << Members << " members, " << Bytes << " bytes read and CRC-checked\n";
}
