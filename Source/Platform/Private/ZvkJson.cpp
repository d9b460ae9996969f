#include "Platform/Public/Services/ZvkJson.h"

namespace hv
{
namespace
{
// The parser copes with any depth, but writing, comparing and copying
// values recurse; refusing deep text keeps a hostile file from exhausting
// the stack later.
bool NestingWithinLimit(std::string_view Text)
{
    int Depth = 0;
    bool bInString = false;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        const char C = Text[Index];
        if (bInString)
        {
            if (C == '\\')
                ++Index;
            else if (C == '"')
                bInString = false;
        }
        else if (C == '"')
            bInString = true;
        else if (C == '[' || C == '{')
        {
            if (++Depth > ZvkJsonMaxDepth)
                return false;
        }
        else if (C == ']' || C == '}')
            --Depth;
    }
    return true;
}
}

bool ZvkParseJson(std::string_view Text, FZvkJson& OutValue)
{
    // The reader takes a zero byte for the end of the input: "{}\0junk"
    // would read as "{}". One terminator at the very end is a C string's.
    if (!Text.empty() && Text.back() == '\0')
        Text.remove_suffix(1);
    if (Text.find('\0') != std::string_view::npos || !NestingWithinLimit(Text))
        return false;
    try
    {
        FZvkJson Parsed = FZvkJson::parse(Text.begin(), Text.end(), nullptr, false);
        if (Parsed.is_discarded())
            return false;
        OutValue = std::move(Parsed);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}

bool ZvkSerializeJson(const FZvkJson& Value, std::string& OutText)
{
    try
    {
        OutText = Value.dump(2, ' ', false, nlohmann::detail::error_handler_t::strict);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
}  // namespace hv
