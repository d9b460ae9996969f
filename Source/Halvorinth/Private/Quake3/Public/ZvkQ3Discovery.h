#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where Quake III Arena may be installed on Linux, and which folders prove
// to hold it. Nothing here checks a folder exists until ZvkIsQ3Install.

// Appends unless empty or already listed (ignoring case).
void ZvkAddQ3Candidate(std::vector<std::string>& List, const std::string& Folder);
// Every "path" value of a libraryfolders.vdf text, doubled backslashes made single.
std::vector<std::string> ZvkParseSteamLibraryFolders(std::string_view Text);
// The root's own Quake III folder, then each library's.
void ZvkAddSteamLibraryCandidates(std::vector<std::string>& List, const std::string& SteamRoot);
// Steam's two usual roots, the GOG and common folders below the home
// folder, then the system-wide game folders.
std::vector<std::string> ZvkListQ3CandidatesIn(const std::string& HomeFolder);
// The same below $HOME.
std::vector<std::string> ZvkListQ3Candidates();
// A folder holding baseq3/pak0.pk3, or a baseq3 folder holding pak0.pk3.
bool ZvkIsQ3Install(const std::string& Folder);
std::vector<std::string> ZvkFindQ3Installs(const std::vector<std::string>& Candidates);

// The chosen folder, the game's own four Q3Assets folders, then the found
// installations: absolute, forward slashes, no duplicates.
std::vector<std::string> ZvkListQ3AssetSources(const std::string& PreferredFolder, const std::string& ProjectFolder,
                                               const std::string& ExecutableFolder, const std::vector<std::string>& Installs);
// The four Q3Assets folders that ship with the game.
std::vector<std::string> ZvkOwnQ3AssetFolders(const std::string& ProjectFolder, const std::string& ExecutableFolder);

// The status line of the Quake III settings row.
const std::string& ZvkGetQ3AssetStatus();
void ZvkSetQ3AssetStatus(const std::string& Status);
