/*
 * Registers the main menu's maker during static initialization, in a function-local static that is
 * null-initialized before any registrar can write to it, whatever the order.
 */
#include "Game/MainMenu/Public/ZvkMainMenu.h"

namespace
{
FZvkMainMenuMaker& RegisteredMaker()
{
    static FZvkMainMenuMaker Maker = nullptr;
    return Maker;
}

std::shared_ptr<IZvkMainMenu> MakeMainMenu(std::weak_ptr<IZvkMainMenuHost> Host)
{
    return SZvkMainMenu::Make(std::move(Host));
}

const FZvkMainMenuMakerRegistrar GMainMenuMaker(&MakeMainMenu);
}

FZvkMainMenuMaker ZvkGetMainMenuMaker()
{
    return RegisteredMaker();
}

FZvkMainMenuMakerRegistrar::FZvkMainMenuMakerRegistrar(FZvkMainMenuMaker Maker)
{
    RegisteredMaker() = Maker;
}
