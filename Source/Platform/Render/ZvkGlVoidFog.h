#pragma once

#include "Platform/Render/ZvkGlFullScreenTriangle.h"
#include "Platform/Render/ZvkGlMatrices.h"
#include "Platform/Render/ZvkGlProgram.h"
#include "Platform/Render/ZvkGlSceneLighting.h"

#include <memory>
#include <string>

namespace hv
{
// Height fog where no surface is: what the view sees there lies infinitely
// far, so the fog covers it as far as the fog's maximum opacity lets it,
// and the point lights scatter out of it as they do before surfaces.
class GlVoidFog
{
public:
    static std::unique_ptr<GlVoidFog> Create(std::string& OutError);
    GlVoidFog(const GlVoidFog&) = delete;
    GlVoidFog& operator=(const GlVoidFog&) = delete;

    // Over the bound framebuffer's uncovered pixels (depth still cleared),
    // in the current viewport; nothing without fog.
    void Draw(const SceneLighting& Lighting, const Mat4& ViewProjection, const Vector3& Eye) const;

private:
    GlVoidFog() = default;

    std::unique_ptr<GlProgram> Program;
    GlFullScreenTriangle Triangle;
};
}
