#pragma once

#include <string>
#include <vector>

// The developer switch RelayPrototype: the tables' body in place of the
// code-built one, and the relay look for every figure. Read once per process.
bool ZvkRelayPrototypeEnabled();
// True when one argument is the switch with a leading dash or slash, in any
// letter case.
bool ZvkRelayPrototypeGiven(const std::vector<std::string>& Arguments);
