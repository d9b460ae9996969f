/*
 * Drives FZvkPackageDownload against real folders on disk, with the tests playing both the server
 * and the map mirror. FTransfer ties one download to the version it should receive: Begin points
 * it at a staging folder, OpenPartFile says which run of files to ask for and from which byte, and
 * AcceptPiece and FinishFile bring the bytes in. Files the mirror writes skip the pieces and are
 * vouched for by CheckFileProgress instead. File numbers index Listed, and package.json has to
 * come first, because the download learns the other files from it. Once all files are done, the
 * staging folder is what ZvkInstallMapPackage takes.
 */
#include "Game/Lobby/Public/ZvkPackageDownload.h"
#include "Game/Online/Public/Tests/ZvkPackageTestVersion.h"
#include "Game/Online/Public/ZvkPackageInstall.h"
#include "Game/Profile/Public/ZvkBase64.h"
#include "Game/Profile/Public/ZvkPackageFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
using namespace ZvkPackageTest;

// Pieces travel as text, so raw bytes are encoded before they are handed to AcceptPiece.
std::string Base64(const std::string& Bytes)
{
    return ZvkEncodeBase64(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size());
}

// The listed order of the fixture's files: index 0 is package.json.
const char* const Listed[] = {"package.json",          "hv_x.map",             "hv_x.original.json",
                              "hv_x.geo/vertices.bin", "hv_x.geo/indices.bin", "hv_x.tex/a.png"};

// package.json describes the other files and is not itself in Version.Files, so index 0 takes the
// manifest text. For the rest, at() throws on a path the fixture lacks instead of adding an empty
// entry.
std::string FileBytes(const FPackageVersion& Version, int32_t File)
{
    return File == 0 ? Version.ManifestText : Version.Files.at(Listed[File]);
}

// One download with the courses folder and the version it works on. Member order matters: Staging
// is initialised from Courses.Dir and Version.Description, so both must be declared before it.
struct FTransfer
{
    FCourses Courses;
    FPackageVersion Version{"hv_x.tex/a.png"};
    FZvkPackageDownload Download;
    std::string Staging = ZvkPackageStagingDir(Courses.Dir, Version.Description);

    // Kept apart from construction so that a test can first put files, parts or links into Staging
    // and see what Begin makes of them.
    void Begin() { Download.Begin(Version.Description, Staging, 1.0); }

    // Sends a file in pieces of at most 40 bytes, then its end.
    void Send(int32_t File, int64_t From, bool& bNeedRequest, bool& bAllDone)
    {
        // With 96 bytes and From 0 the pieces start at 0, 40 and 80 and carry 40, 40 and 16 bytes;
        // with From 40 the first is left out. If From equals the size, no piece is sent and only
        // the end of the file follows. Pieces name the course HV_X and the end names it hv_x, so
        // both spellings must be taken for the same package.
        const std::string Bytes = FileBytes(Version, File);
        std::string Error;
        for (size_t At = static_cast<size_t>(From); At < Bytes.size(); At += 40)
            ASSERT_TRUE(Download.AcceptPiece("HV_X", File, static_cast<int64_t>(At), static_cast<int64_t>(Bytes.size()),
                                             Base64(Bytes.substr(At, 40)), 2.0, Error))
                << File << ": " << Error;
        // An ASSERT leaves only this function, so after a failure here Receive still goes on to
        // its next file. The digest covers the whole file, including bytes that were already in a
        // part file.
        ASSERT_TRUE(Download.FinishFile("hv_x", File, static_cast<int64_t>(Bytes.size()), Sha(Bytes), bNeedRequest, bAllDone,
                                        Error))
            << File << ": " << Error;
    }

    // Asks, then receives the whole run of files asked for.
    void Receive(int32_t ExpectFirst, int32_t ExpectLast, int64_t ExpectOffset, bool& bAllDone)
    {
        // The outputs start at -1, a value no valid answer has, so an OpenPartFile that left them
        // unset would fail the comparisons below.
        int32_t First = -1, Last = -1;
        int64_t Offset = -1;
        std::string Error;
        ASSERT_TRUE(Download.OpenPartFile(First, Last, Offset, Error)) << Error;
        EXPECT_EQ(First, ExpectFirst);
        EXPECT_EQ(Last, ExpectLast);
        EXPECT_EQ(Offset, ExpectOffset);
        for (int32_t File = First; File <= Last; ++File)
        {
            // One request covers a whole run, so a new one may be called for only after its last
            // file. The resume offset belongs to the first file of the run; those after it start
            // at byte 0.
            bool bNeedRequest = false;
            Send(File, File == First ? Offset : 0, bNeedRequest, bAllDone);
            EXPECT_EQ(bNeedRequest, File == Last) << File;
        }
    }

    int64_t Size(int32_t File) const { return static_cast<int64_t>(FileBytes(Version, File).size()); }

    // Stages every file but Missing, begins, and asks for the next file.
    int32_t BeginWithout(int32_t Missing)
    {
        // Stage's second argument lists the files to leave out. With package.json staged, Begin
        // already knows the list, and the returned file number should be Missing itself.
        Version.Stage(Staging, {Listed[Missing]});
        Begin();
        int32_t First = -1, Last = -1;
        int64_t Offset = -1;
        std::string Error;
        EXPECT_TRUE(Download.OpenPartFile(First, Last, Offset, Error)) << Error;
        return First;
    }
};

// The whole path without a restart: package.json alone in the first request, as nothing else is
// known yet, then files 1 to 5 in one run, then the install.
TEST(PackageDownload, ReceivesThePackageInTwoRequestsAndHandsOverAnInstallableStagingFolder)
{
    FTransfer T;
    // The folder name joins the course id and the first 16 characters of the package's SHA-256, so
    // two versions of a course get different folders.
    EXPECT_EQ(T.Staging, T.Courses.Dir + "/.package-staging/hv_x-" + T.Version.Description.Sha256.substr(0, 16));
    T.Begin();
    bool bAllDone = false;
    T.Receive(0, 0, 0, bAllDone);
    EXPECT_FALSE(bAllDone);
    ASSERT_TRUE(T.Download.IsManifestKnown());
    EXPECT_EQ(T.Download.GetFileCount(), 6);
    T.Receive(1, 5, 0, bAllDone);
    EXPECT_TRUE(bAllDone);
    EXPECT_EQ(T.Download.GetReceived(), T.Version.Description.Size);
    int32_t First = 0, Last = 0;
    int64_t Offset = 0;
    // OpenPartFile returns false both on failure and when nothing is left to ask for; an empty
    // Error marks the second. The leftover text proves that the call clears Error itself.
    std::string Error = "left over";
    EXPECT_FALSE(T.Download.OpenPartFile(First, Last, Offset, Error));
    EXPECT_EQ(Error, "") << "every file done";
    for (int32_t File = 0; File < 6; ++File)
        EXPECT_EQ(ZvkTestReadFile(T.Staging + "/" + Listed[File]), FileBytes(T.Version, File)) << File;
    ASSERT_TRUE(ZvkInstallMapPackage(T.Courses.Dir, T.Version.Description, T.Staging, "Harbour", Error)) << Error;
    EXPECT_TRUE(ZvkIsMapPackageInstalled(T.Courses.Dir, T.Version.Description));
}

// Files 1 and 2 are staged whole and file 3 as a part, so the next request must start inside file
// 3 and run on to file 5.
TEST(PackageDownload, AfterARestartAsksOnlyForWhatIsMissingFromWhereItStopped)
{
    FTransfer T;
    ZvkTestWriteFile(T.Staging + "/package.json", T.Version.ManifestText);
    for (int32_t File : {1, 2})
        ZvkTestWriteFile(T.Staging + "/" + Listed[File], FileBytes(T.Version, File));
    // 40 of the file's 96 bytes arrived before the restart. The .part ending is what tells an
    // unfinished file from a finished one.
    ZvkTestWriteFile(T.Staging + "/" + Listed[3] + ".part", FileBytes(T.Version, 3).substr(0, 40));
    T.Begin();
    ASSERT_TRUE(T.Download.IsManifestKnown());
    // Begin counts finished files only; the 40 bytes in the part file are not in the total yet.
    EXPECT_EQ(T.Download.GetReceived(), T.Size(0) + T.Size(1) + T.Size(2));
    bool bAllDone = false;
    T.Receive(3, 5, 40, bAllDone);
    EXPECT_TRUE(bAllDone);
    EXPECT_EQ(T.Download.GetReceived(), T.Version.Description.Size);
    // The first 40 bytes come from disk and the rest from pieces at 40 and 80, so equal bytes show
    // that the two were joined without a gap or overlap.
    EXPECT_EQ(ZvkTestReadFile(T.Staging + "/" + Listed[3]), FileBytes(T.Version, 3));
}

// File 3 has 96 bytes. A part of 97 cannot be a beginning of it and is dropped, so the offset is
// 0; a part of 96 is kept and leaves only the end of the file to come; an empty part is the same
// as none.
TEST(PackageDownload, APartFileLongerThanItsFileStartsOverAndOneOfExactlyItsSizeIsResumedAtItsEnd)
{
    const struct
    {
        int64_t PartBytes;
        int64_t Offset;
    } Cases[] = {{97, 0}, {96, 96}, {0, 0}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.PartBytes);
        FTransfer T;
        T.Version.Stage(T.Staging, {Listed[3], Listed[4], Listed[5]});
        // Only the length of the part decides the offset at this point. Its content is judged by
        // the digest when the file ends.
        ZvkTestWriteFile(T.Staging + "/" + Listed[3] + ".part", std::string(static_cast<size_t>(Case.PartBytes), 'v'));
        T.Begin();
        int32_t First = -1, Last = -1;
        int64_t Offset = -1;
        std::string Error;
        ASSERT_TRUE(T.Download.OpenPartFile(First, Last, Offset, Error)) << Error;
        EXPECT_EQ(First, 3);
        EXPECT_EQ(Last, 5);
        EXPECT_EQ(Offset, Case.Offset);
        EXPECT_EQ(T.Download.GetCurrentReceived(), Case.Offset);
    }
}

// Each case spoils one property of a piece for file 1, the map, which is the only file missing.
// The exact error text shows which test turned the piece away.
TEST(PackageDownload, RefusesPiecesThatDoNotFitWhatWasAskedFor)
{
    const std::string Fits = Base64(std::string(24, 'i'));
    const struct
    {
        const char* Why;
        std::string Course;
        int32_t File;
        int64_t Offset;
        // 0 stands for the map's true size, which is known only once the fixture exists; any other
        // value is sent as it is.
        int64_t FileSize;
        std::string Data;
        const char* Error;
    } Cases[] = {
        {"another course", "hv_y", 1, 0, 0, Fits, "a piece of a package that was not asked for"},
        {"another file", "hv_x", 2, 0, 0, Fits, "a piece of a package that was not asked for"},
        {"a gap", "hv_x", 1, 4, 0, Fits, "a piece out of order"},
        {"a negative offset", "hv_x", 1, -1, 0, Fits, "a piece out of order"},
        {"another file size", "hv_x", 1, 0, 1, Fits, "a piece of a file of another size"},
        {"no data", "hv_x", 1, 0, 0, "", "a piece of an impossible length"},
        {"65,537 characters", "hv_x", 1, 0, 0, std::string(65537, 'A'), "a piece of an impossible length"},
        // 65,536 characters pass the length test; 49,152 bytes are more than
        // the map has.
        {"65,536 characters", "hv_x", 1, 0, 0, std::string(65536, 'A'), "more bytes than the file has"},
        {"not base64", "hv_x", 1, 0, 0, "a*b=", "a piece that is not base64"},
        {"one byte past the end", "hv_x", 1, 0, 0, "", "more bytes than the file has"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FTransfer T;
        // The request must be open first, since a piece is measured against the file and offset
        // that were asked for.
        ASSERT_EQ(T.BeginWithout(1), 1);
        std::string Error;
        const int64_t MapSize = T.Size(1);
        // This case needs the map's own bytes plus one, which the table cannot hold, so its empty
        // Data is replaced here. The "no data" case keeps its empty text.
        const std::string Data =
            std::string(Case.Why) == "one byte past the end" ? Base64(FileBytes(T.Version, 1) + "x") : Case.Data;
        EXPECT_FALSE(T.Download.AcceptPiece(Case.Course, Case.File, Case.Offset, Case.FileSize ? Case.FileSize : MapSize,
                                            Data, 3.0, Error));
        EXPECT_EQ(Error, Case.Error);
        // Closed before measuring, as bytes still held in a write buffer would not show in the
        // size on disk. The part file exists because opening the request created it.
        T.Download.ClosePartFile();
        EXPECT_EQ(std::filesystem::file_size(T.Staging + "/hv_x.map.part"), 0u) << "nothing written";
    }
}

// All bytes arrive correctly in each case; only what is said at the end of the file varies. A
// refused end must leave nothing under the final name.
TEST(PackageDownload, KeepsAFileOnlyWhenItsEndMatchesTheDescription)
{
    const struct
    {
        const char* Why;
        int32_t File;
        // Added to the true size in the end message, so 1 announces 97 bytes for a file of 96.
        int64_t SizeShift;
        bool bUpperDigest;
        bool bOtherDigest;
        const char* Error;
    } Cases[] = {
        {"as described", 3, 0, false, false, ""},
        {"digest in capitals", 3, 0, true, false, ""},
        {"another digest", 3, 0, false, true, "a file's SHA-256 is not the one described"},
        {"another size", 3, 1, false, false, "a file's size does not match"},
        {"another file", 4, 0, false, false, "the end of a file that was not asked for"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FTransfer T;
        ASSERT_EQ(T.BeginWithout(3), 3);
        std::string Error;
        const std::string Bytes = FileBytes(T.Version, 3);
        ASSERT_TRUE(T.Download.AcceptPiece("hv_x", 3, 0, T.Size(3), Base64(Bytes), 2.0, Error)) << Error;
        // The digest of other text has the right length and alphabet, so only the comparison with
        // the described one can refuse it. Capitals must not matter.
        std::string Digest = Case.bOtherDigest ? Sha("other") : Sha(Bytes);
        if (Case.bUpperDigest)
            std::transform(Digest.begin(), Digest.end(), Digest.begin(), ::toupper);
        bool bNeedRequest = false, bAllDone = false;
        const bool bKept = T.Download.FinishFile("hv_x", Case.File, T.Size(3) + Case.SizeShift, Digest, bNeedRequest,
                                                 bAllDone, Error);
        EXPECT_EQ(bKept, std::string(Case.Error).empty());
        EXPECT_EQ(bKept ? std::string() : Error, Case.Error);
        EXPECT_EQ(std::filesystem::exists(T.Staging + "/" + Listed[3]), bKept);
        // File 3 was the only one missing, so keeping it completes the package and refusing it
        // does not.
        EXPECT_EQ(bAllDone, bKept);
    }
}

// The installed version counts as a source: a file whose description is unchanged is not asked for
// again. Runs lists the requests expected, as first and last file number.
TEST(PackageDownload, FetchesOnlyTheFilesTheInstalledVersionDoesNotHoldUnchanged)
{
    const struct
    {
        const char* Why;
        std::string Texture;
        std::string Map;
        // Files that are already held split the requests. With files 2 and 5 changed and 3 and 4
        // held, two runs are needed; the changed map touches files 1 and 2, which are neighbours
        // and share one.
        std::vector<std::pair<int32_t, int32_t>> Runs;
    } Cases[] = {
        // A new texture: the sidecar names it, so both change.
        {"new texture", "hv_x.tex/b.png", GoodMap, {{2, 2}, {5, 5}}},
        {"changed map", "hv_x.tex/a.png", GoodMap + "// changed\n", {{1, 2}}},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Why);
        FCourses Courses;
        const FPackageVersion Installed("hv_x.tex/a.png");
        Installed.Stage(Courses.Staging);
        std::string Error;
        ASSERT_TRUE(Courses.Install(Installed, Error)) << Error;

        const FPackageVersion Next(Case.Texture, Case.Map);
        const std::string Staging = ZvkPackageStagingDir(Courses.Dir, Next.Description);
        // Staging package.json beforehand lets Begin compare the new list with the installed one
        // at once, without a first request for it.
        ZvkTestWriteFile(Staging + "/package.json", Next.ManifestText);
        FZvkPackageDownload Download;
        Download.Begin(Next.Description, Staging, 1.0);
        ASSERT_TRUE(Download.IsManifestKnown());
        for (const auto& [ExpectFirst, ExpectLast] : Case.Runs)
        {
            int32_t First = -1, Last = -1;
            int64_t Offset = -1;
            ASSERT_TRUE(Download.OpenPartFile(First, Last, Offset, Error)) << Error;
            EXPECT_EQ(First, ExpectFirst);
            EXPECT_EQ(Last, ExpectLast);
            // The mirror writes finished files under their final names, so the part file that
            // OpenPartFile prepared has no use here and is dropped before they arrive.
            Download.DiscardPartFile();
            // The run arrives as the map mirror would bring it.
            for (int32_t File = First; File <= Last; ++File)
            {
                // The manifest's list leaves out package.json, so it is one behind the file
                // numbers: file 5 is Files[4].
                ZvkTestWriteFile(Download.GetFileName(File),
                                 Next.Files.at(Download.GetManifest().Files[static_cast<size_t>(File - 1)].Path));
                ASSERT_TRUE(Download.CheckFileProgress(File, Error)) << Error;
            }
        }
        int32_t First = -1, Last = -1;
        int64_t Offset = -1;
        EXPECT_FALSE(Download.OpenPartFile(First, Last, Offset, Error));
        // The total reaches the full package size although few files were fetched, so the files
        // held by the installed version are counted as received.
        EXPECT_EQ(Download.GetReceived(), Next.Description.Size);
    }
}

// Covers both ways a bad package.json can turn up: already staged when the download begins, and
// written by the mirror afterwards.
TEST(PackageDownload, ARefusedPackageJsonClearsItsStagingFolder)
{
    FTransfer T;
    std::string Damaged = T.Version.ManifestText;
    // Flipping one bit keeps the length, so the size cannot give the damage away and the digest
    // has to. The map staged beside it is intact and still goes with the folder.
    Damaged[10] ^= 0x01;
    ZvkTestWriteFile(T.Staging + "/package.json", Damaged);
    ZvkTestWriteFile(T.Staging + "/hv_x.map", FileBytes(T.Version, 1));
    T.Begin();
    EXPECT_FALSE(T.Download.IsManifestKnown());
    EXPECT_FALSE(std::filesystem::exists(T.Staging)) << "the next attempt starts over";

    FTransfer Mirror;
    Mirror.Begin();
    ZvkTestWriteFile(Mirror.Staging + "/package.json", Damaged);
    std::string Error;
    EXPECT_FALSE(Mirror.Download.CheckFileProgress(0, Error));
    EXPECT_EQ(Error, "its package.json is not the one the server described");
    EXPECT_FALSE(std::filesystem::exists(Mirror.Staging));
}

// CheckFileProgress accepts a file once, and only when it is in the known list and not done yet.
// After package.json the order is free: file 4 is accepted while 1 to 3 are missing.
TEST(PackageDownload, ChecksFilesTheMirrorWrote)
{
    FTransfer T;
    T.Begin();
    std::string Error;
    EXPECT_FALSE(T.Download.CheckFileProgress(1, Error)) << "the list is not known yet";
    EXPECT_EQ(Error, "a file that was not asked for");
    ZvkTestWriteFile(T.Staging + "/package.json", T.Version.ManifestText);
    ASSERT_TRUE(T.Download.CheckFileProgress(0, Error)) << Error;
    EXPECT_EQ(T.Download.GetReceived(), T.Size(0));
    EXPECT_FALSE(T.Download.CheckFileProgress(0, Error));
    EXPECT_EQ(Error, "a file that was not asked for");
    // One byte too many is refused, but the refusal is not final: the same file passes below once
    // it has been written correctly.
    ZvkTestWriteFile(T.Staging + "/" + Listed[4], FileBytes(T.Version, 4) + "x");
    EXPECT_FALSE(T.Download.CheckFileProgress(4, Error));
    EXPECT_EQ(Error, "a file's size does not match");
    ZvkTestWriteFile(T.Staging + "/" + Listed[4], FileBytes(T.Version, 4));
    EXPECT_TRUE(T.Download.CheckFileProgress(4, Error)) << Error;
    EXPECT_TRUE(T.Download.IsFileDone(4));
    EXPECT_EQ(T.Download.GetReceived(), T.Size(0) + T.Size(4));
}

// A folder is taken for another version of the course only if its name is the id, a dash and
// exactly 16 lowercase hex digits. The word, the capitals and the 17 digits among the names each
// miss that form.
TEST(PackageDownload, BeginningAVersionRemovesOnlyTheOtherVersionsOfTheSameCourse)
{
    FZvkTestFolder Folder;
    const std::string Parent = Folder / "maps/.package-staging";
    for (const char* Name : {"hv_x-0123456789abcdef", "hv_x-fedcba9876543210", "hv_y-0123456789abcdef", "hv_x-old",
                             "hv_x-0123456789ABCDEF", "hv_x-0123456789abcdef0"})
        ZvkTestWriteFile(Parent + "/" + Name + "/file", "x");
    // A link among them is never followed or removed.
    ZvkTestWriteFile(Folder / "outside/keep", "x");
    // The link's name has the form of an old version, so it stays because it is a link and not
    // because of its name.
    std::filesystem::create_directory_symlink(Folder / "outside", Parent + "/hv_x-aaaaaaaaaaaaaaaa");
    FZvkPackageDescriptor Package;
    Package.Id = "hv_x";
    // The first 16 characters match one of the folders above, which makes that folder the version
    // being begun; 48 zeros fill the digest up to 64.
    Package.Sha256 = "fedcba9876543210" + std::string(48, '0');
    FZvkPackageDownload Download;
    Download.Begin(Package, ZvkPackageStagingDir(Folder / "maps", Package), 1.0);
    EXPECT_FALSE(std::filesystem::exists(Parent + "/hv_x-0123456789abcdef"));
    for (const char* Kept : {"hv_x-fedcba9876543210", "hv_y-0123456789abcdef", "hv_x-old", "hv_x-0123456789ABCDEF",
                             "hv_x-0123456789abcdef0", "hv_x-aaaaaaaaaaaaaaaa"})
        EXPECT_TRUE(std::filesystem::exists(Parent + "/" + Kept + "/" + (std::string(Kept).ends_with("aaaa") ? "keep" : "file")))
            << Kept;
}
}

namespace
{
// Every file below Folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& Folder)
{
    // Paths are stored relative to Folder and sorted by the map, so two snapshots compare equal
    // exactly when the same files hold the same bytes, whatever order the disk lists them in.
    std::map<std::string, std::string> Found;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
        if (Entry.is_regular_file())
            Found[std::filesystem::relative(Entry.path(), Folder).string()] = ZvkTestReadFile(Entry.path().string());
    return Found;
}
}

TEST(PackageDownload, AStagingFolderThatIsALinkIsNeitherReadNorWrittenNorClearedAndTheDownloadSaysWhy)
{
    // The link stands either for .package-staging itself or for the
    // package's own folder in it; outside, a whole staged version waits
    // with a stray file beside it.
    for (const bool bWholeStagingFolder : {true, false})
    {
        SCOPED_TRACE(bWholeStagingFolder ? ".package-staging is a link" : "the package's folder is a link");
        FTransfer T;
        const std::string Outside = T.Courses.Folder / "elsewhere";
        const std::string Below = std::filesystem::path(T.Staging).filename().string();
        // The version is placed so that T.Staging leads to it through either link. Everything
        // needed could be read there, so a refusal can only come from the link.
        T.Version.Stage(bWholeStagingFolder ? Outside + "/" + Below : Outside);
        ZvkTestWriteFile(Outside + "/stray", "not the game's");
        const std::map<std::string, std::string> Before = FilesBelow(Outside);
        std::filesystem::create_directories(T.Courses.Dir + "/.package-staging");
        if (bWholeStagingFolder)
        {
            // The folder made above is still empty, so remove succeeds and frees the name for the
            // link. In the other case it stays as the parent of the link.
            std::filesystem::remove(T.Courses.Dir + "/.package-staging");
            std::filesystem::create_directory_symlink(Outside, T.Courses.Dir + "/.package-staging");
        }
        else
            std::filesystem::create_directory_symlink(Outside, T.Staging);

        // Begin reports no error itself; the reason comes out of the OpenPartFile call below.
        T.Begin();
        EXPECT_FALSE(T.Download.IsManifestKnown()) << "nothing is read through the link";
        int32_t First = -1, Last = -1;
        int64_t Offset = -1;
        std::string Error;
        EXPECT_FALSE(T.Download.OpenPartFile(First, Last, Offset, Error));
        EXPECT_EQ(Error, ZvkLinkedStagingText);

        // Emptied so that the same text found again must come from the install and not from the
        // download before it.
        Error.clear();
        EXPECT_FALSE(ZvkInstallMapPackage(T.Courses.Dir, T.Version.Description, T.Staging, "Harbour", Error));
        EXPECT_EQ(Error, ZvkLinkedStagingText);
        EXPECT_FALSE(T.Courses.Has("hv_x.map"));

        ZvkClearPackageStaging(T.Staging);
        EXPECT_EQ(FilesBelow(Outside), Before) << "what lies behind the link is left as it was";
    }
}
