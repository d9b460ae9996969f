/*
 * Turns loosely spelled course ids, modes and loadouts into one fixed spelling each. Course ids
 * are folded here and then looked up in the course catalog, while modes and loadouts are parsed by
 * the library and spelled back by its name functions. Unusable text gives an empty string, or
 * false for a loadout.
 */
#include "Game/Profile/Public/ZvkCourseNames.h"

#include "Game/Profile/Public/ZvkCourseCatalog.h"

#include "zvk.h"

namespace
{
constexpr std::string_view OriginalPrefix = "hv_orig_";

// The library reads C strings: a text with a zero byte inside would be read
// as its first part.
bool HasZeroByte(std::string_view Text)
{
    return Text.find('\0') != std::string_view::npos;
}
}

std::string ZvkNormalizeCourseId(std::string_view Text)
{
    if (Text.empty() || Text.size() > 32)
        return {};
    std::string Id;
    for (char C : Text)
    {
        if (C >= 'A' && C <= 'Z')
            C = static_cast<char>(C - 'A' + 'a');
        if (C == '-')
            C = '_';
        if (!((C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '_'))
            return {};
        Id += C;
    }
    // The prefix is added after the length test, so the id looked up can reach 35 characters.
    // My-Run becomes hv_my_run.
    if (!Id.starts_with("hv_"))
        Id.insert(0, "hv_");
    return FZvkCourseCatalog::Get().Find(Id) ? Id : std::string();
}

std::string ZvkStripOriginalPrefix(std::string_view CourseId)
{
    // Text that is only the prefix stays whole, so stripping never yields an empty name from it.
    if (CourseId.size() > OriginalPrefix.size() && CourseId.starts_with(OriginalPrefix))
        return std::string(CourseId.substr(OriginalPrefix.size()));
    return std::string(CourseId);
}

std::string ZvkCanonicalMode(std::string_view Text)
{
    uint32_t Style = 0;
    if (Text.size() > 16 || HasZeroByte(Text) || !zvk_style_parse(std::string(Text).c_str(), &Style))
        return {};
    return zvk_style_name(Style);
}

std::string ZvkNormalizeModeName(std::string_view Text)
{
    return ZvkCanonicalMode(Text);
}

bool ZvkCanonicalLoadout(std::string_view Text, std::string& OutLoadout)
{
    OutLoadout.clear();
    // No loadout is a valid answer, so empty text succeeds with an empty result.
    if (Text.empty())
        return true;
    uint32_t Mask = 0;
    if (Text.size() > 8 || HasZeroByte(Text) || !zvk_loadout_parse(std::string(Text).c_str(), &Mask))
        return false;
    OutLoadout = zvk_loadout_name(Mask);
    return true;
}
