#include "Game/Kit/Style/ZvkFontCredits.h"

#include "Platform/Canvas/ZvkFontFiles.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"

namespace
{
// 262144 bytes, the limit ReadLicense gives for one file.
constexpr int64_t LicenseFileLimit = 256 * 1024;
constexpr const char* DejaVuCopyright = "/usr/share/doc/fonts-dejavu-core/copyright";

// Where a family's licence comes from: a package folder in the font cache,
// Debian's DejaVu copyright file, or nowhere.
enum class ELicenseSource
{
    FontCache,
    Debian,
    None,
};

// One row of the table. CacheFolder is used by FontCache rows only and is empty in the others.
struct FCreditRow
{
    const char* Family;
    const char* Credit;
    ELicenseSource Source;
    const char* CacheFolder;
    std::vector<std::string> Files;
};

std::string ReadLicense(const std::string& Path, const std::string& Family)
{
    std::vector<uint8_t> Bytes;
    // An empty file counts as missing, so the reader gets the sentence below instead of a blank
    // text.
    if (hv::ZvkReadFile(Path, LicenseFileLimit, Bytes) == hv::EZvkFileRead::Read && !Bytes.empty())
        return std::string(Bytes.begin(), Bytes.end());
    return "The licence of " + Family + " is not on this machine: its font package has not been fetched (scripts/setup fetches it).";
}
}

std::vector<FZvkFontCredit> ZvkReadFontCredits(const std::string& FontCacheDir, const std::string& DejaVuCopyrightFile)
{
    // The order here is the order of the result. The family name and the folder are independent:
    // HV Serif reads its licence from libre-baskerville.
    const std::vector<FCreditRow> Rows = {
        {"Orbitron", "Matt McInerney, The League of Moveable Type \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "orbitron",
         {"orbitron-latin-700-normal.woff", "orbitron-latin-900-normal.woff"}},
        {"ChakraPetch", "Cadson Demak \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "chakra-petch",
         {"chakra-petch-latin-400-normal.woff", "chakra-petch-latin-600-normal.woff"}},
        {"DejaVu",
         "The DejaVu fonts team \u2014 Bitstream Vera and Arev Fonts terms; DejaVu's changes are in the public domain",
         ELicenseSource::Debian, "",
         {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSansCondensed.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVuSansMono.ttf",
          "DejaVuSansMono-Bold.ttf"}},
        {"Doto", "The Doto Project Authors \u2014 SIL OFL 1.1; its Bold cut draws the digits", ELicenseSource::FontCache, "doto",
         {"doto-latin-700-normal.woff"}},
        {"VT323", "Peter Hull, The VT323 Project Authors \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "vt323", {"vt323-latin-400-normal.woff"}},
        {"Archivo Black", "Archivo Black Project Authors \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "archivo-black",
         {"archivo-black-latin-400-normal.woff"}},
        {"HV Serif", "Libre Baskerville Project Authors \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "libre-baskerville",
         {"libre-baskerville-latin-400-normal.woff"}},
        {"HV Sprint", "Not carried: no font package supplies it, and its HUD style draws with the fallback font", ELicenseSource::None, "", {}},
        {"Zen Dots", "The Dots Project Authors \u2014 SIL OFL 1.1", ELicenseSource::FontCache, "zen-dots", {"zen-dots-latin-400-normal.woff"}},
        {"Xolonium", "Not carried: no font package supplies it, and the interface draws with Chakra Petch instead", ELicenseSource::None, "",
         {}},
    };
    std::vector<FZvkFontCredit> Credits;
    for (const FCreditRow& Row : Rows)
    {
        std::string License;
        switch (Row.Source)
        {
        case ELicenseSource::FontCache:
            // For Orbitron this is the file LICENSE in the folder orbitron under FontCacheDir.
            License = ReadLicense(hv::ZvkJoinPath(hv::ZvkJoinPath(FontCacheDir, Row.CacheFolder), "LICENSE"), Row.Family);
            break;
        case ELicenseSource::Debian:
            License = ReadLicense(DejaVuCopyrightFile, Row.Family);
            break;
        case ELicenseSource::None:
            License = std::string("No font package of ") + Row.Family + " is available, so the game carries none of its files.";
            break;
        }
        // The licence is local to this turn and can be moved; the rest is copied because the row
        // is const.
        Credits.push_back({Row.Family, Row.Credit, std::move(License), Row.Files});
    }
    return Credits;
}

const std::vector<FZvkFontCredit>& ZvkGetFontCredits()
{
    // The files are read at the first call. A font package fetched later shows up after a restart,
    // or through ZvkReadFontCredits.
    static const std::vector<FZvkFontCredit> Credits = ZvkReadFontCredits(hv::FontCacheDir(), DejaVuCopyright);
    return Credits;
}

// A family without files keeps its empty file line, so two blank lines stand between the credit
// and the licence.
std::string ZvkFontCreditText(const FZvkFontCredit& Credit)
{
    std::string Files;
    // The separator goes before a name and is left out while the list is still empty, so none is
    // left over at the end.
    for (const std::string& File : Credit.Files)
        Files += (Files.empty() ? "" : ", ") + File;
    return Credit.Credit + "\n" + Files + "\n\n" + Credit.LicenseText;
}
