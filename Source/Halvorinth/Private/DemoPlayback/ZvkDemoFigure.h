#pragma once

// The recorded racer's figure while a demo plays: spawned once in the
// racer's character and colours, moved and posed from the demo's frame,
// hidden in first person.
#include "DemoPlayback/ZvkDemoPlayer.h"
#include "FigureLook/ZvkFigureViewDistance.h"
#include "Figures/ZvkFigureMotionSample.h"
#include "ZvkObject.h"

class AZvkRacerFigure;

namespace hv
{
class World;
}

// The figure's sample from the frame at the playback time: engine axes and
// units, the engine's yaw and pitch, the recorded simulation's own ground.
FZvkFigureMotionSample ZvkDemoFigureSample(const FZvkDemoFigureState& State, float WorldScale);

class FZvkDemoFigure
{
public:
    // Spawns the figure when it is gone; Camera is the viewer in third person.
    void Show(hv::World* Where, const FZvkDemoMeta& Meta, const FZvkDemoFigureState& State, double Time, float WorldScale, bool bThirdPerson,
              const FZvkFigureView& Camera);
    void Release();
    AZvkRacerFigure* GetFigure() const { return Figure.Get(); }

private:
    hv::Handle<AZvkRacerFigure> Figure;
};
