// Icons draw the desktop's pictures from the start of the pawn's play to
// its end.
#include "Game/Desktop/Public/ZvkIconArt.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

#include <memory>

namespace
{
void PutInIconArt(AZvkPawn&)
{
    ZvkIconArt().Set(std::make_shared<FZvkDesktopIconArt>());
}

void TakeOutIconArt(AZvkPawn&)
{
    ZvkIconArt().Set(nullptr);
}

const FZvkPawnStartRegistrar GIconArtStart({"icon art", &PutInIconArt, &TakeOutIconArt});
}
