#include "ZvkRenderer.h"

#include "ZvkAsciiText.h"

namespace hv
{
const char* ShowFlagName(ShowFlag Flag)
{
    static const char* const Names[ShowFlagCount] = {"Game",          "Rendering",      "Lighting", "SkyLighting", "GlobalIllumination",
                                                     "UnlitViewmode", "PostProcessing", "Fog",      "Bloom",       "Translucency"};
    return Names[static_cast<size_t>(Flag)];
}

ShowFlags::ShowFlags()
{
    Values.fill(true);
    Set(ShowFlag::UnlitViewmode, false);
}

bool ShowFlags::SetByName(std::string_view Name, bool bOn)
{
    for (size_t Index = 0; Index < ShowFlagCount; ++Index)
        if (ZvkEqualsIgnoreCase(ShowFlagName(static_cast<ShowFlag>(Index)), Name))
        {
            Values[Index] = bOn;
            return true;
        }
    return false;
}
}
