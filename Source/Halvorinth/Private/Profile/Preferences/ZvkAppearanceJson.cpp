/*
 * Moves the suit palettes and the other appearance values between preferences and JSON. A palette
 * holds the same colour layout at two levels: the current set directly in its member, the saved
 * sets in numbered members inside it. Both levels go through ZvkReadSurfaceColors and
 * ZvkWriteSurfaceColors.
 */
#include "Game/Profile/Preferences/ZvkAppearanceJson.h"

#include "Game/Profile/Public/ZvkProfileFields.h"
#include "Game/Profile/Public/ZvkSurfaceColors.h"

void ZvkReadSuitPalette(const hv::FZvkJson& Object, const char* Key, FZvkSuitPalette& Palette)
{
    const hv::FZvkJson* Member = ZvkMember(Object, Key);
    if (!Member || !Member->is_object())
        return;
    Palette.Current = ZvkReadSurfaceColors(*Member);
    // Slots count from 0 and member names from 1, so Saved[0] is read from "1".
    for (size_t Slot = 0; Slot < Palette.Saved.size(); ++Slot)
        if (const hv::FZvkJson* Saved = ZvkMember(*Member, std::to_string(Slot + 1).c_str()); Saved && Saved->is_object())
            Palette.Saved[Slot] = ZvkReadSurfaceColors(*Saved);
}

void ZvkWriteSuitPalette(hv::FZvkJson& Object, const char* Key, const FZvkSuitPalette& Palette)
{
    // Built from nothing, so a set that is no longer saved vanishes from the file, and so does any
    // unknown member inside the palette.
    hv::FZvkJson Member = hv::FZvkJson::object();
    ZvkWriteSurfaceColors(Member, Palette.Current);
    for (size_t Slot = 0; Slot < Palette.Saved.size(); ++Slot)
        if (Palette.Saved[Slot])
        {
            hv::FZvkJson Saved = hv::FZvkJson::object();
            ZvkWriteSurfaceColors(Saved, *Palette.Saved[Slot]);
            Member[std::to_string(Slot + 1)] = std::move(Saved);
        }
    Object[Key] = std::move(Member);
}

hv::FZvkJson ZvkMakeAppearanceJson(const hv::FZvkJson* Kept, const FZvkPreferences& Preferences)
{
    // Working on a copy keeps members that are not set below.
    hv::FZvkJson Object = Kept && Kept->is_object() ? *Kept : hv::FZvkJson::object();
    if (const hv::FZvkJson* Version = ZvkMember(Object, "version"); !Version || !Version->is_number())
        Object["version"] = 1;
    ZvkWriteSurfaceColors(Object, Preferences.ActiveSurfaceColors);
    Object["suitColor"] = Preferences.suitColor;
    ZvkWriteSuitPalette(Object, "circuitPalette", Preferences.circuitPalette);
    ZvkWriteSuitPalette(Object, "androidPalette", Preferences.androidPalette);
    Object["character"] = Preferences.character;
    return Object;
}
