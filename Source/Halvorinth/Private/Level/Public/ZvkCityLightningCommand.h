#pragma once

#include <string>
#include <vector>

namespace hv
{
class World;
}

// city.lightning [delay seconds] [hold seconds]: cues a strike on every city
// ambience of the world, the delay capped at 60 s and the hold at 5 s;
// words that are not numbers read as 0.
void ZvkCityLightningCommand(const std::vector<std::string>& Arguments, hv::World* InWorld);
