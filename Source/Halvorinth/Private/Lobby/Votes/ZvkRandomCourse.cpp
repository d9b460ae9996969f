/*
 * Filters the candidates, then maps the fraction to one of those left.
 */
#include "Game/Lobby/Votes/ZvkRandomCourse.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <cmath>

std::string ZvkPickRandomCourse(const std::vector<std::string>& Candidates, std::string_view Current, double Fraction)
{
    std::vector<std::string> Left;
    // Repeats are compared exactly, so ids differing in letter case both stay.
    for (const std::string& Id : Candidates)
        if (!Id.empty() && !hv::ZvkEqualsIgnoreCase(Id, Current) && std::find(Left.begin(), Left.end(), Id) == Left.end())
            Left.push_back(Id);
    if (Left.empty())
        return {};
    const double Index = std::floor(std::clamp(Fraction, 0.0, 1.0) * static_cast<double>(Left.size()));
    // A fraction of 1.0 with three left gives 3, which is brought back to 2.
    return Left[std::min(static_cast<size_t>(Index), Left.size() - 1)];
}
