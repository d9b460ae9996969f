/*
 * Finds the font file behind a Font asset path by reading its JSON content file, and works out the
 * font cache directory that relative names are joined to. ResolveFontFile either returns true with
 * the path in OutFile or false with a sentence in OutError. It does not check that the font file
 * exists; that shows when the file is opened.
 */
#include "Platform/Canvas/ZvkFontFiles.h"

#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkJson.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/World/ZvkAssets.h"

#include <cstdlib>

namespace hv
{
namespace
{
constexpr int64_t FontContentFileLimit = 64 * 1024;

std::string FromEnvironment(const char* Name)
{
    // getenv gives null for an unset variable, which std::string must not be built from;
    // FontCacheDir therefore treats unset and empty alike.
    const char* Value = std::getenv(Name);
    return Value ? std::string(Value) : std::string();
}
}

std::string FontCacheDir()
{
    if (std::string Explicit = FromEnvironment("HALVORINTH_FONT_CACHE"); !Explicit.empty())
        return Explicit;
    if (const std::string Cache = FromEnvironment("XDG_CACHE_HOME"); !Cache.empty())
        return hv::ZvkJoinPath(Cache, "halvorinth/fonts");
    return hv::ZvkJoinPath(FromEnvironment("HOME"), ".cache/halvorinth/fonts");
}

bool ResolveFontFile(const std::string& FontAssetPath, std::string& OutFile, std::string& OutError)
{
    const std::string ContentFile = FontAssetPath.empty() ? std::string() : AssetRegistry::ContentFileFor(FontAssetPath);
    if (ContentFile.empty())
    {
        OutFile = DefaultFontFile;
        return true;
    }
    std::vector<uint8_t> Bytes;
    hv::FZvkJson Parsed;
    if (hv::ZvkReadFile(ContentFile, FontContentFileLimit, Bytes) != hv::EZvkFileRead::Read ||
        !hv::ZvkParseJson(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Parsed))
    {
        OutError = "The font file " + ContentFile + " cannot be read as JSON.";
        return false;
    }
    // JSON that is not an object gets end(), so it fails below just as a missing "File" does.
    const auto Named = Parsed.is_object() ? Parsed.find("File") : Parsed.end();
    if (Named == Parsed.end() || !Named->is_string() || Named->get<std::string>().empty())
    {
        OutError = "The font file " + ContentFile + " names no font file in \"File\".";
        return false;
    }
    const std::string File = Named->get<std::string>();
    if (hv::ZvkIsAbsolutePath(File))
    {
        OutFile = File;
        return true;
    }
    if (!hv::ZvkJoinUntrustedPath(FontCacheDir(), File, OutFile))
    {
        OutError = "The font file " + ContentFile + " names " + File + ", which is not a plain name inside the font cache.";
        return false;
    }
    return true;
}
}
