#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Quake III shader scripts: the text of one script turned into its shader
// definitions. Only the few keywords the material translation reads directly
// get typed fields; everything else is kept as written for it to interpret.

struct FZvkQ3ShaderToken
{
    std::string Text;
    int32_t Line = 1;
};

struct FZvkQ3ShaderDirective
{
    std::string Keyword;
    std::vector<std::string> Arguments;

    // The first argument folded to lower case and the rest as written; both
    // outputs stay untouched when there is no argument.
    void TakeFirstArgument(std::string& OutFirst, std::vector<std::string>& OutRest) const;
};

struct FZvkQ3ShaderStage
{
    std::vector<std::string> Textures;
    float AnimFrequency = 0.0f;
    bool bClamp = false;
    bool bDepthWrite = false;
    std::string BlendSrc = "gl_one";
    std::string BlendDst = "gl_zero";
    std::string RgbGen = "identity";
    std::string AlphaGen = "identity";
    std::string TcGen = "base";
    std::string AlphaFunc;
    std::string DepthFunc;
    std::vector<std::string> RgbGenArgs;
    std::vector<std::string> AlphaGenArgs;
    std::vector<std::string> TcGenArgs;
    std::vector<FZvkQ3ShaderDirective> TcMods;
    std::vector<FZvkQ3ShaderDirective> Directives;
};

struct FZvkQ3Shader
{
    std::string Name;
    std::string Cull = "front";
    bool PolygonOffset = false;
    bool NoMipMaps = false;
    bool NoPicMip = false;
    std::vector<FZvkQ3ShaderStage> Stages;
    std::vector<FZvkQ3ShaderDirective> Deforms;
    std::vector<FZvkQ3ShaderDirective> Directives;

    // The keyword must already be in lower case.
    static void ParseStage(const FZvkQ3ShaderDirective& Directive, FZvkQ3ShaderStage& Stage);
};

struct FZvkQ3ShaderScript
{
    static constexpr size_t MaxTextLength = 0x800000;
    static constexpr size_t MaxTokenLength = 1024;
    static constexpr size_t MaxTokens = 200000;
    static constexpr size_t MaxStages = 32;
    static constexpr size_t MaxDefinitions = 10000;
    static constexpr size_t MaxAnimFrames = 256;

    // Both outputs are emptied first; the tokens are filled only when the
    // whole text passed.
    static bool Tokenize(std::string_view Text, std::vector<FZvkQ3ShaderToken>& OutTokens, std::string& OutError);

    // The definitions in the order of the text; one bad definition fails the
    // whole script and nothing of it is returned.
    static bool Parse(std::string_view Text, std::vector<FZvkQ3Shader>& OutDefinitions, std::string& OutError);

    // The keyword at Position (folded to lower case) with the tokens that
    // begin on its line up to the next brace; Position ends past them.
    static FZvkQ3ShaderDirective ReadDirective(const std::vector<FZvkQ3ShaderToken>& Tokens, size_t& Position);
};
