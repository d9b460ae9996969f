#pragma once

#include <string>

// What the HUD draws of a centre message this frame; empty text and alpha 0
// when there is none.
struct FZvkCenterMessageView
{
    std::string Text;
    float Alpha = 0.0f;
};

// A short text shown above the screen centre for a while: it fades in over
// its first 0.12 s and out over its last 0.5 s. A new message replaces the
// one showing.
class FZvkCenterMessage
{
public:
    static constexpr double DefaultSeconds = 3.0;
    static constexpr double FadeInSeconds = 0.12;
    static constexpr double FadeOutSeconds = 0.5;

    // Shown from Now for Seconds; an empty text, or a time that is not a
    // positive finite number, takes the showing message away.
    void Post(std::string Text, double Now, double Seconds = DefaultSeconds);
    void Clear();
    FZvkCenterMessageView At(double Now) const;

private:
    std::string Text;
    double PostedAt = 0.0;
    double Seconds = 0.0;
};
