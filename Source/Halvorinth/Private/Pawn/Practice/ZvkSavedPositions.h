#pragma once

#include <string>

// The saved positions as the pawn's keys and console reach them: save the
// whole moment of a run, go back to it, or fall back to the one before.
class IZvkSavedPositions
{
public:
    virtual ~IZvkSavedPositions() = default;

    // Save posts its message in every case, restore only a refusal.
    virtual void SavePosition() = 0;
    virtual void RestorePosition() = 0;
    // The newest position gives way to the one saved before it.
    virtual bool UndoSavedPosition(std::string& OutMessage) = 0;
    // The course, rules or server changed: no position is the run's any more.
    virtual void DropSavedPositions() = 0;
};

// Does nothing: the keys reach no saved position until the saved positions
// land.
class FZvkNullSavedPositions : public IZvkSavedPositions
{
public:
    void SavePosition() override {}
    void RestorePosition() override {}
    bool UndoSavedPosition(std::string& OutMessage) override
    {
        OutMessage.clear();
        return false;
    }
    void DropSavedPositions() override {}
};
