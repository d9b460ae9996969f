#pragma once

#include "Game/Kit/Public/Slots/ZvkUiFontFamilies.h"
#include "Platform/Ui/Draw/ZvkUiFontSpec.h"

#include <string>
#include <string_view>

class FZvkEmojiCatalog;

// Where the chat emoji font lies: "UI/Emoji/ChatEmoji.ttf" under the
// project's content folder.
std::string ZvkChatEmojiFontFile();

// The font with one more face, the chat emoji font, for exactly the first
// characters of the catalogue's emoji (the game's own catalogue when null).
// Without ASCII, digits, "#" and "*" keep the font's own face; with it,
// keycaps such as "1" and U+20E3 draw whole from the emoji face. A font
// without a family is given back unchanged. Every shaper knows the new
// family by its name; a missing emoji file leaves those characters to the
// font's own face.
FZvkFontInfo ZvkMakeChatEmojiFont(const FZvkFontInfo& Font, bool bWithAscii, const FZvkEmojiCatalog* Catalog = nullptr);

// The same for a widget font of one of the style set's families, or of the
// shaper's default family (size, typeface and letter spacing kept); a font
// of any other family is given back unchanged.
hv::UiFontSpec ZvkMakeChatEmojiWidgetFont(const hv::UiFontSpec& Font, bool bWithAscii, const FZvkEmojiCatalog* Catalog = nullptr);

// What the chat entries look like: the interface font at 15 px with the
// chat emoji font, one variant without ASCII and one with it for keycaps.
// Made once per process.
struct FZvkChatEntryStyle
{
    hv::UiFontSpec Font;
    hv::UiFontSpec KeycapFont;
};
const FZvkChatEntryStyle& ZvkChatEntryStyle();

// A keycap (U+20E3) in the text asks for the font variant with ASCII.
bool ZvkHasKeycap(std::string_view Utf8);
