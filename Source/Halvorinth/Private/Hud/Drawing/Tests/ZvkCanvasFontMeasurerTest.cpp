// Warming a font measures each face it draws a text with, at the font's
// size in pixels, with the characters of the text that face draws.
#include "Game/Hud/Drawing/ZvkCanvasFontMeasurer.h"
#include "Game/Hud/Public/Tests/ZvkRecordingTextMeasurer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
std::shared_ptr<const FZvkFontFace> Face(const std::string& Path)
{
    return std::make_shared<const FZvkFontFace>(FZvkFontFace{Path, "/fonts/" + Path + ".ttf"});
}

// Letters from a regular and a bold face; the digits 0 to 9 from a face of
// their own in either typeface.
std::shared_ptr<const FZvkFontFamily> TwoFaceFamily()
{
    auto Family = std::make_shared<FZvkFontFamily>();
    Family->Name = "pair";
    Family->Default = {{"Regular", Face("/Game/UI/Letters")}, {"Bold", Face("/Game/UI/LettersBold")}};
    Family->SubTypefaces = {{{{"Regular", Face("/Game/UI/Digits")}, {"Bold", Face("/Game/UI/Digits")}}, 1.0f, {{U'0', U'9'}}}};
    return Family;
}
}

TEST(FZvkCanvasFontMeasurer, EachFaceMeasuresItsOwnCharactersAtTheFontsPixels)
{
    auto Recorder = std::make_shared<FZvkRecordingTextMeasurer>();
    FZvkCanvasFontMeasurer Measurer(Recorder);
    // 12 points are 16 pixels; the bold face takes the letters, the digit
    // face the digits, each once and in the order the text first names them.
    Measurer.Measure({TwoFaceFamily(), "Bold", 12.0f}, U"a1b2\u00e9");
    ASSERT_EQ(Recorder->Calls.size(), 2u);
    EXPECT_EQ(Recorder->Calls[0], (FZvkMeasuredText{"ab\xc3\xa9", "/Game/UI/LettersBold", 16.0}));
    EXPECT_EQ(Recorder->Calls[1], (FZvkMeasuredText{"12", "/Game/UI/Digits", 16.0}));

    // The default font (no family) has no path of its own.
    Recorder->Calls.clear();
    Measurer.Measure({nullptr, "Regular", 9.0f}, U"Go");
    ASSERT_EQ(Recorder->Calls.size(), 1u);
    EXPECT_EQ(Recorder->Calls[0], (FZvkMeasuredText{"Go", "", 12.0}));
}
