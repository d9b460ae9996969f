#pragma once

#include "ZvkGameFramework.h"

// The movement HUD; it draws nothing until the HUD lands.
class AZvkHUD : public hv::Hud
{
    HV_CLASS(AZvkHUD, hv::Hud)
};
