/*
 * Lays content out at one size and shows it at another. Both boxes settle on a content size and a
 * scale, and ArrangeScaled turns these into one child geometry.
 */
#include "Platform/Ui/Panels/ZvkScaleBox.h"

#include <algorithm>

namespace hv
{
namespace
{
void ArrangeScaled(const std::shared_ptr<Widget>& Content, const UiGeometry& Allotted, UiVec Size, float Scale, std::vector<ArrangedChild>& Out)
{
    // Half the spare room goes on each side. Content of 100 by 50 in a box of 300 by 100 fits at
    // scale 2 with offset (50, 0), and fills at scale 3 with offset (0, -25).
    const UiVec Offset{0.5f * (Allotted.Size.X - Size.X * Scale), 0.5f * (Allotted.Size.Y - Size.Y * Scale)};
    Out.push_back({Content, {Size, Allotted.ToScreen.Then(UiAffine::Translation(Offset)).Then(UiAffine::Scaling(Scale))}});
}
}

UiVec ScaleBox::ComputeDesiredSize(const LayoutContext&) const
{
    const UiVec Inner = ContentDesiredSize();
    const float Scale = Stretching == Stretch::UserSpecified ? UserScale.Get() : 1.0f;
    return Inner * Scale;
}

void ScaleBox::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    if (!Content || Content->GetVisibility() == Visibility::Collapsed)
        return;
    const UiVec Inner = Content->GetDesiredSize();
    float Scale = 1.0f;
    if (Stretching == Stretch::UserSpecified)
        Scale = UserScale.Get();
    else if (Stretching == Stretch::ScaleToFit && Inner.X > 0.0f && Inner.Y > 0.0f)
        Scale = std::min(Allotted.Size.X / Inner.X, Allotted.Size.Y / Inner.Y);
    else if (Stretching == Stretch::ScaleToFill && Inner.X > 0.0f && Inner.Y > 0.0f)
        Scale = std::max(Allotted.Size.X / Inner.X, Allotted.Size.Y / Inner.Y);
    ArrangeScaled(Content, Allotted, Inner, Scale, Out);
}

UiVec DpiScaler::ComputeDesiredSize(const LayoutContext&) const { return ContentDesiredSize() * DpiScale.Get(); }

void DpiScaler::ArrangeChildren(const UiGeometry& Allotted, const LayoutContext&, std::vector<ArrangedChild>& Out)
{
    if (!Content || Content->GetVisibility() == Visibility::Collapsed)
        return;
    // The floor keeps the division finite for a zero scale. At scale 2 a box of 800 by 600 lays
    // its content out at 400 by 300, and the centring offset comes to zero.
    const float Scale = std::max(0.01f, DpiScale.Get());
    ArrangeScaled(Content, Allotted, Allotted.Size * (1.0f / Scale), Scale, Out);
}
}
