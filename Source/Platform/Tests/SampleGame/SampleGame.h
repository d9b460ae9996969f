#pragma once

// A small game on the platform layer: one pawn, one HUD, one game mode, a
// level actor with a post-update tick, a ticking component, a player
// controller and a viewport client. Each piece notes what it does in the
// trace so tests can check the frame's order.

#include "Platform/Public/World/ZvkComponents.h"
#include "Platform/Public/World/ZvkGameFramework.h"
#include "Platform/Public/World/ZvkTimers.h"
#include "Platform/Public/World/ZvkViewport.h"

#include <string>
#include <vector>

std::vector<std::string>& SampleTrace();
bool SampleModuleStarted();

class ASampleLevel : public hv::Actor
{
    HV_CLASS(ASampleLevel, hv::Actor)

public:
    ASampleLevel();
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    std::string MapFile = "Maps/test_room.map";
    int32_t Ticks = 0;
};

class USampleTrail : public hv::ActorComponent
{
    HV_CLASS(USampleTrail, hv::ActorComponent)

public:
    USampleTrail();
    void BeginPlay() override;
    void TickComponent(float DeltaSeconds) override;
    int32_t Ticks = 0;
};

class ASampleRacer : public hv::Pawn
{
    HV_CLASS(ASampleRacer, hv::Pawn)

public:
    ASampleRacer();

    void BeginPlay() override;
    void EndPlay(hv::EndPlayReason Reason) override;
    void Tick(float DeltaSeconds) override;
    void SetupPlayerInputComponent(hv::InputComponent* Input) override;
    void CalcCamera(float DeltaSeconds, hv::MinimalViewInfo& OutResult) override;

    // Console commands.
    void speed(float Value);
    void say(std::string Message);
    void later(float Seconds, std::string Command);
    void shared(int32_t Value);
    void teleport(float X, float Y, float Z);

    // Blueprint getters and a callable.
    float GetDistance() const { return Distance; }
    int32_t GetJumpCount() const { return JumpCount; }
    void ResetRun();

    float WorldScale = 1.0f;
    float Speed = 400.0f;
    std::string Label;
    ASampleLevel* Level = nullptr;
    int32_t Secret = 7;

    hv::SceneComponent* Root = nullptr;
    hv::CameraComponent* Camera = nullptr;
    hv::ProceduralMeshComponent* Body = nullptr;
    hv::PointLightComponent* Glow = nullptr;
    USampleTrail* Trail = nullptr;

    float ForwardAxis = 0.0f;
    float TurnTotal = 0.0f;
    bool bJumpHeld = false;
    int32_t JumpCount = 0;
    float Distance = 0.0f;
    int32_t Ticks = 0;
    std::string LastSaid;
    int32_t LastShared = 0;
    std::vector<std::string> KeysSeen;
    hv::TimerHandle LaterTimer;
};

class ASampleHud : public hv::Hud
{
    HV_CLASS(ASampleHud, hv::Hud)

public:
    void DrawHUD() override;
    void hud(int32_t bOn);
    void speedlines(float Scale);
    void shared(int32_t Value);
    void hudorcontroller(int32_t Value);

    float SpeedLines = 1.0f;
    int32_t LastShared = 0;
    int32_t LastHudOrController = 0;
};

class ASamplePlayerController : public hv::PlayerController
{
    HV_CLASS(ASamplePlayerController, hv::PlayerController)

public:
    void hudorcontroller(int32_t Value);
    void controlleronly(int32_t Value);
    int32_t LastValue = 0;
};

class ASampleGameMode : public hv::GameMode
{
    HV_CLASS(ASampleGameMode, hv::GameMode)

public:
    ASampleGameMode();
};

class USampleViewportClient : public hv::GameViewportClient
{
    HV_CLASS(USampleViewportClient, hv::GameViewportClient)

public:
    void Draw(hv::Canvas& Target) override;
    void SetupViewFamily(hv::SceneViewFamily& Family) override;
    float Gamma = 1.0f;
    bool bFullbright = false;
    // How many frames the view-family hook saw, and the last one's views.
    int32_t FamiliesSeen = 0;
    size_t LastViewCount = 0;
};
