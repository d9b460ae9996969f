#pragma once

// A folder's regular files, kept between lookups: asset lookups ask the same
// few folders hundreds of times while the game starts.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace hv
{
struct FZvkFolderFile
{
    std::string Path;
    // The name without its last extension, as given and in ASCII lower case.
    std::string Stem;
    std::string LowerStem;
};

// The regular files of Folder in the order the system lists them; empty when
// it cannot be read. A listing is kept while the folder's change time stands
// and lies more than two seconds back: a change that soon after the reading
// could leave the time as it was, so a younger folder is read every time.
std::shared_ptr<const std::vector<FZvkFolderFile>> ZvkFolderFiles(const std::filesystem::path& Folder);
}
