/*
 * Registers the pawn's properties, console commands and getters in a reflection record, and runs
 * the pawn's life from construction to the end of play. The constructor fills the slots for
 * practice, weapons, sounds, racers and the editor with objects that mostly hold the pawn itself.
 * BeginPlay then takes style, loadout and course from the local profile, settles the rules, finds
 * the spawn and builds the ghosts, mirror, trail and front end; later steps read what earlier ones
 * set, so their order matters. EndPlay releases the parts, and the accessors at the end forward to
 * the level and the lobby client.
 */
#include "Game/Pawn/Public/ZvkPawn.h"

#include "Game/Pawn/Commands/ZvkPawnCommands.h"
#include "Game/Pawn/Framework/ZvkGraphicsPreferences.h"
#include "Game/Profile/Public/ZvkPreferencesChangeMask.h"
#include "Game/Pawn/Practice/ZvkPawnRogueRun.h"
#include "Game/Pawn/Public/ZvkChaseView.h"
#include "Game/Pawn/Public/ZvkPawnCourseEditor.h"
#include "Game/Pawn/Public/ZvkPawnHeldGroups.h"
#include "Game/Pawn/Public/ZvkPractice.h"
#include "Game/Pawn/Reflection/ZvkPawnHeldObjects.h"

#include "Game/Console/Public/ZvkConsoleCommandTable.h"
#include "Game/Pawn/Public/ZvkGameplaySounds.h"
#include "Game/Pawn/Public/ZvkModule.h"
#include "Game/Pawn/Public/ZvkPawnPersonalReplay.h"
#include "Game/Pawn/Public/ZvkPawnRacers.h"
#include "Game/Pawn/Public/ZvkPawnSpectating.h"
#include "Game/Pawn/Public/ZvkPawnStartSteps.h"
#include "Game/Profile/Public/ZvkCourseCatalog.h"
#include "Game/Profile/Public/ZvkCourseNames.h"
#include "Game/Profile/Public/ZvkLocalProfile.h"
#include "Game/Profile/Public/ZvkParseStyleName.h"
#include "Game/Profile/Public/ZvkRunSpeedTracker.h"
#include "Platform/Public/Objects/ZvkClassRegistry.h"
#include "Platform/Public/Services/ZvkFileSystem.h"
#include "Platform/Public/Services/ZvkPaths.h"
#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkWorld.h"

namespace
{
// A path relative to the project directory, which BeginPlay makes absolute before it tests that
// the file exists.
constexpr const char* FallbackCourseFile = "Maps/hv_vector.map";

// A function spelled as a word of the player console binds by the word: it
// takes the spelling the word's row holds, the row's name or its alias. A
// word no row spells keeps its own, and the console-word test names it.
const char* ConsoleWord(const char* Word)
{
    const FZvkConsoleCommandInfo* Row = ZvkFindConsoleCommand(Word);
    if (!Row)
        return Word;
    // The lookup hit either the name or the alias, so a name that differs from the word means the
    // alias matched. If a row is named "Ghost", the word "ghost" binds as "Ghost". The pointer
    // returned is the row's own text or the argument itself, so both must outlive the
    // registration.
    return hv::ZvkEqualsIgnoreCase(Row->Name, Word) ? Row->Name : Row->Alias;
}

// Chains every registration onto one class builder. Commands that are also words of the player
// console go through ConsoleWord, so their spelling follows the console table; the others bind by
// the literal given here. The Include calls splice in groups of members that are described
// elsewhere.
void BuildPawnRecord(hv::PackageBuilder& Package)
{
    // The flags shared by the tunable members, which may be edited and written from outside.
    // WorldScale is kept to BlueprintReadOnly instead: BeginPlay reads it for the spawn point, the
    // ghosts and the mirror's clip plane.
    constexpr uint32_t Tuning = hv::EditAnywhere | hv::BlueprintReadWrite;
    constexpr hv::MemberAccess Protected = hv::MemberAccess::Protected;
    constexpr hv::MemberAccess Private = hv::MemberAccess::Private;
    Package.Class<AZvkPawn>("ZvkPawn")
        .Include(ZvkReflectPawnChatChime)
        .Property("WorldScale", &AZvkPawn::WorldScale, hv::EditAnywhere | hv::BlueprintReadOnly)
        .Property("MouseSensitivity", &AZvkPawn::MouseSensitivity, Tuning)
        .Property("MYaw", &AZvkPawn::MYaw, Tuning)
        .Property("MPitch", &AZvkPawn::MPitch, Tuning)
        .Property("bInvertMouseY", &AZvkPawn::bInvertMouseY, Tuning)
        .Property("bAutoHop", &AZvkPawn::bAutoHop, Tuning)
        .Property("bSnapVelocity", &AZvkPawn::bSnapVelocity, Tuning)
        .Property("BaseSpeed", &AZvkPawn::BaseSpeed, Tuning)
        .Property("AirControl", &AZvkPawn::AirControl, Tuning)
        .Property("SurfAccelerate", &AZvkPawn::SurfAccelerate, Tuning)
        .Property("SurfWishspeedCap", &AZvkPawn::SurfWishspeedCap, Tuning)
        .Property("bBoostEnabled", &AZvkPawn::bBoostEnabled, Tuning)
        .Property("BoostCooldownMs", &AZvkPawn::BoostCooldownMs, Tuning)
        .Property("BoostExcessCap", &AZvkPawn::BoostExcessCap, Tuning)
        .Include(ZvkReflectPawnSounds)
        .Include(ZvkReflectPawnSky)
        .Property("EditPreviewMesh", &AZvkPawn::EditPreviewMesh)
        .Property("bShowGhost", &AZvkPawn::bShowGhost, Tuning)
        .Include(ZvkPawnHeldGroup("level"))
        .Property("Camera", &AZvkPawn::Camera, hv::VisibleAnywhere, Protected)
        .Property("MirrorCapture", &AZvkPawn::MirrorCapture, hv::PropertyNone, Protected)
        .Property("MirrorRT", &AZvkPawn::MirrorRT, hv::PropertyNone, Protected)
        .Include(ZvkPawnHeldGroup("ghosts"))
        .Property("GhostTrailMesh", &AZvkPawn::GhostTrailMesh, hv::PropertyNone, Private)
        .Include(ZvkReflectPawnFigures)
        .Property("BoostTrailMesh", &AZvkPawn::BoostTrailMesh, hv::PropertyNone, Private)
        .Property("MapGameplay", &AZvkPawn::MapGameplay, hv::PropertyNone, Private)
        .Include(ZvkPawnHeldGroup("weapons"))
        .Exec("aircontrol", &AZvkPawn::aircontrol, {"Value"})
        .Exec("autohop", &AZvkPawn::autohop, {"bOn"})
        .Exec("autoshot", &AZvkPawn::autoshot, {"Delay", "Name"})
        .Exec("basespeed", &AZvkPawn::basespeed, {"Value"})
        .Exec("boostfull", &AZvkPawn::boostfull)
        .Exec("boostmeter", &AZvkPawn::boostmeter, {"CooldownMs", "ExcessCap"})
        .Exec("cancel", &AZvkPawn::cancel)
        .Exec("chat", &AZvkPawn::chat, {"Message"})
        .Exec(ConsoleWord("chatbubbles"), &AZvkPawn::chatbubbles, {"bOn"})
        .Exec("clipplane", &AZvkPawn::clipplane, {"bOn"})
        .Exec("connectlobby", &AZvkPawn::connectlobby, {"Host", "Port"})
        .Exec("disconnectlobby", &AZvkPawn::disconnectlobby)
        .Exec("drive", &AZvkPawn::drive, {"bOn", "DelaySec"})
        .Exec("edit", &AZvkPawn::edit, {"Name"})
        .Exec("edithelp", &AZvkPawn::edithelp)
        .Exec("feel", &AZvkPawn::feel)
        .Exec("figurecrowd", &AZvkPawn::figurecrowd, {"Count", "Layout", "bPark"})
        .Exec("figurepose", &AZvkPawn::figurepose, {"Mode", "View"})
        .Exec("fjshow", &AZvkPawn::fjshow, {"Move", "X", "Y", "Z", "Yaw", "CameraAzimuth", "StepMs", "Folder"})
        .Exec(ConsoleWord("follow"), &AZvkPawn::follow)
        .Exec("frontendpage", &AZvkPawn::frontendpage, {"Page"})
        .Getter("GetBestSeconds", &AZvkPawn::GetBestSeconds)
        .Getter("GetCheckpointCount", &AZvkPawn::GetCheckpointCount)
        .Getter("GetCheckpointsHit", &AZvkPawn::GetCheckpointsHit)
        .Getter("GetDisplaySeconds", &AZvkPawn::GetDisplaySeconds)
        .Getter("GetDisplaySpeed", &AZvkPawn::GetDisplaySpeed)
        .Getter("GetElapsedSeconds", &AZvkPawn::GetElapsedSeconds)
        .Getter("GetGhostSeconds", &AZvkPawn::GetGhostSeconds)
        .Getter("GetRunSeconds", &AZvkPawn::GetRunSeconds)
        .Getter("GetRunState", &AZvkPawn::GetRunState)
        .Getter("GetSpeed", &AZvkPawn::GetSpeed)
        .Getter("GetSplitSeconds", &AZvkPawn::GetSplitSeconds, {"Checkpoint"})
        .Getter("GetTickCount", &AZvkPawn::GetTickCount)
        .Exec(ConsoleWord("ghost"), &AZvkPawn::ghost, {"bOn"})
        .Exec("ghostpose", &AZvkPawn::ghostpose, {"bOn"})
        .Exec("gpworld", &AZvkPawn::gpworld, {"Who"})
        .Exec("grid", &AZvkPawn::grid, {"Size"})
        .Exec(ConsoleWord("gun"), &AZvkPawn::gun, {"Which"})
        .Exec("gunlineup", &AZvkPawn::gunlineup, {"View", "KindA", "KindB"})
        .Exec("gunphoto", &AZvkPawn::gunphoto, {"Index"})
        .Exec("gunphotos", &AZvkPawn::gunphotos, {"Folder", "Delay"})
        .Exec("gunpose", &AZvkPawn::gunpose, {"Mode", "Arg", "Delay", "Sweep"})
        .Exec("gunrack", &AZvkPawn::gunrack, {"View"})
        .Exec("gunspot", &AZvkPawn::gunspot, {"X", "Y", "Z", "Yaw", "Pitch", "Delay", "Drive"})
        .Exec("helperpose", &AZvkPawn::helperpose, {"Keys", "Speed", "Offset", "bGround", "bKeep"})
        .Exec("hookfire", &AZvkPawn::hookfire, {"Held"})
        .Exec("invertY", &AZvkPawn::invertY, {"bOn"})
        .Getter("IsOnGround", &AZvkPawn::IsOnGround)
        .Exec(ConsoleWord("kill"), &AZvkPawn::kill)
        .Exec("later", &AZvkPawn::later, {"Seconds", "Command"})
        .Exec("lift", &AZvkPawn::lift, {"Height"})
        .Exec(ConsoleWord("loadout"), &AZvkPawn::loadout, {"Which"})
        .Exec(ConsoleWord("map"), &AZvkPawn::map, {"Name"})
        .Exec(ConsoleWord("maps"), &AZvkPawn::maps)
        .Exec("mapvotepick", &AZvkPawn::mapvotepick, {"Card"})
        .Exec("menu", &AZvkPawn::menu)
        .Exec("mirror", &AZvkPawn::mirror, {"bOn"})
        .Exec("mirrorinfo", &AZvkPawn::mirrorinfo)
        .Exec(ConsoleWord("move"), &AZvkPawn::move, {"Name"})
        .Exec(ConsoleWord("music"), &AZvkPawn::music, {"Arg"})
        .Exec(ConsoleWord("noclip"), &AZvkPawn::noclip, {"bOn"})
        .Exec("overclock", &AZvkPawn::overclock, {"bOn"})
        .Exec("pheight", &AZvkPawn::pheight, {"Value"})
        .Exec("piece", &AZvkPawn::piece, {"Name"})
        .Exec("play", &AZvkPawn::play)
        .Exec("quickpage", &AZvkPawn::quickpage, {"Page"})
        .Exec("racerfigure", &AZvkPawn::racerfigure, {"Style"})
        .Exec(ConsoleWord("racers"), &AZvkPawn::racers, {"bOn"})
        .Exec("recordghostpose", &AZvkPawn::recordghostpose, {"Mode", "Name"})
        .Exec("reflstrength", &AZvkPawn::reflstrength, {"Value"})
        .Callable("ResetToStart", &AZvkPawn::ResetToStart)
        .Exec("rogue", &AZvkPawn::rogue, {"Arg"})
        .Exec("runbot", &AZvkPawn::runbot)
        .Exec("runinfo", &AZvkPawn::runinfo)
        .Exec("savepointpose", &AZvkPawn::savepointpose, {"Mode", "Fill", "Delay"})
        .Exec(ConsoleWord("sens"), &AZvkPawn::sens, {"Value"})
        .Exec("shotcam", &AZvkPawn::shotcam, {"X", "Y", "Z", "Pitch", "Yaw"})
        .Exec("snap", &AZvkPawn::snap, {"bOn"})
        .Exec("snd", &AZvkPawn::snd, {"Scale"})
        .Exec("sndgrind", &AZvkPawn::sndgrind, {"Which"})
        .Exec("sndinfo", &AZvkPawn::sndinfo)
        .Exec("sndjump", &AZvkPawn::sndjump, {"Which"})
        .Exec("sndtest", &AZvkPawn::sndtest)
        .Exec(ConsoleWord("spectate"), &AZvkPawn::spectate, {"bOn"})
        .Exec("suitlineup", &AZvkPawn::suitlineup, {"View", "Colors"})
        .Exec("surf", &AZvkPawn::surf, {"Accel", "Cap"})
        .Exec("thirdperson", &AZvkPawn::thirdperson, {"Mode"})
        .Exec("times", &AZvkPawn::times)
        .Exec("undo", &AZvkPawn::undo)
        .Exec("weapon", &AZvkPawn::weapon, {"Slot"})
        .Exec("weapondump", &AZvkPawn::weapondump, {"Kind", "Path"})
        .Exec("weaponfire", &AZvkPawn::weaponfire, {"Held"})
        .Exec("weaponjump", &AZvkPawn::weaponjump, {"Delay", "X", "Y", "Z", "Yaw", "Pitch"})
        .Exec("weaponpreview", &AZvkPawn::weaponpreview, {"Kind", "bFlash"});
}

// Constructed during static initialisation, which passes on the address of BuildPawnRecord
// together with the package path. Nothing in this file calls the builder directly.
const hv::CompiledInRecord GPawnRecord(21, "/Script/Halvorinth", &BuildPawnRecord);

// The course a profile last raced: its file, or the fallback course when
// neither exists on this PC.
std::string LastCourseFile(const std::string& LastCourse)
{
    // An empty path selects the fallback. The fallback itself is not tested here, so the caller
    // still has to check that the file exists.
    std::string Path = ZvkCourseVariantPath(LastCourse, 0, {});
    return Path.empty() ? std::string(FallbackCourseFile) : Path;
}

// Course ids compare without regard to case, so "HV_Vector" and "hv_vector" are one course. Two
// empty ids count as the same, which keeps BeginPlay from loading anything when neither the
// profile nor the level names a course.
bool SameCourse(const std::string& A, const std::string& B)
{
    return (A.empty() && B.empty()) || hv::ZvkEqualsIgnoreCase(A, B);
}
}

// InputPart and CommandPart receive the pawn before this body has run, so their constructors
// cannot rely on the components and slots that are filled below.
AZvkPawn::AZvkPawn() : InputPart(*this), CommandPart(std::make_unique<FZvkPawnCommands>(*this))
{
    // A reader before the view's first refresh still sees the pawn's own mode.
    ShownRaceView.Mode = &PawnMode;
    // The root has to exist before the camera, which attaches to it.
    Root = CreateDefaultSubobject<hv::SceneComponent>("Root");
    SetRootComponent(Root);
    Camera = CreateDefaultSubobject<hv::CameraComponent>("Camera");
    Camera->SetupAttachment(Root);
    AutoPossessPlayer = 0;
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.Group = hv::TickGroup::PrePhysics;
    // One FZvkPractice serves both slots, so the practice tools and the saved positions share
    // their state. Putting another object in just one of the slots would split that state.
    const auto Tools = std::make_shared<FZvkPractice>(*this);
    PracticeTools.Set(Tools);
    SavedPositions.Set(Tools);
    Weapons.Set(MakeWeapons());
    // The start steps are called at four points of the pawn's life: here, at the start of
    // BeginPlay, again once MapGameplay is initialised, and near the end of EndPlay.
    ZvkConstructPawnStartSteps(*this);
    // After the figures are in: the chase view takes its own figure from them.
    ViewHelpers.Set(std::make_shared<FZvkChaseView>(*this));
    // Held twice: as its concrete type in GameplaySounds and behind the Sounds slot. Both share
    // ownership of the one object.
    GameplaySounds = std::make_shared<FZvkGameplaySounds>(*this);
    Sounds.Set(GameplaySounds);
    RogueRun = std::make_shared<FZvkPawnRogueRun>(*this);
    Racers = std::make_shared<FZvkPawnRacers>(*this);
    // The spectator comes from the racers, so Racers must be made before this slot is filled.
    Spectating.Set(Racers->GetSpectator());
    CourseEditor.Set(std::make_shared<FZvkPawnCourseEditor>(*this));
}

// Defaulted here, where ZvkPawnCommands.h is included: the unique_ptr in CommandPart needs the
// complete type to delete it.
AZvkPawn::~AZvkPawn() = default;

// Gets back the concrete type behind the PracticeTools slot and so relies on the constructor
// having stored an FZvkPractice there.
FZvkPractice* AZvkPawn::Practice() const
{
    return PracticeTools.As<FZvkPractice>();
}

void AZvkPawn::BeginPlay()
{
    Super::BeginPlay();
    ZvkPreparePawnStart(*this);

    FZvkLocalProfile& Profile = FZvkLocalProfile::Get();
    Profile.Load();
    const FZvkPreferences& Preferences = Profile.GetPreferences();

    // Style goes into the parser as CPM, so a movement name that leaves it untouched starts the
    // pawn in CPM.
    uint32_t Style = ZVK_STYLE_CPM;
    ZvkParseStyleName(Preferences.movement, Style);
    RaceRun.SetStyleDefaults(Style);
    uint32_t Mask = 0;
    // An empty or unreadable weapon list leaves the loadout as RaceRun already has it. The mask is
    // cut to the ZVK_LOADOUT_ALL bits before it is narrowed to eight.
    if (!Preferences.movementWeapons.empty() && zvk_loadout_parse(Preferences.movementWeapons.c_str(), &Mask))
        RaceRun.SetLoadoutMask(static_cast<uint8_t>(Mask & ZVK_LOADOUT_ALL));

    if (Level.Get())
    {
        const std::string LastCourse = ZvkNormalizeCourseId(Preferences.lastCourse);
        // The level may already hold the profile's course, and then nothing is loaded a second
        // time.
        if (!SameCourse(LastCourse, LevelCourse->GetCourseId()))
        {
            const std::string Path = LastCourseFile(LastCourse);
            // A course file that is not on this PC would leave no course at
            // all; the start-up map's own course is then kept.
            if (hv::ZvkFileExists(hv::ZvkIsAbsolutePath(Path) ? Path : hv::ZvkMakeAbsolutePath(Path, hv::ZvkProjectDir())))
                LevelCourse->LoadCourseFile(Path);
        }
    }

    // Must follow the style, loadout and course above and come before the spawn and the ghosts:
    // the start is looked up by the rules' style, and the ghost's replay path contains the rules
    // hash.
    RaceRun.RebuildRules();
    float Spawn[3] = {0.0f, 0.0f, 0.0f};
    if (LevelCourse->GetCollisionWorld() && LevelCourse->HasPlayerStart())
    {
        // Starts from the current view yaw, so the view keeps its direction if the lookup does not
        // write one.
        float StartYaw = View().Yaw();
        LevelCourse->FindPlayerStart(RaceRun.GetRules().style, Spawn, StartYaw);
        View().SetYaw(StartYaw);
    }
    else
    {
        // Without a course start the pawn spawns where its actor stands. World units become course
        // units by dividing by the scale and flipping Y: at WorldScale 2.5 the location (250, 100,
        // 50) becomes (100, -40, 20). A scale of zero counts as 1, which avoids a division by
        // zero.
        const hv::Vector3 Location = GetActorLocation();
        const double Scale = WorldScale != 0.0f ? WorldScale : 1.0;
        Spawn[0] = static_cast<float>(Location.X / Scale);
        Spawn[1] = static_cast<float>(-Location.Y / Scale);
        Spawn[2] = static_cast<float>(Location.Z / Scale);
    }
    RaceRun.BeginPlay(Spawn);

    if (hv::World* Where = GetWorld())
    {
        // The path is built from the map hash, the rules hash and the board in use, so the course
        // and rules must be settled by now. The ghosts take their appearance from that same
        // replay.
        const std::string ReplayPath = ZvkRecordGhostReplayPath(GetMapHash(), RaceRun.GetRulesHash(), RaceRun.IsOnlineBoard());
        const FZvkPawnGhosts Ghosts = Figures->MakeGhosts(*Where, WorldScale, ZvkLoadGhostAppearance(ReplayPath));
        GhostActor = Ghosts.Ghost;
        GhostTrailMesh = Ghosts.GhostTrail;
        RecordGhostActor = Ghosts.RecordGhost;
    }

    MirrorRT = hv::NewSharedObject<hv::TextureRenderTarget2D>(this, "MirrorRT");
    // Half-float channels let the reflection hold values brighter than 1, which an 8-bit target
    // would clamp.
    MirrorRT->PixelFormat = hv::TextureRenderTarget2D::Format::Rgba16f;
    MirrorRT->ClearColor = {0.0f, 0.0f, 0.0f, 1.0f};
    MirrorCapture = NewComponent<hv::SceneCaptureComponent2D>("MirrorCapture");
    MirrorCapture->AttachToComponent(Root);
    // Attached to the root but absolute in place and rotation, so the capture does not follow the
    // pawn by itself; whatever aims it has to set a world transform.
    MirrorCapture->SetUsingAbsoluteLocation(true);
    MirrorCapture->SetUsingAbsoluteRotation(true);
    MirrorCapture->bCaptureEveryFrame = true;
    // Only the level's surfaces that sample the mirror make it worth a pass.
    MirrorCapture->bCaptureOnlyWhileShown = true;
    MirrorCapture->bCaptureOnMovement = false;
    MirrorCapture->bEnableClipPlane = true;
    // The plane faces up and lies half a course unit above zero, at 1.25 world units for a
    // WorldScale of 2.5.
    MirrorCapture->ClipPlaneBase = {0.0, 0.0, 0.5 * WorldScale};
    MirrorCapture->ClipPlaneNormal = {0.0, 0.0, 1.0};
    MirrorCapture->TextureTarget = MirrorRT;
    MirrorCapture->RegisterComponent();
    // Takes both the capture and its target, so it runs once the two exist and are linked. The
    // level is given the same texture on the next line, and its surfaces can then sample it.
    ZvkApplyReflections(Preferences.reflections, *MirrorCapture, *MirrorRT);
    LevelCourse->SetReflectionTexture(MirrorRT);

    BoostTrailMesh = NewComponent<hv::ProceduralMeshComponent>("BoostTrailMesh");
    // The trail too is absolute, so it does not slide or turn with the pawn it is attached to.
    BoostTrailMesh->AttachToComponent(Root);
    BoostTrailMesh->SetUsingAbsoluteLocation(true);
    BoostTrailMesh->SetUsingAbsoluteRotation(true);
    BoostTrailMesh->SetCastShadow(false);
    BoostTrailMesh->SetCollisionEnabled(false);
    // A material that fails to load is skipped, and the mesh is still registered without it.
    if (std::shared_ptr<hv::MaterialInterface> Trail = hv::LoadAsset<hv::MaterialInterface>("/Game/Materials/MI_boost_trail"))
        BoostTrailMesh->SetMaterial(0, Trail);
    BoostTrailMesh->RegisterComponent();

    MapGameplay = NewComponent<UZvkMapGameplay>("MapGameplay");
    MapGameplay->RegisterComponent();
    // Runs after RegisterComponent and before the start steps begin, so those find the map
    // gameplay already tied to the pawn.
    MapGameplay->Initialize(this);
    // The later subsystems are in before the sounds, the front end and the checks start.
    ZvkBeginPawnStartSteps(*this);

    // MayCheckBoardOrigin refuses until this is set, so board rows that arrive during the steps
    // above cannot start a replay sync on a pawn that is half set up.
    bBegunPlay = true;
    Sounds->LoadGameplaySounds();
    Sounds->SetupMusic();
    BuildFrontEnd();
    // Applies every preference category, and does so only now because the sounds, the music and
    // the front end have to exist first. The front end is opened after that, with the preferences
    // in place.
    ApplyPreferencesCore(Profile.GetPreferences(), false, ZvkPreferenceCategory::All);
    SetFrontEndOpen(true, false);
    ViewHelpers->StartVisualChecks();
}

// Takes the pawn apart while the subsystems still exist. The base class comes last here, just as
// it comes first in BeginPlay.
void AZvkPawn::EndPlay(hv::EndPlayReason Reason)
{
    // Pending reports go out before the disconnect, since afterwards there is no connection to
    // carry them.
    LobbyClient->FlushPendingReports();
    DisconnectLobby();
    Racers->ReleaseAll();
    ZvkRemoveRunSpeedTracker(*this);
    Demos->ReleaseOnEndPlay();
    Demos->StopUploads();
    Weapons->DestroyViewmodels();
    TearDownFrontEnd();
    RaceRun.EndPlay();
    // The start steps began before the sounds and the front end were set up, so they end after the
    // front end is torn down.
    ZvkEndPawnStartSteps(*this);
    Super::EndPlay(Reason);
}

// Does nothing during a rogue run. Otherwise it lets go of held input and stops the run's counting
// before the rules change, so that neither carries over, and resets the run only once the new
// rules are built.
void AZvkPawn::SetStyle(int32_t Style)
{
    if (RogueRun->IsActive())
        return;
    InputPart.ReleaseHeldInput();
    RaceRun.StopRunCounting();
    // The defaults feed the rebuild on the next line; in the other order the rules would still be
    // those of the old style.
    RaceRun.SetStyleDefaults(static_cast<uint32_t>(Style));
    RaceRun.RebuildRules();
    PawnMode.Leave(EZvkPawnMode::Posed);
    RaceRun.ResetRun();
}

void AZvkPawn::ResetToStart()
{
    RaceRun.ResetToStart();
}

const zvk_world* AZvkPawn::GetCollisionWorld() const
{
    return LevelCourse->GetCollisionWorld();
}

const zvk_course* AZvkPawn::GetLoadedCourse() const
{
    return LevelCourse->GetLoadedCourse();
}

// Null unless the level has both a collision world and map entities, so callers must be ready for
// null even when a course is loaded.
const zvk_map* AZvkPawn::GetCourseEntities() const
{
    return LevelCourse->GetCollisionWorld() && LevelCourse->HasMapEntities() ? LevelCourse->GetMapEntities() : nullptr;
}

// Returns false and leaves both outputs untouched when the course has no player start.
bool AZvkPawn::FindCourseStart(uint32_t Style, float OutOrigin[3], float& OutYaw) const
{
    if (!LevelCourse->HasPlayerStart())
        return false;
    LevelCourse->FindPlayerStart(Style, OutOrigin, OutYaw);
    return true;
}

// Returns a reference, so the case without a collision world also needs a lasting string, which
// ZvkNoCourseId supplies.
const std::string& AZvkPawn::GetCourseId() const
{
    return LevelCourse->GetCollisionWorld() ? LevelCourse->GetCourseId() : ZvkNoCourseId();
}

// Part of the key for boards and replay files, along with the rules hash.
uint32_t AZvkPawn::GetMapHash() const
{
    return LevelCourse->GetMapHash();
}

// True as soon as the lobby is connected, which does not yet mean that the server has welcomed
// this player.
bool AZvkPawn::IsOnline() const
{
    return LobbyClient->IsConnected();
}
