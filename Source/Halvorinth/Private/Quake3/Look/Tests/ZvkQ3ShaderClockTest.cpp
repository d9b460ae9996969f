#include "Game/Quake3/Look/ZvkQ3ShaderClock.h"
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"

#include "Game/Quake3/Public/Tests/ZvkQ3ScriptRuntime.h"

#include <cmath>

namespace
{
// The noise lattice by hand: state = k x 1103515245 + 12345 (32 bits),
// value = ((state >> 16) & 0x7fff) / 32767 x 2 - 1. k = 0 gives state
// 12345, so -1; k = 1 gives 1103527590 >> 16 = 16838, so 0.0277413;
// k = 2 gives 2207042835 >> 16 = 33676, & 0x7fff = 908, so -0.9445784.
constexpr double Noise0 = -1.0;
constexpr double Noise1 = 16838.0 / 32767.0 * 2.0 - 1.0;
constexpr double Noise2 = 908.0 / 32767.0 * 2.0 - 1.0;

const char* const Scripts = R"(
textures/t/pulse
{
	{
		map textures/t/a.tga
		rgbGen wave sin 0.5 0.5 0 1
		alphaGen wave square 0.5 0.5 0 1
		tcMod scale 2 2
		tcMod scroll 0.25 0
	}
}
textures/t/steady
{
	{
		map textures/t/a.tga
		rgbGen const ( 0.25 0.5 0.75 )
		alphaGen const 0.4
		tcMod transform 1 0.5 0 1 0.25 0
	}
}
textures/t/lit
{
	{
		map $lightmap
		rgbGen identity
	}
	{
		map textures/t/a.tga
		blendFunc GL_DST_COLOR GL_ZERO
		rgbGen vertex
	}
}
textures/t/decal
{
	polygonOffset
	{
		map textures/t/a.tga
		blendFunc GL_ZERO GL_ONE_MINUS_SRC_COLOR
	}
}
textures/t/glow
{
	{
		map textures/t/a.tga
		blendFunc GL_DST_COLOR GL_ZERO
	}
	{
		map $whiteimage
		blendFunc GL_ONE GL_ONE
		tcGen vector ( 0.5 0 0 ) ( 0 0.25 0 )
	}
}
)";

hv::LinearColor Parameter(const hv::MaterialInstanceDynamic& Instance, const std::string& Name)
{
    hv::LinearColor Value{-9.0f, -9.0f, -9.0f, -9.0f};
    EXPECT_TRUE(Instance.GetVectorParameterValue(Name, Value)) << Name;
    return Value;
}

void ExpectColor(const hv::LinearColor& Seen, const hv::LinearColor& Expected, const std::string& What)
{
    EXPECT_NEAR(Seen.R, Expected.R, 1e-5) << What;
    EXPECT_NEAR(Seen.G, Expected.G, 1e-5) << What;
    EXPECT_NEAR(Seen.B, Expected.B, 1e-5) << What;
    EXPECT_NEAR(Seen.A, Expected.A, 1e-5) << What;
}
}

// Each wave form at chosen points: value = base + amplitude x shape(phase +
// time x frequency), every shape of period 1.
TEST(Q3ShaderClock, WaveFormsAtChosenTimes)
{
    struct Case
    {
        const char* What;
        int32_t Form;
        double Base, Amplitude, Phase, Frequency, Time;
        double Expected;
    } Cases[] = {
        {"sin at a quarter", 0, 0.5, 0.5, 0.0, 1.0, 0.25, 1.0},
        {"sin at an eighth: 0.5 + 0.5 sin(pi / 4)", 0, 0.5, 0.5, 0.0, 1.0, 0.125, 0.5 + 0.5 * std::sqrt(0.5)},
        {"sin, phase 0.25, frequency 2 at 0.5: x = 1.25", 0, 0.0, 1.0, 0.25, 2.0, 0.5, 1.0},
        {"sin at three quarters", 0, 0.5, 0.5, 0.0, 1.0, 0.75, 0.0},
        {"triangle rising", 1, 0.0, 1.0, 0.0, 1.0, 0.125, 0.5},
        {"triangle through 0 at a half", 1, 0.0, 1.0, 0.0, 1.0, 0.5, 0.0},
        {"triangle falling", 1, 0.0, 1.0, 0.0, 1.0, 0.625, -0.5},
        {"triangle rising again", 1, 0.0, 1.0, 0.0, 1.0, 0.875, -0.5},
        {"triangle peak: x = 0.1 + 0.3 x 0.5, 1 + 2 x 1", 1, 1.0, 2.0, 0.1, 0.5, 0.3, 3.0},
        {"square, first half", 2, 0.0, 1.0, 0.0, 1.0, 0.25, 1.0},
        {"square, second half", 2, 0.0, 1.0, 0.0, 1.0, 0.75, -1.0},
        {"square after two periods", 2, 0.0, 1.0, 0.0, 1.0, 2.4, 1.0},
        {"sawtooth", 3, 0.0, 1.0, 0.0, 1.0, 0.3, 0.3},
        {"sawtooth past one period", 3, 0.0, 1.0, 0.0, 1.0, 1.75, 0.75},
        {"sawtooth before 0", 3, 0.0, 1.0, 0.0, 1.0, -0.25, 0.75},
        {"sawtooth: x = 0.5 + 0.1 x 2, 2 + 4 x 0.7", 3, 2.0, 4.0, 0.5, 2.0, 0.1, 4.8},
        {"inverse sawtooth", 4, 0.0, 1.0, 0.0, 1.0, 0.3, 0.7},
        {"noise at 0", 5, 0.0, 1.0, 0.0, 1.0, 0.0, Noise0},
        {"noise at 1", 5, 0.0, 1.0, 0.0, 1.0, 1.0, Noise1},
        {"noise half way between 0 and 1", 5, 0.0, 1.0, 0.0, 1.0, 0.5, (Noise0 + Noise1) / 2.0},
        {"noise a quarter from 1 to 2, base 1", 5, 1.0, 1.0, 0.0, 1.0, 1.25, 1.0 + Noise1 + 0.25 * (Noise2 - Noise1)},
        {"an unknown form is flat at the base", 9, 0.5, 1.0, 0.0, 1.0, 0.3, 0.5},
    };
    for (const Case& Each : Cases)
        EXPECT_NEAR(ZvkQ3Wave(Each.Form, Each.Base, Each.Amplitude, Each.Phase, Each.Frequency, Each.Time), Each.Expected, 1e-9) << Each.What;
}

// Each tcMod moves the point (0.1, 0.2) as worked by hand.
TEST(Q3ShaderClock, TcModTransformsMoveAPoint)
{
    using C = hv::LinearColor;
    struct Case
    {
        const char* What;
        C ModA, ModB;
        double Time;
        double U, V;
    } Cases[] = {
        {"scroll 0.5 -0.25 for 1 s: (0.6, 0.2 - 0.25 + 1)", {1, 0.5f, -0.25f, 0}, {0, 0, 0, 0}, 1.0, 0.6, 0.95},
        {"scale 2 0.5", {2, 2, 0.5f, 0}, {0, 0, 0, 0}, 5.0, 0.2, 0.1},
        {"rotate 90 per second for 1 s about the centre: (1 - v, u)", {3, 90, 0, 0}, {0, 0, 0, 0}, 1.0, 0.8, 0.1},
        {"stretch by sin 1 1 0 1 at 0.25: wave 2, so half about the centre", {4, 0, 1, 1}, {0, 1, 0, 0}, 0.25, 0.3, 0.35},
        {"turb 0 0.1 0 1 at 0.25: sways by 0.1", {5, 0, 0.1f, 0}, {1, 0, 0, 0}, 0.25, 0.2, 0.3},
        {"transform 1 0.5 0 1 0.25 0: (0.1 + 0.25, 0.05 + 0.2)", {6, 1, 0.5f, 0}, {1, 0.25f, 0, 0}, 3.0, 0.35, 0.25},
        {"an unknown tcMod changes nothing", {0, 7, 7, 7}, {7, 7, 7, 0}, 1.0, 0.1, 0.2},
    };
    for (const Case& Each : Cases)
    {
        const auto [U, V] = ZvkQ3TcModTransform(Each.ModA, Each.ModB, Each.Time).Apply(0.1, 0.2);
        EXPECT_NEAR(U, Each.U, 1e-6) << Each.What;
        EXPECT_NEAR(V, Each.V, 1e-6) << Each.What;
    }
}

class FZvkQ3ShaderClockTest : public FZvkQ3ScriptRuntimeTest
{
protected:
    void SetUp() override { MountArchive({{"scripts/t.shader", Scripts, 8}, {"textures/t/a.tga", ZvkSolidTga(1, 1, {0, 0, 255, 255}), 0}}); }
};

// The clock evaluates the drawn stages of every instance: their waves,
// their constants and their tcMods in their order (scale 2 then scroll 0.25
// per second: u' = 2u + 0.25 t).
TEST_F(FZvkQ3ShaderClockTest, TheClockWritesWhatTheStageShows)
{
    const FZvkQ3Materials Pulse = Runtime->MakeMaterials("textures/t/pulse");
    const FZvkQ3Materials Steady = Runtime->MakeMaterials("textures/t/steady");
    ASSERT_EQ(Pulse.size(), 1u);
    ASSERT_EQ(Steady.size(), 1u);
    struct Case
    {
        double Time;
        float Grey, Alpha, ScrollS;
    } Cases[] = {
        {0.125, static_cast<float>(0.5 + 0.5 * std::sqrt(0.5)), 1.0f, 0.03125f},
        {0.25, 1.0f, 1.0f, 0.0625f},
        {0.75, 0.0f, 0.0f, 0.1875f},
    };
    for (const Case& Each : Cases)
    {
        Runtime->AdvanceShaderTime(Each.Time);
        const std::string What = "t = " + std::to_string(Each.Time);
        ExpectColor(Parameter(*Pulse[0], "Layer0Color"), {Each.Grey, Each.Grey, Each.Grey, Each.Alpha}, What);
        ExpectColor(Parameter(*Pulse[0], "Layer0UvS"), {2.0f, 0.0f, Each.ScrollS, 0.0f}, What);
        ExpectColor(Parameter(*Pulse[0], "Layer0UvT"), {0.0f, 2.0f, 0.0f, 0.0f}, What);
        ExpectColor(Parameter(*Steady[0], "Layer0Color"), {0.25f, 0.5f, 0.75f, 0.4f}, What + ", const");
        ExpectColor(Parameter(*Steady[0], "Layer0UvS"), {1.0f, 0.0f, 0.25f, 0.0f}, What + ", transform");
        ExpectColor(Parameter(*Steady[0], "Layer0UvT"), {0.5f, 1.0f, 0.0f, 0.0f}, What + ", transform");
    }
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderCollection().Time, 0.75);
    EXPECT_FLOAT_EQ(ZvkOriginalShaderCollection().WorldScale, 3.2f);
}

// A lightmap stage and an image stage filtering it are drawn in one pass,
// in order with their blend factors and coordinates; the lightmap placeholder
// has no image here and shows white, the image stage counts the vertex
// colour.
TEST_F(FZvkQ3ShaderClockTest, EveryStageOfAStackPassIsDrawn)
{
    const FZvkQ3Materials Lit = Runtime->MakeMaterials("textures/t/lit");
    ASSERT_EQ(Lit.size(), 1u);
    float Count = -1.0f;
    ASSERT_TRUE(Lit[0]->GetScalarParameterValue("LayerCount", Count));
    EXPECT_EQ(Count, 2.0f);
    // (source, destination, alpha test, coordinates): one, zero on the
    // lightmap; destination colour, zero on the image; both tcGen base, as
    // neither names another.
    ExpectColor(Parameter(*Lit[0], "Layer0Blend"), {1.0f, 0.0f, 0.0f, 0.0f}, "the lightmap stage");
    ExpectColor(Parameter(*Lit[0], "Layer1Blend"), {4.0f, 0.0f, 0.0f, 0.0f}, "the image stage");
    ExpectColor(Parameter(*Lit[0], "Layer0Vertex"), {0.0f, 0.0f, 0.0f, 0.0f}, "identity");
    ExpectColor(Parameter(*Lit[0], "Layer1Vertex"), {1.0f, 0.0f, 0.0f, 0.0f}, "rgbGen vertex");
    std::shared_ptr<hv::Texture> Texture;
    ASSERT_TRUE(Lit[0]->GetTextureParameterValue("Layer0Texture", Texture));
    EXPECT_EQ(Texture, Runtime->FindTexture("$whiteimage", false, false));
    ASSERT_TRUE(Lit[0]->GetTextureParameterValue("Layer1Texture", Texture));
    EXPECT_EQ(Texture, Runtime->FindTexture("textures/t/a.tga", false, false));
}

// polygonOffset asks the masters to pull the surface towards the eye.
TEST_F(FZvkQ3ShaderClockTest, APolygonOffsetShaderIsDrawnWithADepthBias)
{
    struct FCase
    {
        const char* Shader;
        float Bias;
    } Cases[] = {{"textures/t/decal", 1.0f}, {"textures/t/lit", 0.0f}};
    for (const FCase& Case : Cases)
    {
        const FZvkQ3Materials Made = Runtime->MakeMaterials(Case.Shader);
        ASSERT_EQ(Made.size(), 1u) << Case.Shader;
        float Bias = -1.0f;
        ASSERT_TRUE(Made[0]->GetScalarParameterValue("LayerDepthBias", Bias)) << Case.Shader;
        EXPECT_EQ(Bias, Case.Bias) << Case.Shader;
    }
}

// A shader that filters and then adds is drawn in two passes: the multiply
// pass draws the filtering stage, the add pass the adding one, whose vector
// coordinates (s = x / 2, t = y / 4 in map units) are turned into the
// engine's at the runtime's scale 3.2 with y turned round.
TEST_F(FZvkQ3ShaderClockTest, TwoPassesShareTheStages)
{
    const FZvkQ3Materials Glow = Runtime->MakeMaterials("textures/t/glow");
    ASSERT_EQ(Glow.size(), 2u);
    float Count = -1.0f;
    ASSERT_TRUE(Glow[0]->GetScalarParameterValue("LayerCount", Count));
    EXPECT_EQ(Count, 1.0f);
    ExpectColor(Parameter(*Glow[0], "Layer0Blend"), {4.0f, 0.0f, 0.0f, 0.0f}, "the multiply pass draws the filter");
    ASSERT_TRUE(Glow[1]->GetScalarParameterValue("LayerCount", Count));
    EXPECT_EQ(Count, 1.0f);
    ExpectColor(Parameter(*Glow[1], "Layer0Blend"), {1.0f, 1.0f, 0.0f, 3.0f}, "the add pass draws the glow");
    ExpectColor(Parameter(*Glow[1], "Layer0VectorS"), {0.5f / 3.2f, 0.0f, 0.0f, 0.0f}, "s along x");
    ExpectColor(Parameter(*Glow[1], "Layer0VectorT"), {0.0f, -0.25f / 3.2f, 0.0f, 0.0f}, "t along map y");
}

// Instances shown at their own time move their wave phase by the time
// between it and the shared clock times the frequency.
TEST_F(FZvkQ3ShaderClockTest, ApplyShaderTimeShowsInstancesAtTheirOwnTime)
{
    const FZvkQ3Materials Pulse = Runtime->MakeMaterials("textures/t/pulse");
    ASSERT_EQ(Pulse.size(), 1u);
    Runtime->AdvanceShaderTime(1.0);
    Runtime->ApplyShaderTime(Pulse, "textures/t/pulse", 1.0);
    ExpectColor(Parameter(*Pulse[0], "Stage0C"), {0.0f, 0.5f, 0.5f, 0.0f}, "the shared time leaves the phase");
    Runtime->ApplyShaderTime(Pulse, "textures/t/pulse", 1.25);
    ExpectColor(Parameter(*Pulse[0], "Stage0C"), {0.0f, 0.5f, 0.5f, 0.25f}, "a quarter second later at 1 Hz");
    ExpectColor(Parameter(*Pulse[0], "Stage0E"), {2.0f, 0.5f, 0.5f, 0.25f}, "the alpha wave too");
    ExpectColor(Parameter(*Pulse[0], "Layer0Color"), {1.0f, 1.0f, 1.0f, 1.0f}, "sin at a quarter");
    Runtime->ApplyShaderTime(Pulse, "textures/t/nothing", 9.0);
    ExpectColor(Parameter(*Pulse[0], "Stage0C"), {0.0f, 0.5f, 0.5f, 0.25f}, "an unknown shader changes nothing");
}

// While a presentation holds the clock the runtime reads it and writes
// nothing.
TEST_F(FZvkQ3ShaderClockTest, APresentationHoldsTheClock)
{
    const FZvkQ3Materials Pulse = Runtime->MakeMaterials("textures/t/pulse");
    ASSERT_EQ(Pulse.size(), 1u);
    ZvkChangePresentationOverrideCount(1);
    ZvkOriginalShaderCollection().Time = 0.25;
    Runtime->AdvanceShaderTime(0.75);
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderCollection().Time, 0.25);
    EXPECT_DOUBLE_EQ(Runtime->GetShaderTime(), 0.25);
    EXPECT_DOUBLE_EQ(Runtime->GetSoundClock(), 0.75);
    ExpectColor(Parameter(*Pulse[0], "Layer0Color"), {1.0f, 1.0f, 1.0f, 1.0f}, "shown at the presentation's time");
    ZvkChangePresentationOverrideCount(-1);
    Runtime->AdvanceShaderTime(0.75);
    EXPECT_DOUBLE_EQ(ZvkOriginalShaderCollection().Time, 0.75);
}
