#pragma once

#include <string>
#include <vector>

// The About box's credits for the font families of the interface and the
// HUD: who made each, the files the game draws with, and the licence text
// that came with its package.
struct FZvkFontCredit
{
    std::string Family;
    // The authors, an em dash and the licence's short name.
    std::string Credit;
    // As shipped with the font package, line breaks and tabs included; a
    // sentence saying why when the package is not on this machine.
    std::string LicenseText;
    std::vector<std::string> Files;
};

// The ten families, read once from the font cache and Debian's DejaVu copyright file.
const std::vector<FZvkFontCredit>& ZvkGetFontCredits();
// The same from given places, for a cache elsewhere.
std::vector<FZvkFontCredit> ZvkReadFontCredits(const std::string& FontCacheDir, const std::string& DejaVuCopyrightFile);
// The About box's text of one family: the credit line, the files joined by
// ", ", an empty line and the licence.
std::string ZvkFontCreditText(const FZvkFontCredit& Credit);
