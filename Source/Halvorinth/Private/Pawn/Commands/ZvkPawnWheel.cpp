// The mouse wheel in the course editor steps the catalogue family when it
// is bound to jump. Everywhere else the wheel's bind runs here, since wheel
// keys make no input mappings: jump as a press that its release ends, the
// weapon steps as steps, other text as a console line from a key.

#include "Game/Console/Public/ZvkConsoleBinds.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>

void AZvkPawn::OnMouseWheel(const std::string& Key, int32_t Direction)
{
    if (IsInputBlocked())
        return;
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(hv::FZvkKey(Key));
    if (!Mode().Is(EZvkPawnMode::Editor))
        return RunWheelBind(Bind, Key);
    const int32_t Count = CourseEditor->GetFamilyCount();
    if (!Bind || !hv::ZvkEqualsIgnoreCase(Bind->Command, "+moveup") || Count <= 0)
        return;
    EditFamily = std::max((Count + EditFamily + Direction) % Count, 0);
    EditVariant = 0;
    bEditFreeMode = false;
    bEditCornerSet = false;
    CourseEditor->RebuildPreview();
}

void AZvkPawn::RunWheelBind(const FZvkCommandBind* Bind, const std::string& Key)
{
    if (!Bind)
        return;
    const FZvkBindableAction* Row = ZvkFindBindableActionByCommand(Bind->Command);
    if (!Row)
        OnKeyCommand(Key);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump") && Mode().Is(EZvkPawnMode::Spectate) && Spectating->IsFollowingRacer())
        Spectating->StopFollowing();
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "Jump"))
        bJumpHeld = true;
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponNext"))
        KeyActions->CycleWeapon(1);
    else if (hv::ZvkEqualsIgnoreCase(Row->ActionName, "WeaponPrev"))
        KeyActions->CycleWeapon(-1);
}
