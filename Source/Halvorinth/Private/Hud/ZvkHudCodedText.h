#pragma once

#include "Hud/ZvkHudCanvas.h"

#include <memory>
#include <string>

// Text with name colour codes: one run per colour, each outlined in a
// colour that stands out from it.
double ZvkMeasureCodedText(const FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double Scale);
void ZvkDrawCodedText(FZvkHudCanvas& Hud, const std::shared_ptr<hv::Font>& Font, const std::string& Text, double X, double Y, double Scale, float Alpha);
