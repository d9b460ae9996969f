#pragma once

#include "Game/Hud/Drawing/ZvkHudTriangleBatch.h"
#include "Game/Hud/StrafeHelper/ZvkHelperTypes.h"

// The strafe helper's painter on the HUD: lines and triangles gather in
// one batch that the HUD draws once; fully transparent shapes are left out.
class FZvkHudHelperPainter : public FZvkHelperPainter
{
public:
    explicit FZvkHudHelperPainter(FZvkHudTriangleBatch& InBatch) : Batch(InBatch) {}

    void Line(const hv::Vector2& From, const hv::Vector2& To, const hv::LinearColor& Colour, float Thickness) override;
    void Triangle(const hv::Vector2& P0, const hv::Vector2& P1, const hv::Vector2& P2, const hv::LinearColor& C0, const hv::LinearColor& C1,
                  const hv::LinearColor& C2) override;

private:
    FZvkHudTriangleBatch& Batch;
};
