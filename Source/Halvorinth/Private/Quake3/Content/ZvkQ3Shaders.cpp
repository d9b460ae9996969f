/*
 * Turns the text of a shader script into shader definitions in two passes. The tokenizer cuts the
 * text into words, quoted strings and braces and stamps each with its line; the parser then walks
 * the tokens through definitions, their stages and the directives in both. The line stamp links
 * the passes, since a directive's arguments end with its line. Both passes write into the caller's
 * list and error text, and a failure empties the list, so a script gives all of its definitions or
 * none.
 */
#include "Game/Quake3/Content/ZvkQ3Shaders.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace
{
bool IsShaderSpace(char C)
{
    return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
}

// Parentheses count as white space, so "( 1 0 0 )" and "(1 0 0)" both give three plain tokens.
bool IsSkipped(char C)
{
    return IsShaderSpace(C) || C == '(' || C == ')';
}

bool IsCommentStart(std::string_view Text, size_t At)
{
    return Text[At] == '/' && At + 1 < Text.size() && (Text[At + 1] == '/' || Text[At + 1] == '*');
}

// A single slash does not end a word, so textures/fx/wall stays whole, while a//b is cut after the
// a. A quote inside a word does not end it either.
bool EndsWord(std::string_view Text, size_t At)
{
    const char C = Text[At];
    return IsSkipped(C) || C == '{' || C == '}' || IsCommentStart(Text, At);
}

bool IsDigit(char C)
{
    return C >= '0' && C <= '9';
}

size_t SkipDigits(std::string_view Text, size_t At)
{
    while (At < Text.size() && IsDigit(Text[At]))
        ++At;
    return At;
}

// The longest leading decimal number (sign, digits, fraction, exponent);
// anything else, and a value out of float range, reads as 0.
float ReadLeadingNumber(std::string_view Text)
{
    size_t At = 0;
    if (At < Text.size() && (Text[At] == '+' || Text[At] == '-'))
        ++At;
    const size_t MantissaStart = At;
    At = SkipDigits(Text, At);
    size_t Digits = At - MantissaStart;
    if (At < Text.size() && Text[At] == '.')
    {
        const size_t FractionStart = At + 1;
        const size_t FractionEnd = SkipDigits(Text, FractionStart);
        Digits += FractionEnd - FractionStart;
        At = FractionEnd;
    }
    // Digits on either side of the point count, so "5." and ".5" are numbers, while a bare sign or
    // point reads as 0.
    if (Digits == 0)
        return 0.0f;
    if (At < Text.size() && (Text[At] == 'e' || Text[At] == 'E'))
    {
        size_t Exponent = At + 1;
        if (Exponent < Text.size() && (Text[Exponent] == '+' || Text[Exponent] == '-'))
            ++Exponent;
        const size_t ExponentEnd = SkipDigits(Text, Exponent);
        // The exponent is taken in only when it has digits: "2e+" stops before the e and reads as
        // 2.
        if (ExponentEnd > Exponent)
            At = ExponentEnd;
    }
    // from_chars takes no leading plus sign.
    const size_t Begin = Text[0] == '+' ? 1 : 0;
    float Value = 0.0f;
    const auto Result = std::from_chars(Text.data() + Begin, Text.data() + At, Value, std::chars_format::general);
    if (Result.ec != std::errc() || !std::isfinite(Value))
        return 0.0f;
    return Value;
}

std::vector<std::string> LowerAll(std::vector<std::string>::const_iterator First, std::vector<std::string>::const_iterator Last)
{
    std::vector<std::string> Lowered;
    for (; First != Last; ++First)
        Lowered.push_back(hv::ZvkLowerAscii(*First));
    return Lowered;
}

void SetBlend(FZvkQ3ShaderStage& Stage, std::string Source, std::string Destination)
{
    Stage.BlendSrc = std::move(Source);
    Stage.BlendDst = std::move(Destination);
}

struct FTokenizer
{
    std::string_view Text;
    std::vector<FZvkQ3ShaderToken>& Tokens;
    std::string& Error;
    size_t At = 0;
    int32_t Line = 1;

    bool Fail(const char* Message)
    {
        Tokens.clear();
        Error = Message;
        return false;
    }

    // Text that may hold a newline has to be passed through here, or later tokens carry a wrong
    // line and directives are split or joined in the wrong place. Plain steps of At are kept for
    // characters already known not to be newlines.
    void Advance()
    {
        if (Text[At] == '\n')
            ++Line;
        ++At;
    }

    // The line is handed in because a quoted string can end on a later line than it began. A token
    // of exactly MaxTokenLength characters still passes.
    bool Store(std::string Token, int32_t TokenLine)
    {
        if (Token.size() > FZvkQ3ShaderScript::MaxTokenLength || Tokens.size() >= FZvkQ3ShaderScript::MaxTokens)
            return Fail("Shader token limit exceeded.");
        Tokens.push_back({std::move(Token), TokenLine});
        return true;
    }

    // False only for a block comment the text never closes.
    bool SkipComment()
    {
        if (Text[At + 1] == '/')
        {
            // The newline itself is left for Run, which counts it through Advance.
            while (At < Text.size() && Text[At] != '\n')
                ++At;
            return true;
        }
        At += 2;
        while (At + 1 < Text.size() && !(Text[At] == '*' && Text[At + 1] == '/'))
            Advance();
        if (At + 1 >= Text.size())
        {
            At = Text.size();
            return Fail("Unclosed shader comment.");
        }
        At += 2;
        return true;
    }

    bool ReadQuoted()
    {
        const int32_t TokenLine = Line;
        const size_t Start = ++At;
        while (At < Text.size() && Text[At] != '"')
            Advance();
        if (At >= Text.size())
            return Fail("Unclosed shader string.");
        const std::string_view Inner = Text.substr(Start, At - Start);
        ++At;
        // An empty pair of quotes stores no token and is not an error, so it does not show up as
        // an argument.
        return Inner.empty() || Store(std::string(Inner), TokenLine);
    }

    // Run comes here only on a character that does not end a word, so at least one character is
    // taken and the loop there moves on.
    bool ReadWord()
    {
        const size_t Start = At;
        while (At < Text.size() && !EndsWord(Text, At))
            ++At;
        return Store(std::string(Text.substr(Start, At - Start)), Line);
    }

    bool Run()
    {
        while (At < Text.size())
        {
            const char C = Text[At];
            bool bPassed = true;
            if (IsSkipped(C))
                Advance();
            else if (IsCommentStart(Text, At))
                bPassed = SkipComment();
            else if (C == '{' || C == '}')
            {
                bPassed = Store(std::string(1, C), Line);
                ++At;
            }
            else if (C == '"')
                bPassed = ReadQuoted();
            else
                bPassed = ReadWord();
            if (!bPassed)
                return false;
        }
        return true;
    }
};

// At is the next unread token. Each reader starts on the first token of its own part and, when it
// succeeds, leaves At just past the closing brace.
struct FParser
{
    const std::vector<FZvkQ3ShaderToken>& Tokens;
    std::vector<FZvkQ3Shader>& Definitions;
    std::string& Error;
    size_t At = 0;

    bool Fail(const char* Message)
    {
        Definitions.clear();
        Error = Message;
        return false;
    }

    // False past the last token as well, so the loops that wait for a closing brace still enter
    // their body at the end of the tokens and report the unclosed block there.
    bool AtToken(const char* Text) const
    {
        return At < Tokens.size() && Tokens[At].Text == Text;
    }

    // Called with At on the opening brace. The limit is tested before the stage is read, so a
    // shader with MaxStages stages passes and one more fails the whole script.
    bool ReadStage(FZvkQ3Shader& Shader)
    {
        if (Shader.Stages.size() >= FZvkQ3ShaderScript::MaxStages)
            return Fail("Shader stage limit exceeded.");
        ++At;
        FZvkQ3ShaderStage Stage;
        while (!AtToken("}"))
        {
            if (At >= Tokens.size())
                return Fail("Unclosed shader stage.");
            if (AtToken("{"))
                return Fail("Unexpected nested shader stage.");
            // The end of the tokens and both braces are ruled out above, so ReadDirective takes at
            // least the keyword and the loop cannot stand still.
            FZvkQ3Shader::ParseStage(FZvkQ3ShaderScript::ReadDirective(Tokens, At), Stage);
        }
        ++At;
        Shader.Stages.push_back(std::move(Stage));
        return true;
    }

    // The directive comes by value so that it can be moved into a list. A cull without an argument
    // matches no typed field and lands in Directives, leaving Cull at its default.
    static void ApplyDefinitionDirective(FZvkQ3ShaderDirective Directive, FZvkQ3Shader& Shader)
    {
        const std::string& Keyword = Directive.Keyword;
        if (Keyword == "cull" && !Directive.Arguments.empty())
            Shader.Cull = hv::ZvkLowerAscii(Directive.Arguments.front());
        else if (Keyword == "polygonoffset")
            Shader.PolygonOffset = true;
        else if (Keyword == "nomipmaps")
            Shader.NoMipMaps = true;
        else if (Keyword == "nopicmip")
            Shader.NoPicMip = true;
        else if (Keyword == "deformvertexes")
            Shader.Deforms.push_back(std::move(Directive));
        else
            Shader.Directives.push_back(std::move(Directive));
    }

    bool ReadDefinition()
    {
        FZvkQ3Shader Shader;
        const std::string& NameToken = Tokens[At].Text;
        // The name must be a word with an opening brace as the very next token; only then is it
        // right to skip two tokens below.
        if (NameToken == "{" || NameToken == "}" || At + 1 >= Tokens.size() || Tokens[At + 1].Text != "{")
            return Fail("Shader definition lacks its opening brace.");
        Shader.Name = hv::ZvkLowerAscii(NameToken);
        At += 2;
        while (!AtToken("}"))
        {
            if (At >= Tokens.size())
                return Fail("Unclosed shader definition.");
            if (AtToken("{"))
            {
                if (!ReadStage(Shader))
                    return false;
            }
            else
                ApplyDefinitionDirective(FZvkQ3ShaderScript::ReadDirective(Tokens, At), Shader);
        }
        ++At;
        if (Definitions.size() >= FZvkQ3ShaderScript::MaxDefinitions)
            return Fail("Shader definition limit exceeded.");
        // Names are not compared with earlier ones, so two definitions of the same name both stay,
        // in script order.
        Definitions.push_back(std::move(Shader));
        return true;
    }

    bool Run()
    {
        while (At < Tokens.size())
            if (!ReadDefinition())
                return false;
        return true;
    }
};
}

// For "rgbGen wave sin 0 1" the outputs become "wave" and the list "sin", "0", "1"; the old
// contents of both are replaced.
void FZvkQ3ShaderDirective::TakeFirstArgument(std::string& OutFirst, std::vector<std::string>& OutRest) const
{
    if (Arguments.empty())
        return;
    OutFirst = hv::ZvkLowerAscii(Arguments.front());
    OutRest.assign(Arguments.begin() + 1, Arguments.end());
}

// Applies one directive to the stage. A repeated directive overwrites the earlier one, except
// tcmod, whose entries pile up in script order, and those kept in Directives. Most keywords that
// lack their arguments fall through to Directives, but rgbgen, alphagen and tcgen without one are
// dropped and leave the defaults.
void FZvkQ3Shader::ParseStage(const FZvkQ3ShaderDirective& Directive, FZvkQ3ShaderStage& Stage)
{
    const std::string& Keyword = Directive.Keyword;
    const std::vector<std::string>& Arguments = Directive.Arguments;
    const size_t Count = Arguments.size();
    if ((Keyword == "map" || Keyword == "clampmap") && Count >= 1)
    {
        Stage.Textures = {hv::ZvkLowerAscii(Arguments.front())};
        // A map after an animmap has to undo it, so the frequency goes back to 0 along with the
        // replaced texture list.
        Stage.AnimFrequency = 0.0f;
        Stage.bClamp = Keyword == "clampmap";
    }
    else if ((Keyword == "animmap" || Keyword == "clampanimmap") && Count >= 2)
    {
        Stage.AnimFrequency = ReadLeadingNumber(Arguments.front());
        Stage.bClamp = Keyword == "clampanimmap";
        // The first argument is the frequency and the rest are frames: "animMap 10 a.tga b.tga"
        // has Count 3 and gives 2 frames at 10. Frames beyond MaxAnimFrames are left out without
        // an error.
        const size_t Frames = std::min(Count - 1, FZvkQ3ShaderScript::MaxAnimFrames);
        Stage.Textures = LowerAll(Arguments.begin() + 1, Arguments.begin() + 1 + static_cast<std::ptrdiff_t>(Frames));
    }
    else if (Keyword == "blendfunc" && Count >= 1)
    {
        std::string Mode = hv::ZvkLowerAscii(Arguments.front());
        // The one-word forms are tried first and stand for a pair of factors. A single word that
        // is none of them changes nothing, because the general form needs both source and
        // destination.
        if (Mode == "add")
            SetBlend(Stage, "gl_one", "gl_one");
        else if (Mode == "filter")
            SetBlend(Stage, "gl_dst_color", "gl_zero");
        else if (Mode == "blend")
            SetBlend(Stage, "gl_src_alpha", "gl_one_minus_src_alpha");
        else if (Count >= 2)
            SetBlend(Stage, std::move(Mode), hv::ZvkLowerAscii(Arguments[1]));
    }
    else if (Keyword == "rgbgen")
        Directive.TakeFirstArgument(Stage.RgbGen, Stage.RgbGenArgs);
    else if (Keyword == "alphagen")
        Directive.TakeFirstArgument(Stage.AlphaGen, Stage.AlphaGenArgs);
    else if (Keyword == "tcgen")
        Directive.TakeFirstArgument(Stage.TcGen, Stage.TcGenArgs);
    else if (Keyword == "tcmod" && Count >= 1)
    {
        // The kind of change becomes the keyword of a directive of its own: "tcMod scroll 0.1 0"
        // is stored as "scroll" with "0.1" and "0".
        FZvkQ3ShaderDirective TcMod;
        Directive.TakeFirstArgument(TcMod.Keyword, TcMod.Arguments);
        Stage.TcMods.push_back(std::move(TcMod));
    }
    else if (Keyword == "depthwrite")
        Stage.bDepthWrite = true;
    else if (Keyword == "alphafunc" && Count >= 1)
        Stage.AlphaFunc = hv::ZvkLowerAscii(Arguments.front());
    else if (Keyword == "depthfunc" && Count >= 1)
        Stage.DepthFunc = hv::ZvkLowerAscii(Arguments.front());
    else
        Stage.Directives.push_back(Directive);
}

bool FZvkQ3ShaderScript::Tokenize(std::string_view Text, std::vector<FZvkQ3ShaderToken>& OutTokens, std::string& OutError)
{
    OutTokens.clear();
    OutError.clear();
    if (Text.size() > MaxTextLength)
    {
        OutError = "Shader text limit exceeded.";
        return false;
    }
    return FTokenizer{Text, OutTokens, OutError}.Run();
}

// At the end of the tokens this gives an empty directive and does not move Position. Otherwise the
// token at Position is taken as the keyword whatever it is, so callers must rule out braces first.
FZvkQ3ShaderDirective FZvkQ3ShaderScript::ReadDirective(const std::vector<FZvkQ3ShaderToken>& Tokens, size_t& Position)
{
    FZvkQ3ShaderDirective Directive;
    if (Position >= Tokens.size())
        return Directive;
    const int32_t Line = Tokens[Position].Line;
    Directive.Keyword = hv::ZvkLowerAscii(Tokens[Position].Text);
    ++Position;
    // Only the line separates directives: "map a.tga blendfunc add" on one line is a single map
    // with three arguments.
    while (Position < Tokens.size() && Tokens[Position].Line == Line && Tokens[Position].Text != "{" &&
           Tokens[Position].Text != "}")
        Directive.Arguments.push_back(Tokens[Position++].Text);
    return Directive;
}

bool FZvkQ3ShaderScript::Parse(std::string_view Text, std::vector<FZvkQ3Shader>& OutDefinitions, std::string& OutError)
{
    OutDefinitions.clear();
    OutError.clear();
    std::vector<FZvkQ3ShaderToken> Tokens;
    if (!Tokenize(Text, Tokens, OutError))
        return false;
    return FParser{Tokens, OutDefinitions, OutError}.Run();
}
