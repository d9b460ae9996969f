/*
 * Reads typed values from parsed JSON and turns numbers back into JSON. A reader that meets a
 * wrong type reports it by its result and leaves the caller's value alone, so a default set
 * beforehand survives. The ZvkReadOptional functions accept an absent key and refuse a wrong type;
 * ZvkFiniteNumber and ZvkReadUint32 fail on both.
 */
#include "Game/Profile/Public/ZvkProfileFields.h"

#include <charconv>
#include <cmath>

namespace
{
constexpr double BroadLimit = 100000;

bool ReadBroadNumber(const hv::FZvkJson& Value, double& OutNumber)
{
    if (!Value.is_number())
        return false;
    OutNumber = Value.get<double>();
    // These bounds also keep the later casts to float and int32_t in range.
    return std::isfinite(OutNumber) && OutNumber >= -BroadLimit && OutNumber <= BroadLimit;
}
}

size_t ZvkCharacterCount(std::string_view Text)
{
    // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte letter
    // counts once.
    size_t Count = 0;
    for (char C : Text)
        Count += (static_cast<unsigned char>(C) & 0xC0) != 0x80;
    return Count;
}

std::string ZvkTrimmed(std::string_view Text)
{
    const size_t First = Text.find_first_not_of(" \t\r\n");
    if (First == std::string_view::npos)
        return {};
    // For "  ab " the first is 2 and the last 3, so 3 - 2 + 1 = 2 characters are kept.
    return std::string(Text.substr(First, Text.find_last_not_of(" \t\r\n") - First + 1));
}

const hv::FZvkJson* ZvkMember(const hv::FZvkJson& Object, const char* Key)
{
    if (!Object.is_object())
        return nullptr;
    // The pointer refers into Object and must not outlive it.
    const auto Found = Object.find(Key);
    return Found == Object.end() ? nullptr : &*Found;
}

const std::string* ZvkStringMember(const hv::FZvkJson& Object, const char* Key)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    return Member && Member->is_string() ? Member->get_ptr<const std::string*>() : nullptr;
}

bool ZvkFiniteNumber(const hv::FZvkJson& Object, const char* Key, double& OutValue)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member || !Member->is_number())
        return false;
    const double Value = Member->get<double>();
    if (!std::isfinite(Value))
        return false;
    OutValue = Value;
    return true;
}

bool ZvkReadUint32(const hv::FZvkJson& Object, const char* Key, uint32_t& OutValue)
{
    double Number = 0;
    // Range is checked before the cast, which would be undefined outside it. 4294967295 passes;
    // 4294967296 and 1.5 do not.
    if (!ZvkFiniteNumber(Object, Key, Number) || std::trunc(Number) != Number || Number < 0 || Number > 4294967295.0)
        return false;
    OutValue = static_cast<uint32_t>(Number);
    return true;
}

hv::FZvkJson ZvkNumberJson(double Value)
{
    // 3.0 is written as 3 and 2.5 stays 2.5. Below 1e15 a whole double fits int64_t exactly.
    if (std::trunc(Value) == Value && std::fabs(Value) < 1e15)
        return static_cast<int64_t>(Value);
    return Value;
}

bool ZvkReadOptionalBool(const hv::FZvkJson& Object, const char* Key, bool& InOutValue)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member)
        return true;
    if (!Member->is_boolean())
        return false;
    InOutValue = Member->get<bool>();
    return true;
}

bool ZvkReadOptionalFloat(const hv::FZvkJson& Object, const char* Key, float& InOutValue)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member)
        return true;
    double Number = 0;
    if (!ReadBroadNumber(*Member, Number))
        return false;
    InOutValue = static_cast<float>(Number);
    return true;
}

bool ZvkReadOptionalInt(const hv::FZvkJson& Object, const char* Key, int32_t& InOutValue)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member)
        return true;
    double Number = 0;
    if (!ReadBroadNumber(*Member, Number) || std::trunc(Number) != Number)
        return false;
    InOutValue = static_cast<int32_t>(Number);
    return true;
}

hv::FZvkJson ZvkFloatJson(float Value)
{
    // JSON has no NaN or infinity, so these become null.
    if (!std::isfinite(Value))
        return nullptr;
    char Text[64];
    // Widening 0.1f directly would write 0.10000000149011612. Printing the float's shortest text
    // and reading that as a double gives 0.1.
    const auto Printed = std::to_chars(Text, Text + sizeof Text, Value);
    double Shortest = Value;
    std::from_chars(Text, Printed.ptr, Shortest);
    if (std::trunc(Shortest) == Shortest && std::fabs(Shortest) < 1e15)
        return static_cast<int64_t>(Shortest);
    return Shortest;
}
