/*
 * Translates Quake III shader keywords into the numbers sent to the materials. Most functions look
 * a name up in a table and return its position, so the order of each table is part of the contract
 * with the materials. ZvkQ3TcModNumbers combines these codes with parsed arguments into two rows
 * of four floats.
 */
#include "Game/Quake3/Content/ZvkQ3MaterialCodes.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdlib>
#include <string>

namespace
{
// An unknown name gives the same 0 as the table's first entry, so callers cannot tell the two
// apart. Among the blend factors "GL_ONE" gives 1 and "gl_src_alpha" gives 6.
template <size_t N>
int32_t CodeIn(const char* const (&Names)[N], std::string_view Name)
{
    for (size_t Index = 0; Index < N; ++Index)
        if (hv::ZvkEqualsIgnoreCase(Names[Index], Name))
            return static_cast<int32_t>(Index);
    return 0;
}
}

int32_t ZvkQ3BlendFactorCode(std::string_view Name)
{
    static const char* const Names[] = {"gl_zero",      "gl_one",           "gl_src_color",           "gl_one_minus_src_color",
                                        "gl_dst_color", "gl_one_minus_dst_color", "gl_src_alpha", "gl_one_minus_src_alpha",
                                        "gl_dst_alpha", "gl_one_minus_dst_alpha", "gl_src_alpha_saturate"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3WaveFormCode(std::string_view Name)
{
    static const char* const Names[] = {"sin", "triangle", "square", "sawtooth", "inversesawtooth", "noise"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3RgbGenCode(std::string_view Name)
{
    // Lit from the light grid in Quake III; the masters light it like a vertex colour.
    if (hv::ZvkEqualsIgnoreCase(Name, "lightingdiffuse"))
        return 3;
    // "exactvertex" sits at index 3, the number returned above for lightingdiffuse; a name
    // inserted before it would part the two.
    static const char* const Names[] = {"identity", "identitylighting", "vertex", "exactvertex", "oneminusvertex",
                                        "const",    "wave",             "entity", "oneminusentity"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3AlphaGenCode(std::string_view Name)
{
    static const char* const Names[] = {"identity", "const", "wave", "vertex", "oneminusvertex", "entity", "oneminusentity", "portal", "lightingspecular"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3TcGenCode(std::string_view Name)
{
    static const char* const Names[] = {"base", "lightmap", "environment", "vector"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3AlphaFuncCode(std::string_view Name)
{
    // gt0 is 1, lt128 is 2 and ge128 is 3, which leaves 0 for a name that is none of them.
    static const char* const Names[] = {"", "gt0", "lt128", "ge128"};
    return CodeIn(Names, Name);
}

int32_t ZvkQ3TcModCode(std::string_view Name)
{
    static const char* const Names[] = {"", "scroll", "scale", "rotate", "stretch", "turb", "transform"};
    return Name.empty() ? 0 : CodeIn(Names, Name);
}

float ZvkQ3Number(std::string_view Text)
{
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string Copy(Text);
    return std::strtof(Copy.c_str(), nullptr);
}

std::array<std::array<float, 4>, 2> ZvkQ3TcModNumbers(std::string_view Keyword, const std::vector<std::string>& Arguments)
{
    const auto Argument = [&Arguments](size_t Index) { return Index < Arguments.size() ? ZvkQ3Number(Arguments[Index]) : 0.0f; };
    float A[6];
    if (hv::ZvkEqualsIgnoreCase(Keyword, "stretch"))
    {
        // The first argument of a stretch is a word, which ZvkQ3Number would read as 0 whatever
        // the wave. "stretch sin 1 0.5 0 2" gives (4, 0, 1, 0.5) and (0, 2, 0, 0): 4 is the code
        // of stretch and the first 0 that of sin.
        A[0] = Arguments.empty() ? 0.0f : static_cast<float>(ZvkQ3WaveFormCode(Arguments.front()));
        for (size_t Slot = 1; Slot < 5; ++Slot)
            A[Slot] = Argument(Slot);
        A[5] = 0.0f;
    }
    else
        for (size_t Slot = 0; Slot < 6; ++Slot)
            A[Slot] = Argument(Slot);
    return {{{static_cast<float>(ZvkQ3TcModCode(Keyword)), A[0], A[1], A[2]}, {A[3], A[4], A[5], 0.0f}}};
}
