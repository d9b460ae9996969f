#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"
#include "Game/Quake3/Public/ZvkQ3Runtime.h"

#include "Game/Quake3/Content/Tests/ZvkContentTempFolder.h"
#include "Game/Quake3/Content/Tests/ZvkImageFixture.h"
#include "Game/Quake3/Content/Tests/ZvkZipFixture.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <gtest/gtest.h>

namespace
{
const char* const Scripts = R"(
textures/t/stack
{
	{
		map textures/t/a.tga
	}
	{
		map textures/t/a.tga
		blendFunc GL_DST_COLOR GL_ZERO
		rgbGen wave sin 0.5 0.5 0 1
	}
}
textures/t/add
{
	cull disable
	{
		map textures/t/a.tga
		blendFunc GL_ONE GL_ONE
	}
	{
		animMap 2 textures/t/a.tga textures/t/b.tga
		blendFunc GL_ONE GL_ONE
		tcMod scroll 1 2
		tcMod scale 3 4
		tcMod rotate 5
		tcMod stretch sin 1 2 3 4
		tcMod turb 0 1 2 3
	}
}
textures/t/composite
{
	{
		map textures/t/a.tga
		blendFunc GL_SRC_ALPHA GL_ONE_MINUS_SRC_ALPHA
	}
	{
		map textures/t/a.tga
		blendFunc GL_ONE GL_ONE
	}
}
textures/t/twopass
{
	{
		map textures/t/a.tga
		blendFunc GL_DST_COLOR GL_ZERO
	}
	{
		map textures/t/a.tga
		blendFunc GL_ONE GL_ONE
	}
}
textures/t/masked
{
	{
		map textures/t/missing.tga
		alphaFunc GE128
		rgbGen const 1 0.5 0
		alphaGen const 0.3
	}
}
textures/t/anim
{
	{
		animMap 2 textures/t/a.tga textures/t/b.tga textures/t/c.tga textures/t/d.tga
	}
}
textures/t/shadow
{
	{
		map textures/t/a.tga
		blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR
	}
}
)";

std::string PixelTga()
{
    FBytes Bytes = TgaHeader(2, 1, 1, 32, 8);
    Bytes.insert(Bytes.end(), {10, 20, 30, 255});
    return std::string(Bytes.begin(), Bytes.end());
}

std::string MasterPath(const std::string& Name)
{
    return "/Game/Materials/Original/" + Name + "." + Name;
}

class FZvkQ3MaterialsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::string Error;
        ASSERT_TRUE(hv::ClassRegistry::Get().ProcessRecords(Error)) << Error;
        // M_OriginalMultiply stays missing, so the shadow shader makes nothing.
        for (const char* Name : {"M_OriginalStack", "M_OriginalStackMasked", "M_OriginalAdd", "M_OriginalAddTwoSided", "M_OriginalComposite"})
            hv::AssetRegistry::Get().AddInMemory(MasterPath(Name), hv::NewSharedObject<hv::Material>(nullptr, Name));
        BuildZipFixture({{"scripts/test.shader", Scripts, 8}, {"textures/t/a.tga", PixelTga(), 0}, {"textures/t/b.tga", PixelTga(), 0},
                         {"textures/t/c.tga", PixelTga(), 0}, {"textures/t/d.tga", PixelTga(), 0}})
            .Write(Folder.Sub("q3/baseq3/pak0.pk3"));
        ASSERT_TRUE(Runtime.GetArchives().Mount(Folder.Sub("q3"), true, Error)) << Error;
        Runtime.LoadShaderScripts();
        Runtime.MarkReady();
    }
    void TearDown() override { hv::AssetRegistry::Get().Reset(); }

    static std::string ParentOf(const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance) { return Instance->GetParent()->GetName(); }

    static hv::LinearColor Vector(const std::shared_ptr<hv::MaterialInstanceDynamic>& Instance, const std::string& Name)
    {
        hv::LinearColor Value{-9.0f, -9.0f, -9.0f, -9.0f};
        EXPECT_TRUE(Instance->GetVectorParameterValue(Name, Value)) << Name;
        return Value;
    }

    FContentTempFolder Folder;
    UZvkQ3Runtime Runtime;
};

using C = hv::LinearColor;
}

TEST_F(FZvkQ3MaterialsTest, TheBlendFunctionsChooseThePasses)
{
    const struct
    {
        const char* Shader;
        std::vector<std::string> Masters;
        float PassCode;
    } Cases[] = {
        {"textures/t/stack", {"M_OriginalStack"}, 0.0f},
        {"textures/t/add", {"M_OriginalAddTwoSided"}, 2.0f},
        {"textures/t/composite", {"M_OriginalComposite"}, 3.0f},
        {"textures/t/masked", {"M_OriginalStackMasked"}, 0.0f},
    };
    for (const auto& Case : Cases)
    {
        const FZvkQ3Materials Made = Runtime.MakeMaterials(Case.Shader);
        ASSERT_EQ(Made.size(), Case.Masters.size()) << Case.Shader;
        EXPECT_EQ(ParentOf(Made[0]), Case.Masters[0]) << Case.Shader;
        EXPECT_EQ(Vector(Made[0], "Global").G, Case.PassCode) << Case.Shader;
    }
}

// Without M_OriginalMultiply neither the two-pass shader nor the shadow
// shader can be made, and neither is kept.
TEST_F(FZvkQ3MaterialsTest, AMissingMasterMakesNothingAndIsNotKept)
{
    EXPECT_TRUE(Runtime.MakeMaterials("textures/t/twopass").empty());
    EXPECT_TRUE(Runtime.MakeMaterials("textures/t/shadow").empty());
    EXPECT_EQ(Runtime.MaterialCount(), 0u);
    hv::AssetRegistry::Get().AddInMemory(MasterPath("M_OriginalMultiply"), hv::NewSharedObject<hv::Material>(nullptr, "M_OriginalMultiply"));
    const FZvkQ3Materials TwoPass = Runtime.MakeMaterials("textures/t/twopass");
    ASSERT_EQ(TwoPass.size(), 2u);
    EXPECT_EQ(ParentOf(TwoPass[0]), "M_OriginalMultiply");
    EXPECT_EQ(ParentOf(TwoPass[1]), "M_OriginalAdd");
    EXPECT_EQ(Runtime.MakeMaterials("TEXTURES/T/TWOPASS.tga"), TwoPass) << "the same instances from the cache";
}

// gl_dst_color is blend code 4; "wave sin 0.5 0.5 0 1" puts the form code
// 0 and the next three arguments in C, the fifth in D.X.
TEST_F(FZvkQ3MaterialsTest, StageParametersCarryTheShadersNumbers)
{
    const FZvkQ3Materials Stack = Runtime.MakeMaterials("textures/t/stack");
    ASSERT_EQ(Stack.size(), 1u);
    EXPECT_EQ(Vector(Stack[0], "Global"), (C{2, 0, 0, 0}));
    EXPECT_EQ(Vector(Stack[0], "DepthRule"), (C{1, 0, 0, 0}));
    EXPECT_EQ(Vector(Stack[0], "Stage1B"), (C{4, 0, 0, 0}));
    EXPECT_EQ(Vector(Stack[0], "Stage1C"), (C{0, 0.5f, 0.5f, 0}));
    EXPECT_EQ(Vector(Stack[0], "Stage1D").R, 1.0f);

    // const 1 0.5 0 gives D = (0, 1, 0.5, 0); ge128 is alphaFunc code 3.
    const FZvkQ3Materials Masked = Runtime.MakeMaterials("textures/t/masked");
    ASSERT_EQ(Masked.size(), 1u);
    EXPECT_EQ(Vector(Masked[0], "Stage0A"), (C{0, 0, 5, 1}));
    EXPECT_EQ(Vector(Masked[0], "Stage0B").B, 3.0f);
    EXPECT_EQ(Vector(Masked[0], "Stage0D"), (C{0, 1, 0.5f, 0}));
    EXPECT_EQ(Vector(Masked[0], "Stage0F").G, 0.3f);
    std::shared_ptr<hv::Texture> Shown;
    ASSERT_TRUE(Masked[0]->GetTextureParameterValue("Stage0Texture", Shown));
    EXPECT_EQ(Shown, Runtime.FindTexture("$whiteimage", false, false)) << "a missing image shows white";
}

// stretch is tcMod code 4 with the wave form first; only four tcMods of
// the five are written.
TEST_F(FZvkQ3MaterialsTest, TcModsAndAnimatedStages)
{
    const FZvkQ3Materials Add = Runtime.MakeMaterials("textures/t/add");
    ASSERT_EQ(Add.size(), 1u);
    EXPECT_EQ(Vector(Add[0], "Stage1A").G, 4.0f);
    EXPECT_EQ(Vector(Add[0], "Stage1Mod0A"), (C{1, 1, 2, 0}));
    EXPECT_EQ(Vector(Add[0], "Stage1Mod3A"), (C{4, 0, 1, 2}));
    EXPECT_EQ(Vector(Add[0], "Stage1Mod3B"), (C{3, 4, 0, 0}));
    hv::LinearColor Unwritten;
    EXPECT_FALSE(Add[0]->GetVectorParameterValue("Stage1Mod4A", Unwritten));
    ASSERT_EQ(Runtime.GetAnimatedTextures().size(), 1u);
    const FZvkQ3AnimatedTexture& Animated = Runtime.GetAnimatedTextures().front();
    EXPECT_EQ(Animated.Parameter, "Stage1Texture");
    EXPECT_EQ(Animated.Frames.size(), 2u);
    EXPECT_EQ(Animated.Frequency, 2.0f);
}

// Four frames at 2 a second: floor(1.25 x 2) = 2, and at -0.25 the frame
// is floor(-0.5) = -1 taken modulo 4, which is 3.
TEST_F(FZvkQ3MaterialsTest, TheShaderClockStepsAnimatedStages)
{
    const FZvkQ3Materials Anim = Runtime.MakeMaterials("textures/t/anim");
    ASSERT_EQ(Anim.size(), 1u);
    const auto Shown = [&Anim] {
        std::shared_ptr<hv::Texture> Texture;
        EXPECT_TRUE(Anim[0]->GetTextureParameterValue("Stage0Texture", Texture));
        return Texture;
    };
    EXPECT_EQ(Shown(), Runtime.FindTexture("textures/t/a.tga", false, false));
    Runtime.AdvanceShaderTime(1.25);
    EXPECT_EQ(Shown(), Runtime.FindTexture("textures/t/c.tga", false, false));
    Runtime.AdvanceShaderTime(-0.25);
    EXPECT_EQ(Shown(), Runtime.FindTexture("textures/t/d.tga", false, false));
}

// A bare image path stands for a shader of one lit stage (rgbGen code 3).
TEST_F(FZvkQ3MaterialsTest, AnImagePathWithoutAShaderIsOneLitStage)
{
    const FZvkQ3Materials Made = Runtime.MakeMaterials("textures/t/a.tga");
    ASSERT_EQ(Made.size(), 1u);
    EXPECT_EQ(ParentOf(Made[0]), "M_OriginalStack");
    EXPECT_EQ(Vector(Made[0], "Stage0A").B, 3.0f);
    std::shared_ptr<hv::Texture> Shown;
    ASSERT_TRUE(Made[0]->GetTextureParameterValue("Stage0Texture", Shown));
    EXPECT_EQ(Shown, Runtime.FindTexture("textures/t/a", false, false));
}

TEST(Q3MaterialCodes, NamesGiveTheirCodesInAnyCase)
{
    const struct
    {
        int32_t (*Code)(std::string_view);
        const char* Name;
        int32_t Expected;
    } Cases[] = {
        {ZvkQ3BlendFactorCode, "GL_ONE_MINUS_SRC_ALPHA", 7}, {ZvkQ3BlendFactorCode, "gl_src_alpha_saturate", 10},
        {ZvkQ3BlendFactorCode, "gl_nonsense", 0},            {ZvkQ3WaveFormCode, "InverseSawtooth", 4},
        {ZvkQ3RgbGenCode, "lightingDiffuse", 3},             {ZvkQ3RgbGenCode, "oneMinusEntity", 8},
        {ZvkQ3AlphaGenCode, "lightingSpecular", 8},          {ZvkQ3TcGenCode, "environment", 2},
        {ZvkQ3AlphaFuncCode, "LT128", 2},                    {ZvkQ3TcModCode, "transform", 6},
        {ZvkQ3TcModCode, "entityTranslate", 0},
    };
    for (const auto& Case : Cases)
        EXPECT_EQ(Case.Code(Case.Name), Case.Expected) << Case.Name;
    EXPECT_EQ(ZvkQ3Number("0.25abc"), 0.25f);
    EXPECT_EQ(ZvkQ3Number("abc"), 0.0f);
}
