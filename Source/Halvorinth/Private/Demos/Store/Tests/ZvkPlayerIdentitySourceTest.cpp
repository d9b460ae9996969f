// The fingerprint copy asked every frame follows every identity put in and
// every change an identity counts, and an identity that counts nothing is
// read each time.
#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FZvkCountedIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return Fingerprint; }
    uint64_t GetFingerprintChangeCount() const override { return ChangeCount; }

    std::string Fingerprint;
    uint64_t ChangeCount = 1;
};

class FZvkUncountedIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return Fingerprint; }

    std::string Fingerprint;
};

class FZvkPlayerFingerprintCopyTest : public ::testing::Test
{
protected:
    void TearDown() override { ZvkSetPlayerIdentity(nullptr); }
};
}

TEST_F(FZvkPlayerFingerprintCopyTest, EveryIdentityPutInAndEveryCountedChangeIsSeenOnTheNextCall)
{
    const auto First = std::make_shared<FZvkCountedIdentity>();
    const auto Second = std::make_shared<FZvkCountedIdentity>();
    const auto Uncounted = std::make_shared<FZvkUncountedIdentity>();
    struct FStep
    {
        const char* What;
        std::function<void()> Change;
        std::string Expected;
    };
    const std::vector<FStep> Steps = {
        {"the first identity put in", [&] { First->Fingerprint = "AAAA-0001"; ZvkSetPlayerIdentity(First); }, "AAAA-0001"},
        {"its fingerprint changed with its count", [&] { First->Fingerprint = "AAAA-0002"; ++First->ChangeCount; }, "AAAA-0002"},
        // The same count as the first's: only the put-in tells them apart.
        {"another identity put in", [&] { Second->Fingerprint = "BBBB-0001"; Second->ChangeCount = First->ChangeCount; ZvkSetPlayerIdentity(Second); },
         "BBBB-0001"},
        {"the first put back at its old count", [&] { ZvkSetPlayerIdentity(First); }, "AAAA-0002"},
        {"the null identity put back", [&] { ZvkSetPlayerIdentity(nullptr); }, ""},
        {"an identity that counts nothing", [&] { Uncounted->Fingerprint = "CCCC-0001"; ZvkSetPlayerIdentity(Uncounted); }, "CCCC-0001"},
        {"its fingerprint changed, uncounted", [&] { Uncounted->Fingerprint = "CCCC-0002"; }, "CCCC-0002"},
    };
    for (const FStep& Step : Steps)
    {
        // The copy as it stood before the change, so that each step starts from a read.
        ZvkPlayerFingerprintOnThisThread();
        Step.Change();
        EXPECT_EQ(ZvkPlayerFingerprintOnThisThread(), Step.Expected) << Step.What;
        EXPECT_EQ(ZvkPlayerFingerprint(), Step.Expected) << Step.What;
    }
}
