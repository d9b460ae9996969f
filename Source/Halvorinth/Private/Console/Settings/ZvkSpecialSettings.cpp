/*
 * Turns the less regular console settings into text and back: player name, suit light, strafe
 * helper, mouse wheel, resolution and frame limit. Each has a text function that reads the
 * preferences and a setter that parses typed words into them. A setter that returns false has
 * filled the error text and left the preferences as they were; one that returns true may have
 * filled the note text. The two colour setters also take a word list whose positions must match
 * the preset tables. The only state kept here is the constant list of line names, which fixes the
 * bit order of the helper line mask.
 */
#include "Game/Console/Settings/ZvkSpecialSettings.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Console/Settings/ZvkSettingsRegistry.h"
#include "Game/Profile/Public/ZvkHelperColorPresets.h"
#include "Game/Profile/Public/ZvkNameCodes.h"
#include "Game/Profile/Public/ZvkPlayerColor.h"
#include "Game/Profile/Public/ZvkStrafeHelperStyles.h"
#include "Game/Profile/Public/ZvkUtf16Text.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <cstdio>

namespace
{
int HexValue(char C)
{
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    // No digit has a negative value, so ReadHexColor can use the sign alone as its validity test.
    return -1;
}

// Three hex digits (each doubled) or six, red first.
bool ReadHexColor(std::string_view Text, hv::Color& OutColor)
{
    if (Text.size() != 3 && Text.size() != 6)
        return false;
    // Check the whole text before writing a channel: the caller passes the stored colour itself,
    // so a bad digit found halfway would leave it half changed.
    for (const char C : Text)
        if (HexValue(C) < 0)
            return false;
    auto Channel = [&](size_t Index) {
        // Multiplying by 17 doubles a digit, so "f80" gives 255, 136, 0. The six-digit form
        // "ff8800" reads pairs and gives the same three values.
        return static_cast<uint8_t>(Text.size() == 3 ? HexValue(Text[Index]) * 17 : HexValue(Text[2 * Index]) * 16 + HexValue(Text[2 * Index + 1]));
    };
    // Alpha is left alone, so typing a new colour keeps the opacity set through the alpha setting.
    OutColor.R = Channel(0);
    OutColor.G = Channel(1);
    OutColor.B = Channel(2);
    return true;
}

// Returns the name's position in ZvkHelperLineNames, which is also its bit number in the mask:
// "rear" gives 8. An unknown name gives -1.
int LineBit(std::string Name)
{
    if (hv::ZvkEqualsIgnoreCase(Name, "centre"))
        Name = "center";
    const std::vector<std::string>& Names = ZvkHelperLineNames();
    for (size_t Bit = 0; Bit < Names.size(); ++Bit)
        if (hv::ZvkEqualsIgnoreCase(Names[Bit], Name))
            return static_cast<int>(Bit);
    return -1;
}

// The mask a one-word value names, or -1.
int NamedLineMask(std::string_view Word)
{
    if (hv::ZvkEqualsIgnoreCase(Word, "default"))
        return ZvkDefaultHelperLines;
    if (hv::ZvkEqualsIgnoreCase(Word, "all"))
        return ZvkAllHelperLines;
    if (hv::ZvkEqualsIgnoreCase(Word, "none") || hv::ZvkEqualsIgnoreCase(Word, "off"))
        return 0;
    // Zero is a real mask here, meaning no lines, so "no such word" has to be negative.
    return -1;
}

bool IsChangeWord(std::string_view Word)
{
    return !Word.empty() && (Word[0] == '+' || Word[0] == '-');
}
}

const std::vector<std::string>& ZvkHelperLineNames()
{
    // The order is part of the stored data: position N is bit N of classicLines, so "w" is 1 and
    // "center" is 512. Moving or inserting a name would change what existing masks mean; add new
    // ones at the end.
    static const std::vector<std::string> Names = {"w", "wa", "wd", "a", "d", "s", "sa", "sd", "rear", "center"};
    return Names;
}

// Keeps the order of the preset table, because ZvkSetSuitLightSetting uses a word's index to pick
// the preset.
std::vector<std::string> ZvkSuitColorWords()
{
    std::vector<std::string> Words;
    for (const FZvkNameColorPreset& Preset : ZvkNameColorPresets())
        Words.push_back(hv::ZvkLowerAscii(Preset.Name));
    return Words;
}

// Same rule as for the suit colours: ZvkSetHelperColorSetting indexes the helper presets by a
// word's position in this list.
std::vector<std::string> ZvkHelperColorWords()
{
    std::vector<std::string> Words;
    for (const FZvkHelperColorPreset& Preset : ZvkHelperColorPresets())
        Words.push_back(hv::ZvkLowerAscii(Preset.Name));
    return Words;
}

std::string ZvkPlayerNameText(const FZvkPreferences& Preferences)
{
    return Preferences.player;
}

// Colour codes are normalized first, then emoji shortcodes are expanded, and the result goes
// through ZvkPlainName into the preferences. No name is refused: one that is too long is still
// stored, and the note tells the player.
bool ZvkSetPlayerNameSetting(const std::string& Value, FZvkPreferences& Preferences, std::string&, std::string& OutNote)
{
    const std::string Expanded = ZvkExpandEmojiShortcodesCapped(ZvkNormalizeQuakeColorCodes(Value));
    Preferences.player = ZvkPlainName(Expanded);
    if (ZvkNameIsTruncated(Expanded))
        OutNote = "Name shortened. Up to " + std::to_string(ZvkNameMaxVisible) +
                  " characters fit, depending on the emoji and colors.";
    return true;
}

// Rewrites each caret code as a caret and a digit from 0 to 7, keeping "^^" and valid five-unit
// "^x" codes. It works on UTF-16 units so that a character made of a surrogate pair can be
// consumed whole.
std::string ZvkNormalizeQuakeColorCodes(std::string_view Text)
{
    const std::u16string Units = ZvkUtf8ToUtf16(Text);
    std::u16string Result;
    Result.reserve(Units.size());
    for (size_t At = 0; At < Units.size();)
    {
        // A caret at the very end has nothing to select a colour with, so it is copied as plain
        // text.
        if (Units[At] != u'^' || At + 1 == Units.size())
        {
            Result += Units[At++];
            continue;
        }
        const char16_t Next = Units[At + 1];
        std::u16string Code;
        if (Next == u'^')
        {
            // Both carets are consumed together; otherwise the second one would start a code with
            // the character after it.
            Result += u"^^";
            At += 2;
        }
        else if ((Next == u'x' || Next == u'X') && ZvkReadNameCode(Units, static_cast<int32_t>(At), Code, nullptr) == 5)
        {
            Result.append(Units, At, 5);
            At += 5;
        }
        else
        {
            // Without taking both halves of a pair, the low surrogate would be left in the text on
            // its own.
            const bool bPair = ZvkIsHighSurrogate(Next) && At + 2 < Units.size() && ZvkIsLowSurrogate(Units[At + 2]);
            const char16_t Source = bPair ? Units[At + 2] : Next;
            Result += u'^';
            // The low three bits pick the digit. "^7" stays "^7", while "^a" (0x61) and "^9"
            // (0x39) both become "^1". An invalid "^x" code also ends here: "^xyz" becomes "^0yz".
            Result += static_cast<char16_t>(u'0' + (Source & 7));
            At += bPair ? 3 : 2;
        }
    }
    return ZvkUtf16ToUtf8(Result);
}

std::string ZvkSuitLightText(const FZvkPreferences& Preferences)
{
    // "auto" is shown with the colour it currently yields, which follows the player name and so
    // can change without this setting being touched.
    const std::string& Stored = Preferences.suitColor;
    if (hv::ZvkEqualsIgnoreCase(Stored, "auto"))
        return "auto (" + ZvkAutoNameColor(Preferences.player) + ", from your name)";
    const int32_t Preset = ZvkNameColorPresetIndex(Stored);
    if (Preset >= 0)
        return hv::ZvkLowerAscii(ZvkNameColorPresets()[static_cast<size_t>(Preset)].Name) + " (" + Stored + ")";
    return Stored;
}

bool ZvkSetSuitLightSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string& OutNote,
                            const std::vector<std::string>& ColorWords)
{
    if (hv::ZvkEqualsIgnoreCase(Value, "auto"))
    {
        Preferences.suitColor = "auto";
        return true;
    }
    // ColorWords must match ZvkNameColorPresets in order and length, as ZvkSuitColorWords builds
    // it. A preset's colour is stored as it stands, without the readability step that typed
    // colours go through.
    for (size_t Index = 0; Index < ColorWords.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(ColorWords[Index], Value))
        {
            Preferences.suitColor = ZvkNameColorPresets()[Index].Color;
            return true;
        }
    FZvkNameColor Color;
    if (!ZvkParseNameColor(ZvkNormalizeNameColor(Value), Color))
    {
        OutError = "Suit light takes auto, a colour (" + ZvkJoinChoiceWords(ColorWords) + ") or three hex digits like a7f.";
        return false;
    }
    const FZvkReadableColor Readable = ZvkMakeNameColorReadable(Color);
    // Black counts as success: the setting becomes "auto" and the note says why.
    if (Readable.bBlack)
    {
        Preferences.suitColor = "auto";
        OutNote = "Black gives no light, so it is auto.";
        return true;
    }
    const FZvkNameColor Stored{Readable.R, Readable.G, Readable.B};
    Preferences.suitColor = ZvkFormatNameColor(Stored);
    // The moved hue is tested first, because such a colour can also differ from the typed one and
    // would then get the brightening note.
    if (Readable.bHueMoved)
        OutNote = "Adjusted so it never looks like your ghost.";
    else if (!(Stored == Color))
        OutNote = "Brightened so it stays visible.";
    return true;
}

std::string ZvkHelperText(const FZvkPreferences& Preferences)
{
    return ZvkHelperStyleName(Preferences.strafeHelperDesign);
}

// The words map to styles 0, 1 and 6. Digits are matched as words, not parsed as style numbers, so
// "6" is refused while "cgaz" is accepted.
bool ZvkSetHelperSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    if (ZvkIsWordInList(Value, {"off", "0", "none"}))
        Preferences.strafeHelperDesign = 0;
    else if (ZvkIsWordInList(Value, {"classic", "1", "on", "lines"}))
        Preferences.strafeHelperDesign = 1;
    else if (hv::ZvkEqualsIgnoreCase(Value, "cgaz"))
        Preferences.strafeHelperDesign = 6;
    else
    {
        OutError = "Choose off, classic or cgaz.";
        return false;
    }
    return true;
}

std::string ZvkHelperLinesText(const FZvkPreferences& Preferences)
{
    std::string Text;
    const std::vector<std::string>& Names = ZvkHelperLineNames();
    for (size_t Bit = 0; Bit < Names.size(); ++Bit)
        if (Preferences.classicLines & (1 << Bit))
            Text += (Text.empty() ? "" : " ") + Names[Bit];
    // The result can be typed back into the setter: mask 513 reads "w center", and "none" is one
    // of its named masks.
    return Text.empty() ? "none" : Text;
}

bool ZvkSetHelperLinesSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    std::string Spaced = Value;
    for (char& C : Spaced)
        if (C == ',')
            C = ' ';
    const std::vector<std::string> Words = ZvkSplitAtSpace(Spaced);
    // Named masks count only when they stand alone. Within a longer list, "all" is looked up as a
    // line name and refused.
    const int NamedMask = Words.size() == 1 ? NamedLineMask(Words[0]) : -1;
    if (NamedMask >= 0)
    {
        Preferences.classicLines = NamedMask;
        return true;
    }
    // The first word decides the mode for the whole value. Changes start from the current mask, a
    // plain list from zero.
    const bool bChanges = !Words.empty() && IsChangeWord(Words[0]);
    int32_t Mask = bChanges ? Preferences.classicLines : 0;
    for (const std::string& Word : Words)
    {
        if (IsChangeWord(Word) != bChanges)
        {
            OutError = "Give helper_lines a list (wa wd a d center) or changes (+rear -center), not both.";
            return false;
        }
        std::string Name = bChanges ? Word.substr(1) : Word;
        // Inner plus signs go too, so "w+a" finds the line "wa".
        std::erase(Name, '+');
        const int Bit = LineBit(Name);
        if (Bit < 0)
        {
            OutError = "No line by that name. Lines: w wa wd a d s sa sd rear center.";
            return false;
        }
        // Only change words can start with a minus at this point. With mask 513 (w, center),
        // "+rear -center" gives 769 and then 257, which is w and rear.
        if (Word[0] == '-')
            Mask &= ~(1 << Bit);
        else
            Mask |= 1 << Bit;
    }
    // Stored only after each word has been accepted, so an error in a later word undoes the
    // earlier ones.
    Preferences.classicLines = Mask;
    return true;
}

std::string ZvkHelperColorText(const FZvkPreferences& Preferences)
{
    const hv::Color& Color = Preferences.classicActiveColor;
    // Alpha is not compared, so a preset keeps its name at any opacity.
    for (const FZvkHelperColorPreset& Preset : ZvkHelperColorPresets())
        if (Preset.Color.R == Color.R && Preset.Color.G == Color.G && Preset.Color.B == Color.B)
            return hv::ZvkLowerAscii(Preset.Name);
    char Text[8];
    std::snprintf(Text, sizeof(Text), "%02x%02x%02x", Color.R, Color.G, Color.B);
    return Text;
}

bool ZvkSetHelperColorSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&,
                              const std::vector<std::string>& ColorWords)
{
    const std::string_view Text = !Value.empty() && Value[0] == '#' ? std::string_view(Value).substr(1) : std::string_view(Value);
    hv::Color& Stored = Preferences.classicActiveColor;
    for (size_t Index = 0; Index < ColorWords.size(); ++Index)
        if (hv::ZvkEqualsIgnoreCase(ColorWords[Index], Text))
        {
            const hv::Color& Preset = ZvkHelperColorPresets()[Index].Color;
            // Copied channel by channel, since assigning the whole preset would overwrite the
            // alpha the player chose.
            Stored.R = Preset.R;
            Stored.G = Preset.G;
            Stored.B = Preset.B;
            return true;
        }
    if (!ReadHexColor(Text, Stored))
    {
        OutError = "Strafehelper active colour takes " + ZvkJoinChoiceWords(ColorWords) + " or six hex digits like ff8800.";
        return false;
    }
    return true;
}

std::string ZvkHelperAlphaText(const FZvkPreferences& Preferences)
{
    return std::to_string(Preferences.classicActiveColor.A);
}

bool ZvkSetHelperAlphaSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    int32_t Alpha = 0;
    // The upper limit of 255 is what makes the narrowing to uint8_t below lossless.
    if (!ZvkParseWholeSettingNumber(Value, 25, 255, Alpha))
    {
        OutError = "Strafehelper active alpha takes a whole number from 25 to 255.";
        return false;
    }
    Preferences.classicActiveColor.A = static_cast<uint8_t>(Alpha);
    return true;
}

std::string ZvkMouseWheelText(const FZvkPreferences& Preferences)
{
    // scrollJump wins when both flags are set, which can happen because choosing "jump" leaves
    // wheelWeapon as it was.
    return Preferences.scrollJump ? "jump" : Preferences.wheelWeapon ? "weapons" : "off";
}

bool ZvkSetMouseWheelSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    if (hv::ZvkEqualsIgnoreCase(Value, "jump"))
        Preferences.scrollJump = true;
    else if (ZvkIsWordInList(Value, {"weapons", "weapon"}))
    {
        // Must be cleared, or the wheel would still read as "jump".
        Preferences.scrollJump = false;
        Preferences.wheelWeapon = true;
    }
    else if (ZvkIsWordInList(Value, {"off", "none", "nothing"}))
        Preferences.scrollJump = Preferences.wheelWeapon = false;
    else
    {
        OutError = "Mouse wheel takes jump, weapons or off.";
        return false;
    }
    return true;
}

std::string ZvkResolutionText(const FZvkPreferences& Preferences)
{
    return std::to_string(Preferences.resolutionWidth) + "x" + std::to_string(Preferences.resolutionHeight);
}

bool ZvkSetResolutionSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    std::string Spaced;
    for (size_t At = 0; At < Value.size(); ++At)
    {
        // These two bytes are the UTF-8 multiplication sign, so a pasted size with that sign works
        // like one with "x". The extra step skips the second byte.
        if (Value.compare(At, 2, "\xC3\x97") == 0)
        {
            Spaced += ' ';
            ++At;
        }
        else
            Spaced += Value[At] == 'x' || Value[At] == 'X' || Value[At] == '*' ? ' ' : Value[At];
    }
    const std::vector<std::string> Words = ZvkSplitAtSpace(Spaced);
    int32_t Width = 0, Height = 0;
    // Both numbers are parsed into locals, so a good width with a bad height changes neither.
    // "1920x1080" arrives here as the words "1920" and "1080"; typing them with a space works as
    // well.
    if (Words.size() != 2 || !ZvkParseWholeSettingNumber(Words[0], 640, 7680, Width) || !ZvkParseWholeSettingNumber(Words[1], 480, 4320, Height))
    {
        OutError = "Display resolution takes a width and height like 1920x1080, from 640x480 to 7680x4320.";
        return false;
    }
    Preferences.resolutionWidth = Width;
    Preferences.resolutionHeight = Height;
    return true;
}

std::string ZvkFrameLimitText(const FZvkPreferences& Preferences)
{
    return Preferences.frameLimit == 0 ? "unlimited" : std::to_string(Preferences.frameLimit);
}

bool ZvkSetFrameLimitSetting(const std::string& Value, FZvkPreferences& Preferences, std::string& OutError, std::string&)
{
    if (ZvkIsWordInList(Value, {"unlimited", "off"}))
    {
        Preferences.frameLimit = 0;
        return true;
    }
    int32_t Limit = 0;
    // The parser can check only one continuous range, so the gap from 1 to 29 is refused
    // separately: 20 parses but fails here, while 0 passes and means unlimited.
    if (!ZvkParseWholeSettingNumber(Value, 0, 1000, Limit) || (Limit != 0 && Limit < 30))
    {
        OutError = "Frame rate limit takes 0 (unlimited) or a whole number from 30 to 1000.";
        return false;
    }
    Preferences.frameLimit = Limit;
    return true;
}
