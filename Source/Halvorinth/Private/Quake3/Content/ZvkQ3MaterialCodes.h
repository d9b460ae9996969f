#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The numbers the Quake III master materials read for a shader's keywords;
// a name missing from its table is 0. Names compare ignoring case.
int32_t ZvkQ3BlendFactorCode(std::string_view Name);
int32_t ZvkQ3WaveFormCode(std::string_view Name);
int32_t ZvkQ3RgbGenCode(std::string_view Name);
int32_t ZvkQ3AlphaGenCode(std::string_view Name);
int32_t ZvkQ3TcGenCode(std::string_view Name);
int32_t ZvkQ3AlphaFuncCode(std::string_view Name);
int32_t ZvkQ3TcModCode(std::string_view Name);
// A leading decimal number as the C library reads it; 0 without one.
float ZvkQ3Number(std::string_view Text);

// A tcMod's numbers as the masters read them: (code, a0, a1, a2) and (a3,
// a4, a5, 0) from its arguments (0 where missing); a stretch's a0 is the
// wave form code of its first argument, its a1 to a4 the next four.
std::array<std::array<float, 4>, 2> ZvkQ3TcModNumbers(std::string_view Keyword, const std::vector<std::string>& Arguments);
