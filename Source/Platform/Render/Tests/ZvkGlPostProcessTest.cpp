// The composite's programs with bloom or vignette compiled out build and
// give what the general one gives, at the scene's own size and scaled up.
#include "Platform/Render/ZvkGlPostProcess.h"
#include "ZvkGlTestContext.h"
#include "ZvkTestSupport.h"

#include <cmath>

// A scene of 0.36 everywhere through gamma 2 is 0.6, 153 of 255. The
// bloom's threshold 10 lets nothing through, so it adds nothing; the
// vignette of 1 keeps 1 - 0.5 |2 uv - 1|^2 at the centre pixel (uv 8.5/16
// across and up): 0.99609375, so 0.36 x that through the gamma, still 153
// (152.7). A scene at half the output's size is scaled up, the same
// everywhere.
TEST(PostProcessVariants, EveryCombinationBuildsAndComposesAlike)
{
    ZVK_REQUIRE_GL_CONTEXT(Gl, 16, 16);
    Gl->MakeCurrent();
    std::string Error;
    std::unique_ptr<hv::GlPostProcess> Post = hv::GlPostProcess::Create(Error);
    ASSERT_TRUE(Post) << Error;
    hv::GlFramebuffer Output;
    ASSERT_TRUE(Output.Ensure(16, 16, hv::GlColorFormat::Rgba8, false));
    const double Vignetted = 0.36 * (1.0 - 0.5 * 2.0 * std::pow(2.0 * 8.5 / 16.0 - 1.0, 2.0));
    const int Expected = static_cast<int>(std::lround(255.0 * std::sqrt(Vignetted)));
    for (int32_t Side : {16, 8})
    {
        hv::GlFramebuffer Scene;
        ASSERT_TRUE(Scene.Ensure(Side, Side, hv::GlColorFormat::Rgba16f, false));
        Scene.Clear({0.36f, 0.36f, 0.36f, 1.0f});
        for (bool bBloom : {false, true})
            for (bool bVignette : {false, true})
            {
                hv::PostProcessSettings Settings;
                Settings.BloomIntensity = bBloom ? 1.0f : 0.0f;
                Settings.BloomThreshold = 10.0f;
                Settings.VignetteIntensity = bVignette ? 1.0f : 0.0f;
                Post->Compose(Scene, Output, Settings, 2.0f);
                std::vector<uint8_t> Rgba;
                Output.ReadRgba8(Rgba);
                ASSERT_EQ(Rgba.size(), 16u * 16u * 4u);
                const size_t At = 4 * (8 * 16 + 8);
                const std::string What = "scene side " + std::to_string(Side) + (bBloom ? ", bloom" : "") + (bVignette ? ", vignette" : "");
                EXPECT_EQ(Rgba[At], Expected) << What;
                EXPECT_EQ(Rgba[At + 1], Expected) << What;
                EXPECT_EQ(Rgba[At + 2], Expected) << What;
                if (bVignette)
                {
                    EXPECT_LT(Rgba[0], Expected - 20) << What << ": a corner darkened";
                }
                else
                {
                    EXPECT_EQ(Rgba[0], Expected) << What << ": a corner as the centre";
                }
            }
    }
    EXPECT_EQ(Post->GetFailedComposites(), 0);
}
