#pragma once

#include "Platform/Public/World/ZvkAssets.h"
#include "Platform/Public/World/ZvkComponents.h"

namespace hv
{
// Skeletal animation is not part of this platform. These classes stand for
// the engine's so that game classes can hold and name them; they carry no
// bones, clips or blend data, and nothing draws a skeletal mesh.
class SkeletalMeshComponent : public MeshComponent
{
    HV_CLASS(SkeletalMeshComponent, MeshComponent)
};

// Lives within a skeletal mesh component.
class AnimInstance : public Object
{
    HV_CLASS(AnimInstance, Object)
};

class AnimSequence : public Asset
{
    HV_CLASS(AnimSequence, Asset)
};

class BlendSpace : public Asset
{
    HV_CLASS(BlendSpace, Asset)
};

class BlendSpace1D : public BlendSpace
{
    HV_CLASS(BlendSpace1D, BlendSpace)
};

// The parent of classes that only gather static functions for scripts.
class BlueprintFunctionLibrary : public Object
{
    HV_CLASS(BlueprintFunctionLibrary, Object)
};
}
