#pragma once

#include <string>

namespace hv
{
// The scene's surfaces: one program for every shading family (uFamily in
// the order of ShadingFamily, uBlend in the order of BlendMode).
extern const char* const SceneVertexShader;
extern const std::string SceneFragmentShader;
inline constexpr int MaxPointLights = 16;
// With the scene's vertex shader: depth alone.
extern const char* const DepthOnlyFragmentShader;

// Where nothing was drawn: the fog's colour over the clear colour by the
// fog along the view ray to infinity, and the light the point lights
// scatter out of the fog along it.
extern const std::string VoidFogFragmentShader;

// How much of the sky each pixel's surface sees, from the depth of the
// view (1 open, 0 shut in), by probes over its hemisphere within uRadius.
extern const char* const AmbientOcclusionFragmentShader;

// Passes over the whole output: a triangle that covers it.
extern const char* const FullScreenVertexShader;
// The view in linear light, bloom and vignette added, out through gamma.
// Programs without bloom or vignette fix those off (see GlPostProcess).
extern const char* const CompositeFragmentShader;
// Light above the bloom threshold.
extern const char* const BrightPassFragmentShader;
// Nine Gaussian taps along uStep.
extern const char* const BlurFragmentShader;
}
