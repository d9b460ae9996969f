#pragma once

// What the keys do in each of the pawn's modes. The race's handler is the
// base, and each other mode's handler changes what it treats differently.
// The pawn's input asks the handler of the mode that leads (spectating, the
// editor, noclip, a pose, in that order); where a mode can stand over
// another, its handler says what of the one beneath still holds: the editor
// kept open under spectating keeps its own keys, and a pose taken over
// spectating, the editor or noclip holds the view as it does over the race.

#include "zvk.h"

#include <cstdint>
#include <string>

class AZvkPawn;
class FZvkPawnInput;
struct FZvkCommandBind;

class FZvkRaceKeys
{
public:
    FZvkRaceKeys(AZvkPawn& InPawn, FZvkPawnInput& InInput) : Pawn(InPawn), Input(InInput) {}
    virtual ~FZvkRaceKeys() = default;

    // The move keys, the mouse and the turn keys move and turn the view.
    virtual bool TakesMoveKeys() const { return true; }
    // The camera key and the clip-brush key act: the editor and a pose keep
    // the view as they set it.
    virtual bool TakesViewKeys() const { return true; }
    // The hook may go out.
    virtual bool AllowsHook() const { return true; }

    virtual void PressJump();
    virtual void PressFire();
    virtual void PressBoost();
    virtual void PressHook();
    virtual void PressRestart();
    virtual void PressCamera();
    virtual void PressEditorKey(const char* Action);
    virtual void CycleWeapon(int32_t Direction);
    // The wheel's bind, found for the key turned; it makes no mappings.
    virtual void TurnWheel(const std::string& Key, int32_t Direction, const FZvkCommandBind* Bind);
    virtual void ReleaseWheel(const std::string& Key);

    // The command the mode's next ticks run.
    virtual zvk_usercmd BuildCommand();

protected:
    // Jump as a press that the wheel's release ends, the weapon steps as
    // steps, other text as a console line from a key.
    void RunWheelBind(const FZvkCommandBind* Bind, const std::string& Key);
    bool IsPoseTaken() const;

    AZvkPawn& Pawn;
    FZvkPawnInput& Input;
};

// Spectating: fire follows the next racer, jump stops following and the
// camera key swaps the chase camera and the racer's eyes; the run's keys
// reach nothing.
class FZvkSpectateKeys final : public FZvkRaceKeys
{
public:
    FZvkSpectateKeys(AZvkPawn& InPawn, FZvkPawnInput& InInput, FZvkRaceKeys& InEditorKeys)
        : FZvkRaceKeys(InPawn, InInput), EditorKeys(InEditorKeys)
    {
    }

    bool TakesMoveKeys() const override { return !IsPoseTaken(); }
    bool TakesViewKeys() const override { return !IsEditorBeneath() && !IsPoseTaken(); }
    bool AllowsHook() const override { return false; }
    void PressJump() override;
    void PressFire() override;
    void PressBoost() override;
    void PressHook() override {}
    void PressRestart() override {}
    void PressCamera() override;
    void PressEditorKey(const char* Action) override;
    void CycleWeapon(int32_t Direction) override;
    void TurnWheel(const std::string& Key, int32_t Direction, const FZvkCommandBind* Bind) override;
    void ReleaseWheel(const std::string& Key) override;

private:
    bool IsEditorBeneath() const;

    FZvkRaceKeys& EditorKeys;
};

// The course editor: fire and boost place the piece, restart turns it, the
// wheel steps the catalogue family and the editor's own keys act; the
// weapons stay put.
class FZvkEditorKeys final : public FZvkRaceKeys
{
public:
    using FZvkRaceKeys::FZvkRaceKeys;

    bool TakesMoveKeys() const override { return !IsPoseTaken(); }
    bool TakesViewKeys() const override { return false; }
    void PressFire() override;
    void PressBoost() override;
    void PressHook() override {}
    void PressRestart() override;
    void PressEditorKey(const char* Action) override;
    void CycleWeapon(int32_t) override {}
    void TurnWheel(const std::string& Key, int32_t Direction, const FZvkCommandBind* Bind) override;
    void ReleaseWheel(const std::string&) override {}
};

// Noclip flight: fire is held without pulling the gun's trigger, and the
// flight's command is the keys' own with the attack button.
class FZvkNoclipKeys final : public FZvkRaceKeys
{
public:
    using FZvkRaceKeys::FZvkRaceKeys;

    bool TakesMoveKeys() const override { return !IsPoseTaken(); }
    bool TakesViewKeys() const override { return !IsPoseTaken(); }
    bool AllowsHook() const override { return false; }
    void PressFire() override;
    void PressHook() override {}
    zvk_usercmd BuildCommand() override;
};

// A camera set at a point by the photo, lineup and crowd tools: the view
// holds still and the hook stays in.
class FZvkPosedKeys final : public FZvkRaceKeys
{
public:
    using FZvkRaceKeys::FZvkRaceKeys;

    bool TakesMoveKeys() const override { return false; }
    bool TakesViewKeys() const override { return false; }
    void PressHook() override {}
};
