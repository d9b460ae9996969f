#pragma once

#include "Game/Profile/Public/ZvkPreferences.h"
#include "Platform/Public/Services/ZvkJson.h"

#include <string>

// appearance.json: the suit colour, the character and the two figures'
// palettes.

// The object member Key: its "surfaceColors" become the current colours and
// its members "1" to "5" the saved sets. What is missing or of another
// type leaves the palette as it was.
void ZvkReadSuitPalette(const hv::FZvkJson& Object, const char* Key, FZvkSuitPalette& Palette);
void ZvkWriteSuitPalette(hv::FZvkJson& Object, const char* Key, const FZvkSuitPalette& Palette);

// A copy of the object last read (or a new one) with the appearance set;
// an existing numeric "version" stays.
hv::FZvkJson ZvkMakeAppearanceJson(const hv::FZvkJson* Kept, const FZvkPreferences& Preferences);
