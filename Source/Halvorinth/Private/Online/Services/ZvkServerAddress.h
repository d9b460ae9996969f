/*
 * Names one server by host and port; the port is 0 until set.
 */
#pragma once

#include <cstdint>
#include <string>

struct FZvkServerAddress
{
    std::string Host;
    int32_t Port = 0;
};
