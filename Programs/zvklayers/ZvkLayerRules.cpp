/*
 * Turns the rules text into LayerRules, line by line, and stops at the first line it cannot
 * accept. ReadLayerRules loads the file and hands its text to ParseLayerRules, which splits each
 * line with SplitWords and chooses by the first word. The order of the subsystem lines is itself
 * data: OrderOf returns a name's index in that list. The result holds either the rules or an error
 * sentence, not both.
 */
#include "ZvkLayerRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zvklayers
{
namespace
{

// The words are views into line, so they last only as long as the text behind it. Runs of blanks
// give no empty words.
std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

RulesReading Refuse(std::string error)
{
    return RulesReading{std::nullopt, std::move(error)};
}

}

std::optional<std::size_t> LayerRules::OrderOf(std::string_view subsystem) const
{
    auto found = std::find(subsystems.begin(), subsystems.end(), subsystem);
    if (found == subsystems.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - subsystems.begin());
}

RulesReading ParseLayerRules(std::string_view text, std::string_view sourceName)
{
    LayerRules rules;
    rules.sourceName = sourceName;
    std::vector<int> subsystemLines; // parallel to rules.subsystems, for the "listed twice" message
    int lineNumber = 0;
    std::size_t at = 0;
    while (at < text.size())
    {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        // SplitWords does not count '\r' as a blank, so without this a file with CRLF line ends
        // would name the subsystem 'Pawn\r'.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const std::vector<std::string_view> words = SplitWords(line);
        // '#' opens a comment only at the start of a line's first word; 'subsystem Pawn # note'
        // has four words and is refused.
        if (words.empty() || words[0].starts_with('#'))
            continue;
        const std::string where = std::string(sourceName) + " line " + std::to_string(lineNumber) + ": ";
        const std::string_view word = words[0];
        if (word == "subsystem")
        {
            if (words.size() != 2)
                return Refuse(where + "'subsystem' takes one name, as in 'subsystem Pawn'.");
            const std::string_view name = words[1];
            if (name.find('/') != std::string_view::npos)
                return Refuse(where + "the subsystem name '" + std::string(name) +
                              "' holds a slash, but a subsystem is one folder of the module root.");
            // A second listing would give one name two places, of which OrderOf would find just
            // the first. The index it returns also finds the earlier line number, as
            // subsystemLines grows in step with rules.subsystems.
            if (auto earlier = rules.OrderOf(name))
                return Refuse(where + "subsystem '" + std::string(name) + "' is listed twice (first on line " +
                              std::to_string(subsystemLines[*earlier]) + ").");
            rules.subsystems.emplace_back(name);
            subsystemLines.push_back(lineNumber);
        }
        else if (word == "bare")
        {
            if (words.size() != 2)
                return Refuse(where + "'bare' takes one include prefix, as in 'bare collision/'.");
            rules.barePrefixes.emplace_back(words[1]);
        }
        else if (word == "pending")
        {
            // Splitting at blanks means neither path can contain one; 'pending A.cpp -> Game/B.h'
            // gives exactly four words, with the arrow third.
            if (words.size() != 4 || words[2] != "->")
                return Refuse(where + "a pending line reads 'pending FILE -> INCLUDE'.");
            for (const PendingInclude& earlier : rules.pending)
            {
                if (earlier.file == words[1] && earlier.include == words[3])
                    return Refuse(where + "pending include '" + std::string(words[1]) + " -> " + std::string(words[3]) +
                                  "' is listed twice (first on line " + std::to_string(earlier.line) + ").");
            }
            rules.pending.push_back(PendingInclude{std::string(words[1]), std::string(words[3]), lineNumber});
        }
        else
        {
            return Refuse(where + "unknown word '" + std::string(word) + "'.");
        }
    }
    // Without subsystems every module include would be refused; the file is surely not the rules.
    if (rules.subsystems.empty())
        return Refuse(std::string(sourceName) + " lists no subsystem; add one 'subsystem NAME' line per subsystem, earliest first.");
    return RulesReading{std::move(rules), {}};
}

RulesReading ReadLayerRules(const std::filesystem::path& file)
{
    // A folder opens as a stream too and reads as empty.
    std::error_code error;
    std::ifstream in;
    // Otherwise the stream stays unopened, which is_open() below reports, since a stream that was
    // never opened still tests as good.
    if (std::filesystem::is_regular_file(file, error))
        in.open(file, std::ios::binary);
    std::ostringstream text;
    if (in)
        text << in.rdbuf();
    if (!in.is_open() || in.bad())
        return Refuse("Cannot read the rules file '" + file.string() + "'.");
    return ParseLayerRules(text.str(), file.filename().string());
}

}
