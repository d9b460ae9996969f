#pragma once

#include <string>
#include <vector>

// The developer switch RelayPrototype: the tables' body in place of the
// code-built one, and the relay look for every figure. Read once per process.
bool ZvkRelayPrototypeEnabled();
// True when one argument is the switch with a leading dash or slash, in any
// letter case.
bool ZvkRelayPrototypeGiven(const std::vector<std::string>& Arguments);

// The switch RelayGpu: the relay body's skeletal mesh built in code stands
// in for a missing SK_Relay, so that figures that try the skeletal relay
// body show it skinned on the GPU; with RelayPrototype, figures whose
// character was never set try it too. Read from the arguments as they are.
bool ZvkRelayGpuEnabled();
