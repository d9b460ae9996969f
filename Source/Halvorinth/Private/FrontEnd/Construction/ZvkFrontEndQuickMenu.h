#pragma once

#include <memory>

class AZvkPawn;
class IZvkQuickMenuHost;

// The quick menu's questions answered by the pawn.
std::shared_ptr<IZvkQuickMenuHost> ZvkMakeQuickMenuHost(AZvkPawn& Pawn);
