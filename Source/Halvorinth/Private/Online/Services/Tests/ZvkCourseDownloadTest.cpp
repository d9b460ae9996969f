/*
 * Checks a course on its way from a game server to the maps folder: strict base64 decoding,
 * joining pieces in memory, judging the finished file, and saving it with a JSON note. The tests
 * share one small valid course, and a helper builds the matching description from a file's bytes,
 * so a test makes a mismatch by changing a single value. An accepted download runs Begin,
 * AcceptPiece with rising offsets, then Finish; the file check and the save are called directly
 * with whole files. Hashes come from the test helpers, and most refusals are compared by their
 * exact wording, so changing a message in the download code breaks tests here.
 */
#include "Game/Lobby/Public/ZvkCourseDownload.h"
#include "Game/Online/Public/ZvkDownloadedCourses.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "ZvkOpenSslDigest.h"
#include "ZvkPawnTestFixture.h"
#include "ZvkTestSupport.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <gtest/gtest.h>

namespace
{
// The smallest content the file check needs: one brush, a floor whose top lies at height 0, and
// one info_player_start above it. The tests below take one of these away or append bytes to get a
// refusal.
const std::string Course = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(-256, -256, -16, 256, 256, 0) + "}\n" +
                           ZvkTestEntity({{"classname", "info_player_start"}, {"origin", "0 0 24"}});

std::string Encode(const std::string& Bytes)
{
    // Base64 turns every started group of 3 bytes into 4 characters: 10 bytes give 4 * ((10 + 2) /
    // 3) = 16. EVP_EncodeBlock also writes a closing zero, which falls on the string's own
    // terminator and is not in the returned length.
    std::string Text(4 * ((Bytes.size() + 2) / 3), '\0');
    const int Length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(Text.data()),
                                       reinterpret_cast<const unsigned char*>(Bytes.data()), static_cast<int>(Bytes.size()));
    Text.resize(static_cast<size_t>(Length));
    return Text;
}

std::vector<uint8_t> Bytes(const std::string& Text) { return {Text.begin(), Text.end()}; }

// Size, map hash and SHA-256 are all taken from File, so the description fits exactly those bytes.
// To test a mismatch, change a field afterwards or pass other bytes.
FZvkCourseDescriptor Describe(const std::string& Id, const std::string& File)
{
    FZvkCourseDescriptor Descriptor;
    Descriptor.Id = Id;
    Descriptor.Title = "Harbour";
    Descriptor.Size = static_cast<int64_t>(File.size());
    Descriptor.MapHash = ZvkTestFnv1a(File);
    Descriptor.Sha256 = ZvkTestOpenSslSha256(File.data(), File.size());
    return Descriptor;
}

TEST(Base64, DecodesOnlyStrictStandardText)
{
    // Empty text is valid and gives no bytes. Refused are a space inside the text, missing padding
    // (6 characters, not a multiple of 4), the URL alphabet's "-", and padding where data must
    // stand.
    const struct
    {
        std::string Text;
        bool bValid;
        std::string Bytes;
    } Cases[] = {
        {"aGFyYm91cg==", true, "harbour"}, {"aGFyYm91cnM=", true, "harbours"}, {"aGFy", true, "har"},
        {"", true, ""},                     {"aGFy YQ==", false, ""},           {"aGFyYQ", false, ""},
        {"aGF-YQ==", false, ""},            {"a===", false, ""},                {"====", false, ""},
    };
    for (const auto& Case : Cases)
    {
        std::vector<uint8_t> Decoded;
        EXPECT_EQ(ZvkDecodeBase64(Case.Text, Decoded), Case.bValid) << Case.Text;
        // For refused text the expected bytes are empty, so a decoder that hands out the part it
        // managed before the error fails here.
        EXPECT_EQ(std::string(Decoded.begin(), Decoded.end()), Case.Bytes) << Case.Text;
    }
}

TEST(CourseDownload, TakesPiecesInOrderAndChecksTheEnd)
{
    // 100,000 bytes: two full pieces of 49,152 bytes and the rest.
    std::string File = Course;
    // The spaces only bring the file up to length. Pieces are joined without looking at what the
    // course says; that is left to ZvkCheckCourseFile.
    File.resize(100'000, ' ');
    FZvkCourseDownload Download;
    Download.Begin(Describe("hv_harbour", File), 1.0);
    std::string Error;
    int64_t Offset = 0;
    for (const size_t Length : {size_t(49'152), size_t(49'152), size_t(1'696)})
    {
        const std::string Piece = Encode(File.substr(static_cast<size_t>(Offset), Length));
        // 49,152 bytes encode to 49,152 / 3 * 4 = 65,536 characters, exactly the longest piece
        // text accepted; the next test shows 65,537 refused.
        ASSERT_LE(Piece.size(), 65'536u);
        // The id is in capitals although Begin got it in lower case: ids match without regard to
        // case. Each offset must equal the bytes already held, here 0, 49,152 and 98,304.
        ASSERT_TRUE(Download.AcceptPiece("HV_HARBOUR", Offset, 100'000, Piece, 2.0, Error)) << Error;
        Offset += static_cast<int64_t>(Length);
    }
    // The pieces came at 2.0 and Begin at 1.0, so this is the time of the last piece, not of the
    // start.
    EXPECT_EQ(Download.GetLastPieceAt(), 2.0);
    const FZvkCourseDescriptor& Described = Download.GetCourse();
    EXPECT_TRUE(Download.Finish("hv_harbour", 100'000, Described.MapHash, hv::ZvkLowerAscii(Described.Sha256), Error)) << Error;

    // One value is wrong in each row, so the message must name that value. The same download is
    // asked again after a successful Finish and after each failure, which works because Finish
    // leaves the received bytes and the description in place.
    const struct
    {
        int64_t Size;
        uint32_t MapHash;
        std::string Sha256;
        const char* Expected;
    } Ends[] = {
        {-1, Described.MapHash, Described.Sha256, "its size does not match"},
        {100'000, Described.MapHash + 1, Described.Sha256, "its map hash does not match"},
        {100'000, Described.MapHash, std::string(64, '0'), "its SHA-256 does not match"},
    };
    for (const auto& End : Ends)
    {
        EXPECT_FALSE(Download.Finish("hv_harbour", End.Size, End.MapHash, End.Sha256, Error));
        EXPECT_EQ(Error, End.Expected);
    }
    // Everything but the id is right here, so matching size and hashes do not make up for another
    // course's name.
    EXPECT_FALSE(Download.Finish("hv_other", 100'000, Described.MapHash, Described.Sha256, Error));
    EXPECT_EQ(Error, "the end of a course that was not asked for");
}

TEST(CourseDownload, RefusesEachBadPiece)
{
    const std::string File(10, 'x');
    // Each row breaks one rule for a 10-byte course. Empty data would decode as valid base64, so
    // the length rule has to refuse it. The 65,537 characters are no multiple of 4 either, yet the
    // length is what gets reported, so it is tested before decoding.
    const struct
    {
        std::string Course;
        int64_t Offset;
        int64_t Total;
        std::string Data;
        const char* Expected;
    } Cases[] = {
        {"hv_other", 0, 10, Encode("xx"), "a piece of a course that was not asked for"},
        {"hv_harbour", 0, 11, Encode("xx"), "a piece of a course of another size"},
        {"hv_harbour", 4, 10, Encode("xx"), "a piece out of order"},
        {"hv_harbour", 0, 10, "", "a piece of an impossible length"},
        {"hv_harbour", 0, 10, std::string(65'537, 'A'), "a piece of an impossible length"},
        {"hv_harbour", 0, 10, "eHh$", "a piece that is not base64"},
        {"hv_harbour", 0, 10, "====", "a piece that is not base64"},
        {"hv_harbour", 0, 10, Encode(std::string(11, 'x')), "more bytes than the course has"},
    };
    for (const auto& Case : Cases)
    {
        // A new download for each row, so that every piece is judged with nothing received and 0
        // as the expected offset.
        FZvkCourseDownload Download;
        Download.Begin(Describe("hv_harbour", File), 0.0);
        std::string Error;
        EXPECT_FALSE(Download.AcceptPiece(Case.Course, Case.Offset, Case.Total, Case.Data, 1.0, Error)) << Case.Expected;
        EXPECT_EQ(Error, Case.Expected);
        EXPECT_TRUE(Download.GetReceived().empty()) << Case.Expected << ": nothing of a refused piece is kept";
    }
    // Begin was never called. An empty id and a total of 0 must not pass as a match for a download
    // that has no course yet.
    FZvkCourseDownload Idle;
    std::string Error;
    EXPECT_FALSE(Idle.AcceptPiece("", 0, 0, Encode("x"), 0.0, Error));
    EXPECT_EQ(Error, "a piece of a course that was not asked for");
}

TEST(CourseDownload, ResumesOnlyTheSameFile)
{
    const std::string File(30, 'x');
    FZvkCourseDownload Download;
    Download.Begin(Describe("hv_harbour", File), 0.0);
    std::string Error;
    ASSERT_TRUE(Download.AcceptPiece("hv_harbour", 0, 30, Encode(File.substr(0, 12)), 1.0, Error)) << Error;

    // Id and digest return in capitals, as another server might write them; neither difference may
    // throw away the 12 bytes held.
    FZvkCourseDescriptor Again = Describe("HV_HARBOUR", File);
    std::transform(Again.Sha256.begin(), Again.Sha256.end(), Again.Sha256.begin(), [](char C) { return char(std::toupper(C)); });
    Download.Begin(Again, 5.0);
    EXPECT_EQ(Download.GetReceived().size(), 12u) << "same id, digest and size: the bytes stay";
    // The start time moves to the second Begin even though the bytes are kept.
    EXPECT_EQ(Download.GetStartedAt(), 5.0);

    // Same id and same size of 30, but other content and so another digest. Keeping the 12 old
    // bytes would mix two files.
    Download.Begin(Describe("hv_harbour", std::string(30, 'y')), 6.0);
    EXPECT_TRUE(Download.GetReceived().empty()) << "another digest starts at 0";
}

TEST(CourseDownload, ChecksTheCourseFile)
{
    // Each of these two lacks one thing: the first has a brush but no start, the second a start
    // but an empty worldspawn.
    const std::string NoStart = "{\n\"classname\" \"worldspawn\"\n" + ZvkTestBox(0, 0, 0, 64, 64, 64) + "}\n";
    const std::string NoBrush = "{\n\"classname\" \"worldspawn\"\n}\n" + ZvkTestEntity({{"classname", "info_player_start"}});
    // The limit is 8 * 1,048,576 = 8,388,608 bytes, and one byte more still reads as 8.0 MB. A
    // zero byte is refused although UTF-8 allows it. The other byte rows are an overlong zero, a
    // surrogate (U+D800), a character cut after two of its three bytes, and a value above
    // U+10FFFF.
    const struct
    {
        std::string File;
        const char* Expected;
    } Cases[] = {
        {Course, ""},
        {"", "the file is 1 KB, outside 1 byte to 8.0 MB"},
        {std::string(8'388'609, ' '), "the file is 8.0 MB, outside 1 byte to 8.0 MB"},
        {Course + std::string(1, '\0'), "the file is not UTF-8 text"},
        {Course + "\xC0\x80", "the file is not UTF-8 text"},
        {Course + "\xED\xA0\x80", "the file is not UTF-8 text"},
        {Course + "\xE2\x82", "the file is not UTF-8 text"},
        {Course + "\xF4\x90\x80\x80", "the file is not UTF-8 text"},
        {NoStart, "it has no info_player_start"},
        {NoBrush, "it has no brushes"},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        EXPECT_EQ(ZvkCheckCourseFile(Bytes(Case.File), ZvkLargestDownloadedCourse, Error), *Case.Expected == '\0') << Case.Expected;
        EXPECT_EQ(Error, Case.Expected);
    }
    std::string Error;
    EXPECT_FALSE(ZvkCheckCourseFile(Bytes("{ \"classname\" "), ZvkLargestDownloadedCourse, Error));
    // Only the beginning is compared, since the loader's own reason follows in the brackets.
    EXPECT_EQ(Error.rfind("it does not load as a course (", 0), 0u) << Error;
    // Exactly the largest size passes the size test and fails later.
    EXPECT_FALSE(ZvkCheckCourseFile(Bytes(std::string(8'388'608, ' ')), ZvkLargestDownloadedCourse, Error));
    EXPECT_EQ(Error.find("outside 1 byte"), std::string::npos) << Error;
}

TEST(CourseDownload, StoresTheCourseAndItsNote)
{
    FZvkTestFolder Folder;
    const std::string MapsDir = Folder / "maps";
    std::string Error;
    // The server name has outer spaces and a control character. The note must hold "Harbour
    // Server": trimmed, with the control character turned into a space.
    ASSERT_TRUE(ZvkSaveDownloadedCourse(MapsDir, Describe("hv_harbour", Course), Bytes(Course), "  Harbour\x01Server  ", Error))
        << Error;
    EXPECT_EQ(ZvkTestReadFile(MapsDir + "/hv_harbour.map"), Course);
    const hv::FZvkJson Note = hv::FZvkJson::parse(ZvkTestReadFile(MapsDir + "/hv_harbour.json"));
    EXPECT_EQ(Note["version"], 1);
    EXPECT_EQ(Note["title"], "Harbour");
    EXPECT_EQ(Note["size"], Course.size());
    EXPECT_EQ(Note["server"], "Harbour Server");
    EXPECT_EQ(Note["sha256"], ZvkTestOpenSslSha256(Course.data(), Course.size()));
    EXPECT_EQ(Note["downloadedAt"].get<std::string>().size(), 24u) << "YYYY-MM-DDTHH:MM:SS.mmmZ";
    // Counting every entry, rather than looking for known names, also catches a leftover temporary
    // file whatever it is called.
    size_t Files = 0;
    for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(MapsDir))
        ++Files;
    EXPECT_EQ(Files, 2u) << "no temporary file is left";
}

TEST(CourseDownload, RefusesToStoreWhatDoesNotMatch)
{
    FZvkTestFolder Folder;
    const std::string MapsDir = Folder / "maps";
    // A plain file where the maps folder should be, so that creating the folder fails.
    ZvkTestWriteFile(Folder / "not-a-folder", "x");
    // Starts from a description that fits and lets the caller spoil one field, so each message can
    // be tied to one cause.
    const auto Changed = [](auto Change) {
        FZvkCourseDescriptor Descriptor = Describe("hv_harbour", Course);
        Change(Descriptor);
        return Descriptor;
    };
    // The id becomes part of a file name, so "../hv_harbour" would lead out of the folder. The
    // last row has no fixed text because its message contains the test folder's path, known only
    // at run time.
    const struct
    {
        FZvkCourseDescriptor Descriptor;
        std::string Folder;
        const char* Expected;
    } Cases[] = {
        {Describe("../hv_harbour", Course), MapsDir, "its id is not a course name"},
        {Describe("hv_vector", Course), MapsDir, "it ships with every game and is never downloaded"},
        {Changed([](FZvkCourseDescriptor& D) { ++D.Size; }), MapsDir, "its size is not the one the server described"},
        {Changed([](FZvkCourseDescriptor& D) { ++D.MapHash; }), MapsDir, "its map hash is not the one the server described"},
        {Changed([](FZvkCourseDescriptor& D) { D.Sha256 = std::string(64, 'a'); }), MapsDir,
         "its SHA-256 is not the one the server described"},
        {Describe("hv_harbour", Course), Folder / "not-a-folder", nullptr},
    };
    for (const auto& Case : Cases)
    {
        std::string Error;
        EXPECT_FALSE(ZvkSaveDownloadedCourse(Case.Folder, Case.Descriptor, Bytes(Course), "s", Error));
        EXPECT_EQ(Error, Case.Expected ? std::string(Case.Expected) : "could not create " + Case.Folder);
    }
    EXPECT_FALSE(std::filesystem::exists(MapsDir + "/hv_harbour.map"));
    EXPECT_FALSE(std::filesystem::exists(MapsDir + "/hv_vector.map"));
}

TEST(CourseDownload, ThePlayersOwnFileOfTheSameNameIsKeptAsideBeforeTheDownloadTakesItsName)
{
    // Both are the course plus one comment line, so all three texts have different digests and can
    // be told apart after the save.
    const std::string Own = Course + "// made in the editor\n";
    const std::string Earlier = Course + "// an earlier version from a server\n";
    const std::string Digest = ZvkTestOpenSslSha256(Course.data(), Course.size());
    // The note's sha256 is what marks a file as downloaded: a course file counts as the server's
    // when its digest equals the one in the note beside it.
    const auto NoteFor = [](const std::string& File) {
        return hv::FZvkJson{{"version", 1}, {"id", "hv_harbour"}, {"server", "Harbour"},
                            {"sha256", ZvkTestOpenSslSha256(File.data(), File.size())}}
            .dump();
    };
    // A copy is expected just where the file is neither what its note describes nor the very bytes
    // being saved. In the fourth row a note exists but carries the digest of Earlier, so the file
    // beside it still counts as the player's.
    const struct
    {
        const char* Name;
        std::map<std::string, std::string> Before;
        std::string Kept;
    } Cases[] = {
        {"nothing of that name", {}, ""},
        {"the player's course, no note", {{"hv_harbour.map", Own}}, "hv_harbour-own.map"},
        {"the player's course, the first name for a copy taken",
         {{"hv_harbour.map", Own}, {"hv_harbour-own.map", "older copy"}}, "hv_harbour-own-2.map"},
        {"the player's course beside the note of an earlier download",
         {{"hv_harbour.map", Own}, {"hv_harbour.json", NoteFor(Earlier)}}, "hv_harbour-own.map"},
        {"an earlier download with its note", {{"hv_harbour.map", Earlier}, {"hv_harbour.json", NoteFor(Earlier)}}, ""},
        {"the very bytes the server sends", {{"hv_harbour.map", Course}}, ""},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        FZvkTestFolder Folder;
        const std::string MapsDir = Folder / "maps";
        for (const auto& [Name, Bytes] : Case.Before)
            ZvkTestWriteFile(MapsDir + "/" + Name, Bytes);
        std::string Error;
        // Starting from a value that is no file name shows that the save empties the name when
        // nothing was kept.
        std::string Kept = "unset";
        ASSERT_TRUE(ZvkSaveDownloadedCourse(MapsDir, Describe("hv_harbour", Course), Bytes(Course), "Harbour", Error, &Kept))
            << Error;
        EXPECT_EQ(Kept, Case.Kept);
        EXPECT_EQ(ZvkTestReadFile(MapsDir + "/hv_harbour.map"), Course);
        if (!Case.Kept.empty())
        {
            EXPECT_EQ(ZvkTestReadFile(MapsDir + "/" + Case.Kept), Own) << "the player's bytes, whole";
        }
        // The course file and its note are meant to be replaced; anything else that was there,
        // such as "older copy", must keep its bytes.
        for (const auto& [Name, Bytes] : Case.Before)
        {
            if (Name != "hv_harbour.map" && Name != "hv_harbour.json")
            {
                EXPECT_EQ(ZvkTestReadFile(MapsDir + "/" + Name), Bytes) << Name << " is never overwritten";
            }
        }
        EXPECT_EQ(hv::FZvkJson::parse(ZvkTestReadFile(MapsDir + "/hv_harbour.json"))["sha256"], Digest);
    }
}

TEST(CourseDownload, ThePlayersOwnFileStaysWhereItIsWhenNoCopyCanBeMade)
{
    FZvkTestFolder Folder;
    const std::string MapsDir = Folder / "maps";
    const std::string Own = Course + "// made in the editor\n";
    ZvkTestWriteFile(MapsDir + "/hv_harbour.map", Own);
    // Number 1 has no suffix, so this takes hv_harbour-own.map and then hv_harbour-own-2.map up to
    // hv_harbour-own-99.map, leaving no name for a copy.
    for (int Number = 1; Number <= 99; ++Number)
        ZvkTestWriteFile(MapsDir + "/hv_harbour-own" + (Number == 1 ? std::string() : "-" + std::to_string(Number)) + ".map", "x");
    std::string Error;
    EXPECT_FALSE(ZvkSaveDownloadedCourse(MapsDir, Describe("hv_harbour", Course), Bytes(Course), "Harbour", Error));
    EXPECT_EQ(Error, "your own hv_harbour.map could not be kept aside, so it was left as it is");
    EXPECT_EQ(ZvkTestReadFile(MapsDir + "/hv_harbour.map"), Own);
    // No note either: one with the server's digest beside the player's file would describe bytes
    // that are not there.
    EXPECT_FALSE(std::filesystem::exists(MapsDir + "/hv_harbour.json"));
}
}
