/*
 * Pins the declared reflection tables to literal expectations, so that a change to the tested
 * counts, order or sampled rows must be matched by a change here. Most tests read the tables
 * directly: functions, properties, registration records and classes, with the larger tables
 * sampled through short case lists. The last test covers the two type-text conversions that the
 * binders rely on to compare a declared type with a registry type. The binders themselves are not
 * called, and the tests share nothing but the tables, so they can run in any order.
 */
#include "Game/Pawn/Reflection/Tests/ZvkReflectedTables.h"
#include "Game/Pawn/Reflection/Tests/ZvkReflectionBinding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace
{
// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char may hold. Text is a copy, so the caller's string keeps its case.
std::string Lower(std::string Text)
{
    std::transform(Text.begin(), Text.end(), Text.begin(), [](unsigned char C) { return char(std::tolower(C)); });
    return Text;
}

// Flattens the parameters into one string so that a single comparison covers types, names, count
// and order. Two floats X and Y give "float X, float Y", and a function without parameters gives
// an empty string.
std::string ParameterText(const FZvkReflectedFunction& Function)
{
    std::string Text;
    for (const FZvkReflectedParameter& Parameter : Function.Parameters)
        Text += (Text.empty() ? "" : ", ") + Parameter.Type + " " + Parameter.Name;
    return Text;
}

// Joins the specifiers in table order, so the same specifiers in another order would fail a
// comparison. A property with none gives "-", which makes the bare rows stand out in the case
// list.
std::string SpecifierText(const FZvkReflectedProperty& Property)
{
    std::string Text;
    for (const std::string& Specifier : Property.Specifiers)
        Text += (Text.empty() ? "" : ", ") + Specifier;
    return Text.empty() ? "-" : Text;
}

TEST(ZvkReflectedTables, ThePawnDeclares80Commands13GettersAndOneCallableInNameOrder)
{
    const std::vector<FZvkReflectedFunction>& Functions = ZvkPawnReflectedFunctions();
    // The total has to agree with the three counts below: 80 + 13 + 1 = 94. A new function changes
    // this number and the count of its kind.
    ASSERT_EQ(Functions.size(), 94u);
    const auto CountOf = [&](EZvkReflectedFunctionKind Kind) {
        return std::count_if(Functions.begin(), Functions.end(), [&](const FZvkReflectedFunction& Function) { return Function.Kind == Kind; });
    };
    EXPECT_EQ(CountOf(EZvkReflectedFunctionKind::Command), 80);
    EXPECT_EQ(CountOf(EZvkReflectedFunctionKind::Getter), 13);
    EXPECT_EQ(CountOf(EZvkReflectedFunctionKind::Callable), 1);
    // Strictly less also rules out two names that differ only in case. Lowering matters for mixed
    // names: "GetSplitSeconds" belongs before "gunspot" and after "connectlobby", while a plain
    // comparison would put it before "aircontrol" because capitals sort first.
    for (size_t Index = 1; Index < Functions.size(); ++Index)
        EXPECT_LT(Lower(Functions[Index - 1].Name), Lower(Functions[Index].Name)) << "declared in name order, without regard to case";
    for (const FZvkReflectedFunction& Function : Functions)
    {
        // Compares two truths, so it works both ways: a getter must have a return type, and a
        // command or callable must have none.
        EXPECT_EQ(Function.Kind == EZvkReflectedFunctionKind::Getter, !Function.ReturnType.empty()) << Function.Name;
        if (Function.Kind == EZvkReflectedFunctionKind::Command)
        {
            EXPECT_TRUE(Function.Name == "invertY" || Function.Name == Lower(Function.Name)) << Function.Name << ": commands are lower case";
        }
    }
}

TEST(ZvkReflectedTables, FunctionsCarryTheirParametersInDeclarationOrder)
{
    struct FCase
    {
        const char* Name;
        const char* Parameters;
        const char* Returns;
    };
    // Each case is looked up by name, so the order of this list is free. An empty Parameters or
    // Returns text stands for a function that takes or returns nothing.
    const std::vector<FCase> Cases = {
        {"aircontrol", "float Value", ""},
        {"boostfull", "", ""},
        {"connectlobby", "FString Host, int32 Port", ""},
        {"fjshow", "FString Move, float X, float Y, float Z, float Yaw, float CameraAzimuth, float StepMs, FString Folder", ""},
        {"GetSplitSeconds", "int32 Checkpoint", "float"},
        {"GetRunState", "", "int32"},
        {"gunspot", "float X, float Y, float Z, float Yaw, float Pitch, float Delay, int32 Drive", ""},
        {"helperpose", "FString Keys, float Speed, float Offset, int32 bGround, int32 bKeep", ""},
        {"IsOnGround", "", "bool"},
        {"later", "float Seconds, FString Command", ""},
        {"noclip", "float Speed", ""},
        {"shotcam", "float X, float Y, float Z, float Pitch, float Yaw", ""},
        {"weaponjump", "float Delay, float X, float Y, float Z, float Yaw, float Pitch", ""},
        {"weaponpreview", "int32 Kind, int32 bFlash", ""},
    };
    const std::vector<FZvkReflectedFunction>& Functions = ZvkPawnReflectedFunctions();
    for (const FCase& Case : Cases)
    {
        const auto Found = std::find_if(Functions.begin(), Functions.end(), [&](const FZvkReflectedFunction& F) { return F.Name == Case.Name; });
        // Must be an ASSERT, since the lines below dereference Found and a missing function would
        // leave it at the end iterator.
        ASSERT_NE(Found, Functions.end()) << Case.Name;
        EXPECT_EQ(ParameterText(*Found), Case.Parameters) << Case.Name;
        EXPECT_EQ(Found->ReturnType, Case.Returns) << Case.Name;
    }
    // Together with the order test, these two lines fix the ends of the table: a function sorting
    // before "aircontrol" or after "weaponpreview" needs them changed.
    EXPECT_EQ(Functions.front().Name, "aircontrol");
    EXPECT_EQ(Functions.back().Name, "weaponpreview");
}

TEST(ZvkReflectedTables, ThePawnDeclares106PropertiesInTheirOrder)
{
    const std::vector<FZvkReflectedProperty>& Properties = ZvkPawnReflectedProperties();
    // Stops the test on a wrong size before the cases index the table directly; the highest index
    // used is 105, the last of 106 rows.
    ASSERT_EQ(Properties.size(), 106u);
    struct FCase
    {
        // Zero-based place in the table. Properties are checked by place and not looked up by
        // name, so inserting one shifts every later case by one.
        size_t Index;
        const char* Name;
        const char* Type;
        const char* Specifiers;
        EZvkReflectedAccess Access;
        const char* Default;
    };
    constexpr EZvkReflectedAccess Public = EZvkReflectedAccess::Public;
    constexpr EZvkReflectedAccess Private = EZvkReflectedAccess::Private;
    // Defaults are compared as text, so "1.0" and "1" would differ, and an empty text means that
    // the table gives no default. Rows are samples around the places where type, specifiers or
    // access change, not the whole table.
    const std::vector<FCase> Cases = {
        {0, "ChatChime", "USoundBase*", "-", Public, ""},
        {1, "WorldScale", "float", "EditAnywhere, BlueprintReadOnly", Public, "1.0"},
        {2, "MouseSensitivity", "float", "EditAnywhere, BlueprintReadWrite", Public, "2.0"},
        {13, "BoostCooldownMs", "int32", "EditAnywhere, BlueprintReadWrite", Public, "1000"},
        {15, "SurfAudio", "UAudioComponent*", "-", Public, ""},
        {17, "FinishFieldAudio", "UAudioComponent*", "-", Public, ""},
        {18, "SndLand", "USoundBase*", "-", Public, ""},
        {29, "SndFinishField", "USoundBase*", "-", Public, ""},
        {31, "SndGrindVar", "TArray<USoundBase*>", "-", Public, ""},
        {34, "MusicWaves", "TArray<USoundWave*>", "-", Public, ""},
        {35, "SkyActor", "AActor*", "Transient", Public, ""},
        {38, "Level", "AZvkLevel*", "EditAnywhere, BlueprintReadOnly", Public, ""},
        {39, "Camera", "UCameraComponent*", "VisibleAnywhere", EZvkReflectedAccess::Protected, "created by the constructor"},
        {41, "MirrorRT", "UTextureRenderTarget2D*", "-", EZvkReflectedAccess::Protected, ""},
        {43, "RecordGhostActor", "AZvkGhostFigure*", "-", Private, ""},
        {52, "RacerLandingShadows", "TMap<FString, TObjectPtr<UZvkQ3ShadowComponent>>", "-", Private, ""},
        {101, "PinnedWeaponAssets", "TArray<TObjectPtr<UObject>>", "Transient", Private, ""},
        {105, "Q3GauntletLoop", "UAudioComponent*", "-", Private, ""},
    };
    for (const FCase& Case : Cases)
    {
        const FZvkReflectedProperty& Property = Properties[Case.Index];
        EXPECT_EQ(Property.Name, Case.Name) << "property " << Case.Index;
        EXPECT_EQ(Property.Type, Case.Type) << Case.Name;
        EXPECT_EQ(SpecifierText(Property), Case.Specifiers) << Case.Name;
        EXPECT_EQ(Property.Access, Case.Access) << Case.Name;
        EXPECT_EQ(Property.Default, Case.Default) << Case.Name;
    }
    // Counts rows whose only specifier is Transient, as the joined text must equal that one word;
    // a row with "Transient, EditAnywhere" would not be counted.
    const auto Transient = std::count_if(Properties.begin(), Properties.end(), [](const FZvkReflectedProperty& P) { return SpecifierText(P) == "Transient"; });
    EXPECT_EQ(Transient, 4) << "SkyActor, CircuitNativeFigure, WeaponDisplay and PinnedWeaponAssets are never saved";
}

TEST(ZvkReflectedTables, TheModuleHands22ClassesAndAStructOverIn21Records)
{
    // There is one class more than there are records because AZvkRacerFigure and AZvkGhostFigure
    // share record 13; each other record holds a single class.
    ASSERT_EQ(ZvkReflectedClasses().size(), 22u);
    const std::vector<std::vector<std::string>> ClassesByRecord = {
        {"UZvkPlasmaEffects"}, {"UZvkQ3Effects"}, {"UZvkQ3Runtime"}, {"UZvkQ3ShadowComponent"}, {"UZvkRocketProjectileEffects"},
        {"UZvkSpeedBackfillCommandlet"}, {"UZvkWeaponDisplay"}, {"UZvkCircuitMotionInstance"}, {"UZvkCircuitNativeImportLibrary"},
        {"AZvkCircuitNativeTrial"}, {"AZvkCityAmbience"}, {"AZvkCityBackdrop"}, {"AZvkRacerFigure", "AZvkGhostFigure"}, {"AZvkGameMode"},
        {"UZvkGameViewportClient"}, {"AZvkHUD"}, {"AZvkLevel"}, {"UZvkMapGameplay"}, {"UZvkOriginalMapComponent"}, {"UZvkOriginalMirrors"},
        {"AZvkPawn"},
    };
    const std::vector<FZvkRegistrationRecord> Records = ZvkRegistrationRecords();
    // Equal sizes are needed before the loop, which uses one index for both lists.
    ASSERT_EQ(Records.size(), ClassesByRecord.size());
    for (size_t Index = 0; Index < Records.size(); ++Index)
    {
        // Record numbers start at 1 while the index starts at 0, so the entry at index 12 must
        // carry number 13.
        EXPECT_EQ(Records[Index].Number, int(Index) + 1);
        EXPECT_EQ(Records[Index].Classes, ClassesByRecord[Index]) << "record " << Index + 1;
        // Index 6 is record 7, the one with UZvkWeaponDisplay; it alone brings a struct, and every
        // other record must have an empty struct list.
        EXPECT_EQ(Records[Index].Structs, Index == 6 ? std::vector<std::string>{"FZvkFadedSlot"} : std::vector<std::string>{});
    }
    const FZvkReflectedStruct& Slot = ZvkFadedSlotStruct();
    ASSERT_EQ(Slot.Properties.size(), 2u);
    EXPECT_EQ(Slot.Properties[0].Name + " " + Slot.Properties[0].Type, "Mesh TObjectPtr<UMeshComponent>");
    EXPECT_EQ(Slot.Properties[1].Name + " " + Slot.Properties[1].Type, "Original TObjectPtr<UMaterialInterface>");
}

TEST(ZvkReflectedTables, ClassesCarryTheirParentsAndSpecifiers)
{
    struct FCase
    {
        const char* Name;
        const char* Parent;
        // The three flags are expected as they hold with the parents taken into account, since
        // ZvkBindClasses compares them with flags gathered up the parent chain.
        bool bTransient;
        bool bNotPlaceable;
        bool bDefaultToInstanced;
    };
    const std::vector<FCase> Cases = {
        {"AZvkPawn", "APawn", false, false, false},
        {"AZvkHUD", "AHUD", true, true, false},
        {"UZvkGameViewportClient", "UGameViewportClient", true, false, false},
        {"AZvkCityAmbience", "AActor", true, false, false},
        {"UZvkMapGameplay", "UActorComponent", false, false, true},
        {"AZvkGhostFigure", "AZvkRacerFigure", false, false, false},
        {"UZvkQ3ShadowComponent", "USceneComponent", true, false, true},
        {"UZvkWeaponDisplay", "UObject", true, false, false},
        {"UZvkSpeedBackfillCommandlet", "UCommandlet", true, false, false},
    };
    for (const FCase& Case : Cases)
    {
        // The begin and end iterators come from separate calls, which requires
        // ZvkReflectedClasses() to hand out the same container each time.
        const auto Found = std::find_if(ZvkReflectedClasses().begin(), ZvkReflectedClasses().end(),
                                        [&](const FZvkReflectedClass& Class) { return Class.Name == Case.Name; });
        ASSERT_NE(Found, ZvkReflectedClasses().end()) << Case.Name;
        EXPECT_EQ(Found->Parent, Case.Parent) << Case.Name;
        EXPECT_EQ(Found->bTransient, Case.bTransient) << Case.Name;
        EXPECT_EQ(Found->bNotPlaceable, Case.bNotPlaceable) << Case.Name;
        EXPECT_EQ(Found->bDefaultToInstanced, Case.bDefaultToInstanced) << Case.Name;
    }
}

TEST(ZvkReflectionBinding, DeclaredTypesReadInTheRegistrysSpelling)
{
    struct FCase
    {
        const char* Declared;
        const char* Registry;
    };
    // The cases run from plain types through single references to nested containers.
    // AGameModeBase* takes two steps: the prefix is dropped, then GameModeBase is replaced by the
    // platform's GameMode.
    const std::vector<FCase> Cases = {
        {"float", "float"},
        {"int32", "int32"},
        {"FString", "string"},
        {"USoundBase*", "ref<SoundBase>"},
        {"AZvkLevel*", "ref<ZvkLevel>"},
        {"AGameModeBase*", "ref<GameMode>"},
        {"TArray<USoundBase*>", "array<ref<SoundBase>>"},
        {"TArray<TObjectPtr<AActor>>", "array<ref<Actor>>"},
        {"TMap<FString, TObjectPtr<UZvkQ3ShadowComponent>>", "map<string, ref<ZvkQ3ShadowComponent>>"},
        {"TMap<FName, USoundBase*>", "map<string, ref<SoundBase>>"},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(ZvkRegistryTypeOf(Case.Declared), Case.Registry) << Case.Declared;
    // The conversion must also reach references nested in arrays and maps, not just one at the
    // start of the text.
    EXPECT_EQ(ZvkComparableRegistryType("array<asset<SoundBase>>"), "array<ref<SoundBase>>");
    EXPECT_EQ(ZvkComparableRegistryType("map<string, object<Actor>>"), "map<string, ref<Actor>>");
}
}
