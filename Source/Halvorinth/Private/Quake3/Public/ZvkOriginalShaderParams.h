#pragma once

#include <cstdint>

class UZvkQ3Runtime;

// The values every original-look master reads, shared by the whole
// process: the shader clock in seconds and the world scale.
struct FZvkOriginalShaderCollection
{
    double Time = 0.0;
    float WorldScale = 1.0f;
};

FZvkOriginalShaderCollection& ZvkOriginalShaderCollection();

// The world scale the runtime's own clock writes beside the time.
inline constexpr float ZvkQ3RuntimeWorldScale = 3.2f;

// Original-look presentations that hold the clock; above 0 the runtime
// reads the clock instead of writing it.
int32_t ZvkGetPresentationOverrideCount();
void ZvkChangePresentationOverrideCount(int32_t Delta);

// With bDrive and no presentation holding the clock, the collection takes
// the time (and the runtime's world scale); otherwise the collection's time
// is used. The runtime's stages then show that time.
void ZvkSetOriginalShaderParams(UZvkQ3Runtime& Runtime, double Time, bool bDrive);
