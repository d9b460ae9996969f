#pragma once

// The font credits as other subsystems read them.
#include "Game/Kit/Style/ZvkFontCredits.h"
