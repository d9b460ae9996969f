#include "Platform/Ui/Text/ZvkTextShaper.h"

#include "Platform/Ui/Text/ZvkUtf8.h"

#include <cmath>

namespace hv
{
float TextShaper::Width(std::string_view Line, const UiFontSpec& Font) const
{
    // Widgets ask for widths every frame: the carets go to storage kept
    // from call to call, not to a new vector each time.
    thread_local std::vector<float> Carets;
    CaretPositions(Line, Font, Carets);
    return Carets.empty() ? 0.0f : Carets.back();
}

void FixedAdvanceShaper::CaretPositions(std::string_view Line, const UiFontSpec& Font, std::vector<float>& OutCarets) const
{
    const size_t Count = CodePointStarts(Line).size() - 1;
    OutCarets.resize(Count + 1);
    const float Advance = 0.5f * Font.Size + Font.LetterSpacing;
    for (size_t Each = 0; Each <= Count; ++Each)
        OutCarets[Each] = Advance * static_cast<float>(Each);
}

float FixedAdvanceShaper::Ascender(const UiFontSpec& Font) const { return std::round(0.8f * Font.Size); }
}
