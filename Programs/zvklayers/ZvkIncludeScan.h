#pragma once

// The quoted include lines of every source file under the module root.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zvklayers
{

struct ScannedFile
{
    std::string path; // relative to the module root, with '/' between folders
    std::vector<std::string> includes;
};

struct ModuleScan
{
    std::vector<ScannedFile> files; // sorted by path
    std::string error; // a sentence, set when the tree could not be read
};

// The paths of the `#include "..."` lines in text, in order. Angled includes
// and lines commented out with // are left out.
std::vector<std::string> QuotedIncludes(std::string_view text);

// Every .h, .hpp, .cpp, .c and .inl file under root, at any depth.
ModuleScan ScanModule(const std::filesystem::path& root);

}
