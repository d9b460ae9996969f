#pragma once

#include "Game/Pawn/Actor/ZvkCenterMessage.h"
#include "Game/Pawn/Public/Slots/ZvkPracticeTools.h"
#include "Game/Pawn/Public/ZvkPawnMode.h"
#include "Game/Profile/Public/ZvkRaceTimeText.h"
#include "Platform/Public/Objects/ZvkObject.h"
#include "zvk.h"

#include <cstdint>
#include <string>

class AZvkGhostFigure;
class AZvkLevel;
class FZvkGameWeapons;
class FZvkJumpSpeedHistory;
class FZvkPawnRacers;
class IZvkDemoPlayback;
class IZvkViewHelpers;
class UZvkMapGameplay;

namespace hv
{
class CameraComponent;
class ProceduralMeshComponent;
class SceneCaptureComponent2D;
class SceneComponent;
class World;
}

// What the HUD, the lobby's state line and the figures read of the pawn,
// refreshed by the pawn where its frame's readers begin. The simulation,
// the timer, the best replay and the engine objects are pointed to, not
// copied: they are large, and the figures read them while the run steps.
struct FZvkRaceView
{
    // --- Mode ---
    // Pointed to: commands change the mode between the view's refreshes.
    const FZvkPawnMode* Mode = nullptr;

    // --- Run ---
    int32_t RunState = 0;
    // On the simulation's tick length, as the HUD's timer shows it.
    float RunSeconds = 0.0f;
    // On the rules' command time, as the state line sends it.
    float DisplaySeconds = 0.0f;
    int32_t CheckpointsHit = 0;
    int32_t CheckpointCount = 0;
    uint64_t CheckpointMask = 0;
    float BoardBestSeconds = -1.0f;
    // Pointed to, the run's own: only the HUD reads them, as it draws right
    // after the view's refresh.
    const FZvkBoardBest* Record = nullptr;
    const FZvkSplitTile* SplitNotice = nullptr;
    bool bTurnedToPractice = false;
    bool bTasRun = false;
    bool bMarkedTas = false;
    int32_t RunRestartCount = 0;
    // -1 without a start speed to show; no history while it is not shown.
    float StartSpeed = -1.0f;
    const FZvkJumpSpeedHistory* JumpSpeeds = nullptr;

    // --- Motion ---
    const zvk_sim* Simulation = nullptr;
    const zvk_timer* Timer = nullptr;
    float Speed = 0.0f;
    bool bGrounded = false;

    // --- View angles and the command the keys make ---
    float ViewPitch = 0.0f;
    float ViewYaw = 0.0f;
    int32_t ForwardMove = 0;
    int32_t RightMove = 0;
    int32_t UpMove = 0;
    uint32_t Buttons = 0;
    // Forward, Left, Back and Right held, bits 0 to 3.
    uint32_t HeldMoveKeys = 0;

    // --- Style and rules ---
    zvk_rules Rules{};
    // The run's count of rules writes that Rules was taken at; counts start
    // at 1, so 0 has never been taken.
    uint64_t RulesWriteCount = 0;
    std::string StyleName;
    std::string LoadoutName;
    float WorldScale = 1.0f;

    // --- Course ---
    std::string CourseId;
    const zvk_world* CollisionWorld = nullptr;
    const zvk_course* Course = nullptr; // null while no collision world is loaded
    bool bOnline = false;
    // Asked when drawn: it moves on after the pawn's tick.
    const UZvkMapGameplay* MapGameplay = nullptr;

    // --- Weapons ---
    bool bGunSelected = false;
    const FZvkGameWeapons* GameWeapons = nullptr;

    // --- Practice, messages and downloads ---
    std::string TasText;
    FZvkSavePointHud SavePoint;
    std::string SavePointKey;
    // The preferences' revision the key's name was taken under; 0 for none.
    uint64_t SavePointKeyRevision = 0;
    FZvkCenterMessageView CenterMessage;
    // Below 0 without a download; the status line only with one.
    double DownloadProgress = -1.0;
    std::string DownloadStatus;

    // --- Course editor ---
    std::string EditCourseName;
    float EditLift = 0.0f;
    int32_t EditRotation = 0;
    bool bEditFreeMode = false;
    int32_t EditFreeKind = 0;
    int32_t EditFamily = -1;
    int32_t EditVariant = 0;

    // --- Racers shown and demos ---
    bool bDemoPlaying = false;
    const IZvkDemoPlayback* DemoPlayback = nullptr;
    const FZvkPawnRacers* Racers = nullptr;
    std::string FollowedRacer;

    // --- Camera ---
    const hv::CameraComponent* Camera = nullptr;
    // Where the pawn stands: its root.
    const hv::SceneComponent* Body = nullptr;
    const IZvkViewHelpers* ViewHelpers = nullptr;

    // --- The figures' ghost ---
    const zvk_replay* BestReplay = nullptr;
    bool bBestReplayLoaded = false;
    bool bShowGhost = true;

    // --- The scene the figures draw into ---
    // The pawn makes these and never reads them back.
    hv::World* World = nullptr;
    AZvkLevel* Level = nullptr;
    hv::Handle<AZvkGhostFigure> Ghost;
    hv::Handle<AZvkGhostFigure> RecordGhost;
    // The ghost's place in the best replay: the pawn starts it with each
    // run, the ghost figure moves it on.
    zvk_replay_cursor* GhostCursor = nullptr;
    hv::ProceduralMeshComponent* GhostTrailMesh = nullptr;
    hv::ProceduralMeshComponent* BoostTrailMesh = nullptr;
    hv::SceneCaptureComponent2D* MirrorCapture = nullptr;
};
