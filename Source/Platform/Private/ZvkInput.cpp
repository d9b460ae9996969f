#include "Platform/Public/World/ZvkInput.h"

#include "Platform/Public/Text/ZvkAsciiText.h"
#include "Platform/Public/World/ZvkKeyNames.h"

#include <algorithm>
#include <atomic>

namespace hv
{
namespace
{
bool SameKey(std::string_view A, std::string_view B)
{
    return hv::ZvkEqualsIgnoreCase(A, B);
}

// The table's spelling of a key that input may carry.
bool CanonicalKey(std::string_view Name, std::string& OutCanonical)
{
    const hv::FZvkKeyDetails* Details = hv::ZvkFindKeyDetails(Name);
    if (!Details || hv::FZvkKey(Name).IsAnyKey())
        return false;
    OutCanonical = Details->Name;
    return true;
}

// A handle reads null once its component is gone, so a component made
// where a gone one was is not taken for it.
template <class FStackComponent>
bool IsSameStack(const std::vector<FStackComponent>& Held, const std::vector<InputComponent*>& Stack)
{
    return std::equal(Held.begin(), Held.end(), Stack.begin(), Stack.end(),
                      [](const FStackComponent& Component, const InputComponent* Wanted) { return Component.Component.Get() == Wanted; });
}
}

bool IsAnalogKey(std::string_view Key)
{
    return !hv::FZvkKey(Key).IsDigital();
}

void InputComponent::BindAxis(std::string Axis, std::function<void(float)> Handler)
{
    if (Axes.use_count() > 1)
        Axes = std::make_shared<std::vector<AxisBinding>>(*Axes);
    Axes->push_back({std::move(Axis), std::move(Handler)});
}

void InputComponent::BindAction(std::string Action, InputEvent Event, std::function<void()> Handler)
{
    Actions.push_back({std::move(Action), Event, std::move(Handler), {}});
}

void InputComponent::BindActionKey(std::string Action, InputEvent Event, std::function<void(const std::string& Key)> Handler)
{
    Actions.push_back({std::move(Action), Event, {}, std::move(Handler)});
}

void InputComponent::BindKey(std::string Key, InputEvent Event, std::function<void()> Handler)
{
    Keys.push_back({std::move(Key), Event, std::move(Handler)});
}

void InputComponent::BindAnyKey(InputEvent Event, std::function<void(const std::string& Key)> Handler)
{
    AnyKeys.push_back({Event, std::move(Handler)});
}

void InputComponent::ClearBindings()
{
    if (Axes.use_count() > 1)
        Axes = std::make_shared<std::vector<AxisBinding>>();
    else
        Axes->clear();
    Actions.clear();
    Keys.clear();
    AnyKeys.clear();
}

void PlayerInput::AddActionMapping(const InputActionKeyMapping& Mapping)
{
    for (const InputActionKeyMapping& Existing : ActionMappings)
        if (SameKey(Existing.Action, Mapping.Action) && SameKey(Existing.Key, Mapping.Key))
            return;
    ActionMappings.push_back(Mapping);
}

void PlayerInput::RemoveActionMapping(const InputActionKeyMapping& Mapping)
{
    std::erase_if(ActionMappings, [&](const InputActionKeyMapping& Existing) {
        return SameKey(Existing.Action, Mapping.Action) && SameKey(Existing.Key, Mapping.Key);
    });
}

void PlayerInput::ClearActionMappings()
{
    ActionMappings.clear();
}

void PlayerInput::AddAxisMapping(const InputAxisKeyMapping& Mapping)
{
    AxisMappings.push_back(Mapping);
}

void PlayerInput::RemoveAxisMapping(const InputAxisKeyMapping& Mapping)
{
    std::erase_if(AxisMappings, [&](const InputAxisKeyMapping& Existing) {
        return SameKey(Existing.Axis, Mapping.Axis) && SameKey(Existing.Key, Mapping.Key) && Existing.Scale == Mapping.Scale;
    });
}

void PlayerInput::ClearAxisMappings()
{
    AxisMappings.clear();
}

std::vector<std::string> PlayerInput::GetKeysForAction(std::string_view Action) const
{
    std::vector<std::string> Keys;
    for (const InputActionKeyMapping& Mapping : ActionMappings)
        if (SameKey(Mapping.Action, Action))
            Keys.push_back(Mapping.Key);
    return Keys;
}

bool PlayerInput::InputKey(std::string_view Key, InputEvent Event)
{
    std::string Canonical;
    if (!CanonicalKey(Key, Canonical) || IsAnalogKey(Canonical))
        return false;
    const bool bDown = IsKeyDown(Canonical);
    if (Event == InputEvent::Pressed && !bDown)
    {
        DownKeys.push_back(Canonical);
        DownKeysRevision = NextDownKeysRevision();
    }
    else if (Event == InputEvent::Released &&
             std::erase_if(DownKeys, [&](const std::string& Held) { return SameKey(Held, Canonical); }) > 0)
        DownKeysRevision = NextDownKeysRevision();
    // A copy: a pre-processor may remove itself while it handles the key.
    const std::vector<InputPreprocessor*> Asked = Preprocessors;
    for (InputPreprocessor* Preprocessor : Asked)
        if (Preprocessor->HandleKey(Canonical, Event, Event == InputEvent::Pressed && bDown))
            return true;
    Queue.push_back({Canonical, Event});
    return true;
}

void PlayerInput::AddPreprocessor(InputPreprocessor* Preprocessor)
{
    if (Preprocessor && std::find(Preprocessors.begin(), Preprocessors.end(), Preprocessor) == Preprocessors.end())
        Preprocessors.push_back(Preprocessor);
}

void PlayerInput::RemovePreprocessor(InputPreprocessor* Preprocessor)
{
    std::erase(Preprocessors, Preprocessor);
}

bool PlayerInput::InputAxis(std::string_view Key, float Delta)
{
    std::string Canonical;
    if (!CanonicalKey(Key, Canonical) || !IsAnalogKey(Canonical))
        return false;
    for (auto& [Name, Value] : AnalogDeltas)
        if (Name == Canonical)
        {
            Value += Delta;
            return true;
        }
    AnalogDeltas.emplace_back(Canonical, Delta);
    return true;
}

bool PlayerInput::IsKeyDown(std::string_view Key) const
{
    return std::any_of(DownKeys.begin(), DownKeys.end(), [&](const std::string& Held) { return SameKey(Held, Key); });
}

bool PlayerInput::IsActionKeyDown(std::string_view Action) const
{
    // Asked many times a frame, mostly while no key is held.
    if (DownKeys.empty())
        return false;
    for (const InputActionKeyMapping& Mapping : ActionMappings)
        if (SameKey(Mapping.Action, Action) && IsKeyDown(Mapping.Key))
            return true;
    return false;
}

uint64_t PlayerInput::NextDownKeysRevision()
{
    static std::atomic<uint64_t> Last{0};
    return Last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void PlayerInput::FlushPressedKeys()
{
    if (!DownKeys.empty())
        DownKeysRevision = NextDownKeysRevision();
    DownKeys.clear();
    Queue.clear();
}

bool PlayerInput::DispatchKey(InputComponent& Component, const QueuedKey& Key) const
{
    std::vector<std::function<void()>> Calls;
    for (const InputComponent::KeyBinding& Binding : Component.GetKeyBindings())
        if (Binding.Event == Key.Event && SameKey(Binding.Key, Key.Key))
            Calls.push_back(Binding.Handler);
    for (const InputComponent::ActionBinding& Binding : Component.GetActionBindings())
    {
        if (Binding.Event != Key.Event)
            continue;
        for (const InputActionKeyMapping& Mapping : ActionMappings)
            if (SameKey(Mapping.Action, Binding.Action) && SameKey(Mapping.Key, Key.Key))
            {
                if (Binding.KeyHandler)
                    Calls.push_back([Handler = Binding.KeyHandler, Name = Key.Key] { Handler(Name); });
                else
                    Calls.push_back(Binding.Handler);
                break;
            }
    }
    for (const InputComponent::AnyKeyBinding& Binding : Component.GetAnyKeyBindings())
        if (Binding.Event == Key.Event)
            Calls.push_back([Handler = Binding.Handler, Name = Key.Key] { Handler(Name); });
    // Handlers may rebind; they run from the copy taken above.
    for (const std::function<void()>& Call : Calls)
        Call();
    return !Calls.empty();
}

float PlayerInput::SumAxisMappings(std::string_view Axis) const
{
    float Value = 0.0f;
    for (const InputAxisKeyMapping& Mapping : AxisMappings)
    {
        if (!SameKey(Mapping.Axis, Axis))
            continue;
        if (IsAnalogKey(Mapping.Key))
        {
            for (const auto& [Name, Delta] : AnalogDeltas)
                if (SameKey(Name, Mapping.Key))
                    Value += Delta * Mapping.Scale;
        }
        else if (IsKeyDown(Mapping.Key))
            Value += Mapping.Scale;
    }
    return Value;
}

void PlayerInput::ProcessInput(const std::vector<InputComponent*>& Stack)
{
    std::vector<QueuedKey> Events = std::move(EventsRoom);
    Events.clear();
    Events.swap(Queue);
    std::vector<StackComponent> Components = std::move(ComponentsRoom);
    if (!IsSameStack(Components, Stack))
    {
        Components.clear();
        for (InputComponent* Component : Stack)
            Components.push_back({Component, nullptr});
    }
    for (const QueuedKey& Key : Events)
        for (const StackComponent& Held : Components)
            if (InputComponent* Component = Held.Component.Get(); Component && DispatchKey(*Component, Key))
                break;
    for (StackComponent& Held : Components)
    {
        const InputComponent* Component = Held.Component.Get();
        if (!Component)
        {
            Held.Axes.reset();
            continue;
        }
        if (Held.Axes.get() != &Component->GetAxisBindings())
            Held.Axes = Component->ShareAxisBindings();
        for (const InputComponent::AxisBinding& Binding : *Held.Axes)
            Binding.Handler(AxisValue(Binding.Axis));
    }
    AnalogDeltas.clear();
    Events.clear();
    EventsRoom = std::move(Events);
    ComponentsRoom = std::move(Components);
}
}
