/*
 * Arranges one child at its desired size and fits it into the box with a uniform scale of at most
 * 1, taken from the tighter axis.
 */
#include "Game/Kit/Controls/ZvkShrinkBox.h"

#include <algorithm>

void SZvkShrinkBox::ArrangeChildren(const hv::UiGeometry& Allotted, const hv::LayoutContext&, std::vector<hv::ArrangedChild>& Out)
{
    if (!Content || Content->GetVisibility() == hv::Visibility::Collapsed)
        return;
    const hv::UiVec Size = Content->GetDesiredSize();
    float Scale = 1.0f;
    if (Size.X > Allotted.Size.X && Size.X > 0.0f)
        Scale = std::min(Scale, Allotted.Size.X / Size.X);
    if (Size.Y > Allotted.Size.Y && Size.Y > 0.0f)
        Scale = std::min(Scale, Allotted.Size.Y / Size.Y);
    // Content of 200 x 20 in a box of 100 x 30 gets scale 0.5 and offset (0, 10).
    const hv::UiVec Offset{0.5f * (Allotted.Size.X - Size.X * Scale), 0.5f * (Allotted.Size.Y - Size.Y * Scale)};
    Out.push_back({Content, {Size, Allotted.ToScreen.Then(hv::UiAffine::Translation(Offset)).Then(hv::UiAffine::Scaling(Scale))}});
}
