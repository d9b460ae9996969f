/*
 * Checks opening a library on demand: the error text when the library or one of its functions is
 * missing, and a single open when many threads make the first call together. The tests ask the
 * dynamic loader itself whether the probe library is mapped. They share that process-wide state,
 * so each must leave the probe unmapped for the next.
 */
#include "Platform/Public/Services/ZvkLibraryOnUse.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <barrier>
#include <string>
#include <thread>
#include <vector>

namespace hv
{
namespace
{
using FAnswer = int (*)();

bool IsMapped(const char* Path)
{
    // RTLD_NOLOAD never maps anything, but it does add a reference when the library is already
    // mapped, so the handle must be closed again to keep the count as it was.
    void* Handle = dlopen(Path, RTLD_NOW | RTLD_NOLOAD);
    if (Handle)
        dlclose(Handle);
    return Handle != nullptr;
}

TEST(LibraryOnUse, ALibraryThatCannotBeOpenedGivesItsSentenceEveryTime)
{
    static constexpr const char* Names[] = {"ZvkProbeAnswer"};
    FZvkLibraryOnUse Library("libzvk-made-up.so.7", "The test library", Names);
    EXPECT_FALSE(Library.IsLoaded());
    EXPECT_TRUE(Library.Error().empty());
    // The second pass shows that a failed load fails the same way again and keeps its sentence.
    for (int Attempt = 0; Attempt < 2; ++Attempt)
    {
        EXPECT_FALSE(Library.Load());
        EXPECT_FALSE(Library.IsLoaded());
        const std::string& Error = Library.Error();
        const std::string Opening = "The test library libzvk-made-up.so.7 could not be loaded: ";
        EXPECT_EQ(Error.rfind(Opening, 0), 0u) << Error;
        // The search starts after the opening, which already contains the library's name.
        EXPECT_NE(Error.find("libzvk-made-up.so.7:", Opening.size()), std::string::npos) << "dlerror's reason follows: " << Error;
        EXPECT_EQ(Error.back(), '.');
    }
}

TEST(LibraryOnUse, AMissingFunctionIsNamedAndNoneIsGiven)
{
    // Two names are missing, and the error must give the first of them in table order.
    static constexpr const char* Names[] = {"ZvkProbeAnswer", "ZvkProbeMissing", "ZvkProbeAlsoMissing"};
    FZvkLibraryOnUse Library(ZVK_PROBE_LIBRARY, "The probe library", Names);
    EXPECT_FALSE(Library.Load());
    EXPECT_FALSE(Library.IsLoaded());
    EXPECT_EQ(Library.Error(), std::string("The probe library ") + ZVK_PROBE_LIBRARY + " has no function ZvkProbeMissing.");
    EXPECT_FALSE(IsMapped(ZVK_PROBE_LIBRARY)) << "a library that lacks a function stays mapped";
}

TEST(LibraryOnUse, IsOpenedOnlyAtTheFirstLoadAndOnceUnderConcurrentFirstCalls)
{
    static constexpr const char* Names[] = {"ZvkProbeAnswer"};
    FZvkLibraryOnUse Library(ZVK_PROBE_LIBRARY, "The probe library", Names);
    ASSERT_FALSE(IsMapped(ZVK_PROBE_LIBRARY)) << "another test left the probe mapped";

    constexpr int ThreadCount = 16;
    // Holds the threads until all 16 have arrived, so that their first Load calls overlap.
    std::barrier Start(ThreadCount);
    // A thread whose Load fails leaves its 0 here, which the comparison with 42 catches.
    std::vector<int> Answers(ThreadCount, 0);
    std::vector<std::thread> Threads;
    for (int Index = 0; Index < ThreadCount; ++Index)
        Threads.emplace_back([&, Index] {
            Start.arrive_and_wait();
            if (Library.Load())
                Answers[Index] = reinterpret_cast<FAnswer>(Library.Function(0))();
        });
    for (std::thread& Thread : Threads)
        Thread.join();
    EXPECT_EQ(Answers, std::vector<int>(ThreadCount, 42));
    EXPECT_TRUE(Library.IsLoaded());
    EXPECT_TRUE(Library.Error().empty());

    // One dlopen is one reference: a single close must unmap the probe.
    void* Handle = dlopen(ZVK_PROBE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    // This handle is a second reference beside the one Library holds, so the two closes below
    // bring the count from 2 to 0. Had the threads opened the library twice, the count would be 3
    // and the probe would stay mapped.
    ASSERT_NE(Handle, nullptr);
    dlclose(Handle);
    dlclose(Handle);
    EXPECT_FALSE(IsMapped(ZVK_PROBE_LIBRARY)) << "the library was opened more than once";
}
}
}
