#pragma once

#include <string>
#include <vector>

// The game module's declared reflected interface, written down as plain
// data: every class, the struct, the registration records and the pawn's
// functions and properties, with the names, types and specifiers a script or
// the console sees. Types are written as the declarations spell them
// (float, int32, FString, USoundBase*, TArray<...>); the binding check
// (ZvkReflectionBinding.h) maps them onto the class registry's own type text.

enum class EZvkReflectedFunctionKind : unsigned char
{
    Command,
    Getter,
    Callable,
};

enum class EZvkReflectedAccess : unsigned char
{
    Public,
    Protected,
    Private,
};

struct FZvkReflectedParameter
{
    std::string Type;
    std::string Name;
};

struct FZvkReflectedFunction
{
    std::string Name;
    std::vector<FZvkReflectedParameter> Parameters;
    // Empty when the function returns nothing.
    std::string ReturnType;
    EZvkReflectedFunctionKind Kind = EZvkReflectedFunctionKind::Command;
};

struct FZvkReflectedProperty
{
    std::string Name;
    std::string Type;
    // In the order written, e.g. {"EditAnywhere", "BlueprintReadOnly"}; empty
    // for a plain reflected reference.
    std::vector<std::string> Specifiers;
    EZvkReflectedAccess Access = EZvkReflectedAccess::Public;
    // The default as text; empty when the property starts null or empty.
    std::string Default;
};

struct FZvkReflectedClass
{
    std::string Name;
    std::string Parent;
    // Engine classes a class lives within, e.g. UEngine; empty when none.
    std::string Within;
    bool bTransient = false;
    // Whether transience comes from the engine parent rather than the class.
    bool bTransientFromParent = false;
    bool bNotPlaceable = false;
    bool bDefaultToInstanced = false;
    // The registration record the class is handed to the engine in.
    int Record = 0;
};

struct FZvkReflectedStruct
{
    std::string Name;
    std::vector<FZvkReflectedProperty> Properties;
    int Record = 0;
};

struct FZvkRegistrationRecord
{
    int Number = 0;
    std::vector<std::string> Classes;
    std::vector<std::string> Structs;
};

// The package every class and the struct belong to.
inline constexpr const char* ZvkReflectedPackage = "/Script/Halvorinth";

// The 22 classes in declaration order.
const std::vector<FZvkReflectedClass>& ZvkReflectedClasses();
const FZvkReflectedStruct& ZvkFadedSlotStruct();
// One record per header of reflected types, in number order.
std::vector<FZvkRegistrationRecord> ZvkRegistrationRecords();

// The pawn's 94 functions and 106 properties, each in declaration order.
const std::vector<FZvkReflectedFunction>& ZvkPawnReflectedFunctions();
const std::vector<FZvkReflectedProperty>& ZvkPawnReflectedProperties();
