#pragma once

#include <string>
#include <string_view>

namespace hv
{
// Reads typed arithmetic: numbers (with '.' or ',' as the decimal point),
// + - * / and '\' (division), ^ (power), % (remainder), brackets and an
// optional leading '='. Text that starts with an operator other than a sign
// (or with "+=", "-=", "*=", "/=") works on Existing: "*2" doubles it.
// False with a sentence in OutError when the text is not such arithmetic or
// its result is not a finite number.
bool EvaluateNumericExpression(std::string_view Text, double Existing, double& OutValue, std::string& OutError);
}
