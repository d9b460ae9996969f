#pragma once

// The practice and tool-assisted keys as the pawn's bindings hand them on:
// saved positions, the save point, slow motion, pause, single steps and
// rewind.
class IZvkPracticeKeys
{
public:
    virtual ~IZvkPracticeKeys() = default;

    virtual void SavePosition() = 0;
    virtual void RestorePosition() = 0;
    virtual void SavePointKey(bool bPressed) = 0;
    virtual void SlowMotionKey() = 0;
    virtual void PauseKey() = 0;
    virtual void StepKey(bool bPressed) = 0;
    virtual void RewindKey(bool bPressed) = 0;
};

// Does nothing: the keys reach no practice tool until the practice tools land.
class FZvkNullPracticeKeys final : public IZvkPracticeKeys
{
public:
    void SavePosition() override {}
    void RestorePosition() override {}
    void SavePointKey(bool) override {}
    void SlowMotionKey() override {}
    void PauseKey() override {}
    void StepKey(bool) override {}
    void RewindKey(bool) override {}
};
