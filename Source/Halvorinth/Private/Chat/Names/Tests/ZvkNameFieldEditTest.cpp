// Typing into the name field as a player would, key by key: which codes the
// field writes, what it shows, and what it reports to its owner.
#include "Game/Chat/Names/ZvkNameFieldEdit.h"
#include "Game/Profile/Public/ZvkEmojiCatalog.h"
#include "ZvkGameTestPaths.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
const std::string CatalogPath = std::string(ZVK_GAME_TEST_DATA) + "/emoji/project/Content/UI/Emoji/catalog.tsv";
const std::string Smile = "\xF0\x9F\x99\x82"; // U+1F642, two units
const std::string BoldA = "\xF0\x9D\x90\x80"; // U+1D400, two units, no emoji

class NameField : public testing::Test
{
protected:
    void SetUp() override
    {
        Catalog = FZvkEmojiCatalog::LoadFile(CatalogPath);
        ASSERT_FALSE(Catalog.GetEntries().empty()) << CatalogPath;
        Reset();
    }
    void Reset(std::string_view Coded = "")
    {
        Field = std::make_unique<FZvkNameFieldEdit>(Catalog);
        Field->SetNameText(Coded);
        Field->OnTextChanged = [this](const std::string& Text) { Reported.push_back(Text); };
        Reported.clear();
    }
    void Type(std::u16string_view Keys)
    {
        for (const char16_t Key : Keys)
            Field->TypeChar(Key);
    }
    FZvkEmojiCatalog Catalog;
    std::unique_ptr<FZvkNameFieldEdit> Field;
    std::vector<std::string> Reported;
};
}

TEST_F(NameField, TypedCodesVanishWhenCompleteAndColourWhatFollows)
{
    const struct
    {
        std::u16string Keys;
        std::string Shown;
        std::string Coded;
    } Cases[] = {
        {u"^1ab", "ab", "^1ab"},
        {u"^^", "^", "^^"},          // one caret shows, two are written
        {u"^xf80z", "z", "^xf80z"},  // orange from the fifth key on
        {u"^XF80z", "z", "^xf80z"},  // hex codes are written in lower case
        {u"^xg", "^xg", "^^xg"},     // g is no hex digit: all of it stays text
        {u"^8a", "^8a", "^^8a"},     // 8 names no colour
        {u"a^2b^7c", "abc", "a^2b^7c"},
        {u"^x\bx12fq", "q", "^x12fq"}, // Backspace inside a code keeps it going
        {u"^x\b\b1", "1", "1"},        // the second Backspace takes the caret and ends it
        {u"ab\b\bc", "c", "c"},        // Backspace outside a code deletes as usual
        {u"a\x01\x7f" u"b", "ab", "ab"},
    };
    for (const auto& Case : Cases)
    {
        Reset();
        Type(Case.Keys);
        EXPECT_EQ(Field->GetPlainText(), Case.Shown) << Case.Coded;
        EXPECT_EQ(Field->GetCodedText(), Case.Coded) << Case.Coded;
        ASSERT_FALSE(Reported.empty()) << Case.Coded;
        EXPECT_EQ(Reported.back(), Case.Coded) << "the owner is told every edit";
    }
}

TEST_F(NameField, ACaretMoveOrAnEndingKeyBreaksACodeBeingTyped)
{
    Type(u"^");
    Field->Select(0, 0);
    Field->Select(1, 1);
    Type(u"1");
    EXPECT_EQ(Field->GetPlainText(), "^1");
    EXPECT_EQ(Field->GetCodedText(), "^^1");

    Reset();
    Type(u"^x");
    Field->EndCaretSequence(); // Escape, Enter, Tab, a click, a focus change
    Type(u"fff");
    EXPECT_EQ(Field->GetCodedText(), "^^xfff");
}

TEST_F(NameField, AColourAppliedToASelectionRecodesItAndKeepsItSelected)
{
    Reset("^1abc");
    Field->Select(0, 2);
    Field->ApplyColor({0.0f, 1.0f, 0.0f, 1.0f});
    EXPECT_EQ(Field->GetCodedText(), "^x0f0ab^1c");
    EXPECT_EQ(Field->GetAnchorOffset(), 0);
    EXPECT_EQ(Field->GetCaretOffset(), 2);
    ASSERT_FALSE(Reported.empty());
    EXPECT_EQ(Reported.back(), "^x0f0ab^1c");

    // A backward selection stays backward; the colour of a selection is
    // its first letter's.
    Field->Select(3, 1);
    EXPECT_EQ(Field->CodeAt(1), "^x0f0");
    Field->ApplyColorCode(u"^4");
    EXPECT_EQ(Field->GetCodedText(), "^x0f0a^4bc");
    EXPECT_EQ(Field->GetAnchorOffset(), 3);
    EXPECT_EQ(Field->GetCaretOffset(), 1);
    const hv::LinearColor Blue = Field->GetCurrentColor();
    EXPECT_EQ(Blue.B, 1.0f);
    EXPECT_EQ(Blue.R, 0.0f);
}

TEST_F(NameField, AColourWithNothingSelectedWaitsForTheNextLetterAtThatPlace)
{
    Reset("ab");
    Field->ApplyColorCode(u"^1");
    Type(u"c");
    EXPECT_EQ(Field->GetCodedText(), "ab^1c");
    Type(u"d");
    EXPECT_EQ(Field->GetCodedText(), "ab^1cd");

    Reset("ab");
    Field->ApplyColorCode(u"^1");
    Field->Select(1, 1);
    Field->Select(2, 2);
    Type(u"c");
    EXPECT_EQ(Field->GetCodedText(), "abc") << "moving the caret drops the held colour";
    EXPECT_EQ(Field->GetCurrentColor(), (hv::LinearColor{1.0f, 1.0f, 1.0f, 1.0f}));
}

TEST_F(NameField, ACaretTypedOverASelectionReplacesItWithALiteralCaret)
{
    Reset("^1abc");
    Field->Select(0, 3);
    Type(u"^");
    EXPECT_EQ(Field->GetPlainText(), "^");
    EXPECT_EQ(Field->GetCodedText(), "^1^^");
}

TEST_F(NameField, PastedCodesTakeEffectAndAnOverlongPasteChangesNothing)
{
    Reset("a");
    Field->Paste("^1x\r\n\ty");
    EXPECT_EQ(Field->GetCodedText(), "a^1x y");

    Reset(std::string(250, 'a'));
    const std::string Before = Field->GetCodedText();
    Field->Paste("1234567"); // 257 shown units
    EXPECT_EQ(Field->GetCodedText(), Before);
    EXPECT_TRUE(Reported.empty());
    Field->Paste("123456"); // exactly 256
    EXPECT_EQ(Field->GetPlainText().size(), 256u);

    Reset();
    Field->Paste(":smile_small:");
    EXPECT_EQ(Field->GetPlainText(), Smile);
}

TEST_F(NameField, AShortcodeBetweenColonsBecomesItsEmoji)
{
    Type(u"go :smile_small:");
    EXPECT_EQ(Field->GetPlainText(), "go " + Smile);
    Reset();
    Type(u"::nothing_like_this:");
    EXPECT_EQ(Field->GetPlainText(), "::nothing_like_this:");
}

TEST_F(NameField, ARangeInsideACharacterIsWidenedToTheWholeCharacter)
{
    // "a", U+1D400 (units 1 and 2), "b".
    Reset("a" + BoldA + "b");
    Field->Select(0, 2);
    Field->ApplyColorCode(u"^1");
    EXPECT_EQ(Field->GetCodedText(), "^1a" + BoldA + "^7b");

    // An empty range at the middle of the pair goes to the nearer edge, the
    // end on a tie.
    Reset("a" + BoldA + "b");
    Field->ReplaceRange(2, 2, u"x");
    EXPECT_EQ(Field->GetPlainText(), "a" + BoldA + "xb");
    // Backspace inside an emoji takes the whole emoji.
    Reset("a" + Smile + "b");
    Field->Select(2, 2);
    Type(u"\b");
    EXPECT_EQ(Field->GetPlainText(), "ab");
}

TEST_F(NameField, ANameFromOutsideIsMendedCutAndNotReported)
{
    const struct
    {
        std::string Name;
        std::string Shown;
    } Cases[] = {
        // A stray byte and an encoded lone surrogate show as U+FFFD; a
        // control character is not shown at all.
        {"A\x01" "B\xFF" "\xED\xA0\x80", "AB\xEF\xBF\xBD\xEF\xBF\xBD"},
        {std::string(300, 'a'), std::string(256, 'a')},
        // A cut never leaves half of a pair.
        {std::string(255, 'a') + BoldA, std::string(255, 'a')},
        {"^1^", "^"},
    };
    for (const auto& Case : Cases)
    {
        Reset();
        Field->SetNameText(Case.Name);
        EXPECT_EQ(Field->GetPlainText(), Case.Shown);
        EXPECT_EQ(Field->GetCaretOffset(), static_cast<int32_t>(Field->GetShownUnits().size()));
        EXPECT_TRUE(Reported.empty());
    }
}
