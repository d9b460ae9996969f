#pragma once

#include <string>

namespace hv
{
// DejaVu Sans from fonts-dejavu-core: what text is drawn with when no font
// or a font without its own file is asked for.
inline constexpr const char* DefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Where scripts/setup puts the fetched font families: $HALVORINTH_FONT_CACHE,
// else $XDG_CACHE_HOME/halvorinth/fonts, else ~/.cache/halvorinth/fonts.
std::string FontCacheDir();

// The font file of a Font asset path. A font's content file
// (Content/Fonts/NAME.json) names it as {"File": PATH}: an absolute path is
// taken as it is, a relative one inside the font cache. An empty path or a
// font without a content file gets the default. False with a sentence when
// the content file is unreadable or names nothing usable.
bool ResolveFontFile(const std::string& FontAssetPath, std::string& OutFile, std::string& OutError);
}
