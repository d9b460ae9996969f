/*
 * Holds the interface sound catalogue and the functions around it to fixed expected values, so a
 * changed number, key, preset, asset path or gain fails here. The first three tests take the
 * catalogue, the stored event names, and the asset paths with their gains one at a time. The last
 * sends whole requests through ZvkResolveUiSound, where those parts meet the player's settings.
 * Event numbers double as indexes into the catalogue, so its order is part of what is held fixed.
 */
#include "Game/Profile/Public/UiSettings/ZvkUiSoundCatalog.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(UiSoundCatalog, TwelveEventsInNumberOrderWithTheirPresets)
{
    const std::vector<FZvkUiSoundEvent>& Catalog = ZvkGetUiSoundCatalog();
    // ASSERT rather than EXPECT: the loop below indexes three arrays of twelve by catalogue
    // position, so a longer catalogue must end the test before it reads past them.
    ASSERT_EQ(Catalog.size(), ZvkUiSoundEventCount);
    const char* const Keys[] = {"pm", "sent", "chat", "connect", "enter", "leave", "pb", "wr", "open", "min", "click", "boot"};
    const char* const Defaults[] = {"bell", "tick", "classic", "none", "none", "none", "classic", "classic", "whoosh", "whoosh", "tick", "chime"};
    const size_t PresetCounts[] = {3, 3, 4, 3, 3, 3, 4, 4, 3, 3, 3, 4};
    for (size_t Number = 0; Number < Catalog.size(); ++Number)
    {
        EXPECT_EQ(static_cast<size_t>(Catalog[Number].Id), Number);
        EXPECT_EQ(Catalog[Number].Key, Keys[Number]);
        EXPECT_EQ(Catalog[Number].DefaultPreset, Defaults[Number]);
        EXPECT_EQ(Catalog[Number].Presets.size(), PresetCounts[Number]) << Keys[Number];
        // "none" is a valid choice for an event but has no preset entry, so the lookup must give
        // null and callers have to test for that word themselves.
        EXPECT_EQ(ZvkFindSoundPreset(Catalog[Number].Presets, "none"), nullptr) << "none is no preset";
    }
    const FZvkUiSoundEvent& Boot = Catalog[11];
    EXPECT_EQ(Boot.Label, "Startup chime");
    EXPECT_EQ(Boot.Group, "Windows & menus");
    EXPECT_EQ(Boot.Presets[0].Label, "Power on");
    EXPECT_EQ(Boot.Presets[0].Description, "A strafe whoosh, an open-fifths arpeggio and two bells");
    // Preset names are looked up without regard to case. The ASSERT that follows keeps a failed
    // lookup from being dereferenced.
    const FZvkUiSoundPreset* Marimba = ZvkFindSoundPreset(Catalog[0].Presets, "MARIMBA");
    ASSERT_NE(Marimba, nullptr);
    EXPECT_EQ(Marimba->Label, "Marimba");
}

TEST(UiSoundCatalog, StoredEventKeysOldAndNewMapToNumbers)
{
    // Old names and current keys go through the same call, case ignored: "restore" and "open" both
    // give 8, "DOORCLOSE" gives 5. An expected -1 marks a name that must be refused; "door" shows
    // that the mere beginning of a known name is not enough.
    const std::pair<const char*, int> Cases[] = {
        {"restore", 8}, {"minimize", 9}, {"send", 1}, {"toast", 6}, {"doorOpen", 3}, {"DOORCLOSE", 5},
        {"pm", 0},      {"Boot", 11},    {"click", 10}, {"open", 8}, {"door", -1},   {"", -1},
    };
    for (const auto& [Key, Expected] : Cases)
    {
        // 99 is no event number, so finding it still there after a refused name proves that the
        // output is left untouched.
        uint8_t Number = 99;
        EXPECT_EQ(ZvkMapLegacySoundEvent(Key, Number), Expected >= 0) << Key;
        EXPECT_EQ(Number, Expected >= 0 ? Expected : 99) << Key;
    }
}

TEST(UiSoundCatalog, PresetsNameTheirAssetsAndClassicSoundsTheirGain)
{
    const std::vector<FZvkUiSoundEvent>& Catalog = ZvkGetUiSoundCatalog();
    struct FCase
    {
        size_t Event;
        const char* Preset;
        bool bFast;
        const char* Path;
    };
    // The fast flag matters only where a preset has two lengths: boot "chime" ends in _fast or
    // _full, while "dawn" gives the same plain path with the flag set. Event 8 has no "classic"
    // preset, so its path is empty.
    const FCase Cases[] = {
        {0, "bell", false, "/Game/UI/Sounds/S_ui_pm_bell"},
        {11, "chime", true, "/Game/UI/Sounds/S_ui_boot_chime_fast"},
        {11, "chime", false, "/Game/UI/Sounds/S_ui_boot_chime_full"},
        {11, "dawn", true, "/Game/UI/Sounds/S_ui_boot_dawn"},
        {2, "classic", false, "/Game/Audio/S_chat.S_chat"},
        {7, "CLASSIC", false, "/Game/Audio/S_wr.S_wr"},
        {8, "classic", false, ""},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkUiSoundAssetPath(Catalog[Case.Event], Case.Preset, Case.bFast), Case.Path) << Case.Preset;
    // Gains belong to the asset path, compared without regard to case; a path that is not one of
    // the classic sounds gets 1.
    EXPECT_EQ(ZvkClassicUiSoundGain("/Game/Audio/S_chat.S_chat"), 0.55f);
    EXPECT_EQ(ZvkClassicUiSoundGain("/game/audio/s_pb.s_pb"), 0.75f);
    EXPECT_EQ(ZvkClassicUiSoundGain("/Game/Audio/S_wr.S_wr"), 0.75f);
    EXPECT_EQ(ZvkClassicUiSoundGain("/Game/UI/Sounds/S_ui_pm_bell"), 1.0f);
}

namespace
{
// One row of the resolving table. Path and bCustom count only in rows that expect a sound; Volume
// is checked in silent rows too, where it must be 0.
struct FResolveCase
{
    const char* What;
    uint8_t Event;
    FZvkUiSoundSettings Settings;
    FZvkUiSoundRequest Request;
    bool bPlay;
    float Volume;
    bool bCustom;
    const char* Path;
};

// Settings with an entry for one event only; the other events have none and so fall back to their
// defaults.
FZvkUiSoundSettings With(uint8_t Event, FZvkUiSoundEventSetting Setting, bool bOn = true, bool bDuck = true, bool bStartup = true)
{
    FZvkUiSoundSettings Settings{bOn, bDuck, bStartup, {}};
    Settings.Events[Event] = std::move(Setting);
    return Settings;
}

FZvkUiSoundRequest Request(float Master = 1.0f, bool bPreview = false, bool bRacing = false, bool bChatChime = true, bool bFast = false)
{
    // The members are filled by position, and Master comes last here though it is the first
    // parameter.
    return {bRacing, bChatChime, bFast, bPreview, Master};
}
}

// Gains worked by hand: stored volume x 0.0125 x master, x 0.55 for the
// classic chat sound, x 0.35 when ducked.
TEST(UiSoundCatalog, ResolvingFollowsGatesPresetsAndGains)
{
    // Comparisons with NaN are false, so a plain "at or below zero" test would let it through; the
    // row using it expects silence.
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // Volume 80 is unit gain (80 x 0.0125 = 1) and 100 gives 1.25. Classic chat at half master is
    // 1 x 0.5 x 0.55 = 0.275. A preview gets past the sounds switch, the chat chime switch and
    // ducking, but not past the startup switch or a master of zero or less.
    const FResolveCase Cases[] = {
        {"event 12 is none", 12, {}, Request(), false, 0.0f, false, ""},
        {"default preset at 80 is unit gain", 0, {}, Request(), true, 1.0f, false, "/Game/UI/Sounds/S_ui_pm_bell"},
        {"muted", 0, {}, Request(0.0f), false, 0.0f, false, ""},
        {"negative master", 0, {}, Request(-1.0f, true), false, 0.0f, false, ""},
        {"master not a number", 0, {}, Request(NaN, true), false, 0.0f, false, ""},
        {"master above one is one", 0, {}, Request(2.0f), true, 1.0f, false, "/Game/UI/Sounds/S_ui_pm_bell"},
        {"connect is silent by default", 3, {}, Request(), false, 0.0f, false, ""},
        {"a preset the event lacks plays the default", 0, With(0, {"siren", 80, ""}), Request(), true, 1.0f, false, "/Game/UI/Sounds/S_ui_pm_bell"},
        {"none", 0, With(0, {"none", 80, ""}), Request(), false, 0.0f, false, ""},
        {"volume 0", 0, With(0, {"pager", 0, ""}), Request(), false, 0.0f, false, ""},
        {"volume 100", 0, With(0, {"pager", 100, ""}), Request(), true, 1.25f, false, "/Game/UI/Sounds/S_ui_pm_pager"},
        {"volume above 100 is 100", 0, With(0, {"pager", 400, ""}), Request(), true, 1.25f, false, "/Game/UI/Sounds/S_ui_pm_pager"},
        {"custom falls back to the default preset", 0, With(0, {"custom", 100, "beep.wav"}), Request(), true, 1.25f, true,
         "/Game/UI/Sounds/S_ui_pm_bell"},
        {"custom on leave falls back to shut", 5, With(5, {"custom", 80, "beep.wav"}), Request(), true, 1.0f, true, "/Game/UI/Sounds/S_ui_leave_shut"},
        {"chat chime off", 2, {}, Request(1.0f, false, false, false), false, 0.0f, false, ""},
        {"chat chime off, preview", 2, {}, Request(1.0f, true, false, false), true, 0.55f, false, "/Game/Audio/S_chat.S_chat"},
        {"classic chat at half master", 2, {}, Request(0.5f), true, 0.275f, false, "/Game/Audio/S_chat.S_chat"},
        {"classic is never ducked", 2, {}, Request(1.0f, false, true), true, 0.55f, false, "/Game/Audio/S_chat.S_chat"},
        {"classic pb", 6, {}, Request(), true, 0.75f, false, "/Game/Audio/S_pb.S_pb"},
        {"ducked click while racing", 10, {}, Request(1.0f, false, true), true, 0.35f, false, "/Game/UI/Sounds/S_ui_click_tick"},
        {"ducking off", 10, FZvkUiSoundSettings{true, false, true, {}}, Request(1.0f, false, true), true, 1.0f, false,
         "/Game/UI/Sounds/S_ui_click_tick"},
        {"preview is not ducked", 10, {}, Request(1.0f, true, true), true, 1.0f, false, "/Game/UI/Sounds/S_ui_click_tick"},
        {"records are not ducked", 6, With(6, {"triad", 80, ""}), Request(1.0f, false, true), true, 1.0f, false, "/Game/UI/Sounds/S_ui_pb_triad"},
        {"sounds off", 0, FZvkUiSoundSettings{false, true, true, {}}, Request(), false, 0.0f, false, ""},
        {"sounds off, preview", 0, FZvkUiSoundSettings{false, true, true, {}}, Request(1.0f, true), true, 1.0f, false,
         "/Game/UI/Sounds/S_ui_pm_bell"},
        {"startup off, even as preview", 11, FZvkUiSoundSettings{true, true, false, {}}, Request(1.0f, true), false, 0.0f, false, ""},
        {"fast startup chime", 11, {}, Request(1.0f, false, false, true, true), true, 1.0f, false, "/Game/UI/Sounds/S_ui_boot_chime_fast"},
    };
    for (const FResolveCase& Case : Cases)
    {
        const FZvkResolvedUiSound Resolved = ZvkResolveUiSound(Case.Event, Case.Settings, Case.Request);
        EXPECT_EQ(Resolved.bPlay, Case.bPlay) << Case.What;
        // A tolerance, since products of floats such as 0.0125 need not hit the written decimal
        // exactly.
        EXPECT_NEAR(Resolved.Volume, Case.Volume, 1e-6) << Case.What;
        if (!Case.bPlay)
            continue;
        EXPECT_EQ(Resolved.bCustom, Case.bCustom) << Case.What;
        EXPECT_EQ(Resolved.AssetPath, Case.Path) << Case.What;
    }
    // The table has no column for the file name, so a custom sound's file is checked here alone.
    EXPECT_EQ(ZvkResolveUiSound(0, With(0, {"custom", 80, "beep.wav"}), Request()).File, "beep.wav");
}
