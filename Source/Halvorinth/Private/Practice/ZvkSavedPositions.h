#pragma once

// The saved positions as the pawn's keys reach them: save the spot where
// the player stands and go back to it.
class IZvkSavedPositions
{
public:
    virtual ~IZvkSavedPositions() = default;

    virtual void SavePosition() = 0;
    virtual void RestorePosition() = 0;
};

// Does nothing: the keys reach no saved position until the saved positions
// land.
class FZvkNullSavedPositions final : public IZvkSavedPositions
{
public:
    void SavePosition() override {}
    void RestorePosition() override {}
};
