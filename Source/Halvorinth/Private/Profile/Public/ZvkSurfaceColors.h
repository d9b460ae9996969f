#pragma once

#include "Platform/Public/Services/ZvkJson.h"

#include <string>

// The suit's three surface colours: "default" or six lower-case hex digits
// once normalised. Two sets are equal when their texts are, ignoring case.
struct FZvkSurfaceColors
{
    std::string fabric = "default";
    std::string armor = "default";
    std::string visor = "default";

    // Each text normalised: trimmed and lower-cased, one leading '#' dropped,
    // three hex digits doubled to six, six kept; anything else (or a text of
    // more than 32 characters) gives "default".
    FZvkSurfaceColors ToLinear() const;
    bool Equals(const FZvkSurfaceColors& Other) const;

    friend bool operator==(const FZvkSurfaceColors& A, const FZvkSurfaceColors& B) { return A.Equals(B); }
};

std::string ZvkNormalizeSurfaceColor(const std::string& Text);

// The member "surfaceColors" of the object; each text that is missing or no
// string is "default".
FZvkSurfaceColors ZvkReadSurfaceColors(const hv::FZvkJson& Object);
void ZvkWriteSurfaceColors(hv::FZvkJson& Object, const FZvkSurfaceColors& Colors);
