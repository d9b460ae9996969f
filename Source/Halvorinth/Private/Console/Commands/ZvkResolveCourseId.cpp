/*
 * Finds a course id for typed text, first as an id and then as a title, and returns an empty
 * string when neither fits.
 */
#include "Game/Console/Public/ZvkResolveCourseId.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

std::string ZvkResolveCourseId(std::string_view Text)
{
    const std::string Trimmed = ZvkTrimConsole(Text);
    if (Trimmed.empty())
        return {};
    std::string Underscored = Trimmed;
    std::replace(Underscored.begin(), Underscored.end(), ' ', '_');
    if (std::string Id = ZvkNormalizeCourseId(Underscored); !Id.empty())
        return Id;
    // Titles are compared with the trimmed text, not the underscored copy, so their spaces still
    // match.
    for (const FZvkCourseInfo& Course : FZvkCourseCatalog::Get().GetCourses())
        if (hv::ZvkEqualsIgnoreCase(Course.Title, Trimmed))
            return Course.Id;
    return {};
}
