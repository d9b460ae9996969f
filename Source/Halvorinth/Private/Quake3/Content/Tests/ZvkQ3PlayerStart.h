#pragma once

// The first player start of a Quake III map's entity text, for looking at
// a real map from where a player stands.
#include "Platform/Public/World/ZvkMath.h"

#include <regex>
#include <string>

// Its origin (map units) and facing; false for a map without one.
inline bool ZvkQ3FirstPlayerStart(const std::string& Entities, hv::Vector3& OutOrigin, double& OutYaw)
{
    static const std::regex Entity(R"(\{[^{}]*\})");
    static const std::regex Origin(R"re("origin"\s+"([-0-9.]+) ([-0-9.]+) ([-0-9.]+)")re");
    static const std::regex Angle(R"re("angle"\s+"([-0-9.]+)")re");
    for (auto Each = std::sregex_iterator(Entities.begin(), Entities.end(), Entity); Each != std::sregex_iterator(); ++Each)
    {
        const std::string Text = Each->str();
        std::smatch Found;
        if (Text.find("\"info_player_") == std::string::npos || !std::regex_search(Text, Found, Origin))
            continue;
        OutOrigin = {std::stod(Found[1]), std::stod(Found[2]), std::stod(Found[3])};
        OutYaw = std::regex_search(Text, Found, Angle) ? std::stod(Found[1]) : 0.0;
        return true;
    }
    return false;
}
