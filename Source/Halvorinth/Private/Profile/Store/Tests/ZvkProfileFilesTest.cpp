/*
 * Checks the functions that read, replace and set aside a single JSON file. A read hands back the
 * bytes with their SHA-1 digest, or the word "missing", and a write takes that digest as the state
 * it expects on disk: if the file differs it refuses, and on success it stores the new digest for
 * the next write. FZvkAtomicJsonWriter splits the write in two: Write() takes the lock and
 * prepares a temporary file, Commit() puts it in place of the target. Failures are told apart by
 * their full sentences, so the texts here must follow any rewording.
 */
#include "Game/Profile/Public/ZvkProfileFiles.h"
#include "Platform/Public/Services/ZvkClock.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "ZvkTestSupport.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <openssl/sha.h>
#include <gtest/gtest.h>
#include <regex>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
const char* const Changed = "The profile changed in another game instance. Reload the profile before saving; no data was overwritten.";

// Digests of these exact texts, worked out with sha1sum.
const char* const VersionText = "{\n  \"version\": 1\n}";
// Taken over the exact bytes, so a change of indentation or a newline at the end would alter the
// digest even with equal values.
const char* const VersionDigest = "D5E38B85CA379BFF7651BA5E88C2ED642B4041C4";
// "version" comes before "name", so the writer must keep the order of insertion; sorted keys would
// give another text and another digest.
const char* const RunnerText = "{\n  \"version\": 1,\n  \"name\": \"Runner\"\n}";
const char* const RunnerDigest = "7C263E34488508B2F5D0B13EAD1CDBB13A4B4033";

// Upper-case hex of OpenSSL's SHA-1, the reference for the kept copies' names.
std::string Sha1Hex(const std::string& Text)
{
    unsigned char Digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(Text.data()), Text.size(), Digest);
    std::string Hex;
    for (const unsigned char Byte : Digest)
    {
        char Pair[3];
        // The width of two keeps a leading zero: the byte 0x0A becomes "0A". As a lone "A" it
        // would shorten the digest. Pair has a third place for the terminating zero.
        std::snprintf(Pair, sizeof Pair, "%02X", Byte);
        Hex += Pair;
    }
    return Hex;
}

// Asks the system directly instead of the program's clock, which the test of kept copies replaces
// with a pretended one. The date is in UTC, as local time can already be on another day.
std::string RealUtcDate()
{
    const std::time_t Now = std::time(nullptr);
    std::tm Parts{};
    gmtime_r(&Now, &Parts);
    char Text[16];
    std::strftime(Text, sizeof Text, "%Y%m%d", &Parts);
    return Text;
}

hv::FZvkJson VersionObject()
{
    return hv::FZvkJson{{"version", 1}};
}

hv::FZvkJson RunnerObject()
{
    return hv::FZvkJson{{"version", 1}, {"name", "Runner"}};
}

// Folders are listed in no fixed order, so the names are sorted before tests compare or index
// them. "loadout.json" sorts before "loadout.json.corrupt-...", which makes the second name the
// kept copy.
std::vector<std::string> FolderNames(const std::string& Folder)
{
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder))
        Names.push_back(Entry.path().filename().string());
    std::sort(Names.begin(), Names.end());
    return Names;
}

bool HasTempFile(const std::string& Folder)
{
    const auto Names = FolderNames(Folder);
    return std::any_of(Names.begin(), Names.end(), [](const std::string& Name) { return Name.find(".tmp-") != std::string::npos; });
}

// Waits for the child so that its files are final before the parent looks. A child ended by a
// signal gives -1, which cannot be mistaken for the codes 0 to 2 that the children here exit with.
int ChildExitStatus(pid_t Child)
{
    int Status = 0;
    waitpid(Child, &Status, 0);
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
}

TEST(ProfileFiles, MissingFileReadsAsMissingAndCanBeCreated)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "nested/profile/loadout.json";
    // The 9 is a marker: a missing file is a successful read that reports "missing" and leaves the
    // buffer as it was.
    std::vector<uint8_t> Bytes{9};
    std::string Digest, Error;
    ASSERT_TRUE(ZvkReadProfileFile(Path, ZvkLoadoutFileLimit, Bytes, Digest, Error));
    EXPECT_EQ(Digest, "missing");
    EXPECT_EQ(Bytes, std::vector<uint8_t>{9});

    // The digest from the read goes straight into the write, which also creates the two nested
    // folders. Afterwards it describes the new content.
    ASSERT_TRUE(ZvkWriteProfileJson(Path, VersionObject(), ZvkLoadoutFileLimit, Digest, Error)) << Error;
    EXPECT_EQ(Digest, VersionDigest);
    EXPECT_EQ(ZvkTestReadFile(Path), VersionText) << "written as UTF-8 without a byte-order mark";

    ASSERT_TRUE(ZvkReadProfileFile(Path, ZvkLoadoutFileLimit, Bytes, Digest, Error));
    EXPECT_EQ(Digest, VersionDigest);
    EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), VersionText);
}

TEST(ProfileFiles, FileChangedSinceItWasReadIsNotOverwritten)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "preferences.json";
    // Two digests play two instances that both saw no file. The first write updates Theirs, while
    // Ours still expects "missing" and must be refused.
    std::string Ours = "missing", Theirs = "missing", Error;

    ASSERT_TRUE(ZvkWriteProfileJson(Path, VersionObject(), ZvkPreferencesFileLimit, Theirs, Error));
    EXPECT_FALSE(ZvkWriteProfileJson(Path, RunnerObject(), ZvkPreferencesFileLimit, Ours, Error));
    EXPECT_EQ(Error, Changed) << "a file created by another instance since it was read as missing";
    // A refused write leaves the caller's digest alone, so a retry without a new read is refused
    // again.
    EXPECT_EQ(Ours, "missing");

    // Now the expectation fits the text written first, but the file is edited afterwards, so the
    // content and not mere existence decides.
    Ours = VersionDigest;
    ZvkTestWriteFile(Path, "{\"version\": 1, \"edited\": true}");
    EXPECT_FALSE(ZvkWriteProfileJson(Path, RunnerObject(), ZvkPreferencesFileLimit, Ours, Error));
    EXPECT_EQ(Error, Changed);
    EXPECT_EQ(ZvkTestReadFile(Path), "{\"version\": 1, \"edited\": true}");
    EXPECT_FALSE(HasTempFile(Folder.Path));

    ZvkTestWriteFile(Path, VersionText);
    std::string LowerCase = "d5e38b85ca379bff7651ba5e88c2ed642b4041c4";
    ASSERT_TRUE(ZvkWriteProfileJson(Path, RunnerObject(), ZvkPreferencesFileLimit, LowerCase, Error)) << "digests compare ignoring case";
    EXPECT_EQ(LowerCase, RunnerDigest);
    EXPECT_EQ(ZvkTestReadFile(Path), RunnerText);
}

TEST(ProfileFiles, ByteLimitsAreInclusive)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "times.json";
    const std::string Text = VersionText;
    // The text has 18 bytes: a limit of 18 accepts it and 17 refuses it, for reading and for
    // writing alike.
    const int64_t Size = static_cast<int64_t>(Text.size());
    ZvkTestWriteFile(Path, Text);
    std::vector<uint8_t> Bytes;
    std::string Digest, Error;

    EXPECT_TRUE(ZvkReadProfileFile(Path, Size, Bytes, Digest, Error));
    EXPECT_FALSE(ZvkReadProfileFile(Path, Size - 1, Bytes, Digest, Error));
    EXPECT_EQ(Error, "Cannot safely read " + Path + " (file size is outside the supported limit).");

    // The encoded size counts: one byte over is refused before anything is touched.
    std::string Expected = "missing";
    ASSERT_TRUE(ZvkWriteProfileJson(Folder / "exact.json", VersionObject(), Size, Expected, Error)) << Error;
    // Listed after the first write, so that the files it left are part of the comparison.
    const auto Before = FolderNames(Folder.Path);
    Expected = "missing";
    EXPECT_FALSE(ZvkWriteProfileJson(Folder / "over.json", VersionObject(), Size - 1, Expected, Error));
    EXPECT_EQ(Error, "The profile storage limit was reached. Existing history is retained; this change was not saved.");
    EXPECT_EQ(FolderNames(Folder.Path), Before) << "not even a lock file";
}

TEST(ProfileFiles, MalformedFileIsBackedUpAndReplacedOnlyByTheNextSave)
{
    // In turn: an array, a bare number, an object cut short, an empty file, a byte-order mark with
    // nothing after it, and a complete object followed by more text.
    const char* const Damaged[] = {"[1, 2]", "42", "{\"version\": 1,", "", "\xEF\xBB\xBF", "{\"a\": 1} {}"};
    for (const char* Content : Damaged)
    {
        FZvkTestFolder Folder;
        const std::string Path = Folder / "loadout.json";
        ZvkTestWriteFile(Path, Content);

        // Starts out set, so that finding it empty afterwards shows that the read cleared it.
        std::shared_ptr<hv::FZvkJson> Object = std::make_shared<hv::FZvkJson>();
        std::string Digest, Error;
        bool bMalformed = false;
        // Damage is not a read failure: the call succeeds and reports it through bMalformed. It
        // still gives a digest, which the write at the end needs.
        ASSERT_TRUE(ZvkReadProfileJson(Path, ZvkLoadoutFileLimit, Object, Digest, bMalformed, Error)) << Content;
        EXPECT_TRUE(bMalformed) << Content;
        EXPECT_FALSE(Object) << Content;
        EXPECT_EQ(FolderNames(Folder.Path), std::vector<std::string>{"loadout.json"}) << "reading moves nothing";

        // Loaded again and again, the same damaged bytes are kept once, under
        // the real date even while a tool pretends another.
        hv::FakeClock Pretended;
        hv::ScopedClockSource PretendedClock(Pretended);
        std::string First, Second;
        ASSERT_TRUE(ZvkQuarantineMalformedFile(Path, First));
        ASSERT_TRUE(ZvkQuarantineMalformedFile(Path, Second));
        const auto Names = FolderNames(Folder.Path);
        ASSERT_EQ(Names.size(), 2u) << "one kept copy for one damaged content";
        // The name holds the date, the time and the first 32 of the content's 40 SHA-1 digits. The
        // digits tie a copy to its content, whatever the time of the second call.
        const std::regex Backup(R"(loadout\.json\.corrupt-(\d{8})-\d{6}-([0-9A-F]{32})\.bak)");
        std::smatch Parts;
        ASSERT_TRUE(std::regex_match(Names[1], Parts, Backup)) << Names[1];
        EXPECT_EQ(Parts[2].str(), Sha1Hex(Content).substr(0, 32));
        EXPECT_EQ(Parts[1].str(), RealUtcDate());
        EXPECT_EQ(ZvkTestReadFile(Folder / Names[1]), Content);
        auto Preserved = [&](const std::string& Name) {
            return Path + " was malformed. The original is preserved at " + Folder / Name + "; it will only be replaced when you save new data.";
        };
        EXPECT_EQ(First, Preserved(Names[1]));
        EXPECT_EQ(Second, First);
        EXPECT_EQ(ZvkTestReadFile(Path), Content) << "the damaged file stays in place";
        // Damaged otherwise, it is kept again.
        ZvkTestWriteFile(Path, std::string(Content) + "x");
        // One more byte gives another digest, so a second copy joins the file and its first copy.
        ASSERT_TRUE(ZvkQuarantineMalformedFile(Path, Second));
        EXPECT_EQ(FolderNames(Folder.Path).size(), 3u);
        // Digest still describes the original damaged bytes. Without putting them back, the write
        // below would be refused as a change by another instance.
        ZvkTestWriteFile(Path, Content);

        ASSERT_TRUE(ZvkWriteProfileJson(Path, VersionObject(), ZvkLoadoutFileLimit, Digest, Error)) << Error;
        EXPECT_EQ(ZvkTestReadFile(Path), VersionText);
        EXPECT_EQ(ZvkTestReadFile(Folder / Names[1]), Content);
    }
}

// Mistyped where its writer puts other types: the file holds nothing.
TEST(ProfileFiles, AFileWhoseEveryKnownValueIsMistypedCountsAsDamaged)
{
    // A sample of what the writer produces; its keys say which values are known and its values say
    // which type each should have.
    const hv::FZvkJson Written = hv::FZvkJson::parse(R"({"version": 1, "boards": [], "name": "x", "on": true})");
    struct FCase
    {
        const char* Text;
        bool bDamaged;
    };
    // One known value of the right kind is enough to keep a file, and 1.5 still counts as a
    // number. Unknown keys weigh nothing: {"other": 1} is not damaged, while a mistyped "boards"
    // is damage even with "other" beside it.
    const FCase Cases[] = {
        {R"({"version": "one", "boards": {}})", true},
        {R"({"version": null, "name": 5, "on": "yes"})", true},
        {R"({"version": 1.5, "boards": "none"})", false},
        {R"({"version": "one", "boards": []})", false},
        {R"({"other": 1})", false},
        {R"({})", false},
        {R"({"boards": {}, "other": []})", true},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkHoldsOnlyMistypedValues(hv::FZvkJson::parse(Case.Text), Written), Case.bDamaged) << Case.Text;
}

TEST(ProfileFiles, FailedBackupSaysTheFileWasNotOverwritten)
{
    FZvkTestFolder Folder;
    std::string Message;
    // The source does not exist, so the copy fails without any change to folder rights.
    EXPECT_FALSE(ZvkQuarantineMalformedFile(Folder / "gone.json", Message));
    EXPECT_EQ(Message, Folder / "gone.json" +
                           " is unreadable or malformed, and its safety backup failed. It has not been overwritten. Fix folder access before saving.");
}

TEST(ProfileFiles, ByteOrderMarksAreReadAndUnderstood)
{
    struct FCase
    {
        std::string Bytes;
        bool bObject;
    };
    // The UTF-16 rows give their length because the text contains zero bytes: nine characters of
    // two bytes plus the two-byte mark make 20. The row of 5 bytes leaves 3 after the mark, one
    // and a half characters, and is refused.
    const FCase Cases[] = {
        {"\xEF\xBB\xBF{\"n\":\"\xC3\xA9\"}", true},
        {std::string("\xFF\xFE{\0\"\0n\0\"\0:\0\"\0\xE9\0\"\0}\0", 20), true},
        {std::string("\xFE\xFF\0{\0\"\0n\0\"\0:\0\"\0\xE9\0\"\0}", 20), true},
        {std::string("\xFF\xFE{\0}", 5), false},
        {"{\"n\":\"\xC3\xA9\"}", true},
    };
    for (const FCase& Case : Cases)
    {
        hv::FZvkJson Object;
        const std::vector<uint8_t> Bytes(Case.Bytes.begin(), Case.Bytes.end());
        ASSERT_EQ(ZvkParseProfileJson(Bytes, Object), Case.bObject) << testing::PrintToString(Case.Bytes);
        if (Case.bObject)
        {
            // U+00E9 is E9 00 or 00 E9 in the UTF-16 rows and C3 A9 in UTF-8, so those rows pass
            // only if the text is converted and the byte order is followed.
            EXPECT_EQ(Object["n"], "\xC3\xA9");
        }
    }
}

TEST(ProfileFiles, UnreadableTargetsReportTheirSentences)
{
    FZvkTestFolder Folder;
    // A folder under the file's name exists but cannot be read as a file, so it must not be
    // reported as missing.
    hv::ZvkMakeDirectories(Folder / "blocked.json");
    std::vector<uint8_t> Bytes;
    std::string Digest = "missing", Error;
    EXPECT_FALSE(ZvkReadProfileFile(Folder / "blocked.json", ZvkBlockedFileLimit, Bytes, Digest, Error));
    const std::string ReadError = "Could not read " + Folder / "blocked.json" + ". Check folder access and whether another application is using it.";
    EXPECT_EQ(Error, ReadError);
    // A write first reads the target to compare digests. It therefore fails with the read's
    // sentence, before any temporary file is made.
    EXPECT_FALSE(ZvkWriteProfileJson(Folder / "blocked.json", VersionObject(), ZvkBlockedFileLimit, Digest, Error));
    EXPECT_EQ(Error, ReadError);
    EXPECT_FALSE(HasTempFile(Folder.Path));

    // A plain file where a parent folder is needed makes creating the folder fail.
    ZvkTestWriteFile(Folder / "plain", "x");
    EXPECT_FALSE(ZvkWriteProfileJson(Folder / "plain/sub/ui.json", VersionObject(), ZvkUiSettingsFileLimit, Digest, Error));
    EXPECT_EQ(Error, "Could not create profile folder " + Folder / "plain/sub" + ".");

    // C3 opens a two-byte UTF-8 sequence and nothing follows it, so the text cannot be encoded as
    // JSON.
    hv::FZvkJson Bad{{"name", std::string("\xC3")}};
    EXPECT_FALSE(ZvkWriteProfileJson(Folder / "ui.json", Bad, ZvkUiSettingsFileLimit, Digest, Error));
    EXPECT_EQ(Error, "Could not encode the profile data.");
}

TEST(ProfileFiles, HeldLockRefusesASecondWriterHereAndInAnotherProcess)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "best_splits.json";
    const std::string Busy = "The profile is being saved by another process, or " + Folder.Path + " is not writable. Try again.";
    std::string Digest = "missing", Error;

    // Written but not committed, this writer keeps its lock until Commit() below.
    FZvkAtomicJsonWriter First;
    ASSERT_TRUE(First.Write(Path, VersionObject(), ZvkBestSplitsFileLimit, Digest, Error)) << Error;

    FZvkAtomicJsonWriter Second;
    std::string SecondDigest = "missing";
    EXPECT_FALSE(Second.Write(Path, RunnerObject(), ZvkBestSplitsFileLimit, SecondDigest, Error));
    EXPECT_EQ(Error, Busy);

    const pid_t Child = fork();
    if (Child == 0)
    {
        std::string ChildDigest = "missing", ChildError;
        const bool bWritten = ZvkWriteProfileJson(Path, RunnerObject(), ZvkBestSplitsFileLimit, ChildDigest, ChildError);
        // _exit skips the destructors, which in the child would otherwise clear the folder and the
        // temporary file the parent is still using. Code 1 stands for the expected refusal, 0 for
        // a write that got through and 2 for another error.
        _exit(bWritten ? 0 : ChildError == Busy ? 1 : 2);
    }
    EXPECT_EQ(ChildExitStatus(Child), 1);
    EXPECT_FALSE(hv::ZvkFileExists(Path));

    ASSERT_TRUE(First.Commit(Digest, Error)) << Error;
    EXPECT_EQ(ZvkTestReadFile(Path), VersionText);
    // The lock is free now, but SecondDigest still says "missing", so the refusal changes from
    // busy to changed. With the digest from First's commit the same writer succeeds.
    EXPECT_FALSE(Second.Write(Path, RunnerObject(), ZvkBestSplitsFileLimit, SecondDigest, Error));
    EXPECT_EQ(Error, Changed) << "after the first writer finished, the second finds the file changed";
    ASSERT_TRUE(Second.Write(Path, RunnerObject(), ZvkBestSplitsFileLimit, Digest, Error));
    ASSERT_TRUE(Second.Commit(Digest, Error));
    // The lock file stays after its release; the temporary files are gone.
    EXPECT_EQ(FolderNames(Folder.Path), (std::vector<std::string>{"best_splits.json", "best_splits.json.lock"}));
}

TEST(ProfileFiles, UncommittedWritesLeaveNothingBehind)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "appearance.json";
    ZvkTestWriteFile(Path, VersionText);
    std::string Digest = VersionDigest, Error;
    {
        // The inner scope ends without Commit(), so the writer's destructor has to remove the
        // temporary file.
        FZvkAtomicJsonWriter Writer;
        ASSERT_TRUE(Writer.Write(Path, RunnerObject(), ZvkAppearanceFileLimit, Digest, Error));
        EXPECT_TRUE(HasTempFile(Folder.Path));
        ASSERT_TRUE(Writer.Write(Path, RunnerObject(), ZvkAppearanceFileLimit, Digest, Error)) << "a second Write replaces the first";
        // The target, its lock file and one temporary file: the second Write() has removed the
        // first one's.
        EXPECT_EQ(FolderNames(Folder.Path).size(), 3u);
    }
    EXPECT_EQ(FolderNames(Folder.Path), (std::vector<std::string>{"appearance.json", "appearance.json.lock"}));
    EXPECT_EQ(ZvkTestReadFile(Path), VersionText);
    // Write() leaves the digest alone. Had it stored the new one early, the next write would find
    // a mismatch with the unchanged file.
    EXPECT_EQ(Digest, VersionDigest);

    FZvkAtomicJsonWriter Writer;
    ASSERT_TRUE(Writer.Write(Path, RunnerObject(), ZvkAppearanceFileLimit, Digest, Error));
    // Taking the temporary file away leaves Commit() nothing to move into place, so its failure
    // path runs.
    for (const std::string& Name : FolderNames(Folder.Path))
        if (Name.find(".tmp-") != std::string::npos)
            hv::ZvkDeleteFile(Folder / Name);
    EXPECT_FALSE(Writer.Commit(Digest, Error));
    EXPECT_EQ(Error, "Could not replace " + Path + " atomically. Existing data is unchanged; check folder permissions or file locks.");
    EXPECT_EQ(ZvkTestReadFile(Path), VersionText);
    EXPECT_EQ(Digest, VersionDigest);
    EXPECT_TRUE(ZvkWriteProfileJson(Path, RunnerObject(), ZvkAppearanceFileLimit, Digest, Error)) << "the failed commit released its lock";
}

TEST(ProfileFiles, TemporaryFileThatCannotBeWrittenIsRemoved)
{
    FZvkTestFolder Folder;
    const std::string Path = Folder / "segmented_times.json";
    ZvkTestWriteFile(Path, VersionText);
    // The size limit applies to a whole process, so it is set in a child and cannot disturb the
    // tests that follow.
    const pid_t Child = fork();
    if (Child == 0)
    {
        // A file size limit makes the write fail the way a full disk does.
        signal(SIGXFSZ, SIG_IGN);
        // Eight bytes are fewer than RunnerText needs, so the write breaks off. With SIGXFSZ
        // ignored the child gets an error from the write instead of being ended by the signal.
        const rlimit Limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &Limit);
        std::string Digest = VersionDigest, Error;
        const bool bWritten = ZvkWriteProfileJson(Path, RunnerObject(), ZvkRunHistoryFileLimit, Digest, Error);
        _exit(bWritten ? 0 : Error == "Could not write or flush " + Path + ". Existing data is unchanged." ? 1 : 2);
    }
    EXPECT_EQ(ChildExitStatus(Child), 1);
    EXPECT_EQ(ZvkTestReadFile(Path), VersionText);
    EXPECT_FALSE(HasTempFile(Folder.Path));
}
