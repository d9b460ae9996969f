#include "Platform/Public/Services/ZvkIni.h"

#include "Platform/Public/Services/ZvkExecArguments.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <limits>

namespace hv
{
namespace
{
constexpr int64_t MaxIniBytes = 16 * 1024 * 1024;

std::string_view Trim(std::string_view Text)
{
    while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t' || Text.front() == '\r'))
        Text.remove_prefix(1);
    while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t' || Text.back() == '\r'))
        Text.remove_suffix(1);
    return Text;
}

std::string Unquoted(std::string_view Value)
{
    if (Value.size() >= 2 && Value.front() == '"' && Value.back() == '"')
        return std::string(Value.substr(1, Value.size() - 2));
    return std::string(Value);
}
}

IniFile::Section& IniFile::FindOrAddSection(std::string_view Name)
{
    for (Section& Each : Sections)
        if (hv::ZvkEqualsIgnoreCase(Each.Name, Name))
            return Each;
    Sections.push_back({std::string(Name), {}});
    return Sections.back();
}

const IniFile::Section* IniFile::FindSection(std::string_view Name) const
{
    for (const Section& Each : Sections)
        if (hv::ZvkEqualsIgnoreCase(Each.Name, Name))
            return &Each;
    return nullptr;
}

IniFile::Entry& IniFile::FindOrAddEntry(Section& Into, std::string_view Key)
{
    for (Entry& Each : Into.Entries)
        if (hv::ZvkEqualsIgnoreCase(Each.Key, Key))
            return Each;
    Into.Entries.push_back({std::string(Key), {}});
    return Into.Entries.back();
}

const IniFile::Entry* IniFile::FindEntry(const Section& In, std::string_view Key)
{
    for (const Entry& Each : In.Entries)
        if (hv::ZvkEqualsIgnoreCase(Each.Key, Key))
            return &Each;
    return nullptr;
}

bool IniFile::Parse(std::string_view Text, std::string& OutError)
{
    std::string Current;
    size_t LineNumber = 0;
    size_t Start = 0;
    while (Start <= Text.size())
    {
        size_t End = Text.find('\n', Start);
        if (End == std::string_view::npos)
            End = Text.size();
        const std::string_view Line = Trim(Text.substr(Start, End - Start));
        Start = End + 1;
        ++LineNumber;
        if (Line.empty() || Line.front() == ';' || Line.front() == '#')
            continue;
        if (Line.front() == '[')
        {
            if (Line.back() != ']')
            {
                OutError = "Line " + std::to_string(LineNumber) + " opens a section header without closing it.";
                return false;
            }
            Current = std::string(Trim(Line.substr(1, Line.size() - 2)));
            FindOrAddSection(Current);
            continue;
        }
        if (Line.front() == '!')
        {
            FindOrAddEntry(FindOrAddSection(Current), Trim(Line.substr(1))).Values.clear();
            continue;
        }
        const size_t Equals = Line.find('=');
        std::string_view Key = Trim(Line.substr(0, Equals == std::string_view::npos ? Line.size() : Equals));
        char Operation = '+';
        if (!Key.empty() && (Key.front() == '+' || Key.front() == '-'))
        {
            Operation = Key.front();
            Key = Trim(Key.substr(1));
        }
        if (Equals == std::string_view::npos || Key.empty())
        {
            OutError = "Line " + std::to_string(LineNumber) + " is no Key=Value line.";
            return false;
        }
        const std::string Value = Unquoted(Trim(Line.substr(Equals + 1)));
        Entry& Target = FindOrAddEntry(FindOrAddSection(Current), Key);
        if (Operation == '-')
            std::erase(Target.Values, Value);
        else
            Target.Values.push_back(Value);
    }
    return true;
}

bool IniFile::Load(const std::string& Path, std::string& OutError)
{
    std::vector<uint8_t> Bytes;
    switch (hv::ZvkReadFile(Path, MaxIniBytes, Bytes))
    {
    case hv::EZvkFileRead::Missing:
        return true;
    case hv::EZvkFileRead::TooLarge:
        OutError = "The ini file " + Path + " is too large.";
        return false;
    case hv::EZvkFileRead::Failed:
        OutError = "The ini file " + Path + " cannot be read.";
        return false;
    case hv::EZvkFileRead::Read:
        break;
    }
    std::string Error;
    if (!Parse(std::string_view(reinterpret_cast<const char*>(Bytes.data()), Bytes.size()), Error))
    {
        OutError = "In " + Path + ": " + Error;
        return false;
    }
    return true;
}

bool IniFile::GetString(std::string_view SectionName, std::string_view Key, std::string& OutValue) const
{
    const Section* In = FindSection(SectionName);
    const Entry* Found = In ? FindEntry(*In, Key) : nullptr;
    if (!Found || Found->Values.empty())
        return false;
    OutValue = Found->Values.back();
    return true;
}

std::vector<std::string> IniFile::GetArray(std::string_view SectionName, std::string_view Key) const
{
    const Section* In = FindSection(SectionName);
    const Entry* Found = In ? FindEntry(*In, Key) : nullptr;
    return Found ? Found->Values : std::vector<std::string>();
}

bool IniFile::GetInt(std::string_view SectionName, std::string_view Key, int32_t& OutValue) const
{
    std::string Text;
    if (!GetString(SectionName, Key, Text))
        return false;
    OutValue = static_cast<int32_t>(ExecParseInteger(Text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    return true;
}

bool IniFile::GetFloat(std::string_view SectionName, std::string_view Key, float& OutValue) const
{
    std::string Text;
    if (!GetString(SectionName, Key, Text))
        return false;
    OutValue = static_cast<float>(ExecParseDouble(Text));
    return true;
}

bool IniFile::GetBool(std::string_view SectionName, std::string_view Key, bool& OutValue) const
{
    std::string Text;
    if (!GetString(SectionName, Key, Text))
        return false;
    OutValue = ExecParseBool(Text);
    return true;
}

void IniFile::SetString(std::string_view SectionName, std::string_view Key, std::string_view Value)
{
    Entry& Target = FindOrAddEntry(FindOrAddSection(SectionName), Key);
    Target.Values.assign(1, std::string(Value));
}

std::vector<std::string> IniFile::GetSectionNames() const
{
    std::vector<std::string> Names;
    for (const Section& Each : Sections)
        Names.push_back(Each.Name);
    return Names;
}

std::vector<std::string> IniFile::GetKeyNames(std::string_view SectionName) const
{
    std::vector<std::string> Names;
    if (const Section* In = FindSection(SectionName))
        for (const Entry& Each : In->Entries)
            Names.push_back(Each.Key);
    return Names;
}

bool IniFile::HasSection(std::string_view SectionName) const
{
    return FindSection(SectionName) != nullptr;
}
}
