#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hv
{
class World;

enum ConsoleFlags : uint32_t
{
    ConsoleDefault = 0,
    // May be set only while cheats are allowed.
    ConsoleCheat = 1u << 0,
    ConsoleReadOnly = 1u << 1,
};

enum class ConsoleVariableType : uint8_t
{
    Int,
    Float,
    String,
};

class ConsoleVariable
{
public:
    ConsoleVariable(std::string InName, ConsoleVariableType InType, std::string InHelp, uint32_t InFlags);

    const std::string& GetName() const { return Name; }
    const std::string& GetHelp() const { return Help; }
    ConsoleVariableType GetType() const { return Type; }
    uint32_t GetFlags() const { return Flags; }
    bool HasFlags(uint32_t Mask) const { return (Flags & Mask) == Mask; }

    int32_t GetInt() const { return IntValue; }
    float GetFloat() const { return FloatValue; }
    const std::string& GetString() const { return StringValue; }
    std::string GetValueText() const;
    std::string GetDefaultText() const { return DefaultText; }

    // Integers and floats read the text as console words do (leading
    // number, trailing text ignored); a string keeps the text. False with a
    // sentence for a read-only variable or a cheat while cheats are off.
    bool SetFromText(std::string_view Text, std::string& OutError);
    void Set(int32_t Value);
    void Set(float Value);
    void Set(std::string_view Value);
    void ResetToDefault();

private:
    friend class ConsoleManager;
    void StoreDefault();
    std::string Name;
    ConsoleVariableType Type;
    std::string Help;
    uint32_t Flags;
    int32_t IntValue = 0;
    float FloatValue = 0.0f;
    std::string StringValue;
    std::string DefaultText;
};

// The words after the command name, and the world the line was typed in.
using ConsoleCommandHandler = std::function<void(const std::vector<std::string>& Arguments, World* InWorld)>;

class ConsoleCommand
{
public:
    ConsoleCommand(std::string InName, std::string InHelp, uint32_t InFlags, ConsoleCommandHandler InHandler)
        : Name(std::move(InName)), Help(std::move(InHelp)), Flags(InFlags), Handler(std::move(InHandler))
    {
    }
    const std::string& GetName() const { return Name; }
    const std::string& GetHelp() const { return Help; }
    uint32_t GetFlags() const { return Flags; }
    void Execute(const std::vector<std::string>& Arguments, World* InWorld) const;

private:
    std::string Name;
    std::string Help;
    uint32_t Flags;
    ConsoleCommandHandler Handler;
};

// Console variables and commands of the process, in registration order.
// Names ignore case.
class ConsoleManager
{
public:
    static ConsoleManager& Get();

    // Null when the name is taken by a variable or a command.
    ConsoleVariable* RegisterVariable(std::string Name, int32_t Default, std::string Help, uint32_t Flags = ConsoleDefault);
    ConsoleVariable* RegisterVariable(std::string Name, float Default, std::string Help, uint32_t Flags = ConsoleDefault);
    ConsoleVariable* RegisterVariable(std::string Name, std::string Default, std::string Help, uint32_t Flags = ConsoleDefault);
    ConsoleCommand* RegisterCommand(std::string Name, std::string Help, ConsoleCommandHandler Handler, uint32_t Flags = ConsoleDefault);
    void Unregister(std::string_view Name);
    void Unregister(const ConsoleVariable* Variable);
    void Unregister(const ConsoleCommand* Command);

    ConsoleVariable* FindVariable(std::string_view Name) const;
    ConsoleCommand* FindCommand(std::string_view Name) const;
    std::vector<std::string> GetVariableNames() const;
    std::vector<std::string> GetCommandNames() const;

    // A command with its words; a variable name alone tells its value, with
    // a value sets it. False when the line names neither.
    bool Execute(std::string_view Line, World* InWorld, std::string& OutOutput);

    void SetCheatsAllowed(bool bAllowed) { bCheatsAllowed = bAllowed; }
    bool AreCheatsAllowed() const { return bCheatsAllowed; }

private:
    ConsoleManager() = default;
    bool IsNameTaken(std::string_view Name) const;
    ConsoleVariable* AddVariable(std::unique_ptr<ConsoleVariable> Variable);
    template <class T>
    ConsoleVariable* AddTyped(std::string Name, ConsoleVariableType Type, T Default, std::string Help, uint32_t Flags);

    std::vector<std::unique_ptr<ConsoleVariable>> Variables;
    std::vector<std::unique_ptr<ConsoleCommand>> Commands;
    // Unregistered objects stay allocated: a static holder may still read
    // through its pointer during exit.
    std::vector<std::unique_ptr<ConsoleVariable>> RetiredVariables;
    std::vector<std::unique_ptr<ConsoleCommand>> RetiredCommands;
    bool bCheatsAllowed = true;
};

// A static object that registers a variable while it lives. Reads on the
// game thread go straight to the value.
template <class T>
class AutoConsoleVariable
{
public:
    AutoConsoleVariable(std::string Name, T Default, std::string Help, uint32_t Flags = ConsoleDefault)
        : Variable(ConsoleManager::Get().RegisterVariable(std::move(Name), std::move(Default), std::move(Help), Flags))
    {
    }
    ~AutoConsoleVariable()
    {
        if (Variable)
            ConsoleManager::Get().Unregister(Variable);
    }
    AutoConsoleVariable(const AutoConsoleVariable&) = delete;
    AutoConsoleVariable& operator=(const AutoConsoleVariable&) = delete;

    T GetValueOnGameThread() const
    {
        if constexpr (std::is_same_v<T, int32_t>)
            return Variable ? Variable->GetInt() : 0;
        else if constexpr (std::is_same_v<T, float>)
            return Variable ? Variable->GetFloat() : 0.0f;
        else
            return Variable ? Variable->GetString() : std::string();
    }
    ConsoleVariable* operator->() const { return Variable; }
    bool IsRegistered() const { return Variable != nullptr; }

private:
    ConsoleVariable* Variable;
};

class AutoConsoleCommand
{
public:
    AutoConsoleCommand(std::string Name, std::string Help, ConsoleCommandHandler Handler, uint32_t Flags = ConsoleDefault);
    ~AutoConsoleCommand();
    AutoConsoleCommand(const AutoConsoleCommand&) = delete;
    AutoConsoleCommand& operator=(const AutoConsoleCommand&) = delete;
    bool IsRegistered() const { return Command != nullptr; }

private:
    ConsoleCommand* Command;
};
}
