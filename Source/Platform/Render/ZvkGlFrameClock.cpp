/*
 * Splits processor time among the parts of a frame. Start sets a mark; each Lap or LapDraw adds
 * the time since the mark to its slot in Costs and moves the mark on. Start must come first, or
 * the first lap is charged with the time since the process began.
 */
#include "Platform/Render/ZvkGlFrameClock.h"

#include <epoxy/gl.h>

#include <ctime>

namespace hv
{
namespace
{
// Time summed over the threads, so several busy ones make it run faster than a wall clock, while
// sleeping adds nothing.
double ProcessCpuSeconds()
{
    timespec Now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Now);
    return static_cast<double>(Now.tv_sec) + static_cast<double>(Now.tv_nsec) * 1e-9;
}
}

// Family seconds are left out, as LapDraw has already put them into SceneDraws and they would
// count twice.
double GlFrameCosts::Total() const
{
    double Sum = 0.0;
    for (double Seconds : PartSeconds)
        Sum += Seconds;
    return Sum;
}

void GlFrameCosts::Add(const GlFrameCosts& Other)
{
    for (size_t Index = 0; Index < GlFramePartCount; ++Index)
        PartSeconds[Index] += Other.PartSeconds[Index];
    for (size_t Index = 0; Index < GlShadingFamilyCount; ++Index)
    {
        FamilySeconds[Index] += Other.FamilySeconds[Index];
        FamilyDraws[Index] += Other.FamilyDraws[Index];
    }
    Frames += Other.Frames;
}

const char* GlFrameCosts::PartName(GlFramePart Part)
{
    // In the enum's order: a part inserted there needs its name at the same place here, or the
    // later names shift and the last slot is null.
    constexpr const char* Names[GlFramePartCount] = {"gather",    "captures", "depth prepass", "ambient occlusion", "scene draws",
                                                     "void fog", "post",     "canvas",        "present"};
    const size_t Index = static_cast<size_t>(Part);
    return Index < GlFramePartCount ? Names[Index] : "?";
}

const char* GlFrameCosts::FamilyName(ShadingFamily Family)
{
    constexpr const char* Names[GlShadingFamilyCount] = {"lit surface", "emissive edge", "unlit", "sky",
                                                         "texture stage", "planar reflection", "capture reflection", "stage stack"};
    const size_t Index = static_cast<size_t>(Family);
    return Index < GlShadingFamilyCount ? Names[Index] : "?";
}

void GlFrameClock::Start()
{
    glFinish();
    Last = ProcessCpuSeconds();
}

double GlFrameClock::Since()
{
    // Without this wait, work still queued would be charged to a later lap.
    glFinish();
    const double Now = ProcessCpuSeconds();
    const double Spent = Now - Last;
    Last = Now;
    return Spent;
}

void GlFrameClock::Lap(GlFramePart Part)
{
    const size_t Index = static_cast<size_t>(Part);
    // For a part out of range the mark stays put, so its time falls to the next lap.
    if (Index < GlFramePartCount)
        Costs.PartSeconds[Index] += Since();
}

void GlFrameClock::LapDraw(ShadingFamily Family)
{
    const double Spent = Since();
    Costs.PartSeconds[static_cast<size_t>(GlFramePart::SceneDraws)] += Spent;
    const size_t Index = static_cast<size_t>(Family);
    // The time is already in SceneDraws by now, so the family sums can come to less than that
    // part.
    if (Index >= GlShadingFamilyCount)
        return;
    Costs.FamilySeconds[Index] += Spent;
    ++Costs.FamilyDraws[Index];
}
}
