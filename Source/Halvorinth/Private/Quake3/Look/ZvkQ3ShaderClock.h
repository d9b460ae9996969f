#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hv
{
class MaterialInstanceDynamic;
}

// The arithmetic of a Quake III stage at a time on the shader clock, read
// from the parameters the translation wrote into a material instance.

// A stage's parameter name: "Stage" + index + suffix ("Stage2Texture").
std::string ZvkQ3StageParameter(size_t Stage, const char* Suffix);

// A wave of period 1 in x, between -1 and 1 (sawtooth and inverse sawtooth
// between 0 and 1), by wave form code: 0 sin, 1 triangle, 2 square,
// 3 sawtooth, 4 inverse sawtooth, 5 noise; another code is 0.
double ZvkQ3WaveShape(int32_t Form, double X);
// base + amplitude x shape(phase + time x frequency).
double ZvkQ3Wave(int32_t Form, double Base, double Amplitude, double Phase, double Frequency, double Time);
// Noise between -1 and 1: lattice values at whole x, straight lines between.
double ZvkQ3Noise(double X);

// Texture coordinates (u, v) become (S . (u, v, 1), T . (u, v, 1)).
struct FZvkQ3UvTransform
{
    std::array<double, 3> S{1.0, 0.0, 0.0};
    std::array<double, 3> T{0.0, 1.0, 0.0};

    std::array<double, 2> Apply(double U, double V) const;
    // This transform applied after Earlier.
    FZvkQ3UvTransform After(const FZvkQ3UvTransform& Earlier) const;
};

// One tcMod as written (A = (code, a0, a1, a2), B = (a3, a4, a5, 0)) at a
// time: 1 scroll, 2 scale, 3 rotate, 4 stretch, 5 turb, 6 transform;
// another code leaves the coordinates alone.
FZvkQ3UvTransform ZvkQ3TcModTransform(const hv::LinearColor& ModA, const hv::LinearColor& ModB, double Time);

// What one stage shows at a time: its colour (rgbGen and alphaGen), how
// the vertex colour counts for its colour (x) and alpha (y) (0 not at all,
// 1 times it, 2 times one minus it), and its coordinates' transform.
struct FZvkQ3StageLook
{
    hv::LinearColor Color{1.0f, 1.0f, 1.0f, 1.0f};
    hv::LinearColor Vertex{0.0f, 0.0f, 0.0f, 0.0f};
    FZvkQ3UvTransform Uv;
};

FZvkQ3StageLook ZvkQ3EvaluateStage(const hv::MaterialInstanceDynamic& Instance, int32_t Stage, double Time);

// The stages an instance's pass draws, in order: a multiply pass those up to
// the last that does not add to what lies behind, an add pass the adding
// ones after it, every other pass all of them. Together the two passes draw
// every stage once, in the script's order.
std::vector<int32_t> ZvkQ3DrawnStages(const hv::MaterialInstanceDynamic& Instance);

// Writes the look of the stages the instance's pass draws at the time into
// the stage stack the master materials draw ("LayerCount", "LayerDepthBias"
// for a polygonOffset shader, and "Layer" + n + "Color", "UvS", "UvT",
// "Blend", "Vertex", "Atlas", "VectorS", "VectorT", "Texture"). Vector
// coordinates are turned from map units into the engine's at the world
// scale.
void ZvkQ3WriteDrawnStages(hv::MaterialInstanceDynamic& Instance, double Time, float WorldScale);
