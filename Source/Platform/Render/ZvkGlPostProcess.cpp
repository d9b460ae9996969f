/*
 * Draws the finished picture from the scene's colour texture with full-screen triangles. Create
 * builds the three main programs up front; Compose then runs Bloom if its intensity is above zero,
 * picks a composite through CompositeFor and draws into the output. Bloom leaves its result in
 * BloomA, where Compose reads it, so it has to run first. Variants of the composite are built on
 * first use and kept.
 */
#include "Platform/Render/ZvkGlPostProcess.h"

#include "Platform/Render/ZvkGlShaderSources.h"

#include <algorithm>
#include <cmath>

namespace hv
{
// With post processing off the result is default-made settings, not the given ones with passes
// removed. The other flags zero an intensity, which Compose takes as off for bloom and vignette.
PostProcessSettings PostProcessPassesShown(const PostProcessSettings& Settings, const ShowFlags& Flags)
{
    if (!Flags.Get(ShowFlag::PostProcessing))
        return {};
    PostProcessSettings Shown = Settings;
    if (!Flags.Get(ShowFlag::Bloom))
        Shown.BloomIntensity = 0.0f;
    if (!Flags.Get(ShowFlag::Vignette))
        Shown.VignetteIntensity = 0.0f;
    if (!Flags.Get(ShowFlag::AmbientOcclusion))
        Shown.AmbientOcclusionIntensity = 0.0f;
    return Shown;
}

std::unique_ptr<GlPostProcess> GlPostProcess::Create(std::string& OutError)
{
    std::unique_ptr<GlPostProcess> Made(new GlPostProcess());
    Made->Composite = GlProgram::Build("composite", FullScreenVertexShader, CompositeFragmentShader, OutError);
    if (Made->Composite)
        Made->BrightPass = GlProgram::Build("bright pass", FullScreenVertexShader, BrightPassFragmentShader, OutError);
    if (Made->BrightPass)
        Made->Blur = GlProgram::Build("blur", FullScreenVertexShader, BlurFragmentShader, OutError);
    // Each build is tried only if the one before worked, so a missing Blur stands for a failure at
    // any step, and OutError tells of that step.
    if (!Made->Blur)
        return nullptr;
    return Made;
}

void GlPostProcess::Bloom(const GlFramebuffer& Scene, const PostProcessSettings& Settings)
{
    // A scene of 1920 x 1080 gets 480 x 270; one 3 pixels wide would come to 0 and is held at 1.
    const int32_t Width = std::max(Scene.GetWidth() / 4, 1);
    const int32_t Height = std::max(Scene.GetHeight() / 4, 1);
    BloomA.Ensure(Width, Height, GlColorFormat::Rgba16f, false);
    BloomB.Ensure(Width, Height, GlColorFormat::Rgba16f, false);
    glActiveTexture(GL_TEXTURE0);

    BloomA.Bind();
    BrightPass->Use();
    glUniform1i(BrightPass->Uniform("uSource"), 0);
    glUniform1f(BrightPass->Uniform("uThreshold"), Settings.BloomThreshold);
    glBindTexture(GL_TEXTURE_2D, Scene.GetColorTexture());
    Triangle.Draw();

    Blur->Use();
    glUniform1i(Blur->Uniform("uSource"), 0);
    // A texture cannot be read while it is drawn into, hence two targets: BloomA is blurred
    // sideways into BloomB, then BloomB upright back into BloomA. uStep is one texel, such as
    // 1/480 across.
    BloomB.Bind();
    glUniform2f(Blur->Uniform("uStep"), 1.0f / static_cast<float>(Width), 0.0f);
    glBindTexture(GL_TEXTURE_2D, BloomA.GetColorTexture());
    Triangle.Draw();
    BloomA.Bind();
    glUniform2f(Blur->Uniform("uStep"), 0.0f, 1.0f / static_cast<float>(Height));
    glBindTexture(GL_TEXTURE_2D, BloomB.GetColorTexture());
    Triangle.Draw();
}

const GlProgram& GlPostProcess::CompositeFor(bool bBloom, bool bVignette)
{
    // The general program is the one with both.
    if (bBloom && bVignette)
        return *Composite;
    // Neither gives 0, bloom alone 1, vignette alone 2; 3 has returned above, so three slots are
    // enough.
    const size_t Index = (bBloom ? 1u : 0u) | (bVignette ? 2u : 0u);
    if (!CompositeTried[Index])
    {
        // Set before the build, so that a failing variant is tried and counted once, not at each
        // draw.
        CompositeTried[Index] = true;
        std::string Source = CompositeFragmentShader;
        const struct
        {
            bool bFixed;
            const char* Declaration;
            const char* Constant;
        } Fixes[] = {
            {!bBloom, "uniform float uBloomIntensity;", "const float uBloomIntensity = 0.0;"},
            {!bVignette, "uniform float uVignette;", "const float uVignette = 0.0;"},
        };
        bool bWhole = true;
        for (const auto& Each : Fixes)
        {
            const size_t At = Each.bFixed ? Source.find(Each.Declaration) : std::string::npos;
            if (At != std::string::npos)
                Source.replace(At, std::char_traits<char>::length(Each.Declaration), Each.Constant);
            // A declaration not found word for word in the shader source rules the variant out,
            // and the general program serves instead. Keep these strings in step with the shader.
            bWhole = bWhole && (!Each.bFixed || At != std::string::npos);
        }
        std::string Error;
        if (bWhole)
            Composites[Index] = GlProgram::Build("composite", FullScreenVertexShader, Source.c_str(), Error);
        if (!Composites[Index])
            ++FailedComposites;
    }
    return Composites[Index] ? *Composites[Index] : *Composite;
}

void GlPostProcess::Compose(const GlFramebuffer& Scene, const GlFramebuffer& Output, const PostProcessSettings& Settings, float DisplayGamma)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    const bool bBloom = Settings.BloomIntensity > 0.0f;
    if (bBloom)
        Bloom(Scene, Settings);
    Output.Bind();
    const GlProgram& Used = CompositeFor(bBloom, Settings.VignetteIntensity > 0.0f);
    Used.Use();
    glUniform1i(Used.Uniform("uScene"), 0);
    glUniform1i(Used.Uniform("uBloom"), 1);
    glUniform1f(Used.Uniform("uBloomIntensity"), bBloom ? Settings.BloomIntensity : 0.0f);
    glUniform1f(Used.Uniform("uVignette"), Settings.VignetteIntensity);
    // Stops of exposure: a bias of 1 doubles the light, 0 keeps it and -1 halves it.
    glUniform1f(Used.Uniform("uExposure"), std::exp2(Settings.ExposureBias));
    // A gamma of zero or less counts as 1, which keeps the division below defined; 2.2 times 1
    // gives an exponent of about 0.45.
    const float Gamma = (DisplayGamma > 0.0f ? DisplayGamma : 1.0f) * (Settings.GammaMultiplier > 0.0f ? Settings.GammaMultiplier : 1.0f);
    glUniform1f(Used.Uniform("uInverseGamma"), 1.0f / Gamma);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bBloom ? BloomA.GetColorTexture() : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, Scene.GetColorTexture());
    Triangle.Draw();
}
}
