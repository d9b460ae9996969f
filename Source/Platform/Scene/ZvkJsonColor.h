#pragma once

#include "Platform/Public/World/ZvkMath.h"

namespace hv
{
// A colour written as [r, g, b] or [r, g, b, a] (alpha 1 when left out);
// false, leaving Out alone, for anything else.
template <class Json>
bool ReadJsonColor(const Json& Value, LinearColor& Out)
{
    if (!Value.is_array() || Value.size() < 3 || Value.size() > 4)
        return false;
    float Channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t Index = 0; Index < Value.size(); ++Index)
    {
        if (!Value[Index].is_number())
            return false;
        Channels[Index] = Value[Index].template get<float>();
    }
    Out = {Channels[0], Channels[1], Channels[2], Channels[3]};
    return true;
}
}
