/*
 * Turns the events and state of a simulation tick into sounds, screen messages and HUD values.
 * ProcessEvents walks the events and sends most of them through ZvkGameplayEventCue to PlayCue,
 * while message events fill MessageLines and stamp MessageTime. GetHudStatus reads those two back
 * and fades the text by its age. Both take the time from Now, which follows the demo clock during
 * playback, so stamps and ages stay comparable. ClearVisuals resets messages, marks and timers
 * along with the meshes.
 */
#include "Game/Pawn/Public/ZvkMapGameplay.h"

#include "zvk.h"

#include "Game/Pawn/MapGameplay/ZvkShortKeyName.h"
#include "Game/Pawn/Public/ZvkPawn.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/World/ZvkWorld.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

namespace
{
void BuildMapGameplayRecord(hv::PackageBuilder& Package)
{
    Package.Class<UZvkMapGameplay>("ZvkMapGameplay").Flags(hv::ClassDefaultToInstanced);
}

const hv::CompiledInRecord GMapGameplayRecord(18, "/Script/Halvorinth", &BuildMapGameplayRecord);

enum EZvkGameplayCue : int32_t
{
    CueNone = 0,
    CuePickup = 1,
    CuePowerup = 2,
    CuePowerupEnd = 3,
    CueTeleport = 4,
    CueLaunchPad = 5,
    CueHazard = 6,
    CuePain = 7,
    CueSplashIn = 8,
    CueSplashOut = 9,
    CueHookFire = 10,
    CueHookAttach = 11,
    CueSuit = 12,
    CueHaste = 13,
};

struct FCueRow
{
    const char* Asset;
    float Volume;
};

// Indexed by EZvkGameplayCue, so the rows must keep the order of the enum. An empty asset gives no
// path; the launch pad row still carries a volume because PlayCue supplies its path separately.
constexpr FCueRow CueRows[ZvkGameplayCueCount] = {
    {"", 0.0f},
    {"S_gp_pickup", 0.42f},
    {"S_gp_powerup", 0.5f},
    {"S_gp_powerup_end", 0.42f},
    {"S_gp_teleport", 0.48f},
    {"", 0.65f},
    {"S_gp_hazard", 0.55f},
    {"S_gp_pain", 0.26f},
    {"S_gp_splash_in", 0.45f},
    {"S_gp_splash_out", 0.36f},
    {"S_gp_hook_fire", 0.38f},
    {"S_gp_hook_attach", 0.40f},
    {"S_gp_suit", 0.22f},
    {"S_gp_haste", 0.85f},
};

constexpr const char* LaunchPadSound = "/Game/Audio/S_launch_pad.S_launch_pad";
constexpr int32_t ItemKindHealth = 4;
constexpr int32_t ItemKindPowerup = 5;
constexpr int32_t HasHookFlag = 2;
// Stands in for a remaining time in PowerupMs[0] when the loadout grants haste.
constexpr int32_t WholeRunPowerup = 0x7FFFFFFE;
constexpr uint32_t LoadoutRocket = 1;
constexpr uint32_t LoadoutPlasma = 2;
constexpr uint32_t LoadoutHaste = 8;
constexpr size_t MostTeleportRings = 8;
constexpr size_t MostMessageLines = 3;
constexpr size_t LongestMessageLine = 64;
constexpr double PainSoundGap = 0.35;
// A stand on a health item ends once the racer is this far away (squared).
constexpr double PickupMarkReachSquared = 16384.0;

std::string Trimmed(const std::string& Text)
{
    // Taking unsigned char matters: std::isspace is undefined for negative char values.
    const auto IsBlank = [](unsigned char C) { return std::isspace(C) != 0; };
    const auto First = std::find_if_not(Text.begin(), Text.end(), IsBlank);
    const auto Last = std::find_if_not(Text.rbegin(), Text.rend(), IsBlank).base();
    // For blank text First is the end and Last the beginning, so the comparison fails and the
    // result is empty.
    return First < Last ? std::string(First, Last) : std::string();
}

// The text without Quake colour codes (a caret and the character after it).
std::string VisibleText(const std::string& Text)
{
    std::string Visible;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        // A caret at the very end has no character to swallow and is kept: "^1Go^" becomes "Go^".
        if (Text[Index] == '^' && Index + 1 < Text.size())
            ++Index;
        else
            Visible += Text[Index];
    }
    return Visible;
}

double DistanceSquared(const hv::Vector3& A, const float B[3])
{
    const double X = A.X - B[0];
    const double Y = A.Y - B[1];
    const double Z = A.Z - B[2];
    return X * X + Y * Y + Z * Z;
}
}

std::string ZvkGameplayCuePath(int32_t Cue)
{
    // The range check has to come first, since it guards the index into CueRows.
    if (Cue < 0 || Cue >= ZvkGameplayCueCount || !*CueRows[Cue].Asset)
        return {};
    // The asset name appears twice, as package and object: cue 1 gives
    // "/Game/Audio/S_gp_pickup.S_gp_pickup".
    return std::string("/Game/Audio/") + CueRows[Cue].Asset + "." + CueRows[Cue].Asset;
}

float ZvkGameplayCueVolume(int32_t Cue)
{
    return Cue < 0 || Cue >= ZvkGameplayCueCount ? 0.0f : CueRows[Cue].Volume;
}

int32_t ZvkGameplayEventCue(const zvk_event& Event)
{
    switch (Event.kind)
    {
    case ZVK_EV_LIQUID_ENTER:
        return CueSplashIn;
    case ZVK_EV_LIQUID_LEAVE:
        return CueSplashOut;
    case ZVK_EV_ITEM:
        return Event.value2 == ItemKindPowerup ? CuePowerup : CuePickup;
    case ZVK_EV_POWERUP_END:
        return CuePowerupEnd;
    case ZVK_EV_TELEPORT:
        return CueTeleport;
    case ZVK_EV_LAUNCH_PAD:
        return CueLaunchPad;
    case ZVK_EV_DAMAGE:
        return CuePain;
    case ZVK_EV_DEATH:
        // ProcessEvents also looks for this cue to report a hazard to its caller.
        return CueHazard;
    case ZVK_EV_HOOK_LAUNCH:
        return Event.value == 1 ? CueHookFire : CueNone;
    case ZVK_EV_HOOK_ATTACH:
        return CueHookAttach;
    default:
        return CueNone;
    }
}

std::vector<std::string> ZvkWrapGameplayMessage(const std::string& Text)
{
    // Maps write line breaks as a literal backslash-n.
    std::string Broken;
    for (size_t Index = 0; Index < Text.size(); ++Index)
    {
        if (Text[Index] == '\\' && Index + 1 < Text.size() && (Text[Index + 1] == 'n' || Text[Index + 1] == 'N'))
        {
            Broken += '\n';
            ++Index;
        }
        else if (Text[Index] != '\r')
            Broken += Text[Index];
    }
    std::vector<std::string> Lines;
    size_t Start = 0;
    // Start may equal the size, so empty text runs once, finds a blank line and ends with Start
    // past the size.
    while (Start <= Broken.size() && Lines.size() < MostMessageLines)
    {
        const size_t End = std::min(Broken.find('\n', Start), Broken.size());
        const std::string Line = Trimmed(Broken.substr(Start, End - Start));
        Start = End + 1;
        // Lines holding nothing but colour codes or blanks are dropped and do not use up one of
        // the three places.
        if (Trimmed(VisibleText(Line)).empty())
            continue;
        // The limit counts colour codes too. A line of 70 characters keeps its first 61 and gains
        // three dots, 64 in all.
        Lines.push_back(Line.size() > LongestMessageLine ? Line.substr(0, LongestMessageLine - 3) + "..." : Line);
    }
    return Lines;
}

float ZvkGameplayMessageAlpha(double AgeSeconds)
{
    if (AgeSeconds < 0.0 || AgeSeconds >= 3.0)
        return 0.0f;
    // The text stays fully opaque until 2.4 seconds and fades over the last 0.6: at an age of 2.7
    // the alpha is 0.3 * 1.6666666, about 0.5.
    return std::clamp(static_cast<float>((3.0 - AgeSeconds) * 1.6666666), 0.0f, 1.0f);
}

void UZvkMapGameplay::Initialize(AZvkPawn* InPawn)
{
    Pawn = InPawn;
}

void UZvkMapGameplay::SetViewSource(int32_t Who)
{
    // 0 shows the player's own run; 1 and 2 are passed on as ghost numbers by ChooseShownStates.
    ViewSource = std::clamp(Who, 0, 2);
}

double UZvkMapGameplay::Now() const
{
    if (IsDemoPlaying())
        return Feeds->GetDemoSeconds();
    const hv::World* Owner = GetWorld();
    return Owner ? Owner->GetTimeSeconds() : 0.0;
}

// Update compares this number as well as the course pointer, so a level built again at the same
// address is still noticed.
uint64_t UZvkMapGameplay::LevelBuildNumber() const
{
    const AZvkPawn* Owner = Pawn.Get();
    return Owner ? Owner->LevelCourse->GetBuildNumber() : 0;
}

const zvk_course* UZvkMapGameplay::GameplayCourse() const
{
    const AZvkPawn* Owner = Pawn.Get();
    return Owner ? Owner->GetLoadedCourse() : nullptr;
}

void UZvkMapGameplay::AddTeleportRing(const zvk_event& Event)
{
    const double S = Pawn->WorldScale;
    // The oldest ring sits at the front and makes room for the ninth.
    if (TeleportRings.size() >= MostTeleportRings)
        TeleportRings.erase(TeleportRings.begin());
    // The ring lies 23 map units below the event's origin, and Y is negated as in ZvkMapToWorld.
    TeleportRings.push_back({{Event.origin[0] * S, -Event.origin[1] * S, Event.origin[2] * S - 23.0 * S}, 0.0f});
}

// True only for the first pickup of an item while its mark lasts, because emplace leaves an
// existing entry alone. The mark stores where the racer stood, not where the item is.
bool UZvkMapGameplay::MarkHealthPickup(const zvk_event& Event, const zvk_player_state& State)
{
    return PickupMarks.emplace(Event.value, hv::Vector3{State.origin[0], State.origin[1], State.origin[2]}).second;
}

// Plays the tick's cues and returns true when one of its events was a death. Must see the ticks in
// order, since a falling gameplay clock is taken as a restart.
bool UZvkMapGameplay::ProcessEvents(const zvk_player_state& State)
{
    if (!Pawn.Get())
        return false;
    const int32_t GameplayTime = State.gameplay_section.clock;
    // The run restarted: every item may sound again.
    if (GameplayTime < LastGameplayTime)
        PickupMarks.clear();
    LastGameplayTime = GameplayTime;
    // Marks lapse once the racer is more than 128 units from where the item was taken (128 * 128 =
    // 16384). This runs before the early return below, so marks also expire on ticks without
    // events.
    std::erase_if(PickupMarks, [&](const auto& Mark) { return DistanceSquared(Mark.second, State.origin) > PickupMarkReachSquared; });

    // The count is clamped because it bounds the index into State.events.
    const int32_t Count = std::clamp(State.event_count, 0, ZVK_MAX_EVENTS);
    // Most ticks hold no event: the course and the clock are read for one.
    if (Count == 0)
        return false;
    const zvk_course* Course = GameplayCourse();
    const double NowSeconds = Now();
    bool bHazard = false;
    for (int32_t Index = 0; Index < Count; ++Index)
    {
        const zvk_event& Event = State.events[Index];
        if (Event.kind == ZVK_EV_MESSAGE && Course)
        {
            const char* Text = zvk_gp_message(Course, Event.value);
            MessageLines = ZvkWrapGameplayMessage(Text ? Text : "");
            // A negative time means no message, so an event with blank text removes the one on
            // screen.
            MessageTime = MessageLines.empty() ? -1.0 : NowSeconds;
            continue;
        }
        if (Event.kind == ZVK_EV_FRAGS_FILTER)
        {
            char Line[64];
            // Gives "1 more frag needed" or "3 more frags needed"; snprintf keeps the line within
            // the buffer.
            std::snprintf(Line, sizeof Line, "%d more frag%s needed", Event.value, Event.value == 1 ? "" : "s");
            MessageLines = {Line};
            MessageTime = NowSeconds;
            continue;
        }
        if (Event.kind == ZVK_EV_TELEPORT)
            AddTeleportRing(Event);
        // MarkHealthPickup records a mark as it tests, so it must stay last in the condition;
        // other kinds of item would otherwise be marked too.
        if (Event.kind == ZVK_EV_ITEM && Event.value2 == ItemKindHealth && !MarkHealthPickup(Event, State))
            continue;
        const int32_t Cue = ZvkGameplayEventCue(Event);
        if (Event.kind == ZVK_EV_ITEM && Course)
        {
            char Classname[48] = {0};
            // Two items have sounds of their own, which replace the general pickup or powerup cue.
            // If the lookup fails, that general cue plays.
            if (zvk_gp_item_get(Course, Event.value, Classname, nullptr, nullptr))
            {
                if (std::strcmp(Classname, "item_enviro") == 0)
                {
                    PlayCue(CueSuit);
                    continue;
                }
                if (std::strcmp(Classname, "item_haste") == 0)
                {
                    PlayCue(CueHaste);
                    continue;
                }
            }
        }
        if (Cue == CueHazard)
            bHazard = true;
        if (Cue == CuePain)
        {
            // LastPainTime moves only when the sound plays. With hits at 1.0, 1.2 and 1.4 seconds
            // the second is silent and the third is heard, 0.4 after the first.
            if (LastPainTime >= 0.0 && NowSeconds - LastPainTime < PainSoundGap)
                continue;
            LastPainTime = NowSeconds;
        }
        PlayCue(Cue);
    }
    return bHazard;
}

void UZvkMapGameplay::PlayCue(int32_t Cue)
{
    AZvkPawn* Owner = Pawn.Get();
    if (!Owner || Cue == CueNone)
        return;
    const std::string Path = Cue == CueLaunchPad ? std::string(LaunchPadSound) : ZvkGameplayCuePath(Cue);
    if (!Path.empty())
        Owner->Sounds->PlayGameplaySound(Path, ZvkGameplayCueVolume(Cue));
}

// An inactive status is returned early for a course without gameplay, in the editor, and while
// spectating unless a demo plays.
FZvkMapGameplayHud UZvkMapGameplay::GetHudStatus() const
{
    FZvkMapGameplayHud Status;
    const AZvkPawn* Owner = Pawn.Get();
    const zvk_course* Course = GameplayCourse();
    if (!Owner || !Course || !zvk_course_has_gameplay(Course) || (Owner->Mode().Is(EZvkPawnMode::Spectate) && !IsDemoPlaying()) ||
        Owner->Mode().Is(EZvkPawnMode::Editor))
        return Status;
    Status.bActive = true;
    const zvk_player_state& State = Owner->Run().GetSim().current;
    if (State.gameplay_section.active)
    {
        const uint32_t Loadout = Owner->Run().GetRules().loadout;
        // Either the rocket or the plasma bit hides health and armour. A loadout of 8 has neither,
        // so vitals show and haste lasts the whole run.
        Status.bShowVitals = !(Loadout & (LoadoutRocket | LoadoutPlasma));
        Status.Health = State.gameplay_section.health;
        Status.Armor = State.gameplay_section.armour;
        for (int32_t Powerup = 0; Powerup < 3; ++Powerup)
            Status.PowerupMs[Powerup] = zvk_gp_powerup_remaining(&State, Powerup);
        if (Loadout & LoadoutHaste)
            Status.PowerupMs[0] = WholeRunPowerup;
        Status.bHasHook = (State.gameplay_section.flags & HasHookFlag) != 0;
        Status.bHookOut = State.gameplay_section.hook_state != 0;
        Status.bShowFrags = zvk_gp_uses_frag_score(Course) != 0;
        Status.Frags = Status.bShowFrags ? zvk_gp_frag_score(&State) : 0;
    }
    Status.HookKey = ZvkShortKeyName(FZvkLocalProfile::Get().GetPreferences().GetActionKey("Hook"));
    if (MessageTime >= 0.0)
    {
        Status.MessageAlpha = ZvkGameplayMessageAlpha(Now() - MessageTime);
        // The lines are copied only while visible, so an expired message leaves the status without
        // text although MessageLines still holds it.
        if (Status.MessageAlpha > 0.0f)
            Status.MessageLines = MessageLines;
    }
    return Status;
}

void UZvkMapGameplay::ClearVisuals()
{
    // Meshes lists the components made by NewMeshComponent, the effects mesh included, so Effects
    // must be nulled below to avoid a dangling pointer.
    for (hv::ProceduralMeshComponent* Mesh : Meshes)
        Mesh->DestroyComponent();
    Meshes.clear();
    ItemVisuals.clear();
    MoverModels.clear();
    MoverPoses.clear();
    TeleportRings.clear();
    PickupMarks.clear();
    // No clock reading of zero or more is below -1, so the next tick is not mistaken for a
    // restart.
    LastGameplayTime = -1;
    Effects = nullptr;
    BuiltFor = nullptr;
    BuiltForLevelBuild = 0;
    bBuilt = false;
    bInlineModelsShown = false;
    bPreviewValid = false;
    PreviewClockMs = -1.0;
    MessageTime = -1.0;
    LastPainTime = -1.0;
    MessageLines.clear();
    // The sound component is not in Meshes: it is stopped here and kept for the next course.
    if (UnderwaterBed && UnderwaterBed->IsPlaying())
        UnderwaterBed->Stop();
    UnderwaterVolume = 0.0f;
}
