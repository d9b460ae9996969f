#pragma once

#include <string>
#include <string_view>
#include <vector>

// One course of the candidates other than the current one, the first of
// each id kept, empty ids and the current (ASCII case ignored) left out:
// the one at floor(Fraction x count); empty when none is left. Fraction
// is a draw in [0, 1).
std::string ZvkPickRandomCourse(const std::vector<std::string>& Candidates, std::string_view Current, double Fraction);
