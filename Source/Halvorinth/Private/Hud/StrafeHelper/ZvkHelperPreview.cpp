/*
 * Draws a still preview of a helper style through the same layout code as the live instrument.
 * ZvkDrawHelperPreview builds a sample state at a fixed time and speed, and for the afterimage
 * design first has ZvkBuildHelperPreview run a short simulated sweep to fill a memory.
 */
#include "Game/Hud/StrafeHelper/ZvkHelperPreview.h"

#include "Game/Hud/Public/ZvkCgazLines.h"
#include "Game/Hud/StrafeHelper/ZvkHelperPrimitives.h"

namespace
{
constexpr int32_t AfterimageDesign = 4;
constexpr double PreviewSeconds = 10.0;
constexpr float PreviewSpeed = 1284.0f;
}

FZvkHelperMemory ZvkBuildHelperPreview(int32_t Style, const FZvkHudInstrumentState& Zones, const FZvkHelperView& View, const FZvkPreferences& Design,
                                       float SweepDegrees)
{
    FZvkHelperMemory Memory;
    if (Style != ZvkHelperStyleClassic || Design.classicLine != AfterimageDesign || View.Time < 0.0)
        return Memory;
    FZvkNullHelperPainter Null;
    // A dry run without memory, needed to learn on which side the held line lies, since that sets
    // the direction of the sweep.
    const FZvkHelperReadout First = ZvkLayoutHelperInstrument(Style, Zones, View, Design, Null, nullptr);
    if (!First.bHeldLinePresent)
        return Memory;
    const float Sign = First.HeldLineOffset >= 0.0f ? 1.0f : -1.0f;
    for (int32_t I = 0; I <= 8; ++I)
    {
        // The view swings in over the last 0.2 s, slowing as it arrives.
        FZvkHelperView Step = View;
        // Falls from 1 to 0 and is squared below: a sweep of 8 degrees leaves 8 at step 0, 2 at
        // step 4 and 0 at step 8.
        const float Left = 1.0f - 0.125f * static_cast<float>(I);
        // Steps of 0.025 seconds stay under the 0.2 second gap at which PushTrail drops its
        // entries.
        Step.Time = View.Time - (0.2 - 0.025 * I);
        Step.ViewYaw = ZvkWrapHelperAngle(View.ViewYaw - Left * Left * Sign * SweepDegrees);
        ZvkLayoutHelperInstrument(Style, Zones, Step, Design, Null, &Memory);
    }
    return Memory;
}

FZvkHelperReadout ZvkDrawHelperPreview(int32_t Style, const FZvkPreferences& Design, const FZvkHelperView& Frame, FZvkHelperPainter& Painter)
{
    if (Style == ZvkHelperStyleOff)
        return FZvkHelperReadout();
    const FZvkHelperInput Input = ZvkMakeHelperSampleState(Style, PreviewSpeed);
    FZvkHelperView View = Frame;
    View.ViewYaw = Input.ViewYaw;
    View.ViewPitch = Input.ViewPitch;
    View.Time = PreviewSeconds;
    if (Style == ZvkHelperStyleCgaz)
        return ZvkDrawCgazLines(Input, View, Painter);
    FZvkHudInstrumentState Zones;
    ZvkBuildHelperZones(Input, ZvkHelperStyleFlags(Style, Design), Design.classicOffset, Zones);
    if (Design.classicLine != AfterimageDesign)
        return ZvkLayoutHelperInstrument(Style, Zones, View, Design, Painter, nullptr);
    FZvkHelperMemory Memory = ZvkBuildHelperPreview(Style, Zones, View, Design, 8.0f);
    // Runs at the time of the sweep's last step, so PushTrail adds no further entries.
    return ZvkLayoutHelperInstrument(Style, Zones, View, Design, Painter, &Memory);
}
