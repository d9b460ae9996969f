#pragma once
// The developer's on-screen lines: each line a new message for a few
// seconds in a colour, newest on top. Shipped builds show none.
#include "Platform/Public/World/ZvkMath.h"

#include <string>

class IZvkDebugScreen
{
public:
    virtual ~IZvkDebugScreen() = default;
    virtual void AddMessage(const std::string& Text, float Seconds, const hv::LinearColor& Color) = 0;
};

// Drops every line, as the shipped game does.
class FZvkNullDebugScreen final : public IZvkDebugScreen
{
public:
    void AddMessage(const std::string&, float, const hv::LinearColor&) override {}
};
