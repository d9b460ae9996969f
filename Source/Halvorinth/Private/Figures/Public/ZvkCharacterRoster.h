#pragma once

// The roster of racer figures, for the pickers of later subsystems.
#include "Game/Figures/Look/ZvkCharacterRoster.h"
