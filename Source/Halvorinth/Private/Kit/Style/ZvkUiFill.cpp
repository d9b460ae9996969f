/*
 * Builds fill descriptions: a palette name is looked up at once and stored as a colour, while
 * gradients are stored by name.
 */
#include "Game/Kit/Style/ZvkUiFill.h"

#include "Game/Kit/Public/ZvkUiStyle.h"

FZvkFill FZvkFill::Palette(std::string_view Name)
{
    return FZvkFill(FZvkUiStyle::GetColor(Name));
}

FZvkFill FZvkFill::Gradient(std::string_view Name, std::string_view Second)
{
    FZvkFill Made;
    Made.Kind = EZvkFillKind::Gradients;
    Made.Gradients.emplace_back(Name);
    if (!Second.empty())
        Made.Gradients.emplace_back(Second);
    return Made;
}

FZvkFill FZvkFill::CheckerOverGradient(const hv::LinearColor& Checker, std::string_view Name)
{
    FZvkFill Made = Gradient(Name);
    // Gradient has set the kind to Gradients, so it must be changed after that call.
    Made.Kind = EZvkFillKind::Checker;
    Made.CheckerColor = Checker;
    Made.bCheckerOverGradients = true;
    return Made;
}
