// The pawn's course shows in its map's own look through the level's
// original-map component, read through the pawn's level handle, so a level
// that goes answers as no look.
#include "Game/Level/Public/ZvkLevel.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Quake3/Public/Slots/ZvkOriginalLook.h"
#include "Game/Quake3/Public/ZvkOriginalMapComponent.h"

namespace
{
class FZvkPawnOriginalLook final : public IZvkOriginalLook
{
public:
    explicit FZvkPawnOriginalLook(const hv::Handle<AZvkLevel>& InLevel) : Level(InLevel) {}

    bool IsActive() const override
    {
        const UZvkOriginalMapComponent* Look = Component();
        return Look && Look->IsActive();
    }
    bool PlaceInlineModel(int32_t Id, const hv::Vector3& Offset, const hv::Vector3& Pivot, const hv::Vector3& Angles,
                          bool bVisible) override
    {
        UZvkOriginalMapComponent* Look = Component();
        return Look && Look->PlaceInlineModel(Id, Offset, Pivot, Angles, bVisible);
    }

private:
    UZvkOriginalMapComponent* Component() const
    {
        const AZvkLevel* Course = Level.Get();
        return Course ? Course->OriginalMap : nullptr;
    }

    const hv::Handle<AZvkLevel>& Level;
};

void PutInOriginalLook(AZvkPawn& Pawn)
{
    Pawn.OriginalLook.Set(std::make_shared<FZvkPawnOriginalLook>(Pawn.Level));
}

const FZvkPawnStartRegistrar GOriginalLookStart({.Name = "original look", .BeforePawnStart = &PutInOriginalLook});
}
