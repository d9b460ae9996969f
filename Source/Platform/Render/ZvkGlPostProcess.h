#pragma once

#include "Platform/Public/World/ZvkRenderer.h"
#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlFullScreenTriangle.h"
#include "Platform/Render/ZvkGlProgram.h"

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

private:
    GlPostProcess() = default;
    void Bloom(const GlFramebuffer& Scene, const PostProcessSettings& Settings);

    std::unique_ptr<GlProgram> Composite;
    std::unique_ptr<GlProgram> BrightPass;
    std::unique_ptr<GlProgram> Blur;
    GlFullScreenTriangle Triangle;
    GlFramebuffer BloomA;
    GlFramebuffer BloomB;
};
}
