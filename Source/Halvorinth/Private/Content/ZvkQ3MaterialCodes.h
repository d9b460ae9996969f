#pragma once

#include <cstdint>
#include <string_view>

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
