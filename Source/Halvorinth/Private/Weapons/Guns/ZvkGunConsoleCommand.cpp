#include "Game/Console/Public/ZvkConsoleExecute.h"

#include "Game/Profile/Public/ZvkQuakeArsenal.h"
#include "Game/Weapons/Public/ZvkGunCommandTexts.h"

// The console's gun word: the gun the player holds for show, or the keys of
// the Quake III weapons that stand in for the guns.

namespace
{
void RunGun(FZvkConsole& Console, const FZvkConsoleCall& Call)
{
    IZvkConsoleHost& Host = Console.GetHost();
    if (ZvkQuakeArsenalOnly())
        return Console.ConsolePrint(Host.QuakeArsenalKeysText());
    if (Call.Rest.empty())
        return Console.ConsolePrint("Your gun: " + Host.GunLabel() + ". Use /gun 1 to /gun 8, or the letters: " + Host.GunListText() +
                                    "; /gun none for no weapon.");
    if (Host.GunIndexFromArg(Call.Rest) < 0)
        return Console.ConsolePrint(ZvkUnknownGunText(Call.Rest));
    if (Console.RefusedForPendingChanges())
        return;
    Host.Gun(Call.Rest);
    Host.SyncMainMenu();
    Console.ConsolePrint("Your gun: " + Host.GunLabel() + ".");
}

const FZvkConsoleHandlerRegistrar GunWord("gun", &RunGun);
}
