#include "Game/Console/Public/ZvkConsoleHeight.h"

#include "Game/Profile/Public/ZvkUiJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace
{
constexpr const char* HeightKey = "consoleHeight";

// In double, so that a height at a limit is stored as the limit's own number.
double Limited(double Height)
{
    return std::clamp(Height, 0.25, 0.9);
}

// The shortest decimal that reads back as the float: 0.4f is stored as 0.4.
double ShortestDecimal(float Value)
{
    char Text[32];
    const auto Written = std::to_chars(Text, Text + sizeof(Text), Value);
    double Result = Value;
    std::from_chars(Text, Written.ptr, Result);
    return Result;
}
}

float ZvkReadConsoleHeight(const std::string& ProfileDir)
{
    const std::shared_ptr<hv::FZvkJson> Object = ZvkReadUiJson(ProfileDir);
    if (!Object)
        return ZvkDefaultConsoleHeight;
    const auto Found = Object->find(HeightKey);
    if (Found == Object->end() || !Found->is_number())
        return ZvkDefaultConsoleHeight;
    const double Height = Found->get<double>();
    return std::isfinite(Height) ? static_cast<float>(Limited(Height)) : ZvkDefaultConsoleHeight;
}

bool ZvkWriteConsoleHeight(const std::string& ProfileDir, float Height, std::string& OutError)
{
    OutError.clear();
    if (!std::isfinite(Height))
    {
        OutError = "Invalid console height.";
        return false;
    }
    hv::FZvkJson Changes = hv::FZvkJson::object();
    Changes[HeightKey] = Limited(ShortestDecimal(Height));
    return ZvkWriteUiValues(ProfileDir, Changes, OutError);
}
