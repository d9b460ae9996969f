#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// An ini file: [Section] headers and Key=Value lines. Section and key names
// ignore case; blanks around names and values are trimmed; a value in
// double quotes keeps its inner text as it is. Lines starting with ';' or
// '#' are comments. A key given again adds to its list ("+Key=" says the
// same), "-Key=Value" removes that value and "!Key" empties the list; a
// single value is the last one. Lines before the first header belong to the
// section named "".
class IniFile
{
public:
    // False with a sentence naming the line when a line is neither a
    // header, a key line nor a comment.
    bool Parse(std::string_view Text, std::string& OutError);
    // A missing file is an empty ini; an unreadable or malformed one fails.
    bool Load(const std::string& Path, std::string& OutError);

    bool GetString(std::string_view Section, std::string_view Key, std::string& OutValue) const;
    std::vector<std::string> GetArray(std::string_view Section, std::string_view Key) const;
    // Integers, floats and bools read as console words do; false when the
    // key is missing.
    bool GetInt(std::string_view Section, std::string_view Key, int32_t& OutValue) const;
    bool GetFloat(std::string_view Section, std::string_view Key, float& OutValue) const;
    bool GetBool(std::string_view Section, std::string_view Key, bool& OutValue) const;

    void SetString(std::string_view Section, std::string_view Key, std::string_view Value);
    std::vector<std::string> GetSectionNames() const;
    std::vector<std::string> GetKeyNames(std::string_view Section) const;
    bool HasSection(std::string_view Section) const;

private:
    struct Entry
    {
        std::string Key;
        std::vector<std::string> Values;
    };
    struct Section
    {
        std::string Name;
        std::vector<Entry> Entries;
    };
    Section& FindOrAddSection(std::string_view Name);
    const Section* FindSection(std::string_view Name) const;
    static Entry& FindOrAddEntry(Section& Into, std::string_view Key);
    static const Entry* FindEntry(const Section& In, std::string_view Key);

    std::vector<Section> Sections;
};
}
