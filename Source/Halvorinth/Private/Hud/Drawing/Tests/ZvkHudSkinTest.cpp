#include "Game/Hud/Drawing/ZvkHudSkin.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "ZvkGameTestPaths.h"
#include "ZvkTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class ZvkHudSkin : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        hv::FZvkCommandLine::SetArguments({std::string("-ZvkProjectDir=") + ZVK_SOURCE_ROOT});
    }
    void TearDown() override
    {
        hv::AssetRegistry::Get().Reset();
        hv::FZvkCommandLine::SetArguments({});
    }
};
}

// The HUD holds an icon only while its frame is drawn; the next frame must
// get the same texture, not one read and uploaded from its file again.
TEST_F(ZvkHudSkin, AnIconOutlivesTheFrameThatDrewIt)
{
    std::weak_ptr<hv::Texture> Drawn = ZvkFindSkinTexture("T_Mod_rl_16");
    ASSERT_FALSE(Drawn.expired()) << "the rocket launcher's icon is in the source tree's content";
    EXPECT_EQ(ZvkFindSkinTexture("T_Mod_rl_16"), Drawn.lock());
    EXPECT_EQ(ZvkFindSkinTexture("T_Mod_absent_16"), nullptr) << "a name the content lacks";
    EXPECT_EQ(ZvkFindSkinTexture("T_Mod_absent_16"), nullptr) << "and again";

    FZvkTestFolder Elsewhere;
    hv::FZvkCommandLine::SetArguments({"-ZvkProjectDir=" + Elsewhere.Path});
    hv::AssetRegistry::Get().Reset();
    EXPECT_EQ(ZvkFindSkinTexture("T_Mod_rl_16"), nullptr) << "a project folder without the skin finds none";
}
