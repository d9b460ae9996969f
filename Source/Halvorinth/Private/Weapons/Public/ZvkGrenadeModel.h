#pragma once

#include "Game/Weapons/Public/ZvkMeshBuilder.h"

// The trial grenade: a glowing core partly covered by twelve dark panels and
// two end caps with small lights, built once per process.
const FZvkMeshBuilder& ZvkGrenadeShell();
const FZvkMeshBuilder& ZvkGrenadeCore();

// Appends one grenade at the position, turned along its flight direction
// and spinning with its flight time, at four times the world scale.
void ZvkPlaceGrenadeModel(const hv::Vector3& Position, const hv::Vector3& Direction, double WorldScale, double FlightSeconds,
                          hv::ProceduralMeshSection& OutShell, hv::ProceduralMeshSection& OutCore);

// The shell's (0) or the core's (1) finish; none when the finish material does not load.
std::shared_ptr<hv::MaterialInstanceDynamic> ZvkMakeGrenadeFinish(hv::Object* Owner, int32_t Variant);

// Where a fuse bar goes on a canvas: from the grenade's and its top point's
// screen positions, the canvas and the fuse left.
struct FZvkFuseBar
{
    bool bShown = false;
    double X = 0, Y = 0, Width = 0, Height = 0;
    double FillX = 0, FillY = 0, FillWidth = 0, FillHeight = 0;
    hv::LinearColor Fill;
};
FZvkFuseBar ZvkFuseBarLayout(const hv::Vector2& Grenade, const hv::Vector2& Top, double CanvasWidth, double CanvasHeight, double FuseMs);
