#pragma once

#include "Platform/Render/ZvkMaterialLibrary.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace hv
{
// The parts a frame is drawn in, as the frame clock tells them apart.
enum class GlFramePart : uint8_t
{
    // Gathering the lights and a view's draws from the scene (the game
    // thread's own work), and clearing the view's buffer.
    Gather,
    // Every scene capture the frame redrew, all its passes.
    Captures,
    DepthPrepass,
    AmbientOcclusion,
    // The main views' opaque and see-through draws (also by family below).
    SceneDraws,
    VoidFog,
    // Bloom and the composite into the picture.
    PostProcess,
    Canvas,
    // The picture's blit to the window and the swap.
    Present,
};
inline constexpr size_t GlFramePartCount = static_cast<size_t>(GlFramePart::Present) + 1;
inline constexpr size_t GlShadingFamilyCount = static_cast<size_t>(ShadingFamily::StageStack) + 1;

// What the parts of the frames measured cost the process's processors,
// every thread's (the rasteriser shades on many): seconds, summed.
struct GlFrameCosts
{
    std::array<double, GlFramePartCount> PartSeconds{};
    // The main views' draws, by the family they were shaded with.
    std::array<double, GlShadingFamilyCount> FamilySeconds{};
    std::array<int32_t, GlShadingFamilyCount> FamilyDraws{};
    int32_t Frames = 0;

    double Total() const;
    void Add(const GlFrameCosts& Other);
    static const char* PartName(GlFramePart Part);
    static const char* FamilyName(ShadingFamily Family);
};

// Measuring mode: each lap waits for GL to finish what was asked so far and
// charges the processor time since the last lap to one part, so the
// rasteriser's work lands on the part that queued it. Waiting at every lap
// costs frames of their own: measure with it, never race with it.
class GlFrameClock
{
public:
    void Start();
    void Lap(GlFramePart Part);
    void LapDraw(ShadingFamily Family);
    const GlFrameCosts& GetCosts() const { return Costs; }
    GlFrameCosts& GetCosts() { return Costs; }
    void Reset() { Costs = {}; }

private:
    double Since();
    GlFrameCosts Costs;
    double Last = 0.0;
};
}
