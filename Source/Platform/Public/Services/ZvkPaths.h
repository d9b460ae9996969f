#pragma once

#include <string>
#include <string_view>

namespace hv
{
// Folders of the program. The project folder holds the game's Maps, Saved
// and RulesRevision.txt: the switch -ZvkProjectDir= names it, else it is the
// parent of the executable's folder. Every result is absolute and normalised.
std::string ZvkExecutableDir();
std::string ZvkProjectDir();
std::string ZvkProjectSavedDir();
// The engine content of the project: its Content folder.
std::string ZvkProjectContentDir();
// The project's configuration files: its Config folder.
std::string ZvkProjectConfigDir();

// -ZvkProfileDir= when given and not empty, else Saved/Profile in the
// project folder; a relative switch value is taken from the executable's
// folder.
std::string ZvkProfileDir();

// Joins a name the program itself chose (a constant or a checked id).
std::string ZvkJoinPath(std::string_view Base, std::string_view Name);

// Joins a relative path that came from outside (a file, a server): only
// plain names separated by '/' are accepted; an absolute path, "." or "..",
// an empty part, a backslash, a colon or a zero byte refuse it.
bool ZvkJoinUntrustedPath(std::string_view Base, std::string_view Relative, std::string& OutPath);

// Path made absolute against Base when relative, then lexically normalised.
std::string ZvkMakeAbsolutePath(std::string_view Path, std::string_view Base);

bool ZvkIsAbsolutePath(std::string_view Path);

// The folder part (empty when there is none) and the name after it.
std::string ZvkPathFolder(std::string_view Path);
std::string ZvkPathFileName(std::string_view Path);

// A file name Windows opens as a device whatever extension follows: con,
// prn, aux, nul, clock$, or com and lpt with one digit, in any case.
bool ZvkIsWindowsDeviceName(std::string_view FileName);
}  // namespace hv
