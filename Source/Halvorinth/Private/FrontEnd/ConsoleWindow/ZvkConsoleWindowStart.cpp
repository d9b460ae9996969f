// The pawn's console shows in the front end's window from the start of the
// pawn's play to its end.
#include "Game/FrontEnd/Public/Slots/ZvkConsoleWindowMaker.h"
#include "Game/FrontEnd/Public/ZvkPawnConsoleWindow.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"

namespace
{
class FZvkPawnConsoleWindowMaker final : public IZvkConsoleWindowMaker
{
public:
    std::shared_ptr<IZvkConsoleWindow> Make(AZvkPawn& Pawn) override { return ZvkMakePawnConsoleWindow(Pawn); }
};

void PutInConsoleWindowMaker(AZvkPawn&)
{
    ZvkConsoleWindowMaker().Set(std::make_shared<FZvkPawnConsoleWindowMaker>());
}

void TakeOutConsoleWindowMaker(AZvkPawn&)
{
    ZvkConsoleWindowMaker().Set(nullptr);
}

const FZvkPawnStartRegistrar GConsoleWindowStart({"console window", &PutInConsoleWindowMaker, &TakeOutConsoleWindowMaker});
}
