#include "Game/Pawn/Public/ZvkPawn.h"

#include <cmath>

void AZvkPawn::ThirdPersonCommand(const std::vector<float>& Values)
{
    // Any negative number switches to the other view.
    const int32_t Mode = Values[0] < 0.0f ? -1 : static_cast<int32_t>(std::lround(Values[0]));
    ViewHelpers->ChooseCameraMode(Mode, true);
}
