#pragma once

#include "Platform/Public/World/ZvkCanvas.h"

#include <string>
#include <vector>

// One text a canvas measurer was asked about.
struct FZvkMeasuredText
{
    std::string Text;
    std::string FontPath;
    double PixelSize = 0.0;
    friend bool operator==(const FZvkMeasuredText&, const FZvkMeasuredText&) = default;
};

// Keeps every text it is asked to measure; every text is 1 by 1.
class FZvkRecordingTextMeasurer final : public hv::CanvasTextMeasurer
{
public:
    bool Measure(const std::string& Text, const std::string& FontPath, double PixelSize, double& OutWidth, double& OutHeight) const override
    {
        Calls.push_back({Text, FontPath, PixelSize});
        OutWidth = OutHeight = 1.0;
        return true;
    }
    mutable std::vector<FZvkMeasuredText> Calls;
};
