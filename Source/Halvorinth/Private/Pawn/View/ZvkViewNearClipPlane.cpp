/*
 * Chooses the near clip plane; a shown viewmodel wins over third person and watching.
 */
#include "Game/Pawn/Public/ZvkViewNearClipPlane.h"

float ZvkViewNearClipPlane(bool bViewmodelShown, bool bThirdPersonOrWatching, float WorldScale)
{
    if (bViewmodelShown)
        return 1.0f;
    return bThirdPersonOrWatching ? WorldScale * 2.0f : -1.0f;
}
