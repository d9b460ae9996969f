#pragma once

// The camera's near plane: close while a first-person weapon shows, twice
// the world scale behind the racer or while watching, else the renderer's own (-1).
float ZvkViewNearClipPlane(bool bViewmodelShown, bool bThirdPersonOrWatching, float WorldScale);
