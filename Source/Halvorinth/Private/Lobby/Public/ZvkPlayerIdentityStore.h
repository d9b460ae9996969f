#pragma once

// The player identity store and its recovery code, for the pages that show
// and replace them.
#include "Game/Lobby/Client/ZvkIdentityKeys.h"
#include "Game/Lobby/Client/ZvkPlayerIdentity.h"
#include "Game/Lobby/Client/ZvkRecoveryCode.h"
