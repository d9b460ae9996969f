/*
 * Checks the shader script reader from the bottom up: text to tokens with line numbers, tokens to
 * directives, directives to stages, and whole scripts to definitions. The helpers run Tokenize or
 * Parse, report a failure to the running test and hand back the result, while StageFrom feeds
 * ready-made directives to ParseStage without any text. Limits that raise an error are tried at
 * their last allowed value and one past it. Failing calls start from stale outputs, because a
 * failure must clear what the caller held before.
 */
#include "Game/Quake3/Content/ZvkQ3Shaders.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using FArgs = std::vector<std::string>;

// Stands outside the unnamed namespace because std::vector's comparison finds it through
// argument-dependent lookup, which searches the namespace of the type and would not see one
// declared in the unnamed namespace. Arguments are compared with their case.
bool operator==(const FZvkQ3ShaderDirective& A, const FZvkQ3ShaderDirective& B)
{
    return A.Keyword == B.Keyword && A.Arguments == B.Arguments;
}

// gtest calls this to show a value in a failed comparison. The quotes make empty arguments and
// spaces visible, as in rgbgen( 'wave' 'sin' ).
void PrintTo(const FZvkQ3ShaderDirective& Directive, std::ostream* Out)
{
    *Out << Directive.Keyword << "(";
    for (const std::string& Argument : Directive.Arguments)
        *Out << " '" << Argument << "'";
    *Out << " )";
}

// The line is part of the comparison, so the right word on the wrong line fails. That matters
// because lines decide where a directive ends.
bool operator==(const FZvkQ3ShaderToken& A, const FZvkQ3ShaderToken& B)
{
    return A.Text == B.Text && A.Line == B.Line;
}

void PrintTo(const FZvkQ3ShaderToken& Token, std::ostream* Out)
{
    *Out << "'" << Token.Text << "'@" << Token.Line;
}

namespace
{
using FDirectives = std::vector<FZvkQ3ShaderDirective>;

// Uses EXPECT because gtest's fatal assertions need a function that returns void. After a failure
// the caller goes on with whatever tokens there are. The empty error is checked too, as success
// must leave no message.
std::vector<FZvkQ3ShaderToken> TokensOf(const std::string& Text)
{
    std::vector<FZvkQ3ShaderToken> Tokens;
    std::string Error;
    EXPECT_TRUE(FZvkQ3ShaderScript::Tokenize(Text, Tokens, Error)) << Error;
    EXPECT_EQ(Error, "");
    return Tokens;
}

// Drops the line numbers for tests that care just about where words are split.
std::vector<std::string> TextsOf(const std::string& Text)
{
    std::vector<std::string> Texts;
    for (const FZvkQ3ShaderToken& Token : TokensOf(Text))
        Texts.push_back(Token.Text);
    return Texts;
}

// Like TokensOf, it records a failure and returns, so callers check the size, or use at(), before
// they rely on an element.
std::vector<FZvkQ3Shader> ParseOk(const std::string& Text)
{
    std::vector<FZvkQ3Shader> Definitions;
    std::string Error;
    EXPECT_TRUE(FZvkQ3ShaderScript::Parse(Text, Definitions, Error)) << Error;
    EXPECT_EQ(Error, "");
    return Definitions;
}

// The only stage of the only definition a text holds.
FZvkQ3ShaderStage OnlyStage(const std::string& Text)
{
    const std::vector<FZvkQ3Shader> Definitions = ParseOk(Text);
    if (Definitions.size() != 1 || Definitions[0].Stages.size() != 1)
    {
        // Reports the script at fault and returns a default stage, which spares the caller an
        // index past the end of an empty vector.
        ADD_FAILURE() << "expected one definition with one stage in:\n" << Text;
        return {};
    }
    return Definitions[0].Stages[0];
}

// Applies the directives in order to one stage, so a later one meets the state left by the earlier
// ones. Keywords must be written in lower case here, since it is ReadDirective that folds them.
FZvkQ3ShaderStage StageFrom(const FDirectives& Directives)
{
    FZvkQ3ShaderStage Stage;
    for (const FZvkQ3ShaderDirective& Directive : Directives)
        FZvkQ3Shader::ParseStage(Directive, Stage);
    return Stage;
}

std::string Repeat(const std::string& Piece, size_t Count)
{
    std::string Text;
    Text.reserve(Piece.size() * Count);
    for (size_t Index = 0; Index < Count; ++Index)
        Text += Piece;
    return Text;
}
}

TEST(Q3ShaderTokens, KeepLinesAcrossCommentsQuotesAndParentheses)
{
    const std::string Text = "a ( 1 1 1 )\n"
                             "// comment { }\n"
                             "/* block\n"
                             "still */ b \"two\n"
                             "lines\" path/to/x//tail\n"
                             "w/*c*/z \"\" e\"f\n";
    const std::vector<FZvkQ3ShaderToken> Expected = {
        {"a", 1}, {"1", 1}, {"1", 1}, {"1", 1}, {"b", 4}, {"two\nlines", 4}, {"path/to/x", 5}, {"w", 6}, {"z", 6}, {"e\"f", 6},
    };
    EXPECT_EQ(TokensOf(Text), Expected);
}

TEST(Q3ShaderTokens, SplitWordsAtBracesParenthesesAndCommentStartsOnly)
{
    const std::pair<const char*, std::vector<std::string>> Cases[] = {
        {"( 1 1 1 )", {"1", "1", "1"}},
        {"(1 1 1)", {"1", "1", "1"}},
        {"1 1 1", {"1", "1", "1"}},
        {"a(b)c", {"a", "b", "c"}},
        {"x{y}z", {"x", "{", "y", "}", "z"}},
        {"{{}}", {"{", "{", "}", "}"}},
        {"textures/base/wall", {"textures/base/wall"}},
        {"a/b /c / d/", {"a/b", "/c", "/", "d/"}},
        {"textures//base", {"textures"}},
        {"a/*x*/b", {"a", "b"}},
        {"\"with space\"x", {"with space", "x"}},
        {"\"{ } ( )\"", {"{ } ( )"}},
        {"\"// not a comment\"", {"// not a comment"}},
        {"say\"hi\" there", {"say\"hi\"", "there"}},
        {"\t\v\f\r x \x01y", {"x", "\x01y"}},
        {"/**/a/***/b", {"a", "b"}},
        {"", {}},
        {"\"\" \"\"", {}},
    };
    for (const auto& [Text, Expected] : Cases)
        EXPECT_EQ(TextsOf(Text), Expected) << "text: " << Text;
}

TEST(Q3ShaderTokens, CountOnlyLineFeedsAsLineBreaks)
{
    const std::vector<FZvkQ3ShaderToken> Expected = {{"a", 1}, {"b", 2}, {"c", 2}, {"d", 4}, {"\n", 5}, {"e", 6}};
    EXPECT_EQ(TokensOf("a\r\nb\rc // x\n/*\n*/d\n\"\n\"e"), Expected);
}

TEST(Q3ShaderTokens, FailWithOneSentenceAndNoTokens)
{
    // One character over the limit of 1024. For the quoted case the quote marks do not count, so
    // it takes 1025 characters between them.
    const std::string LongWord(1025, 'w');
    const std::string LongQuote = "\"" + std::string(1025, 'q') + "\"";
    const std::pair<std::string, const char*> Cases[] = {
        {"a /* never closed", "Unclosed shader comment."},
        {"a /*/", "Unclosed shader comment."},
        {"a /* almost *", "Unclosed shader comment."},
        {"a \"never closed\n}", "Unclosed shader string."},
        {"a " + LongWord, "Shader token limit exceeded."},
        {"a " + LongQuote, "Shader token limit exceeded."},
        {Repeat("a ", 200001), "Shader token limit exceeded."},
        {Repeat("{", 200001), "Shader token limit exceeded."},
        {std::string(0x800001, ' '), "Shader text limit exceeded."},
    };
    for (const auto& [Text, Message] : Cases)
    {
        // Stale contents show that a failure empties the list and replaces the message. Most cases
        // also fail after a valid first word, which must not be handed out either.
        std::vector<FZvkQ3ShaderToken> Tokens = {{"stale", 9}};
        std::string Error = "stale";
        // Some texts run to megabytes, so a failure prints just their first 40 characters.
        EXPECT_FALSE(FZvkQ3ShaderScript::Tokenize(Text, Tokens, Error)) << Text.substr(0, 40);
        EXPECT_EQ(Error, Message) << Text.substr(0, 40);
        EXPECT_TRUE(Tokens.empty()) << Text.substr(0, 40);
    }
}

TEST(Q3ShaderTokens, AcceptTheLimitsThemselves)
{
    EXPECT_EQ(TextsOf(std::string(1024, 'w')), FArgs{std::string(1024, 'w')});
    EXPECT_EQ(TextsOf("\"" + std::string(1024, 'q') + "\""), FArgs{std::string(1024, 'q')});
    EXPECT_EQ(TokensOf(Repeat("a ", 200000) + "\"\"").size(), 200000u) << "a dropped empty quote is not stored";
    // 0x800000 characters, 8 MiB, is the longest text accepted; one more is refused above.
    EXPECT_TRUE(TokensOf(std::string(0x800000, ' ')).empty());
}

TEST(Q3ShaderDirectives, ReadTheRestOfTheKeywordsLineUpToABrace)
{
    // Parentheses yield no tokens, so the first line is RGBGEN, Wave, SIN, 0, 1 and the brace, at
    // indices 0 to 5.
    const std::vector<FZvkQ3ShaderToken> Tokens = TokensOf("RGBGEN Wave SIN ( 0 1 ) }\n"
                                                           "Map\n"
                                                           "textures/A.tga\n"
                                                           "tcMod Scroll 1 { x");
    size_t Position = 0;
    // Only the keyword is folded to lower case. Arguments keep their spelling, as the stage code
    // decides for itself which of them to fold.
    EXPECT_EQ(FZvkQ3ShaderScript::ReadDirective(Tokens, Position), (FZvkQ3ShaderDirective{"rgbgen", {"Wave", "SIN", "0", "1"}}));
    EXPECT_EQ(Position, 5u) << "stops at the brace";
    // ReadDirective leaves the brace unread, so its caller has to step over it before asking for
    // the next directive.
    ++Position;
    EXPECT_EQ(FZvkQ3ShaderScript::ReadDirective(Tokens, Position), (FZvkQ3ShaderDirective{"map", {}}));
    // The path stands on its own line and is therefore a keyword, not an argument of Map, which is
    // also why it comes out in lower case.
    EXPECT_EQ(FZvkQ3ShaderScript::ReadDirective(Tokens, Position), (FZvkQ3ShaderDirective{"textures/a.tga", {}}));
    EXPECT_EQ(FZvkQ3ShaderScript::ReadDirective(Tokens, Position), (FZvkQ3ShaderDirective{"tcmod", {"Scroll", "1"}}));
    EXPECT_EQ(Tokens[Position].Text, "{");
}

TEST(Q3ShaderDirectives, TakeFirstArgumentFoldsOnlyTheFirst)
{
    // Without arguments neither output is touched. Bare generators in a stage rely on this to keep
    // the earlier value.
    std::string First = "kept";
    FArgs Rest = {"kept"};
    FZvkQ3ShaderDirective{"rgbgen", {}}.TakeFirstArgument(First, Rest);
    EXPECT_EQ(First, "kept");
    EXPECT_EQ(Rest, FArgs{"kept"});

    // The rest replaces what was in the vector instead of being appended, so "kept" is gone.
    FZvkQ3ShaderDirective{"rgbgen", {"WaVe", "SIN", "0"}}.TakeFirstArgument(First, Rest);
    EXPECT_EQ(First, "wave");
    EXPECT_EQ(Rest, (FArgs{"SIN", "0"}));

    FZvkQ3ShaderDirective{"rgbgen", {"Vertex"}}.TakeFirstArgument(First, Rest);
    EXPECT_EQ(First, "vertex");
    EXPECT_TRUE(Rest.empty());
}

TEST(Q3ShaderStages, StartWithTheirDefaults)
{
    // An empty stage shows the values a stage has before any directive changes them.
    const FZvkQ3ShaderStage Stage = OnlyStage("x\n{\n{\n}\n}\n");
    EXPECT_TRUE(Stage.Textures.empty());
    EXPECT_EQ(Stage.AnimFrequency, 0.0f);
    EXPECT_FALSE(Stage.bClamp);
    EXPECT_FALSE(Stage.bDepthWrite);
    // As OpenGL blend factors, one and zero let the stage cover what lies beneath it, so a stage
    // without blendFunc is opaque.
    EXPECT_EQ(Stage.BlendSrc, "gl_one");
    EXPECT_EQ(Stage.BlendDst, "gl_zero");
    EXPECT_EQ(Stage.RgbGen, "identity");
    EXPECT_EQ(Stage.AlphaGen, "identity");
    EXPECT_EQ(Stage.TcGen, "base");
    EXPECT_EQ(Stage.AlphaFunc, "");
    EXPECT_EQ(Stage.DepthFunc, "");
    EXPECT_TRUE(Stage.RgbGenArgs.empty() && Stage.AlphaGenArgs.empty() && Stage.TcGenArgs.empty());
    EXPECT_TRUE(Stage.TcMods.empty());
    EXPECT_TRUE(Stage.Directives.empty());
}

TEST(Q3ShaderStages, ReadASingleWallTexture)
{
    const std::vector<FZvkQ3Shader> Definitions = ParseOk("textures/base/wall\n{\n\t{\n\t\tmap textures/base/wall.TGA\n\t}\n}\n");
    ASSERT_EQ(Definitions.size(), 1u);
    EXPECT_EQ(Definitions[0].Name, "textures/base/wall");
    // No cull line was given, so this is the default.
    EXPECT_EQ(Definitions[0].Cull, "front");
    EXPECT_FALSE(Definitions[0].PolygonOffset || Definitions[0].NoMipMaps || Definitions[0].NoPicMip);
    EXPECT_TRUE(Definitions[0].Deforms.empty() && Definitions[0].Directives.empty());
    ASSERT_EQ(Definitions[0].Stages.size(), 1u);
    const FZvkQ3ShaderStage& Stage = Definitions[0].Stages[0];
    // The path is folded to lower case but keeps its extension.
    EXPECT_EQ(Stage.Textures, FArgs{"textures/base/wall.tga"});
    EXPECT_EQ(Stage.BlendSrc, "gl_one");
    EXPECT_EQ(Stage.BlendDst, "gl_zero");
}

TEST(Q3ShaderStages, ReadBlendFuncShorthandsAndExplicitPairs)
{
    struct FCase
    {
        FArgs Arguments;
        const char* Src;
        const char* Dst;
    };
    // A shorthand is recognised by the first argument alone, so add followed by GL_ZERO still
    // gives one and one. In an explicit pair anything after the second argument is ignored.
    const FCase Cases[] = {
        {{"add"}, "gl_one", "gl_one"},
        {{"ADD"}, "gl_one", "gl_one"},
        {{"Filter"}, "gl_dst_color", "gl_zero"},
        {{"blend"}, "gl_src_alpha", "gl_one_minus_src_alpha"},
        {{"add", "GL_ZERO"}, "gl_one", "gl_one"},
        {{"GL_DST_COLOR", "GL_ONE_MINUS_DST_ALPHA"}, "gl_dst_color", "gl_one_minus_dst_alpha"},
        {{"gl_one", "gl_src_alpha", "extra"}, "gl_one", "gl_src_alpha"},
        // A lone unknown argument leaves the earlier blend as it was.
        {{"GL_ZERO"}, "gl_src_alpha", "gl_one_minus_src_alpha"},
    };
    for (const FCase& Case : Cases)
    {
        // Starts from blend because its factors differ from the defaults. The lone GL_ZERO must
        // leave gl_src_alpha in place, and a reset to gl_one would show.
        const FZvkQ3ShaderStage Stage = StageFrom({{"blendfunc", {"blend"}}, {"blendfunc", Case.Arguments}});
        EXPECT_EQ(Stage.BlendSrc, Case.Src) << Case.Arguments[0];
        EXPECT_EQ(Stage.BlendDst, Case.Dst) << Case.Arguments[0];
        EXPECT_TRUE(Stage.Directives.empty()) << Case.Arguments[0];
    }
}

TEST(Q3ShaderStages, StoreDirectivesThatLackTheirArgumentsAsWritten)
{
    const char* NeedArguments[] = {"map", "clampmap", "blendfunc", "tcmod", "alphafunc", "depthfunc", "animmap", "clampanimmap"};
    for (const char* Keyword : NeedArguments)
    {
        // With add applied first, a bare blendfunc that fell back to the defaults would be caught
        // by gl_zero as the destination factor.
        const FZvkQ3ShaderStage Stage = StageFrom({{"blendfunc", {"add"}}, {Keyword, {}}});
        EXPECT_EQ(Stage.Directives, (FDirectives{{Keyword, {}}})) << Keyword;
        EXPECT_TRUE(Stage.Textures.empty() && Stage.TcMods.empty()) << Keyword;
        EXPECT_EQ(Stage.BlendSrc, "gl_one") << Keyword;
        EXPECT_EQ(Stage.BlendDst, "gl_one") << Keyword;
        EXPECT_EQ(Stage.AlphaFunc, "") << Keyword;
    }

    const FZvkQ3ShaderStage Before = StageFrom({{"rgbgen", {"Vertex"}}, {"alphagen", {"Wave", "sin"}}, {"tcgen", {"Environment"}}});
    // The same directives as in Before, followed by the three generators without arguments. These
    // differ from the keywords above: they are not stored as written, and they leave the earlier
    // values alone.
    const FZvkQ3ShaderStage After =
        StageFrom({{"rgbgen", {"Vertex"}}, {"alphagen", {"Wave", "sin"}}, {"tcgen", {"Environment"}}, {"rgbgen", {}}, {"alphagen", {}}, {"tcgen", {}}});
    EXPECT_TRUE(After.Directives.empty()) << "bare generators are dropped";
    EXPECT_EQ(After.RgbGen, "vertex");
    EXPECT_EQ(After.AlphaGen, "wave");
    EXPECT_EQ(After.AlphaGenArgs, FArgs{"sin"});
    EXPECT_EQ(After.TcGen, "environment");
    EXPECT_EQ(Before.AlphaGenArgs, After.AlphaGenArgs);
}

TEST(Q3ShaderStages, ReadGeneratorsTestsAndTcModsWithLaterOnesReplacing)
{
    // Written as a script so that the text passes through tokenizer, directive reader and stage
    // reader together. It repeats alphaGen to show replacement and tcMod to show collection.
    const FZvkQ3ShaderStage Stage = OnlyStage("s\n{\n{\n"
                                              "rgbGen wave sin 0 1 0 1\n"
                                              "alphaGen Const 0.5\n"
                                              "alphaGen portal 256\n"
                                              "tcGen vector ( 0 0.01 0 ) ( 0.01 0 0 )\n"
                                              "tcMod Scroll 0.5 0\n"
                                              "tcMod turb 0 .25 0 1.6\n"
                                              "tcMod rotate\n"
                                              "alphaFunc GE128\n"
                                              "depthFunc Equal\n"
                                              "depthWrite ignored\n"
                                              "detail\n"
                                              "surfaceparm Trans\n"
                                              "}\n}\n");
    EXPECT_EQ(Stage.RgbGen, "wave");
    EXPECT_EQ(Stage.RgbGenArgs, (FArgs{"sin", "0", "1", "0", "1"}));
    EXPECT_EQ(Stage.AlphaGen, "portal");
    EXPECT_EQ(Stage.AlphaGenArgs, FArgs{"256"});
    EXPECT_EQ(Stage.TcGen, "vector");
    // Parentheses are gone by now, so the two vectors arrive as six numbers in a row and the
    // reader of these arguments has to split them by count.
    EXPECT_EQ(Stage.TcGenArgs, (FArgs{"0", "0.01", "0", "0.01", "0", "0"}));
    // Each tcMod is added in script order, with its kind in lower case as the keyword. A kind
    // without numbers, such as rotate, is stored all the same.
    EXPECT_EQ(Stage.TcMods, (FDirectives{{"scroll", {"0.5", "0"}}, {"turb", {"0", ".25", "0", "1.6"}}, {"rotate", {}}}));
    EXPECT_EQ(Stage.AlphaFunc, "ge128");
    EXPECT_EQ(Stage.DepthFunc, "equal");
    // depthWrite is a plain switch: the word after it neither changes the result nor ends up in
    // Directives.
    EXPECT_TRUE(Stage.bDepthWrite);
    // Keywords the stage has no field for are kept in order, with their arguments as written.
    EXPECT_EQ(Stage.Directives, (FDirectives{{"detail", {}}, {"surfaceparm", {"Trans"}}}));

    const FZvkQ3ShaderStage Replaced = StageFrom({{"rgbgen", {"wave", "sin", "0", "1", "0", "1"}}, {"rgbgen", {"identityLighting"}}});
    EXPECT_EQ(Replaced.RgbGen, "identitylighting");
    EXPECT_TRUE(Replaced.RgbGenArgs.empty()) << "a later rgbGen takes its own arguments only";
}

TEST(Q3ShaderStages, KeepArgumentsOnTheNextLineAsTheirOwnDirective)
{
    // A directive ends with its line. So wave gets no arguments, and sin becomes a keyword without
    // a field, stored with its four numbers.
    const FZvkQ3ShaderStage Stage = OnlyStage("s\n{\n{\nrgbGen wave\nsin 0 1 0 1\n}\n}\n");
    EXPECT_EQ(Stage.RgbGen, "wave");
    EXPECT_TRUE(Stage.RgbGenArgs.empty());
    EXPECT_EQ(Stage.Directives, (FDirectives{{"sin", {"0", "1", "0", "1"}}}));
}

TEST(Q3ShaderStages, ReadTextureListsWithTheLastMapWinning)
{
    struct FCase
    {
        const char* Lines;
        FArgs Textures;
        float Frequency;
        bool bClamp;
        FDirectives Directives;
    };
    // A successful map sets the textures, frequency and clamp together: after clampAnimMap 4, map
    // $lightmap brings the frequency back to 0 and the clamp to false. An animMap with a frequency
    // but no frame changes none of the three and is stored as a directive, while a single frame is
    // enough for it to count.
    const FCase Cases[] = {
        {"map textures/A.tga\nmap textures/B.TGA", {"textures/b.tga"}, 0.0f, false, {}},
        {"clampMap Gfx/X.tga", {"gfx/x.tga"}, 0.0f, true, {}},
        {"animMap 10 a/1.tga a/2.tga A/3.TGA", {"a/1.tga", "a/2.tga", "a/3.tga"}, 10.0f, false, {}},
        {"animMap 10 a/1.tga", {"a/1.tga"}, 10.0f, false, {}},
        {"map keep.tga\nanimMap 10", {"keep.tga"}, 0.0f, false, {{"animmap", {"10"}}}},
        {"clampAnimMap 2.5 f/1.tga f/2.tga", {"f/1.tga", "f/2.tga"}, 2.5f, true, {}},
        {"clampAnimMap 4 f/1.tga f/2.tga\nmap $lightmap", {"$lightmap"}, 0.0f, false, {}},
        {"map $whiteimage\nanimMap 5 g/1.tga", {"g/1.tga"}, 5.0f, false, {}},
        {"map a.tga extra args", {"a.tga"}, 0.0f, false, {}},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkQ3ShaderStage Stage = OnlyStage(std::string("s\n{\n{\n") + Case.Lines + "\n}\n}\n");
        EXPECT_EQ(Stage.Textures, Case.Textures) << Case.Lines;
        EXPECT_EQ(Stage.AnimFrequency, Case.Frequency) << Case.Lines;
        EXPECT_EQ(Stage.bClamp, Case.bClamp) << Case.Lines;
        EXPECT_EQ(Stage.Directives, Case.Directives) << Case.Lines;
    }
}

TEST(Q3ShaderStages, ReadTheAnimationFrequencyFromItsLeadingDecimalNumber)
{
    // The longest number at the start counts and the rest is ignored. In 7e+ the exponent has no
    // digits, so 7 remains; 0x10 stops at the x and gives 0; 12,5 stops at the comma. Text without
    // leading digits gives 0, which covers inf and nan, and 1e999, too large for a float, gives 0
    // instead of infinity.
    const std::pair<const char*, float> Cases[] = {
        {"10", 10.0f},   {"2.5hz", 2.5f}, {"+4", 4.0f},     {"-1.5", -1.5f}, {".5", 0.5f},  {"5.", 5.0f},
        {"1e2", 100.0f}, {"3e", 3.0f},    {"2E-1x", 0.2f},  {"7e+", 7.0f},   {"abc", 0.0f}, {".", 0.0f},
        {"-", 0.0f},     {"+.e1", 0.0f},  {"0x10", 0.0f},   {"1e999", 0.0f}, {"inf", 0.0f}, {"nan", 0.0f},
        {"12,5", 12.0f},
    };
    for (const auto& [Frequency, Expected] : Cases)
        EXPECT_EQ(StageFrom({{"animmap", {Frequency, "f.tga"}}}).AnimFrequency, Expected) << Frequency;
}

TEST(Q3ShaderStages, KeepAtMost256AnimationFrames)
{
    // The first argument is the frequency and does not count as a frame.
    FArgs Arguments = {"8"};
    // Frames 0 to 257 are offered, two more than are kept. The surplus is dropped without an
    // error, so f/255.tga is the last.
    for (int Frame = 0; Frame < 258; ++Frame)
        Arguments.push_back("F/" + std::to_string(Frame) + ".TGA");
    const FZvkQ3ShaderStage Stage = StageFrom({{"animmap", Arguments}});
    ASSERT_EQ(Stage.Textures.size(), 256u);
    EXPECT_EQ(Stage.Textures.front(), "f/0.tga");
    EXPECT_EQ(Stage.Textures.back(), "f/255.tga");
    EXPECT_TRUE(Stage.Directives.empty());
}

TEST(Q3ShaderDefinitions, ReadATypicalScript)
{
    // Mixes spaced and one-line forms, comments, upper case and a repeated name, so that rules
    // tested singly above are also seen to work together.
    const std::string Script = "// base walls\n"
                               "textures/Base_Wall/Glow\n"
                               "{\n"
                               "\tqer_editorimage textures/base_wall/Glow.tga\n"
                               "\tsurfaceparm nomarks\n"
                               "\tsurfaceparm Trans\n"
                               "\tCULL Disable\n"
                               "\tnopicmip\n"
                               "\tdeformVertexes wave 100 sin 0 1 0 0.5\n"
                               "\tq3map_surfacelight 200\n"
                               "\t{\n"
                               "\t\tmap $lightmap\n"
                               "\t\trgbGen identity\n"
                               "\t}\n"
                               "\t{ map textures/base_wall/glow.tga blendFunc GL_DST_COLOR GL_ZERO }\n"
                               "\t{\n"
                               "\t\tmap textures/base_wall/glow_fx.tga\n"
                               "\t\tblendFunc add /* glow */\n"
                               "\t\ttcMod scroll 0.5 0\n"
                               "\t}\n"
                               "}\n"
                               "\n"
                               "models/mapobjects/flame { polygonOffset 1 nomipmaps cull none }\n"
                               "textures/base_wall/glow\n"
                               "{\n"
                               "\tsurfaceparm nodraw\n"
                               "}\n";
    const std::vector<FZvkQ3Shader> Definitions = ParseOk(Script);
    ASSERT_EQ(Definitions.size(), 3u);

    const FZvkQ3Shader& Glow = Definitions[0];
    EXPECT_EQ(Glow.Name, "textures/base_wall/glow");
    EXPECT_EQ(Glow.Cull, "disable");
    EXPECT_TRUE(Glow.NoPicMip);
    EXPECT_FALSE(Glow.NoMipMaps || Glow.PolygonOffset);
    EXPECT_EQ(Glow.Deforms, (FDirectives{{"deformvertexes", {"wave", "100", "sin", "0", "1", "0", "0.5"}}}));
    // Holds just what has no field of its own: cull, nopicmip and deformVertexes are absent
    // because they went into Cull, NoPicMip and Deforms. Argument case survives, as in Glow.tga
    // and Trans.
    EXPECT_EQ(Glow.Directives, (FDirectives{{"qer_editorimage", {"textures/base_wall/Glow.tga"}},
                                            {"surfaceparm", {"nomarks"}},
                                            {"surfaceparm", {"Trans"}},
                                            {"q3map_surfacelight", {"200"}}}));
    ASSERT_EQ(Glow.Stages.size(), 3u);
    EXPECT_EQ(Glow.Stages[0].Textures, FArgs{"$lightmap"});
    EXPECT_EQ(Glow.Stages[0].RgbGen, "identity");
    EXPECT_TRUE(Glow.Stages[0].Directives.empty());
    // A one-line stage is one directive: the rest of its line belongs to map.
    EXPECT_EQ(Glow.Stages[1].Textures, FArgs{"textures/base_wall/glow.tga"});
    // blendFunc and its factors were extra arguments of map and were ignored, which leaves the
    // default blend.
    EXPECT_EQ(Glow.Stages[1].BlendSrc, "gl_one");
    EXPECT_EQ(Glow.Stages[1].BlendDst, "gl_zero");
    EXPECT_EQ(Glow.Stages[2].Textures, FArgs{"textures/base_wall/glow_fx.tga"});
    EXPECT_EQ(Glow.Stages[2].BlendSrc, "gl_one");
    EXPECT_EQ(Glow.Stages[2].BlendDst, "gl_one");
    EXPECT_EQ(Glow.Stages[2].TcMods, (FDirectives{{"scroll", {"0.5", "0"}}}));

    // All on the name's brace line: one polygonOffset directive swallows the rest.
    const FZvkQ3Shader& Flame = Definitions[1];
    EXPECT_EQ(Flame.Name, "models/mapobjects/flame");
    EXPECT_TRUE(Flame.PolygonOffset);
    // nomipmaps and cull none became arguments of polygonOffset, so neither took effect and Cull
    // stays at its default.
    EXPECT_FALSE(Flame.NoMipMaps);
    EXPECT_EQ(Flame.Cull, "front");
    EXPECT_TRUE(Flame.Directives.empty() && Flame.Stages.empty());

    // The parser does not merge or reject repeats. Choosing between them is left to whoever looks
    // the name up; the runtime takes the later one.
    EXPECT_EQ(Definitions[2].Name, "textures/base_wall/glow") << "a repeated name is stored again";
    EXPECT_EQ(Definitions[2].Directives, (FDirectives{{"surfaceparm", {"nodraw"}}}));
    EXPECT_TRUE(Definitions[2].Stages.empty());
}

TEST(Q3ShaderDefinitions, TypeOnlyTheirFewKeywords)
{
    // A quoted name may contain a space and is folded to lower case like any other. The keywords
    // are matched without regard to case.
    const std::vector<FZvkQ3Shader> Definitions = ParseOk("\"Textures/My Sky\"\n{\n"
                                                          "cull\n"
                                                          "PolygonOffset\n"
                                                          "NOMIPMAPS\n"
                                                          "skyParms env/Sky 512 -\n"
                                                          "sort Additive\n"
                                                          "}\n"
                                                          "b\n{\ncull Back extra\n}\n");
    ASSERT_EQ(Definitions.size(), 2u);
    EXPECT_EQ(Definitions[0].Name, "textures/my sky");
    // A bare cull keeps the default and is stored as a directive, just as stage keywords without
    // their arguments are.
    EXPECT_EQ(Definitions[0].Cull, "front");
    EXPECT_TRUE(Definitions[0].PolygonOffset);
    EXPECT_TRUE(Definitions[0].NoMipMaps);
    EXPECT_FALSE(Definitions[0].NoPicMip);
    EXPECT_EQ(Definitions[0].Directives, (FDirectives{{"cull", {}}, {"skyparms", {"env/Sky", "512", "-"}}, {"sort", {"Additive"}}}));
    // Just the first argument of cull counts; the extra word is neither an error nor stored.
    EXPECT_EQ(Definitions[1].Cull, "back");
    EXPECT_TRUE(Definitions[1].Directives.empty());
}

TEST(Q3ShaderDefinitions, AllowThirtyTwoStagesAndNoMore)
{
    const std::string Head = "many\n{\n";
    EXPECT_EQ(ParseOk(Head + Repeat("{\nmap a.tga\n}\n", 32) + "}\n").at(0).Stages.size(), 32u);

    std::vector<FZvkQ3Shader> Definitions;
    std::string Error;
    // The complete definition in front is discarded too: a script yields all of its definitions or
    // none.
    EXPECT_FALSE(FZvkQ3ShaderScript::Parse("fine { }\n" + Head + Repeat("{\nmap a.tga\n}\n", 33) + "}\n", Definitions, Error));
    EXPECT_EQ(Error, "Shader stage limit exceeded.");
    EXPECT_TRUE(Definitions.empty());
}

TEST(Q3ShaderDefinitions, AllowTenThousandDefinitionsAndNoMore)
{
    // No white space is needed around braces, and repeated names count each time. Ten thousand
    // definitions make 30000 tokens, well below the token limit, so the next case can fail on the
    // definition count alone.
    EXPECT_EQ(ParseOk(Repeat("a{}", 10000)).size(), 10000u);

    std::vector<FZvkQ3Shader> Definitions;
    std::string Error;
    EXPECT_FALSE(FZvkQ3ShaderScript::Parse(Repeat("a{}", 10001), Definitions, Error));
    EXPECT_EQ(Error, "Shader definition limit exceeded.");
    EXPECT_TRUE(Definitions.empty());
}

TEST(Q3ShaderDefinitions, FailTheWholeScriptOnOneBadDefinition)
{
    // Each case but the one that opens with a brace starts with a valid definition, which must not
    // survive the failure. A brace cannot serve as a name, and a second word before the opening
    // brace is refused. In "{ map a.tga {" the directive stops at the brace, so the nested stage
    // is noticed even in the middle of a line. The last text is over the limit by the nine
    // characters of its first line.
    const std::pair<std::string, const char*> Cases[] = {
        {"good { }\nlonely", "Shader definition lacks its opening brace."},
        {"good { }\nname extra\n{\n}\n", "Shader definition lacks its opening brace."},
        {"{\nmap a.tga\n}\n", "Shader definition lacks its opening brace."},
        {"good { }\n}\n", "Shader definition lacks its opening brace."},
        {"good { }\nopen\n{\nsurfaceparm nodraw\n", "Unclosed shader definition."},
        {"good { }\nopen\n{\n{\nmap a.tga\n", "Unclosed shader stage."},
        {"good { }\nnest\n{\n{\n{\n}\n}\n}\n", "Unexpected nested shader stage."},
        {"good { }\nnest\n{\n{ map a.tga {\n}\n}\n}\n", "Unexpected nested shader stage."},
        {"good { }\nbad /* comment", "Unclosed shader comment."},
        {"good { }\n\"bad", "Unclosed shader string."},
        {"good { }\n" + std::string(0x800000, ' '), "Shader text limit exceeded."},
    };
    for (const auto& [Text, Message] : Cases)
    {
        // One leftover element makes sure that the list is cleared and not merely left unfilled.
        std::vector<FZvkQ3Shader> Definitions = {FZvkQ3Shader{}};
        std::string Error = "stale";
        EXPECT_FALSE(FZvkQ3ShaderScript::Parse(Text, Definitions, Error)) << Text.substr(0, 60);
        EXPECT_EQ(Error, Message) << Text.substr(0, 60);
        EXPECT_TRUE(Definitions.empty()) << Text.substr(0, 60);
    }
}

TEST(Q3ShaderDefinitions, StartAfreshOnEverySuccessfulParse)
{
    std::vector<FZvkQ3Shader> Definitions = {FZvkQ3Shader{}, FZvkQ3Shader{}};
    std::string Error = "stale";
    // A text without any definition is a success, not an error, and it still removes the two old
    // entries and the old message.
    EXPECT_TRUE(FZvkQ3ShaderScript::Parse("// only a comment\n", Definitions, Error));
    EXPECT_TRUE(Definitions.empty());
    EXPECT_EQ(Error, "");
    EXPECT_TRUE(FZvkQ3ShaderScript::Parse("one { }", Definitions, Error));
    ASSERT_EQ(Definitions.size(), 1u);
    EXPECT_EQ(Definitions[0].Name, "one");
}
