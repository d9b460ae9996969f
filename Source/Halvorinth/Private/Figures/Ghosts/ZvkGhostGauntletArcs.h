#pragma once

#include <cstdint>

class AZvkGhostFigure;

// The Quake III gauntlet a ghost holds (weapon Kind) crackles with the stun
// baton's arcs while it is raised and shown; any other weapon, the trial
// baton (which has arcs of its own) or a look without Quake III models has
// none.
void ZvkUpdateGhostGauntletArcs(AZvkGhostFigure& Ghost, int32_t Kind, bool bRaised);
