/*
 * Keeps one shader time and world scale for the whole process and shows the time to a runtime. A
 * driving runtime stores its own time while no override is counted; otherwise the stored time is
 * shown.
 */
#include "Game/Quake3/Public/ZvkOriginalShaderParams.h"

#include "Game/Quake3/Public/ZvkQ3Runtime.h"

namespace
{
int32_t& OverrideCount()
{
    static int32_t Count = 0;
    return Count;
}
}

FZvkOriginalShaderCollection& ZvkOriginalShaderCollection()
{
    static FZvkOriginalShaderCollection Collection;
    return Collection;
}

int32_t ZvkGetPresentationOverrideCount()
{
    return OverrideCount();
}

void ZvkChangePresentationOverrideCount(int32_t Delta)
{
    // Callers should pair each +1 with a -1, since a count left above 0 stops all driving.
    OverrideCount() += Delta;
}

void ZvkSetOriginalShaderParams(UZvkQ3Runtime& Runtime, double Time, bool bDrive)
{
    FZvkOriginalShaderCollection& Collection = ZvkOriginalShaderCollection();
    if (bDrive && ZvkGetPresentationOverrideCount() <= 0)
    {
        Collection.Time = Time;
        Collection.WorldScale = ZvkQ3RuntimeWorldScale;
    }
    else
        Time = Collection.Time;
    Runtime.ShowShaderTime(Time);
}
