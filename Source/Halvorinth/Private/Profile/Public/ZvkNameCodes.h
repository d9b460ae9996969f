#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FZvkEmojiCatalog;

// The colour codes of player names and chat lines: "^" and a digit 0 to 7
// picks a palette colour, "^x" (or "^X") and three hex digits a colour of
// four bits per channel, "^^" is one caret; a caret before anything else
// (8 and 9 included) is text. Texts are UTF-8; positions, limits and
// lengths count UTF-16 code units, as the engine does.

// A canonical name holds at most this many visible units, stored code
// units and UTF-8 bytes; input past the first 4096 units is never read.
inline constexpr int32_t ZvkNameMaxVisible = 24;
inline constexpr int32_t ZvkNameMaxUnits = 192;
inline constexpr int32_t ZvkNameMaxBytes = 216;
inline constexpr int32_t ZvkNameMaxInput = 4096;

// One stretch of plain text in one colour; neighbouring runs differ.
struct FZvkColorRun
{
    std::string Text;
    hv::LinearColor Color;
};

// The palette colour of a digit code 0 to 7.
hv::LinearColor ZvkPaletteColor(int32_t Digit);
// The standard sRGB transfer function, both ways; alpha 1.
hv::LinearColor ZvkSrgbToLinear(uint8_t R, uint8_t G, uint8_t B);
// 0 to 255, rounded to nearest.
int32_t ZvkLinearToSrgb8(float Channel);

int32_t ZvkHexDigitValue(char16_t Unit);

// Code units of the code at Position (2 for a digit, 5 for hex), 0 for none.
// OutCode gets its normal form (hex as "^x" and lower-case digits) and
// OutColor, when given, its colour decoded from sRGB. Codes are ASCII, so in
// UTF-8 text Position and the result count bytes.
int32_t ZvkReadNameCode(std::u16string_view Text, int32_t Position, std::u16string& OutCode, hv::LinearColor* OutColor);
int32_t ZvkReadNameCode(std::string_view Text, int32_t Position, std::string& OutCode, hv::LinearColor* OutColor);
// The same, 0 for a position outside the text.
int32_t ZvkReadNameCodeAt(std::string_view Text, int32_t Position, std::string& OutCode, hv::LinearColor* OutColor);

// Cleans a name into its canonical coded form: codes in normal form, only
// where they change the colour of a visible character; carets escaped;
// whitespace reduced to single blanks between visible characters;
// invisible and direction-changing characters dropped; cut before the
// first character that breaks a limit. Returns the visible units; without
// OutName nothing is cut and the whole (first 4096 units of the) name counts.
int32_t ZvkParseNameCodes(std::string_view Name, std::string* OutName, bool* bOutTruncated);
int32_t ZvkParseNameCodes(std::string_view Name, std::string* OutName, bool* bOutTruncated, const FZvkEmojiCatalog& Catalog);

// The canonical form; "Runner" when nothing visible is left.
std::string ZvkPlainName(std::string_view Name);
int32_t ZvkNameVisibleLength(std::string_view Name);
// Whether cleaning would cut the name.
bool ZvkNameIsTruncated(std::string_view Name);

// Runs of the canonical form, and of raw coded text left as it is.
std::vector<FZvkColorRun> ZvkSplitNameRuns(std::string_view Name, const hv::LinearColor& DefaultColor);
std::vector<FZvkColorRun> ZvkSplitTextRuns(std::string_view Text, const hv::LinearColor& DefaultColor);

// The name as shown, without codes; empty (not "Runner") when nothing shows.
std::string ZvkStripNameCodes(std::string_view Name);
std::string ZvkStripTextCodes(std::string_view Text);

// The "^x" code nearest to a colour.
std::string ZvkNameColorCode(const hv::LinearColor& Color);

// Replaces ":name:" by the catalogue's emoji. Chat passes bAnywhere false:
// a command line (starting with "/") keeps its text, and a shortcode
// directly after a letter, digit, "/", "\" or "_" stays as typed.
std::string ZvkExpandEmojiShortcodes(std::string_view Text, bool bAnywhere);
std::string ZvkExpandEmojiShortcodes(std::string_view Text, bool bAnywhere, const FZvkEmojiCatalog& Catalog);
// Name fields: the first 4096 units expanded anywhere; the rest is dropped.
std::string ZvkExpandEmojiShortcodesCapped(std::string_view Text);
