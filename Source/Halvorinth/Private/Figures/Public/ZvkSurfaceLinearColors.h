#pragma once

// The linear colours of the suit's surfaces, for the pickers of later subsystems.
#include "Game/Figures/Look/ZvkSurfaceLinearColors.h"
