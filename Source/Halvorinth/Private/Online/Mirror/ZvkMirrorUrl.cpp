/*
 * Builds and checks the addresses map files are fetched from. ZvkMapMirrorBaseUrl prefers the
 * command line's value to the ini host and passes either through ZvkIsAllowedMirrorUrl; an empty
 * string means no mirror. ZvkMirrorFileUrl only concatenates, so it relies on the closing slash
 * that check demands.
 */
#include "Game/Online/Public/ZvkMirrorUrl.h"

#include "Game/Online/Public/ZvkOnlineAllowed.h"
#include "Game/Profile/Public/ZvkLobbyText.h"
#include "Platform/Public/Services/ZvkCommandLine.h"
#include "Platform/Public/Services/ZvkIni.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

namespace
{
constexpr size_t LongestMirrorUrl = 512;

bool EndsWithIgnoreCase(std::string_view Text, std::string_view Ending)
{
    return Text.size() >= Ending.size() && hv::ZvkEqualsIgnoreCase(Text.substr(Text.size() - Ending.size()), Ending);
}
}

std::string ZvkMapMirrorBaseUrl(const hv::IniFile& GameIni)
{
    std::string Value;
    if (hv::FZvkCommandLine::Value("ZvkMapMirror", Value))
    {
        Value = ZvkTrimSpaces(Value);
        if (hv::ZvkEqualsIgnoreCase(Value, "off"))
            return {};
        // A blank value becomes "/", which the check below refuses, so it gives no mirror, just as
        // "off" does.
        if (Value.empty() || Value.back() != '/')
            Value += '/';
        return ZvkIsAllowedMirrorUrl(Value) ? Value : std::string();
    }
    if (!ZvkIsOnlineUseAllowed())
        return {};
    std::string Host;
    GameIni.GetString("Halvorinth.Servers", "UpdateHost", Host);
    Host = ZvkTrimSpaces(Host);
    if (Host.empty())
        return {};
    const std::string Url = "https://" + Host + "/maps/";
    return ZvkIsAllowedMirrorUrl(Url) ? Url : std::string();
}

bool ZvkIsAllowedMirrorUrl(std::string_view Url)
{
    if (Url.size() > LongestMirrorUrl || Url.empty() || Url.back() != '/')
        return false;
    if (Url.find_first_of("?#@\\ ") != std::string_view::npos)
        return false;
    // The scheme alone is 8 characters, so a length of 9 would be an empty host followed by the
    // closing slash.
    if (Url.starts_with("https://"))
        return Url.size() > 9;
    // The character after the host must be ':' or '/', else a longer host name that merely begins
    // with localhost would pass.
    for (const std::string_view Local : {"http://127.0.0.1", "http://localhost"})
        if (Url.starts_with(Local) && Url.size() > Local.size() && (Url[Local.size()] == ':' || Url[Local.size()] == '/'))
            return true;
    return false;
}

bool ZvkIsMirrorFileName(std::string_view FileName)
{
    return EndsWithIgnoreCase(FileName, ".map") || EndsWithIgnoreCase(FileName, ".bin") ||
           EndsWithIgnoreCase(FileName, ".json");
}

std::string ZvkMirrorFileUrl(std::string_view BaseUrl, std::string_view Sha256, bool bGzip)
{
    return std::string(BaseUrl) + hv::ZvkLowerAscii(Sha256) + (bGzip ? ".gz" : "");
}
