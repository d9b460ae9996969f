#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>

// The level's course drawn in its map's own look, where the course came
// with one: the look stands in for the brushes and carries the movers'
// inline models.
class IZvkOriginalLook
{
public:
    virtual ~IZvkOriginalLook() = default;

    virtual bool IsActive() const = 0;
    // Moves a mover's inline model: offset, pivot and angles in map units
    // and degrees. False when nothing moves.
    virtual bool PlaceInlineModel(int32_t Id, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles,
                                  bool bVisible) = 0;
};

// No map's own look: the course is drawn from its brushes.
class FZvkNullOriginalLook : public IZvkOriginalLook
{
public:
    bool IsActive() const override { return false; }
    bool PlaceInlineModel(int32_t, const hv::Vector3&, const hv::Vector3&, const hv::Vector3&, bool) override { return false; }
};
