/*
 * Holds the declared classes and the one declared struct, and derives the registration records
 * from them. The compact rows are expanded once into the shared class list, and
 * ZvkRegistrationRecords then groups that list by record number and adds the struct. Records are
 * not written down separately, so a changed record number or row order changes what the tests
 * expect of the registry.
 */
#include "Game/Pawn/Reflection/Tests/ZvkReflectedTables.h"

#include <map>

namespace
{
struct FClassRow
{
    const char* Name;
    const char* Parent;
    const char* Within;
    // 0 saved, 1 transient itself, 2 transient through the engine parent.
    int Transience;
    // These flags sit side by side without names in the rows, so swapping two of them still
    // compiles and declares something else.
    bool bNotPlaceable;
    bool bDefaultToInstanced;
    int Record;
};

// Row order carries meaning where classes share a record: AZvkRacerFigure must stay ahead of
// AZvkGhostFigure in record 13.
constexpr FClassRow ClassRows[] = {
    {"AZvkPawn", "APawn", "", 0, false, false, 21},
    {"AZvkHUD", "AHUD", "", 2, true, false, 16},
    {"AZvkGameMode", "AGameModeBase", "", 2, true, false, 14},
    {"UZvkGameViewportClient", "UGameViewportClient", "UEngine", 2, false, false, 15},
    {"AZvkLevel", "AActor", "", 0, false, false, 17},
    {"AZvkCityAmbience", "AActor", "", 1, false, false, 11},
    {"AZvkCityBackdrop", "AActor", "", 1, false, false, 12},
    {"UZvkMapGameplay", "UActorComponent", "", 0, false, true, 18},
    {"AZvkRacerFigure", "AActor", "", 0, false, false, 13},
    {"AZvkGhostFigure", "AZvkRacerFigure", "", 0, false, false, 13},
    {"AZvkCircuitNativeTrial", "AActor", "", 1, false, false, 10},
    {"UZvkCircuitMotionInstance", "UAnimInstance", "USkeletalMeshComponent", 2, false, false, 8},
    {"UZvkCircuitNativeImportLibrary", "UBlueprintFunctionLibrary", "", 0, false, false, 9},
    {"UZvkQ3Runtime", "UObject", "", 1, false, false, 3},
    {"UZvkQ3ShadowComponent", "USceneComponent", "", 1, false, true, 4},
    {"UZvkQ3Effects", "UActorComponent", "", 1, false, true, 2},
    {"UZvkOriginalMapComponent", "UActorComponent", "", 0, false, true, 19},
    {"UZvkOriginalMirrors", "UActorComponent", "", 0, false, true, 20},
    {"UZvkPlasmaEffects", "UActorComponent", "", 1, false, true, 1},
    {"UZvkRocketProjectileEffects", "UActorComponent", "", 1, false, true, 5},
    {"UZvkWeaponDisplay", "UObject", "", 1, false, false, 7},
    {"UZvkSpeedBackfillCommandlet", "UCommandlet", "", 2, false, false, 6},
};
}

const std::vector<FZvkReflectedClass>& ZvkReflectedClasses()
{
    static const std::vector<FZvkReflectedClass> Classes = [] {
        std::vector<FZvkReflectedClass> Out;
        // The one transience number becomes two flags: 0 gives false and false, 1 gives true and
        // false, 2 gives true and true.
        for (const FClassRow& Row : ClassRows)
            Out.push_back({Row.Name, Row.Parent, Row.Within, Row.Transience != 0, Row.Transience == 2, Row.bNotPlaceable, Row.bDefaultToInstanced,
                           Row.Record});
        return Out;
    }();
    return Classes;
}

const FZvkReflectedStruct& ZvkFadedSlotStruct()
{
    static const FZvkReflectedStruct Struct = {
        "FZvkFadedSlot",
        {{"Mesh", "TObjectPtr<UMeshComponent>", {}, EZvkReflectedAccess::Public, {}},
         {"Original", "TObjectPtr<UMaterialInterface>", {}, EZvkReflectedAccess::Public, {}}},
        7,
    };
    return Struct;
}

std::vector<FZvkRegistrationRecord> ZvkRegistrationRecords()
{
    // Within a record the classes come in the order their header declares
    // them, which is the class table's order.
    std::map<int, FZvkRegistrationRecord> ByNumber;
    for (const FZvkReflectedClass& Class : ZvkReflectedClasses())
    {
        FZvkRegistrationRecord& Record = ByNumber[Class.Record];
        Record.Number = Class.Record;
        Record.Classes.push_back(Class.Name);
    }
    // Record 7 already exists here through UZvkWeaponDisplay. Number is set only in the loop
    // above, so the struct's record must also contain a class.
    ByNumber[ZvkFadedSlotStruct().Record].Structs.push_back(ZvkFadedSlotStruct().Name);
    std::vector<FZvkRegistrationRecord> Records;
    // The map iterates by ascending key, so record 1 comes out first although the table starts
    // with record 21.
    for (auto& [Number, Record] : ByNumber)
        Records.push_back(std::move(Record));
    return Records;
}
