#include "Game/Profile/Preferences/ZvkAppearanceJson.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"

void ZvkReadSuitPalette(const FZvkJson& Object, const char* Key, FZvkSuitPalette& Palette)
{
    const FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member || !Member->is_object())
        return;
    Palette.Current = ZvkReadSurfaceColors(*Member);
    for (size_t Slot = 0; Slot < Palette.Saved.size(); ++Slot)
        if (const FZvkJson* Saved = ZvkMember(*Member, std::to_string(Slot + 1).c_str()); Saved && Saved->is_object())
            Palette.Saved[Slot] = ZvkReadSurfaceColors(*Saved);
}

void ZvkWriteSuitPalette(FZvkJson& Object, const char* Key, const FZvkSuitPalette& Palette)
{
    FZvkJson Member = FZvkJson::object();
    ZvkWriteSurfaceColors(Member, Palette.Current);
    for (size_t Slot = 0; Slot < Palette.Saved.size(); ++Slot)
        if (Palette.Saved[Slot])
        {
            FZvkJson Saved = FZvkJson::object();
            ZvkWriteSurfaceColors(Saved, *Palette.Saved[Slot]);
            Member[std::to_string(Slot + 1)] = std::move(Saved);
        }
    Object[Key] = std::move(Member);
}

FZvkJson ZvkMakeAppearanceJson(const FZvkJson* Kept, const FZvkPreferences& Preferences)
{
    FZvkJson Object = Kept && Kept->is_object() ? *Kept : FZvkJson::object();
    if (const FZvkJson* Version = ZvkMember(Object, "version"); !Version || !Version->is_number())
        Object["version"] = 1;
    ZvkWriteSurfaceColors(Object, Preferences.ActiveSurfaceColors);
    Object["suitColor"] = Preferences.suitColor;
    ZvkWriteSuitPalette(Object, "circuitPalette", Preferences.circuitPalette);
    ZvkWriteSuitPalette(Object, "androidPalette", Preferences.androidPalette);
    Object["character"] = Preferences.character;
    return Object;
}
