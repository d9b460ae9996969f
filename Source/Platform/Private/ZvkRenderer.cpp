/*
 * Names the show flags and combines sets of them.
 */
#include "Platform/Public/World/ZvkRenderer.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

namespace hv
{
const char* ShowFlagName(ShowFlag Flag)
{
    // The position is the flag's value, so the order must follow the enum.
    static const char* const Names[ShowFlagCount] = {"Game",          "Rendering",      "Lighting", "SkyLighting", "GlobalIllumination",
                                                     "UnlitViewmode", "PostProcessing", "Fog",      "Bloom",       "Translucency",
                                                     "AmbientOcclusion", "Vignette"};
    return Names[static_cast<size_t>(Flag)];
}

// A fresh set shows everything lit.
ShowFlags::ShowFlags()
{
    Values.fill(true);
    Set(ShowFlag::UnlitViewmode, false);
}

// A feature stays on when both sets have it on: bloom switched off in either is off. Unlit mode
// works the other way, so one set asking for it is enough.
ShowFlags ShowFlags::Within(const ShowFlags& Frame) const
{
    ShowFlags Both;
    for (size_t Index = 0; Index < ShowFlagCount; ++Index)
        Both.Values[Index] = Values[Index] && Frame.Values[Index];
    Both.Set(ShowFlag::UnlitViewmode, Get(ShowFlag::UnlitViewmode) || Frame.Get(ShowFlag::UnlitViewmode));
    return Both;
}

// Returns false, changing nothing, for an unknown name.
bool ShowFlags::SetByName(std::string_view Name, bool bOn)
{
    for (size_t Index = 0; Index < ShowFlagCount; ++Index)
        if (hv::ZvkEqualsIgnoreCase(ShowFlagName(static_cast<ShowFlag>(Index)), Name))
        {
            Values[Index] = bOn;
            return true;
        }
    return false;
}
}
