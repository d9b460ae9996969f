#pragma once

#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlFullScreenTriangle.h"
#include "Platform/Render/ZvkGlProgram.h"

#include <array>
#include <memory>
#include <string>

namespace hv
{
// Settings with the passes that Flags switch off set to off.
PostProcessSettings PostProcessPassesShown(const PostProcessSettings& Settings, const ShowFlags& Flags);

// From the scene in linear light to the picture shown: a cheap bloom (a
// bright pass at a quarter of the size, blurred both ways) and a vignette
// when asked, then the exposure and the display gamma.
class GlPostProcess
{
public:
    static std::unique_ptr<GlPostProcess> Create(std::string& OutError);

    // Output gets Scene's pixels through the passes; Settings whose passes
    // are off cost only the gamma.
    void Compose(const GlFramebuffer& Scene, const GlFramebuffer& Output, const PostProcessSettings& Settings, float DisplayGamma);
    // How many of the composite's programs with passes compiled out could not be built.
    int32_t GetFailedComposites() const { return FailedComposites; }

private:
    GlPostProcess() = default;
    void Bloom(const GlFramebuffer& Scene, const PostProcessSettings& Settings);
    // The composite with what is off compiled out: the rasteriser steps
    // through both sides of a branch for every pixel, and reads the bloom
    // image even when it adds none. The general one if it does not build.
    const GlProgram& CompositeFor(bool bBloom, bool bVignette);

    std::unique_ptr<GlProgram> Composite;
    // By bloom (1) and vignette (2); with both, the general one.
    std::array<std::unique_ptr<GlProgram>, 3> Composites;
    std::array<bool, 3> CompositeTried{};
    int32_t FailedComposites = 0;
    std::unique_ptr<GlProgram> BrightPass;
    std::unique_ptr<GlProgram> Blur;
    GlFullScreenTriangle Triangle;
    GlFramebuffer BloomA;
    GlFramebuffer BloomB;
};
}
