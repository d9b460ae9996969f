#pragma once

#include <cstdint>

// The practice tools; the pawn keeps whether noclip flight is on.
class IZvkPracticeTools
{
public:
    virtual ~IZvkPracticeTools() = default;

    // The noclip command with its argument (0 from the noclip key).
    virtual void ToggleNoclip(int32_t bOn) = 0;
};

// Does nothing: noclip flight stays off until the practice tools land.
class FZvkNullPracticeTools final : public IZvkPracticeTools
{
public:
    void ToggleNoclip(int32_t) override {}
};
