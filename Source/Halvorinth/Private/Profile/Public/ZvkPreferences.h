#pragma once

#include "Game/Profile/Public/ZvkSurfaceColors.h"
#include "Game/Profile/Public/ZvkWeaponPosition.h"
#include "Platform/Public/World/ZvkKeyNames.h"
#include "Platform/Public/World/ZvkMath.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One console bind: a key and the command it runs.
struct FZvkCommandBind
{
    hv::FZvkKey Key;
    std::string Command;

    friend bool operator==(const FZvkCommandBind&, const FZvkCommandBind&) = default;
};

// One console alias or variable.
struct FZvkNameValue
{
    std::string Name;
    std::string Value;

    friend bool operator==(const FZvkNameValue&, const FZvkNameValue&) = default;
};

// Action name to key, in the order the entries were added; names compare
// ignoring ASCII case.
class FZvkKeyMap
{
public:
    using FEntry = std::pair<std::string, hv::FZvkKey>;

    FZvkKeyMap() = default;
    FZvkKeyMap(std::initializer_list<std::pair<const char*, const char*>> Entries);

    const hv::FZvkKey* Find(std::string_view Action) const;
    // The action's key, the empty key when the map has none.
    hv::FZvkKey KeyOf(std::string_view Action) const;
    // Replaces the action's entry in place, or appends one.
    void Set(std::string_view Action, const hv::FZvkKey& Key);
    // The first action whose key this is.
    const std::string* FindActionOfKey(const hv::FZvkKey& Key) const;

    void Clear() { Entries.clear(); }
    void Reserve(size_t Count) { Entries.reserve(Count); }
    size_t Num() const { return Entries.size(); }
    std::vector<FEntry>::const_iterator begin() const { return Entries.begin(); }
    std::vector<FEntry>::const_iterator end() const { return Entries.end(); }

    friend bool operator==(const FZvkKeyMap&, const FZvkKeyMap&) = default;

private:
    std::vector<FEntry> Entries;
};

// The current suit colours of a figure and up to five saved sets (1 to 5,
// index 0 holding set 1).
struct FZvkSuitPalette
{
    FZvkSurfaceColors Current;
    std::array<std::optional<FZvkSurfaceColors>, 5> Saved;

    friend bool operator==(const FZvkSuitPalette&, const FZvkSuitPalette&) = default;
};

// The 26 actions with their default keys, in the order the files carry them:
// preferences.json "keys" 0 to 6 and "weaponKeys" 7 to 10, loadout.json
// "keys" 11 to 25.
struct FZvkActionDefault
{
    const char* Name;
    const char* DefaultKey;
};

inline constexpr size_t ZvkActionCount = 26;
inline constexpr size_t ZvkMovementActionCount = 7;
inline constexpr size_t ZvkPrimaryActionCount = 11;

const std::array<FZvkActionDefault, ZvkActionCount>& ZvkActionNames();
std::vector<std::string> ZvkGetActionNames();

// The six Quake III weapon actions in their order.
inline constexpr const char* ZvkQuakeWeaponActions[] = {"Q3Gauntlet", "Q3Machinegun", "Q3Grenade", "Q3Rocket", "Q3Plasma", "Q3Bfg"};

struct FZvkBindableAction;
struct FZvkPreferences;
// The default value, made once per process.
const FZvkPreferences& ZvkDefaultPreferences();

// Everything the player sets, as the files store it. A plain value: copies
// share nothing; equal only when every member is.
struct FZvkPreferenceValues
{
    // Player, course, input, audio and video.
    std::string player = "Runner";
    std::string movement = "CPM";
    std::string lastCourse = "hv_vector";
    float sensitivity = 2.0f;
    float fov = 100.0f;
    bool invertY = false;
    bool scrollJump = true;
    float volume = 0.8f;
    bool chatChime = true;
    int32_t quality = 2;
    int32_t resolutionScale = 100;
    int32_t frameLimit = 144;
    bool vsync = false;
    bool showFPS = false;
    bool lagometer = false;
    float gamma = 1.0f;
    bool showClipBrushes = false;
    float zoomFov = 22.5f;
    bool fullbright = false;
    bool fullscreen = true;
    int32_t resolutionWidth = 1920;
    int32_t resolutionHeight = 1080;
    int32_t reflections = 1;

    // HUD instruments.
    int32_t speedometerLayout = 0;
    int32_t speedometerSize = 100;
    int32_t speedometerFont = 10;
    int32_t speedometerColour = 0;
    bool startSpeed = false;
    bool jumpSpeeds = false;
    int32_t jumpSpeedsColour = 0;
    int32_t timerFont = 10;
    int32_t timerSize = 100;
    bool raceTriggerMarkers = true;
    bool grenadeFuseBar = false;
    bool landingIcon = false;
    std::string landingMarker;
    bool landingCircle = true;
    bool landingOthers = true;
    bool movementKeys = true;
    int32_t strafeHelperStyle = 0;
    float strafeHelperX = 50.0f;
    float strafeHelperY = 57.0f;
    float strafeHelperSize = 100.0f;

    // Strafe-helper design; the value holds only designs 0, 1 and 6.
    int32_t strafeHelperDesign = 6;
    // Bit i draws line i of W, WA, WD, A, D, S, SA, SD, Rear, Center.
    int32_t classicLines = 542;
    float classicLineWidth = 1.0f;
    float classicOffset = 0.75f;
    float classicCutoff = 230.0f;
    // Its alpha byte is the active alpha.
    hv::Color classicActiveColor{0xE9, 0xF4, 0xF8, 235};
    int32_t classicInactiveAlpha = 200;
    int32_t classicStyle = 0;
    int32_t classicLine = 0;

    // Keys and weapons.
    FZvkKeyMap ActionKeys;
    bool wheelWeapon = true;
    std::string gun = "rifle_auto";
    bool weaponStyle = false;
    std::string q3Install;
    bool q3Look = false;
    std::string q3GauntletSkin;
    std::string q3MachinegunSkin;
    std::string q3RocketSkin;
    std::string q3GrenadeSkin;
    std::string q3PlasmaSkin;
    std::string q3BfgSkin;
    std::string q3Primary = "machinegun";
    FZvkKeyMap q3Keys{{"Q3Gauntlet", "One"}, {"Q3Machinegun", "Two"}, {"Q3Grenade", "Four"},
                      {"Q3Rocket", "Five"},  {"Q3Plasma", "Eight"},   {"Q3Bfg", "Nine"}};
    FZvkKeyMap chatKeys{{"QuickChat", "Y"}, {"Chat", "Enter"}};
    std::vector<FZvkCommandBind> keyTable;
    // A stored key table is in force (the Quake key layout).
    bool UseKeyTable = false;
    float yawSpeed = 140.0f;
    float pitchSpeed = 140.0f;
    std::vector<FZvkNameValue> aliases;
    std::vector<FZvkNameValue> vars;
    // The map keys of the bindable actions when the binds were last brought
    // into step with the key maps.
    FZvkKeyMap SyncedActionKeys;
    // Keys the last rebuild gave actions that have no command bind.
    FZvkKeyMap FallbackKeys;
    bool showGun = true;
    bool translucentGun = false;
    FZvkWeaponPositions weaponPosition;
    std::string movementWeapons;

    // Appearance.
    std::string suitColor = "auto";
    std::string character = "relay";
    bool pilotTimingBand = false;
    FZvkSuitPalette circuitPalette;
    FZvkSuitPalette androidPalette;
    // The current figure's colours as being edited.
    FZvkSurfaceColors ActiveSurfaceColors;

    // Camera, racers and crosshair.
    int32_t camera = 0;
    float thirdPersonFov = 90.0f;
    float thirdPersonDistance = 150.0f;
    bool showRacers = true;
    bool showGhost = true;
    bool showRecordGhost = true;
    float musicVolume = 0.5f;
    float crosshairSize = 100.0f;
    bool showCrosshair = true;
    int32_t crosshairStyle = 0;
    int32_t crosshairPlacement = 0;

    friend bool operator==(const FZvkPreferenceValues&, const FZvkPreferenceValues&) = default;
};

// Same number of actions, and each action of the first holds a key of the
// same name in the second.
bool ZvkKeyMapsEqual(const FZvkKeyMap& A, const FZvkKeyMap& B);
// The surface colour names and both suit palettes (which saved sets exist
// and their names), names ignoring case.
bool ZvkSameLooks(const FZvkPreferenceValues& A, const FZvkPreferenceValues& B);

struct FZvkPreferences : FZvkPreferenceValues
{
    // The 26 default action keys, the Quake III weapon style of the build
    // and the default console binds.
    static FZvkPreferences MakeDefault();

    // Whether the settings window has anything to apply: texts the player
    // cannot tell apart by case, floats within 0.0001 and the key maps by
    // key name count as equal; the last course, aliases, variables and what
    // no file stores do not count.
    friend bool operator==(const FZvkPreferences& A, const FZvkPreferences& B);
    // Whether the files would hold the same settings: every stored member
    // exactly; the bind-sync bookkeeping (UseKeyTable, SyncedActionKeys,
    // FallbackKeys) does not count.
    bool SameSettings(const FZvkPreferences& Other) const;

    // The palette of the current character.
    FZvkSuitPalette& CurrentPalette();

    // Console binds (the console's side of the key maps): the lookups.
    std::optional<std::string> FindActionOfBind(const hv::FZvkKey& Key) const;
    const FZvkCommandBind* FindCommandBind(const hv::FZvkKey& Key) const;
    int32_t FindCommandBindIndex(const hv::FZvkKey& Key) const;
    bool HasCommandBind(const hv::FZvkKey& Key) const;
    std::vector<hv::FZvkKey> GetActionBindKeys(std::string_view Action) const;
    std::vector<hv::FZvkKey> GetActionKeys(std::string_view Action) const;
    hv::FZvkKey GetActionKey(std::string_view Action) const;
    std::string GetActionKeyText(std::string_view Action) const;
    std::vector<hv::FZvkKey> GetBindKeyNames(const FZvkCommandBind& Bind) const;
    std::vector<hv::FZvkKey> GetBindHints(std::string_view Action) const;
    hv::FZvkKey GetMapKey(const FZvkBindableAction& Row) const;
    hv::FZvkKey FindActionBindKey(const FZvkBindableAction& Row, hv::FZvkKey* OutBindKey = nullptr) const;
    std::vector<std::string> GetUnboundMoveActions() const;
    bool ValidateAliasesAndVars(std::string& OutError) const;

    // Console binds: keeping the key maps and the binds in step.
    void BuildDefaultBinds();
    void RebuildBinds();
    void SyncQuakeBinds(const FZvkPreferences& Reference);
    void BindKey(std::string_view Action, int32_t Slot, const hv::FZvkKey& NewKey, std::string* OutMovedAction = nullptr,
                 hv::FZvkKey* OutMovedKey = nullptr);
    void SetCommandBind(const hv::FZvkKey& Key, std::string_view CommandText);
    void RemoveCommandBind(const hv::FZvkKey& Key);
    void ResetActionBinds(std::string_view Action);
    void ClearCommandBinds();
    void SetWheelBinds(bool bJump, bool bWeapons);
    void ReadWheelBinds(bool& bOutJump, bool& bOutWeapons) const;
    void RemoveBindsOfKey(const hv::FZvkKey& Key);

    // Key repair after loading and the lookups of the action keys.
    void RepairActionKeys();
    void RepairChatKeys();
    struct FMovedKeys
    {
        bool bRestart = false;
        bool bWeapons = false;
    };
    FMovedKeys MigrateOldDefaultKeys();
    std::optional<std::string> FindActionForKey(const hv::FZvkKey& Key) const;
    std::optional<std::string> FindQ3ActionForKey(const hv::FZvkKey& Key) const;
};
