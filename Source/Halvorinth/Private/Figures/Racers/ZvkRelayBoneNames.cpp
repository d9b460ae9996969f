/*
 * Reads the joint number out of a bone name in one pass and drops the fraction: J+3.9 gives 3 and
 * j.5 gives 0.
 */
#include "Game/Figures/Racers/ZvkRelayBoneNames.h"

#include <algorithm>
#include <limits>

bool ZvkRelayBoneNumber(std::string_view Name, int32_t& OutNumber)
{
    if (Name.size() < 2 || (Name[0] != 'j' && Name[0] != 'J'))
        return false;
    size_t At = 1;
    const bool bNegative = Name[At] == '-';
    if (Name[At] == '-' || Name[At] == '+')
        ++At;
    bool bPoint = false;
    bool bDigit = false;
    bool bWhole = true;
    int64_t Whole = 0;
    for (; At < Name.size(); ++At)
    {
        const char C = Name[At];
        if (C == '.' && !bPoint)
        {
            bPoint = true;
            bWhole = false;
            continue;
        }
        if (C < '0' || C > '9')
            return false;
        bDigit = true;
        // Past the range every such number is out of the skeleton's range alike.
        if (bWhole && Whole <= std::numeric_limits<int32_t>::max())
            Whole = Whole * 10 + (C - '0');
    }
    // A sign or point alone is no number, and OutNumber stays unwritten.
    if (!bDigit)
        return false;
    // Whole may run one digit past 32 bits before it stops growing, so it is cut here:
    // j-99999999999 gives -2147483647.
    const int64_t Limit = std::numeric_limits<int32_t>::max();
    OutNumber = static_cast<int32_t>(bNegative ? -std::min(Whole, Limit) : std::min(Whole, Limit));
    return true;
}
