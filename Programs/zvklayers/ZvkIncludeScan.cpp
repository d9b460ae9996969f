/*
 * Collects the quoted include paths of a source tree by reading lines, without preprocessing.
 * ScanModule walks the folder, reads each source file whole and passes its text to QuotedIncludes,
 * which cuts it into lines and keeps what lies between the quotes. A source file that cannot be
 * read, or a walk that breaks off, ends the scan with an error sentence and no files, so a caller
 * does not get a partial list.
 */
#include "ZvkIncludeScan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zvklayers
{
namespace
{

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(std::string_view line, std::size_t at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}

// The quoted path of one line, or empty when the line includes nothing quoted.
std::string_view QuotedInclude(std::string_view line)
{
    std::size_t at = SkipBlanks(line, 0);
    if (at >= line.size() || line[at] != '#')
        return {};
    // Blanks may stand on both sides of '#', so '  #  include "Game/A.h"' is found too. SkipBlanks
    // stops at line.size() at the latest, which keeps the substr below in range.
    at = SkipBlanks(line, at + 1);
    constexpr std::string_view kInclude = "include";
    if (line.substr(at, kInclude.size()) != kInclude)
        return {};
    at = SkipBlanks(line, at + kInclude.size());
    if (at >= line.size() || line[at] != '"')
        return {};
    const std::size_t close = line.find('"', at + 1);
    if (close == std::string_view::npos)
        return {};
    // An empty pair of quotes yields an empty view, which QuotedIncludes treats like a line
    // without an include.
    return line.substr(at + 1, close - at - 1);
}

bool IsSourceFile(const std::filesystem::path& file)
{
    constexpr std::array<std::string_view, 5> kExtensions = {".h", ".hpp", ".cpp", ".c", ".inl"};
    const std::string extension = file.extension().string();
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

bool ReadText(const std::filesystem::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream buffer;
    // An empty file sets failbit on buffer, not on in, so it passes the test below and reads as
    // empty text.
    buffer << in.rdbuf();
    if (in.bad())
        return false;
    text = buffer.str();
    return true;
}

ModuleScan Failed(std::string error)
{
    return ModuleScan{{}, std::move(error)};
}

}

std::vector<std::string> QuotedIncludes(std::string_view text)
{
    std::vector<std::string> includes;
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        // A line commented out with // starts with '/', not '#', so it includes nothing.
        const std::string_view include = QuotedInclude(text.substr(at, end - at));
        if (!include.empty())
            includes.emplace_back(include);
        // When the last line has no newline, this puts at past text.size() and ends the loop.
        at = end + 1;
    }
    return includes;
}

ModuleScan ScanModule(const std::filesystem::path& root)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(root, error))
        return Failed("The module root '" + root.string() + "' is not a readable folder.");

    ModuleScan scan;
    fs::recursive_directory_iterator walk(root, error);
    for (; !error && walk != fs::recursive_directory_iterator(); walk.increment(error))
    {
        const fs::directory_entry& entry = *walk;
        // A separate code: an entry whose type cannot be read is skipped, while a failure in error
        // would end the walk.
        std::error_code typeError;
        if (!entry.is_regular_file(typeError) || !IsSourceFile(entry.path()))
            continue;
        ScannedFile file;
        file.path = entry.path().lexically_relative(root).generic_string();
        std::string text;
        if (!ReadText(entry.path(), text))
            return Failed("Cannot read the source file '" + entry.path().string() + "'.");
        file.includes = QuotedIncludes(text);
        scan.files.push_back(std::move(file));
    }
    // A failed step leaves the loop just as the end of the walk does, so error has to tell the two
    // apart.
    if (error)
        return Failed("Cannot walk the module root '" + root.string() + "': " + error.message() + ".");
    // The walk's order depends on the file system; the report must not.
    std::sort(scan.files.begin(), scan.files.end(), [](const ScannedFile& a, const ScannedFile& b) { return a.path < b.path; });
    return scan;
}

}
