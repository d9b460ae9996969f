#pragma once

namespace hv
{
// The scene's surfaces: one program for every shading family (uFamily in
// the order of ShadingFamily, uBlend in the order of BlendMode).
extern const char* const SceneVertexShader;
extern const char* const SceneFragmentShader;
inline constexpr int MaxPointLights = 16;

// Passes over the whole output: a triangle that covers it.
extern const char* const FullScreenVertexShader;
// The view in linear light, bloom and vignette added, out through gamma.
extern const char* const CompositeFragmentShader;
// Light above the bloom threshold.
extern const char* const BrightPassFragmentShader;
// Nine Gaussian taps along uStep.
extern const char* const BlurFragmentShader;
}
