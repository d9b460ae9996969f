#pragma once

#include "Platform/Render/ZvkGlFramebuffer.h"
#include "Platform/Render/ZvkGlFullScreenTriangle.h"
#include "Platform/Render/ZvkGlProgram.h"

#include <memory>
#include <string>

namespace hv
{
// The finished picture's stair-stepped edges smoothed in one pass over it:
// where the brightness jumps, each pixel is blended along the edge's
// direction with its neighbours, so that the cost is one full-screen pass
// whatever the scene holds (multisampling would shade every edge again).
class GlEdgeSmoothing
{
public:
    static std::unique_ptr<GlEdgeSmoothing> Create(std::string& OutError);

    // The buffer the picture is composed into before the pass, of Output's
    // size; Apply then draws it smoothed into Output.
    const GlFramebuffer& Source(const GlFramebuffer& Output);
    void Apply(const GlFramebuffer& Output);

private:
    GlEdgeSmoothing() = default;

    std::unique_ptr<GlProgram> Program;
    GlFullScreenTriangle Triangle;
    GlFramebuffer Unsmoothed;
};
}
