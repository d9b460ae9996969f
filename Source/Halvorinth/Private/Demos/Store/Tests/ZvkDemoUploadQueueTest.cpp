/*
 * Checks the queue of demos waiting for upload, kept as one JSON file per demo in the Pending
 * folder. One test writes entries and looks at which of them the scan offers for a given server,
 * identity and time; the other marks uploads as failed and reads back the retry time and reason.
 * The two meet in retryAfter, which a failure sets and the scan obeys.
 */
#include "Game/Demos/Public/Tests/ZvkDemoTestArchives.h"

#include "Game/Demos/Public/ZvkDemoUploadQueue.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace
{
using FZvkDemoUploadQueueTest = FZvkDemoFolderTest;

// The time is handed to the functions under test, so due times can be checked to the second
// without a clock.
constexpr int64_t Now = 1800000000;

void WriteEntry(const std::string& Folder, const std::string& Name, const hv::FZvkJson& Entry)
{
    std::filesystem::create_directories(Folder + "/Pending");
    // The temporary stream closes at the end of the statement, so the entry is complete on disk
    // when the function returns.
    std::ofstream(Folder + "/Pending/" + Name) << Entry.dump();
}
}

TEST_F(FZvkDemoUploadQueueTest, TheScanOffersOnlyEntriesThatAreDueAndMayGoToThisServer)
{
    const std::string File = hv::ZvkPathFileName(Save(ZvkTestDemoArchive(1)));
    const std::string Id = ZvkTestDemoId(1);
    struct FCase
    {
        const char* Name;
        hv::FZvkJson Entry;
        bool bOffered;
    };
    // Apart from the retry time, each case changes one field of an entry that is offered. An entry
    // is due once retryAfter is no later than Now, and an empty server or identity restricts
    // nothing. The file has to be a bare demo name, and the id has to be that of the demo.
    const FCase Cases[] = {
        {"no retry time", {{"id", Id}, {"file", File}, {"server", ""}, {"identity", ""}}, true},
        {"due now", {{"id", Id}, {"file", File}, {"server", ""}, {"identity", ""}, {"retryAfter", Now}}, true},
        {"due in a second", {{"id", Id}, {"file", File}, {"server", ""}, {"identity", ""}, {"retryAfter", Now + 1}}, false},
        {"this server", {{"id", Id}, {"file", File}, {"server", "127.0.0.1:27960"}, {"identity", ""}}, true},
        {"another server", {{"id", Id}, {"file", File}, {"server", "127.0.0.2:27960"}, {"identity", ""}}, false},
        {"another identity", {{"id", Id}, {"file", File}, {"server", ""}, {"identity", "FFFF-0000"}}, false},
        {"a folder part", {{"id", Id}, {"file", "../" + File}, {"server", ""}, {"identity", ""}}, false},
        {"not a demo file", {{"id", Id}, {"file", "notes.txt"}, {"server", ""}, {"identity", ""}}, false},
        {"another id", {{"id", ZvkTestDemoId(2)}, {"file", File}, {"server", ""}, {"identity", ""}}, false},
    };
    FZvkDemoScanJob Job;
    Job.Folder = Folder;
    Job.Server = "127.0.0.1:27960";
    Job.Identity = "ABCD-1234";
    for (const FCase& Case : Cases)
    {
        // Leaves the demo itself in place and removes the entry of the case before.
        std::filesystem::remove_all(Folder + "/Pending");
        WriteEntry(Folder, Id + ".json", Case.Entry);
        const FZvkPendingUpload Found = ZvkScanPendingUploads(Job, Now);
        EXPECT_EQ(Found.bFound, Case.bOffered) << Case.Name;
        if (Found.bFound)
        {
            EXPECT_EQ(Found.Id, Id) << Case.Name;
            EXPECT_EQ(Found.Bytes.size(), std::filesystem::file_size(Folder + "/" + File)) << Case.Name;
        }
    }
}

TEST_F(FZvkDemoUploadQueueTest, AFailedUploadIsHeldBackADayForFinalRefusalsAndAMinuteOtherwise)
{
    const std::string Id = ZvkTestDemoId(1);
    const std::string Entry = Folder + "/Pending/" + Id + ".json";
    struct FCase
    {
        std::string Reason;
        int64_t Delay;
        std::string Kept;
    };
    const std::string Long(200, 'r');
    // The four codes are held back 24 * 3,600 = 86,400 s however their letters are cased, and
    // another reason 60 s. The reason is kept as written, cut to 160 characters: 200 go in and 160
    // are stored.
    const FCase Cases[] = {
        {"BAD_DEMO", 86400, "BAD_DEMO"},
        {"id_conflict", 86400, "id_conflict"},
        {"Too_Big", 86400, "Too_Big"},
        {"bad_board", 86400, "bad_board"},
        {"Archive upload timed out", 60, "Archive upload timed out"},
        {Long, 60, Long.substr(0, 160)},
    };
    for (const FCase& Case : Cases)
    {
        // A fresh entry for each case, so that no retry time or reason is left over from the one
        // before.
        WriteEntry(Folder, Id + ".json", {{"id", Id}, {"file", "x.hvdemo"}, {"server", ""}, {"identity", ""}});
        ASSERT_TRUE(ZvkMarkPendingUploadFailed(Entry, Id, Case.Reason, Now)) << Case.Reason;
        const std::optional<hv::FZvkJson> Read = ZvkReadJsonObjectFile(Entry);
        ASSERT_TRUE(Read);
        EXPECT_EQ((*Read)["retryAfter"], Now + Case.Delay) << Case.Reason;
        EXPECT_EQ((*Read)["lastError"], Case.Kept);
    }
    // The file still holds the first demo's ID, so marking it for the second has to fail.
    EXPECT_FALSE(ZvkMarkPendingUploadFailed(Entry, ZvkTestDemoId(2), "bad_demo", Now)) << "another demo's entry is left alone";
}
