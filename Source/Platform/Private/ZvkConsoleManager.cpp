/*
 * Keeps a process-wide registry of named console variables and commands and runs text lines
 * against it. A line is split into a name and a remainder; the name is looked up among the
 * commands first, then the variables, and the remainder becomes the command's arguments or the
 * variable's new value. Variables and commands share one set of names, compared without regard to
 * case, so a name leads to at most one of them. The registry owns the objects and hands out raw
 * pointers; unregistering moves an object to a retired list instead of destroying it.
 */
#include "Platform/Public/Services/ZvkConsoleManager.h"

#include "Platform/Public/Services/ZvkExecArguments.h"
#include "Platform/Public/Text/ZvkAsciiText.h"

#include <algorithm>
#include <limits>

namespace hv
{
ConsoleVariable::ConsoleVariable(std::string InName, ConsoleVariableType InType, std::string InHelp, uint32_t InFlags)
    : Name(std::move(InName)), Type(InType), Help(std::move(InHelp)), Flags(InFlags)
{
}

std::string ConsoleVariable::GetValueText() const
{
    switch (Type)
    {
    case ConsoleVariableType::Int:
        return std::to_string(IntValue);
    case ConsoleVariableType::Float:
        return ExecValueText(FloatValue);
    case ConsoleVariableType::String:
        return StringValue;
    }
    return {};
}

void ConsoleVariable::StoreDefault()
{
    DefaultText = GetValueText();
}

// Checks the flags, then parses the text by the variable's type and stores it through the matching
// Set overload. On refusal OutError is filled and the value stays as it was. The Set overloads
// check no flags themselves, so code that calls them directly can change a read-only or cheat
// variable.
bool ConsoleVariable::SetFromText(std::string_view Text, std::string& OutError)
{
    if (HasFlags(ConsoleReadOnly))
    {
        OutError = "The console variable " + Name + " is read-only.";
        return false;
    }
    if (HasFlags(ConsoleCheat) && !ConsoleManager::Get().AreCheatsAllowed())
    {
        OutError = "The console variable " + Name + " is a cheat and cheats are off.";
        return false;
    }
    ExecWords Words(Text);
    switch (Type)
    {
    case ConsoleVariableType::Int:
        Set(ExecArgument<int32_t>(Words, true));
        break;
    case ConsoleVariableType::Float:
        Set(ExecArgument<float>(Words, true));
        break;
    case ConsoleVariableType::String:
        Set(std::string_view(Words.Rest()));
        break;
    }
    return true;
}

// Each Set overload refreshes the integer, float and string forms together, so a reader of one
// form sees the latest value whatever the type. Large integers lose precision in the float form:
// 16777217 becomes 16777216.
void ConsoleVariable::Set(int32_t Value)
{
    IntValue = Value;
    FloatValue = static_cast<float>(Value);
    StringValue = std::to_string(Value);
}

void ConsoleVariable::Set(float Value)
{
    FloatValue = Value;
    // The clamp runs in double because a float cannot hold 2147483647 exactly, and converting an
    // out-of-range float to int32_t is undefined. 3e9 is stored as 2147483647, and -2.7 is cut
    // towards zero to -2.
    IntValue = static_cast<int32_t>(std::clamp(static_cast<double>(Value), static_cast<double>(std::numeric_limits<int32_t>::min()),
                                               static_cast<double>(std::numeric_limits<int32_t>::max())));
    StringValue = ExecValueText(Value);
}

void ConsoleVariable::Set(std::string_view Value)
{
    StringValue = std::string(Value);
    IntValue = static_cast<int32_t>(ExecParseInteger(Value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    FloatValue = static_cast<float>(ExecParseDouble(Value));
}

void ConsoleVariable::ResetToDefault()
{
    std::string Ignored;
    const uint32_t Saved = Flags;
    // SetFromText would refuse a read-only or cheat variable, so both flags are lifted for this
    // one call and put back afterwards. The error text can be ignored because those flags are its
    // two reasons to fail.
    Flags &= ~(ConsoleReadOnly | ConsoleCheat);
    SetFromText(DefaultText, Ignored);
    Flags = Saved;
}

void ConsoleCommand::Execute(const std::vector<std::string>& Arguments, World* InWorld) const
{
    if (Handler)
        Handler(Arguments, InWorld);
}

// Built on first use, so static objects in other source files can register during start-up
// whatever order they are initialised in.
ConsoleManager& ConsoleManager::Get()
{
    // Never destroyed: static console objects unregister during exit.
    static ConsoleManager* Manager = new ConsoleManager();
    return *Manager;
}

bool ConsoleManager::IsNameTaken(std::string_view Name) const
{
    // An empty name counts as taken, which makes registration refuse it.
    return Name.empty() || FindVariable(Name) || FindCommand(Name);
}

// Takes ownership. On a taken name the new variable is destroyed and null is returned, so callers
// must check the result.
ConsoleVariable* ConsoleManager::AddVariable(std::unique_ptr<ConsoleVariable> Variable)
{
    if (IsNameTaken(Variable->GetName()))
        return nullptr;
    // The current value becomes the default, so it has to be set before this point, as AddTyped
    // does.
    Variable->StoreDefault();
    Variables.push_back(std::move(Variable));
    return Variables.back().get();
}

template <class T>
ConsoleVariable* ConsoleManager::AddTyped(std::string Name, ConsoleVariableType Type, T Default, std::string Help, uint32_t Flags)
{
    auto Variable = std::make_unique<ConsoleVariable>(std::move(Name), Type, std::move(Help), Flags);
    Variable->Set(Default);
    return AddVariable(std::move(Variable));
}

ConsoleVariable* ConsoleManager::RegisterVariable(std::string Name, int32_t Default, std::string Help, uint32_t Flags)
{
    return AddTyped(std::move(Name), ConsoleVariableType::Int, Default, std::move(Help), Flags);
}

ConsoleVariable* ConsoleManager::RegisterVariable(std::string Name, float Default, std::string Help, uint32_t Flags)
{
    return AddTyped(std::move(Name), ConsoleVariableType::Float, Default, std::move(Help), Flags);
}

ConsoleVariable* ConsoleManager::RegisterVariable(std::string Name, std::string Default, std::string Help, uint32_t Flags)
{
    return AddTyped(std::move(Name), ConsoleVariableType::String, std::string_view(Default), std::move(Help), Flags);
}

// Returns null when a variable or another command already has the name; the earlier registration
// stays in place.
ConsoleCommand* ConsoleManager::RegisterCommand(std::string Name, std::string Help, ConsoleCommandHandler Handler, uint32_t Flags)
{
    if (IsNameTaken(Name))
        return nullptr;
    Commands.push_back(std::make_unique<ConsoleCommand>(std::move(Name), std::move(Help), Flags, std::move(Handler)));
    return Commands.back().get();
}

void ConsoleManager::Unregister(std::string_view Name)
{
    // At most one of the two lookups finds something. The other passes null, which matches no
    // stored entry and does nothing.
    Unregister(FindVariable(Name));
    Unregister(FindCommand(Name));
}

void ConsoleManager::Unregister(const ConsoleVariable* Variable)
{
    auto Found = std::find_if(Variables.begin(), Variables.end(), [&](const auto& Each) { return Each.get() == Variable; });
    if (Found == Variables.end())
        return;
    // Ownership moves to the retired list before the emptied slot is erased, so pointers returned
    // at registration still point to a live object. It also lets a command unregister itself while
    // its handler runs.
    RetiredVariables.push_back(std::move(*Found));
    Variables.erase(Found);
}

void ConsoleManager::Unregister(const ConsoleCommand* Command)
{
    auto Found = std::find_if(Commands.begin(), Commands.end(), [&](const auto& Each) { return Each.get() == Command; });
    if (Found == Commands.end())
        return;
    RetiredCommands.push_back(std::move(*Found));
    Commands.erase(Found);
}

ConsoleVariable* ConsoleManager::FindVariable(std::string_view Name) const
{
    for (const auto& Variable : Variables)
        if (hv::ZvkEqualsIgnoreCase(Variable->GetName(), Name))
            return Variable.get();
    return nullptr;
}

ConsoleCommand* ConsoleManager::FindCommand(std::string_view Name) const
{
    for (const auto& Command : Commands)
        if (hv::ZvkEqualsIgnoreCase(Command->GetName(), Name))
            return Command.get();
    return nullptr;
}

std::vector<std::string> ConsoleManager::GetVariableNames() const
{
    std::vector<std::string> Names;
    for (const auto& Variable : Variables)
        Names.push_back(Variable->GetName());
    return Names;
}

std::vector<std::string> ConsoleManager::GetCommandNames() const
{
    std::vector<std::string> Names;
    for (const auto& Command : Commands)
        Names.push_back(Command->GetName());
    return Names;
}

// Returns whether the line named a known command or variable, not whether it took effect: a
// refused cheat or a read-only variable still gives true, with the reason in OutOutput. An empty
// or unknown name gives false and no output.
bool ConsoleManager::Execute(std::string_view Line, World* InWorld, std::string& OutOutput)
{
    OutOutput.clear();
    std::string Name;
    std::string Rest;
    ExecSplitCommand(Line, Name, Rest);
    if (Name.empty())
        return false;
    if (const ConsoleCommand* Command = FindCommand(Name))
    {
        if (Command->GetFlags() & ConsoleCheat && !bCheatsAllowed)
        {
            OutOutput = "The console command " + Command->GetName() + " is a cheat and cheats are off.";
            return true;
        }
        std::vector<std::string> Arguments;
        ExecWords Words(Rest);
        for (std::string Word; Words.NextWord(Word);)
            Arguments.push_back(Word);
        Command->Execute(Arguments, InWorld);
        return true;
    }
    if (ConsoleVariable* Variable = FindVariable(Name))
    {
        // A bare name is a query and prints the registered spelling, not the typed one, for
        // example Speed = "5".
        if (Rest.empty())
        {
            OutOutput = Variable->GetName() + " = \"" + Variable->GetValueText() + "\"";
            return true;
        }
        std::string Error;
        if (!Variable->SetFromText(Rest, Error))
            OutOutput = Error;
        return true;
    }
    return false;
}

AutoConsoleCommand::AutoConsoleCommand(std::string Name, std::string Help, ConsoleCommandHandler Handler, uint32_t Flags)
    : Command(ConsoleManager::Get().RegisterCommand(std::move(Name), std::move(Help), std::move(Handler), Flags))
{
}

AutoConsoleCommand::~AutoConsoleCommand()
{
    // Command is null when registration was refused. The pointer, not the name, is used to
    // unregister, so another owner's command of the same name is left alone.
    if (Command)
        ConsoleManager::Get().Unregister(Command);
}
}
