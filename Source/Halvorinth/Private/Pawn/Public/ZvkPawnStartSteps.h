#pragma once

// The later subsystems' part of the game's start: what each puts into the
// pawn's slots and into the process-wide sources when the pawn is made or
// its play begins, and takes out again when it ends. The pawn cannot name
// them, so each registers its own step from a static object.

#include <memory>
#include <string>
#include <utility>
#include <vector>

class AZvkPawn;

struct FZvkPawnStartStep
{
    const char* Name = "";
    void (*BeginPlay)(AZvkPawn& Pawn) = nullptr;
    // Null when the step leaves nothing to take out.
    void (*EndPlay)(AZvkPawn& Pawn) = nullptr;
    // While the pawn is made, for parts that must be there before play
    // begins (tools and tests drive pawns that never begin it); null for none.
    void (*Construct)(AZvkPawn& Pawn) = nullptr;
    // Before the pawn's own start reads its course; null when the step
    // puts in nothing that start needs.
    void (*BeforePawnStart)(AZvkPawn& Pawn) = nullptr;
};

struct FZvkPawnStartRegistrar
{
    explicit FZvkPawnStartRegistrar(const FZvkPawnStartStep& Step);
};

// A step's own form into one of the pawn's slots, for the subsystems that
// otherwise only read the pawn's race view.
template <auto Slot, class Form>
void ZvkPutInPawnSlot(AZvkPawn& Pawn, std::shared_ptr<Form> Made)
{
    (Pawn.*Slot).Set(std::move(Made));
}

// Every registered step in the order of their names, so that the start is
// the same whatever order the linker gave the static objects; the end runs
// them backwards.
void ZvkConstructPawnStartSteps(AZvkPawn& Pawn);
void ZvkBeginPawnStartSteps(AZvkPawn& Pawn);
void ZvkPreparePawnStart(AZvkPawn& Pawn);
void ZvkEndPawnStartSteps(AZvkPawn& Pawn);
std::vector<std::string> ZvkPawnStartStepNames();
