#pragma once

#include <cstdint>

namespace hv
{
// How the picture's stair-stepped edges are treated: left as they are, or
// smoothed by one pass over the finished picture. The console variable
// "r.AntiAliasingMethod" (0 or 1) holds it; the renderer reads it every frame.
enum class AntiAliasingMethod : int32_t
{
    None = 0,
    PostProcess = 1,
};

AntiAliasingMethod GetAntiAliasingMethod();
void SetAntiAliasingMethod(AntiAliasingMethod Method);
}
