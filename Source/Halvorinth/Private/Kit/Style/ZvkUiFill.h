#pragma once

#include "Platform/Public/World/ZvkMath.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class EZvkFillKind : uint8_t
{
    None,
    Solid,
    Gradients,
    Checker,
};

// What lies under a box's look: a colour, one or two of the style set's
// gradients (the second over the first), or a one-pixel checker.
struct FZvkFill
{
    EZvkFillKind Kind = EZvkFillKind::None;
    hv::LinearColor Color{0.0f, 0.0f, 0.0f, 0.0f};
    hv::LinearColor CheckerColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::string> Gradients;
    // The checker lies over the gradients instead of over Color.
    bool bCheckerOverGradients = false;

    FZvkFill() = default;
    explicit FZvkFill(const hv::LinearColor& Solid) : Kind(EZvkFillKind::Solid), Color(Solid) {}

    static FZvkFill Palette(std::string_view Name);
    // An empty second name adds nothing.
    static FZvkFill Gradient(std::string_view Name, std::string_view Second = {});
    // The pressed looks: a checker of CheckerColor over one gradient.
    static FZvkFill CheckerOverGradient(const hv::LinearColor& Checker, std::string_view Name);

    friend bool operator==(const FZvkFill&, const FZvkFill&) = default;
};
