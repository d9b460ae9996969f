/*
 * Typed lookups on parsed JSON for the manifest reader. A missing key, a wrong type and a value
 * out of bounds all come back as false, and the getters write their output only on success, so a
 * caller can chain them in one condition. Numbers pass through one finiteness check before a range
 * is applied.
 */
#include "Game/Quake3/Content/ZvkOriginalManifest.h"

#include "Game/Quake3/Public/ZvkContentText.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double ListValueLimit = 1000000.0;

// Takes null so that a lookup result can be passed straight in. Out may be set even when the
// answer is false, which is why the callers hand in a local.
bool FiniteNumber(const hv::FZvkJson* Value, double& Out)
{
    if (!Value || !Value->is_number())
        return false;
    Out = Value->get<double>();
    return std::isfinite(Out);
}
}

// The pointer refers into Object and lasts only as long as that value stays unchanged. A key whose
// value is JSON null is still found.
const hv::FZvkJson* ZvkFindJsonField(const hv::FZvkJson& Object, const char* Key)
{
    if (!Object.is_object())
        return nullptr;
    const auto Found = Object.find(Key);
    return Found == Object.end() ? nullptr : &*Found;
}

// Ids that differ only in case count as equal, so a container ordered by this treats "Wall" and
// "wall" as duplicates.
bool FZvkOriginalIdLess::operator()(const std::string& A, const std::string& B) const
{
    return hv::ZvkCompareIgnoreCase(A, B) < 0;
}

bool ZvkGetStringField(const hv::FZvkJson& Object, const char* Key, size_t MaxChars, std::string& Out)
{
    const hv::FZvkJson* Value = ZvkFindJsonField(Object, Key);
    if (!Value || !Value->is_string())
        return false;
    const std::string& Text = Value->get_ref<const std::string&>();
    // MaxChars counts UTF-8 characters, so the byte length may be larger.
    if (ZvkUtf8CharCount(Text) > MaxChars)
        return false;
    Out = Text;
    return true;
}

bool ZvkGetNumberInRange(const hv::FZvkJson& Object, const char* Key, double Min, double Max, double& Out)
{
    double Value = 0;
    if (!FiniteNumber(ZvkFindJsonField(Object, Key), Value) || Value < Min || Value > Max)
        return false;
    Out = Value;
    return true;
}

bool ZvkGetIntegerInRange(const hv::FZvkJson& Object, const char* Key, double Min, double Max, int32_t& Out)
{
    double Value = 0;
    // 3.0 passes and 3.5 does not. Min and Max are inclusive and must fit in 32 bits, since the
    // cast relies on them.
    if (!ZvkGetNumberInRange(Object, Key, Min, Max, Value) || std::trunc(Value) != Value)
        return false;
    Out = static_cast<int32_t>(Value);
    return true;
}

bool ZvkReadNumberList(const hv::FZvkJson& Value, size_t Count, std::vector<double>& Out)
{
    if (!Value.is_array() || Value.size() != Count)
        return false;
    // Collected locally so that a bad later element leaves Out as it was.
    std::vector<double> Numbers;
    for (const hv::FZvkJson& Element : Value)
    {
        double Number = 0;
        if (!FiniteNumber(&Element, Number) || std::fabs(Number) > ListValueLimit)
            return false;
        Numbers.push_back(Number);
    }
    Out = std::move(Numbers);
    return true;
}

bool ZvkGetNumberListField(const hv::FZvkJson& Object, const char* Key, size_t Count, std::vector<double>& Out)
{
    const hv::FZvkJson* Value = ZvkFindJsonField(Object, Key);
    return Value && ZvkReadNumberList(*Value, Count, Out);
}
