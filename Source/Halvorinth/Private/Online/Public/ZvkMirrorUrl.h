#pragma once

#include <string>
#include <string_view>

namespace hv
{
class IniFile;
}

// Where map package files are fetched by their SHA-256.

// The mirror's base URL ending in "/", or empty for no mirror: the switch
// ZvkMapMirror= ("off" turns it off), else "maps/" on the update host named
// by the ini key UpdateHost of Halvorinth.Servers, unless the game started
// offline-only.
std::string ZvkMapMirrorBaseUrl(const hv::IniFile& GameIni);

// https anywhere; plain http only to this machine. No query, fragment,
// user name, backslash or space; at most 512 characters ending in "/".
bool ZvkIsAllowedMirrorUrl(std::string_view Url);

// .map, .bin and .json files lie gzip-compressed on the mirror.
bool ZvkIsMirrorFileName(std::string_view FileName);

std::string ZvkMirrorFileUrl(std::string_view BaseUrl, std::string_view Sha256, bool bGzip);
