#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <cstdint>
#include <string>
#include <string_view>

// Field readers and writers that the profile's JSON files share.

// A character is one UTF-8 code point.
size_t ZvkCharacterCount(std::string_view Text);
// Without blanks, tabs and line breaks at either end.
std::string ZvkTrimmed(std::string_view Text);

// Each leaves the field as it is when the key is absent and answers false
// only for a present value it cannot take: not a boolean; not a finite
// number from -100000 to 100000; for the integer, not a whole number.
bool ZvkReadOptionalBool(const hv::FZvkJson& Object, const char* Key, bool& InOutValue);
bool ZvkReadOptionalFloat(const hv::FZvkJson& Object, const char* Key, float& InOutValue);
bool ZvkReadOptionalInt(const hv::FZvkJson& Object, const char* Key, int32_t& InOutValue);

// The number's finite double value, when the member is a number.
bool ZvkFiniteNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue);
// A whole number from 0 to 4294967295, as hashes are kept.
bool ZvkReadUint32(const hv::FZvkJson& Object, const char* Key, uint32_t& OutValue);

// Whole numbers without a fraction (12, not 12.0), others as they are.
hv::FZvkJson ZvkNumberJson(double Value);

// A float as the shortest decimal that reads back as the same float, so
// that 0.8 is written as 0.8 and not as the double nearest to the float.
hv::FZvkJson ZvkFloatJson(float Value);

// The member when it is a string, else null.
const std::string* ZvkStringMember(const hv::FZvkJson& Object, const char* Key);
const hv::FZvkJson* ZvkMember(const hv::FZvkJson& Object, const char* Key);
