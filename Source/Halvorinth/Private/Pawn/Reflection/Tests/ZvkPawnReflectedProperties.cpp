/*
 * Builds the declared table of the pawn's reflected properties, one row each with name, type text,
 * specifiers, access and default. Small helpers fill in the specifiers that many rows share, and
 * BuildProperties appends the rows one after another. The accessor at the end builds the table on
 * its first call and then hands out the same read-only list. The tests bind that list against the
 * live class and report a property standing before another against the declared order, so the
 * position of a row matters as much as its text.
 */
#include "Game/Pawn/Reflection/Tests/ZvkReflectedTables.h"

namespace
{
// These short names keep the table rows on one line; they are plain constants and add no access
// levels of their own.
constexpr EZvkReflectedAccess Public = EZvkReflectedAccess::Public;
constexpr EZvkReflectedAccess Protected = EZvkReflectedAccess::Protected;
constexpr EZvkReflectedAccess Private = EZvkReflectedAccess::Private;

// A tuning value the editor and scripts may change.
FZvkReflectedProperty Tuning(std::string Name, std::string Type, std::string Default)
{
    return {std::move(Name), std::move(Type), {"EditAnywhere", "BlueprintReadWrite"}, Public, std::move(Default)};
}

// A plain reflected reference that keeps an engine object alive.
FZvkReflectedProperty Held(std::string Name, std::string Type, EZvkReflectedAccess Access)
{
    return {std::move(Name), std::move(Type), {}, Access, {}};
}

// Differs from Held only in the Transient specifier. A row moved from one helper to the other
// therefore declares another set of specifiers, which the binding check reports as a mismatch.
FZvkReflectedProperty Unsaved(std::string Name, std::string Type, EZvkReflectedAccess Access)
{
    return {std::move(Name), std::move(Type), {"Transient"}, Access, {}};
}

// Several references of one type declared together, in the order written.
void AddHeld(std::vector<FZvkReflectedProperty>& Out, std::initializer_list<const char*> Names, const std::string& Type,
             EZvkReflectedAccess Access)
{
    // Each name becomes a row of its own, so {"SurfAudio", "RailAudio", "FinishFieldAudio"}
    // appends three rows in that order. Type is copied into each row, which is why it comes in by
    // const reference and is not moved from.
    for (const char* Name : Names)
        Out.push_back(Held(Name, Type, Access));
}

// Append new rows at the place where the property is declared, not at the end. The tests also fix
// the total at 106 rows, counting every name in a grouped call, so adding or removing a property
// means changing that number too.
std::vector<FZvkReflectedProperty> BuildProperties()
{
    std::vector<FZvkReflectedProperty> Out;
    Out.push_back(Held("ChatChime", "USoundBase*", Public));
    // Written out in full because scripts may only read it: Tuning would declare
    // BlueprintReadWrite.
    Out.push_back({"WorldScale", "float", {"EditAnywhere", "BlueprintReadOnly"}, Public, "1.0"});
    Out.push_back(Tuning("MouseSensitivity", "float", "2.0"));
    // MYaw has to stay ahead of MPitch. One test swaps these two rows in its own copy and expects
    // exactly one complaint about their order.
    Out.push_back(Tuning("MYaw", "float", "0.022"));
    Out.push_back(Tuning("MPitch", "float", "0.022"));
    Out.push_back(Tuning("bInvertMouseY", "bool", "false"));
    Out.push_back(Tuning("bAutoHop", "bool", "true"));
    Out.push_back(Tuning("bSnapVelocity", "bool", "false"));
    Out.push_back(Tuning("BaseSpeed", "float", "320.0"));
    Out.push_back(Tuning("AirControl", "float", "300.0"));
    Out.push_back(Tuning("SurfAccelerate", "float", "150.0"));
    Out.push_back(Tuning("SurfWishspeedCap", "float", "30.0"));
    Out.push_back(Tuning("bBoostEnabled", "bool", "false"));
    Out.push_back(Tuning("BoostCooldownMs", "int32", "1000"));
    Out.push_back(Tuning("BoostExcessCap", "float", "350.0"));
    AddHeld(Out, {"SurfAudio", "RailAudio", "FinishFieldAudio"}, "UAudioComponent*", Public);
    // One call stands for twelve rows here. A name inserted in the middle shifts the declared
    // position of those after it.
    AddHeld(Out,
            {"SndLand", "SndLandHard", "SndRailOn", "SndRailOff", "SndSurf", "SndPB", "SndWR", "SndStart", "SndCheckpoint", "SndLaunchPad",
             "SndRespawn", "SndFinishField"},
            "USoundBase*", Public);
    AddHeld(Out, {"SndJumpVar", "SndGrindVar"}, "TArray<USoundBase*>", Public);
    AddHeld(Out, {"MusicAudioA", "MusicAudioB"}, "UAudioComponent*", Public);
    Out.push_back(Held("MusicWaves", "TArray<USoundWave*>", Public));
    Out.push_back(Unsaved("SkyActor", "AActor*", Public));
    Out.push_back(Held("EditPreviewMesh", "UProceduralMeshComponent*", Public));
    Out.push_back(Tuning("bShowGhost", "bool", "true"));
    // Editable like the tuning values but read-only to scripts, and with no default text, because
    // the reference starts null.
    Out.push_back({"Level", "AZvkLevel*", {"EditAnywhere", "BlueprintReadOnly"}, Public, {}});
    // The default here is a phrase and not a value, so code that reads Default can't assume that
    // it parses as the property's type.
    Out.push_back({"Camera", "UCameraComponent*", {"VisibleAnywhere"}, Protected, "created by the constructor"});
    Out.push_back(Held("MirrorCapture", "USceneCaptureComponent2D*", Protected));
    Out.push_back(Held("MirrorRT", "UTextureRenderTarget2D*", Protected));
    AddHeld(Out, {"GhostActor", "RecordGhostActor"}, "AZvkGhostFigure*", Private);
    Out.push_back(Held("GhostTrailMesh", "UProceduralMeshComponent*", Private));
    // Element types keep the spelling of the declaration, so TArray<TObjectPtr<AActor>> here
    // stands beside raw pointer arrays such as TArray<USoundBase*> elsewhere in the table.
    AddHeld(Out, {"LineupFigures", "CrowdFigures"}, "TArray<TObjectPtr<AActor>>", Private);
    Out.push_back(Held("OwnFigure", "AZvkRacerFigure*", Private));
    // This name, like SlipringRotor and SlipringGlow further down, is also a key in the tests'
    // list of properties without an object. Renaming it in one place alone makes the unbound list
    // and the expected list differ.
    Out.push_back(Unsaved("CircuitNativeFigure", "AZvkCircuitNativeTrial*", Private));
    Out.push_back(Held("LandingShadow", "UProceduralMeshComponent*", Private));
    Out.push_back(Held("LandingShadowMaterial", "UMaterialInstanceDynamic*", Private));
    Out.push_back(Held("Q3LandingShadow", "TObjectPtr<UZvkQ3ShadowComponent>", Private));
    Out.push_back(Held("RacerLandingShadows", "TMap<FString, TObjectPtr<UZvkQ3ShadowComponent>>", Private));
    AddHeld(Out, {"OwnWeapon", "OwnWeaponFlash"}, "UProceduralMeshComponent*", Private);
    Out.push_back(Held("RemoteAvatars", "TMap<FString, TObjectPtr<AActor>>", Private));
    Out.push_back(Held("RaceAvatars", "TMap<FString, TObjectPtr<AZvkRacerFigure>>", Private));
    Out.push_back(Held("BoostTrailMesh", "UProceduralMeshComponent*", Private));
    Out.push_back(Held("MapGameplay", "UZvkMapGameplay*", Private));
    Out.push_back(Held("WeaponEffects", "UProceduralMeshComponent*", Private));
    Out.push_back(Held("WeaponMaterials", "TArray<UMaterialInstanceDynamic*>", Private));
    Out.push_back(Held("WeaponSounds", "TArray<USoundBase*>", Private));
    Out.push_back(Held("RocketLoopAudio", "TArray<UAudioComponent*>", Private));
    Out.push_back(Held("RocketFlightSound", "USoundBase*", Private));
    Out.push_back(Held("RemoteShotEffects", "UProceduralMeshComponent*", Private));
    Out.push_back(Held("RemoteShotMaterials", "TArray<UMaterialInstanceDynamic*>", Private));
    Out.push_back(Unsaved("WeaponDisplay", "UZvkWeaponDisplay*", Private));
    AddHeld(Out, {"SpindleBody", "SpindleRotor", "SlipringBody", "SlipringRotor"}, "UStaticMeshComponent*", Private);
    Out.push_back(Held("SlipringLight", "UPointLightComponent*", Private));
    Out.push_back(Held("SlipringGlow", "TArray<UMaterialInstanceDynamic*>", Private));
    AddHeld(Out, {"RocketTrialViewmodel", "GrenadeTrialViewmodel", "BfgTrialViewmodel", "PlasmaTrialViewmodel"}, "UStaticMeshComponent*", Private);
    AddHeld(Out, {"BfgTrialMaterial", "PlasmaFlashMaterial", "PlasmaTrialMaterial"}, "UMaterialInstanceDynamic*", Private);
    AddHeld(Out, {"BfgEffects", "BfgRemoteEffects", "PlasmaEffects", "PlasmaRemoteEffects"}, "UZvkPlasmaEffects*", Private);
    Out.push_back(Held("RocketProjectileTrialEffects", "UZvkRocketProjectileEffects*", Private));
    Out.push_back(Held("PlasmaSounds", "TArray<USoundBase*>", Private));
    AddHeld(Out, {"PlasmaTrialFlash", "OwnPlasmaFlash"}, "UProceduralMeshComponent*", Private);
    AddHeld(Out, {"WeaponViewmodel", "WeaponMuzzleFlash"}, "UProceduralMeshComponent*", Private);
    Out.push_back(Held("ViewmodelMaterials", "TArray<UMaterialInstanceDynamic*>", Private));
    AddHeld(Out, {"GunEffects", "GunMarks", "GunBrass"}, "UProceduralMeshComponent*", Private);
    AddHeld(Out, {"GunTracerMaterial", "GunSparkMaterial", "GunBrassMaterial"}, "UMaterialInstanceDynamic*", Private);
    AddHeld(Out, {"GunMarkMaterials", "GunFlashMaterials"}, "TArray<UMaterialInstanceDynamic*>", Private);
    Out.push_back(Held("GunFlashLight", "UPointLightComponent*", Private));
    Out.push_back(Held("GunSounds", "TMap<FName, USoundBase*>", Private));
    Out.push_back(Unsaved("PinnedWeaponAssets", "TArray<TObjectPtr<UObject>>", Private));
    Out.push_back(Held("Q3Barrel", "UProceduralMeshComponent*", Private));
    AddHeld(Out, {"Q3Effects", "Q3RemoteEffects"}, "UZvkQ3Effects*", Private);
    Out.push_back(Held("Q3GauntletLoop", "UAudioComponent*", Private));
    return Out;
}
}

const std::vector<FZvkReflectedProperty>& ZvkPawnReflectedProperties()
{
    // The function-local static is built once, on first use, so the returned reference stays valid
    // for later callers. A caller that wants to change rows has to copy the vector first.
    static const std::vector<FZvkReflectedProperty> Properties = BuildProperties();
    return Properties;
}
