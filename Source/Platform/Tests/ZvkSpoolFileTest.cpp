/*
 * Tests a spool: a file that takes byte runs at its end, answers with the offset each landed at
 * and gives them back from there. The tests write patterned bytes whose content can be rebuilt
 * from a length and a start value, so nothing but the offsets has to be kept for comparison.
 * Append and Read work on bare offsets, while AppendRun and ReadRun pass a run descriptor that
 * also lets changed content be refused. Forget moves the end back, and the next append starts
 * there. Each test opens its own spool in its own temporary folder.
 */
#include "Platform/Public/Services/ZvkSpoolFile.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Each byte is 7 more than the one before, modulo 256, so a shifted or misplaced read shows up:
// Pattern(3, 250) gives 250, 1, 8. The sequence repeats after 256 bytes.
std::vector<uint8_t> Pattern(size_t Size, uint8_t First)
{
    std::vector<uint8_t> Bytes(Size);
    for (size_t Index = 0; Index < Size; ++Index)
        Bytes[Index] = static_cast<uint8_t>(First + Index * 7);
    return Bytes;
}

// A refused read comes back as an empty vector, which fails a comparison with non-empty content.
// With Size 0 a refusal and a success look the same.
std::vector<uint8_t> ReadBack(const hv::FZvkSpoolFile& Spool, uint64_t At, size_t Size)
{
    std::vector<uint8_t> Bytes(Size);
    return Spool.Read(At, Bytes) ? Bytes : std::vector<uint8_t>{};
}
}

TEST(SpoolFile, RunsComeBackFromWhereTheyWentAndLeaveNoNameBehind)
{
    FZvkTestFolder Folder;
    const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    const std::vector<uint8_t> A = Pattern(300, 1), B = Pattern(70000, 2), C = Pattern(1, 3);
    const std::optional<uint64_t> AtA = Spool->Append(A), AtB = Spool->Append(B), AtC = Spool->Append(C);
    ASSERT_TRUE(AtA && AtB && AtC);
    EXPECT_EQ(*AtA, 0u);
    EXPECT_EQ(*AtB, 300u);
    EXPECT_EQ(*AtC, 70300u);
    EXPECT_EQ(Spool->Size(), 70301u);
    EXPECT_EQ(ReadBack(*Spool, *AtB, B.size()), B);
    EXPECT_EQ(ReadBack(*Spool, *AtA, A.size()), A);
    EXPECT_EQ(ReadBack(*Spool, *AtC, 1), C);
    // A read may start and stop inside an appended run; offsets are plain byte positions.
    EXPECT_EQ(ReadBack(*Spool, 10, 5), std::vector<uint8_t>(A.begin() + 10, A.begin() + 15));
    EXPECT_TRUE(std::filesystem::is_empty(Folder.Path)) << "the spool has no name another program could open";
}

TEST(SpoolFile, ReadsPastTheEndAreRefused)
{
    FZvkTestFolder Folder;
    const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    ASSERT_TRUE(Spool->Append(Pattern(100, 0)));
    struct FCase
    {
        uint64_t At;
        size_t Size;
        bool bRead;
    };
    // The spool holds 100 bytes: 90 + 10 just fits, 91 + 10 is one too many, and an empty read is
    // allowed at the end but not beyond it. In the last case At + Size wraps round to 5, so a
    // bounds check on the plain sum would let it through.
    for (const FCase& Case : {FCase{90, 10, true}, FCase{91, 10, false}, FCase{100, 0, true}, FCase{101, 0, false}, FCase{~0ull - 4, 10, false}})
    {
        std::vector<uint8_t> Bytes(Case.Size);
        EXPECT_EQ(Spool->Read(Case.At, Bytes), Case.bRead) << Case.At << " + " << Case.Size;
    }
}

TEST(SpoolFile, ForgottenRoomIsReusedAndWhatCameBeforeStays)
{
    FZvkTestFolder Folder;
    const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    const std::vector<uint8_t> Kept = Pattern(500, 9);
    ASSERT_TRUE(Spool->Append(Kept));
    ASSERT_TRUE(Spool->Append(Pattern(4000, 4)));
    Spool->Forget(500);
    EXPECT_EQ(Spool->Size(), 500u);
    std::vector<uint8_t> Gone(1);
    EXPECT_FALSE(Spool->Read(500, Gone));
    const std::vector<uint8_t> Next = Pattern(20, 5);
    EXPECT_EQ(Spool->Append(Next), std::optional<uint64_t>(500));
    EXPECT_EQ(ReadBack(*Spool, 0, 500), Kept);
    EXPECT_EQ(ReadBack(*Spool, 500, 20), Next);
    Spool->Forget(9999);
    EXPECT_EQ(Spool->Size(), 520u) << "forgetting past the end changes nothing";
}

TEST(SpoolFile, AFolderThatCannotHoldOneGivesNone)
{
    FZvkTestFolder Folder;
    EXPECT_EQ(hv::FZvkSpoolFile::Open(Folder / "missing"), nullptr);
}

TEST(SpoolFile, AppendsFromSeveralThreadsNeverOverlap)
{
    FZvkTestFolder Folder;
    const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    constexpr int Threads = 4;
    constexpr int Runs = 200;
    // Sized before the threads start, and each thread pushes only to its own inner vector, so the
    // offsets need no lock.
    std::vector<std::vector<uint64_t>> Where(Threads);
    std::vector<std::thread> Workers;
    for (int Thread = 0; Thread < Threads; ++Thread)
        Workers.emplace_back([&, Thread] {
            for (int Index = 0; Index < Runs; ++Index)
                Where[Thread].push_back(Spool->Append(Pattern(97 + Thread, static_cast<uint8_t>(Thread * 50 + Index))).value_or(~0ull));
        });
    for (std::thread& Worker : Workers)
        Worker.join();
    // 200 * 394 = 78800 bytes: the total shows that no append was lost or counted twice, the
    // read-back below that none overwrote another.
    EXPECT_EQ(Spool->Size(), uint64_t(Runs) * (97 + 98 + 99 + 100));
    for (int Thread = 0; Thread < Threads; ++Thread)
        for (int Index = 0; Index < Runs; ++Index)
            ASSERT_EQ(ReadBack(*Spool, Where[Thread][Index], 97 + Thread), Pattern(97 + Thread, static_cast<uint8_t>(Thread * 50 + Index)))
                << "thread " << Thread << " run " << Index;
}

// A file size limit stands in for a full disk; it is set in a child so
// that no other test meets it.
TEST(SpoolFile, AnAppendTheDiskCannotTakeLeavesTheSpoolAsItWas)
{
    FZvkTestFolder Folder;
    // The child reports through exit codes, since a failed expectation there would not reach the
    // parent. It leaves by _exit, so neither destructors nor the rest of the test run happen
    // twice.
    const pid_t Child = fork();
    if (Child == 0)
    {
        // By default this signal ends the process; ignored, it leaves the write past the limit to
        // fail with an error.
        std::signal(SIGXFSZ, SIG_IGN);
        const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
        const rlimit Limit{8192, 8192};
        if (!Spool || setrlimit(RLIMIT_FSIZE, &Limit) != 0)
            _exit(10);
        const std::vector<uint8_t> First = Pattern(6000, 1);
        if (Spool->Append(First) != std::optional<uint64_t>(0))
            _exit(11);
        // 6000 + 6000 passes the limit of 8192, so 2192 bytes could still be written before the
        // failure; the size must stay 6000 all the same.
        if (Spool->Append(Pattern(6000, 2)))
            _exit(12);
        if (Spool->Size() != 6000 || ReadBack(*Spool, 0, 6000) != First)
            _exit(13);
        const std::vector<uint8_t> Small = Pattern(100, 3);
        if (Spool->Append(Small) != std::optional<uint64_t>(6000) || ReadBack(*Spool, 6000, 100) != Small)
            _exit(14);
        _exit(0);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFEXITED(Status));
    EXPECT_EQ(WEXITSTATUS(Status), 0) << "10 no spool, 11 first append, 12 the append past the limit took, 13 the spool changed, 14 a later append";
}

TEST(SpoolFile, ARunComesBackOnlyAsItWent)
{
    FZvkTestFolder Folder;
    const std::shared_ptr<hv::FZvkSpoolFile> Spool = hv::FZvkSpoolFile::Open(Folder.Path);
    ASSERT_TRUE(Spool);
    const std::vector<uint8_t> First = Pattern(5000, 1), Second = Pattern(300, 2);
    const std::optional<hv::FZvkSpoolRun> A = Spool->AppendRun(First), B = Spool->AppendRun(Second);
    ASSERT_TRUE(A && B);
    std::vector<uint8_t> Out;
    ASSERT_TRUE(Spool->ReadRun(*B, Out));
    EXPECT_EQ(Out, Second);
    ASSERT_TRUE(Spool->ReadRun(*A, Out));
    EXPECT_EQ(Out, First);

    // The same place holding one other bit, then nothing.
    std::vector<uint8_t> Changed = Second;
    // Byte 150 goes from 28 to 24. Place and length still match, so only a check of the content
    // can refuse this run.
    Changed[150] ^= 0x04;
    Spool->Forget(B->At);
    ASSERT_EQ(Spool->Append(Changed), std::optional<uint64_t>(B->At));
    EXPECT_FALSE(Spool->ReadRun(*B, Out));
    Spool->Forget(B->At);
    EXPECT_FALSE(Spool->ReadRun(*B, Out));
    EXPECT_TRUE(Spool->ReadRun(*A, Out));
}
