#pragma once

// The recorded racer's figure while a demo plays: spawned once in the
// racer's character and colours, moved and posed from the demo's frame,
// hidden in first person.
#include "Game/Demos/Public/ZvkDemoPlayer.h"
#include "Game/Figures/Public/ZvkFigureMotionSample.h"
#include "Game/Figures/Public/ZvkFigureViewDistance.h"
#include "Game/Quake3/Public/ZvkPawnLandingShadows.h"
#include "Game/Weapons/Public/ZvkFigureHeldWeapon.h"
#include "Platform/Public/Objects/ZvkObject.h"

#include <memory>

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
    // The recorded racer's landing shadow, made on Owner the first time.
    void ShowShadow(hv::Actor& Owner, const FZvkShadowGround& Ground, const FZvkDemoFigureState& State);
    void Release();
    AZvkRacerFigure* GetFigure() const { return Figure.Get(); }
    // Null before the first shadow.
    const FZvkPawnLandingShadows* GetShadows() const { return Shadows.get(); }
    // The weapon the recorded racer held at the frame shown.
    const FZvkFigureHeldWeapon& GetHeldWeapon() const { return HeldWeapon; }

private:
    hv::Handle<AZvkRacerFigure> Figure;
    FZvkFigureHeldWeapon HeldWeapon{"DemoHeldWeapon"};
    std::unique_ptr<FZvkPawnLandingShadows> Shadows;
};

// The racer key the demo's landing shadow is kept under.
inline constexpr const char* ZvkDemoShadowKey = "local-demo";
