// The mouse wheel in the course editor steps the catalogue family when it
// is bound to jump. Everywhere else the input system runs the wheel's bind
// as it runs any key's: jump and the weapon steps as their actions, other
// text as a console line from a key.

#include "Pawn/ZvkPawn.h"
#include "Profile/ZvkLocalProfile.h"
#include "ZvkAsciiText.h"

#include <algorithm>

void AZvkPawn::OnMouseWheel(const std::string& Key, int32_t Direction)
{
    if (IsInputBlocked() || !bCourseEditor)
        return;
    const FZvkCommandBind* Bind = FZvkLocalProfile::Get().GetPreferences().FindCommandBind(FZvkKey(Key));
    const int32_t Count = CourseEditor->GetFamilyCount();
    if (!Bind || !ZvkEqualsIgnoreCase(Bind->Command, "+moveup") || Count <= 0)
        return;
    EditFamily = std::max((Count + EditFamily + Direction) % Count, 0);
    EditVariant = 0;
    bEditFreeMode = false;
    bEditCornerSet = false;
    CourseEditor->RebuildPreview();
}
