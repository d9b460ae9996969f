// The practice file belongs to the player identity: practice-local.json
// without one, practice-<fingerprint>.json with one; the first identity
// starts with the local file's points and another identity never sees them.
#include "ZvkPawnTestFixture.h"

#include "Game/Demos/Public/Slots/ZvkPlayerIdentitySource.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Profile/Public/ZvkProfileFiles.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class FSwitchableIdentity final : public IZvkPlayerIdentity
{
public:
    std::string GetFingerprint() const override { return Fingerprint; }
    std::string Fingerprint;
};

hv::FZvkJson ReadJson(const std::string& Path)
{
    std::shared_ptr<hv::FZvkJson> Object;
    std::string Digest;
    std::string Error;
    bool bMalformed = false;
    if (!ZvkReadProfileJson(Path, 1048576, Object, Digest, bMalformed, Error) || !Object)
        return nullptr;
    return *Object;
}
}

TEST(ZvkPracticeFileName, OnlyAFingerprintOfHexDigitsAndDashesNamesAFile)
{
    const std::vector<std::pair<std::string, std::string>> Cases = {
        {"", "practice-local.json"},
        {"AB12-CD34-EF56-7890", "practice-AB12-CD34-EF56-7890.json"},
        {"ab12cd", "practice-ab12cd.json"},
        {"../../identity", "practice-local.json"},
        {"AB12/CD34", "practice-local.json"},
        {"AB12 CD34", "practice-local.json"},
        {"GH12", "practice-local.json"},
        {std::string(64, 'A'), "practice-" + std::string(64, 'A') + ".json"},
        {std::string(65, 'A'), "practice-local.json"},
    };
    for (const auto& [Fingerprint, Name] : Cases)
        EXPECT_EQ(ZvkPracticeFileName(Fingerprint), Name) << Fingerprint;
    EXPECT_TRUE(ZvkIsLocalPracticeFile("/profile/practice-local.json"));
    EXPECT_FALSE(ZvkIsLocalPracticeFile("/profile/practice-AB12.json"));
    EXPECT_FALSE(ZvkIsLocalPracticeFile("/profile/notpractice-local.json"));
}

class FZvkPracticeFileTest : public FZvkGameTest
{
protected:
    void TearDown() override
    {
        ZvkSetPlayerIdentity(nullptr);
        FZvkGameTest::TearDown();
    }

    void StartCourse()
    {
        StartGame();
        LeaveMenu();
        Practice = dynamic_cast<FZvkPractice*>(&Pawn->PracticeTools.Get());
        ASSERT_NE(Practice, nullptr) << "the pawn carries the practice tools";
        ZvkSetPlayerIdentity(Identity);
    }

    // The identity changes between frames; the next frame's sync opens its file.
    void BecomeIdentity(const std::string& Fingerprint)
    {
        Identity->Fingerprint = Fingerprint;
        Game->Step(1, 0.008f);
    }

    std::shared_ptr<FSwitchableIdentity> Identity = std::make_shared<FSwitchableIdentity>();
    FZvkPractice* Practice = nullptr;
};

TEST_F(FZvkPracticeFileTest, TheFirstIdentityTakesTheLocalPointsAndAnotherIdentityKeepsItsOwn)
{
    StartCourse();
    std::string Message;
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    const std::string Key = Practice->GetPracticeBoardKey();
    const std::string LocalPath = Profile("practice-local.json");
    const hv::FZvkJson Local = ReadJson(LocalPath);
    ASSERT_TRUE(Local.is_object() && Local.contains(Key)) << "the point is in practice-local.json";
    EXPECT_EQ(Local[Key]["point"]["yaw"], Pawn->View().Yaw());

    // The first identity: its file starts as the local one, which stays.
    BecomeIdentity("AB12-CD34-EF56-7890");
    EXPECT_EQ(Practice->GetPracticeStore().GetPath(), Profile("practice-AB12-CD34-EF56-7890.json"));
    EXPECT_EQ(ReadJson(Profile("practice-AB12-CD34-EF56-7890.json")), Local) << "written at once with the local points";
    EXPECT_EQ(ReadJson(LocalPath), Local);
    EXPECT_TRUE(Practice->GetSavePoint().bSet) << "the local point moved along";

    // Another identity with a file of its own: the first one's point goes,
    // and this identity's point for the board comes in.
    const std::string OtherPath = Profile("practice-0000-1111-2222-3333.json");
    hv::FZvkJson Other = Local;
    Other[Key]["point"]["yaw"] = 45.0;
    Other[Key]["revision"] = 7;
    Other[Key]["dirty"] = false;
    std::string Digest = ZvkMissingFileDigest;
    std::string Error;
    ASSERT_TRUE(ZvkWriteProfileJson(OtherPath, Other, 1048576, Digest, Error)) << Error;
    BecomeIdentity("0000-1111-2222-3333");
    ASSERT_TRUE(Practice->GetSavePoint().bSet);
    EXPECT_FLOAT_EQ(Practice->GetSavePoint().Yaw, 45.0f);
    EXPECT_EQ(ReadJson(OtherPath), Other) << "loading writes nothing";

    // Leaving for an identity whose file is damaged: its point is not the
    // last identity's, and the damaged file is never written over.
    const std::string DamagedPath = Profile("practice-DEAD-BEEF.json");
    ZvkTestWriteFile(DamagedPath, "{\"broken\": ");
    BecomeIdentity("DEAD-BEEF");
    EXPECT_FALSE(Practice->GetSavePoint().bSet);
    ASSERT_FALSE(Pawn->GetNotices().empty());
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Practice save file could not be read; it was left untouched.");
    ASSERT_TRUE(Practice->SetSavePoint(Message)) << Message;
    EXPECT_TRUE(Practice->GetSavePoint().bSet) << "the point holds in memory";
    EXPECT_EQ(Pawn->GetNotices().back().Text, "Practice point is active, but could not be saved to disk.");
    EXPECT_EQ(ZvkTestReadFile(DamagedPath), "{\"broken\": ");

    // Back without an identity: the local file as it was, not moved again.
    BecomeIdentity("");
    EXPECT_EQ(Practice->GetPracticeStore().GetPath(), LocalPath);
    EXPECT_EQ(ReadJson(LocalPath), Local);
}

// The key kept between frames names the course the level holds now.
TEST_F(FZvkPracticeFileTest, TheBoardKeyFollowsTheCourseLoaded)
{
    StartCourse();
    const std::string First = Practice->GetPracticeBoardKey();
    ASSERT_EQ(First.rfind("hv_first_steps|CPM|", 0), 0u) << First;
    const std::pair<std::string, std::string> Cases[] = {
        {ZvkSourceRoot + "/Content/Courses/hv_arsenal_smoke.map", "hv_arsenal_smoke|CPM|"},
        {ZvkFirstStepsMap, "hv_first_steps|CPM|"},
    };
    for (const auto& [MapFile, Start] : Cases)
    {
        Pawn->LevelCourse->LoadCourseFile(MapFile);
        const std::string Key = Practice->GetPracticeBoardKey();
        EXPECT_EQ(Key.rfind(Start, 0), 0u) << Key;
        EXPECT_EQ(Key, ZvkPracticeBoardKey(Pawn->GetCourseId(), Pawn->Run().GetStyleName(), Pawn->GetMapHash(), Pawn->Run().GetRulesHash(),
                                           Pawn->Run().GetLoadoutName()))
            << MapFile;
    }
    EXPECT_EQ(Practice->GetPracticeBoardKey(), First) << "the first course's key again";
}
