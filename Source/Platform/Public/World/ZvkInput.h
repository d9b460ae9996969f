#pragma once

#include "Platform/Public/World/ZvkComponents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
enum class InputEvent : uint8_t
{
    Pressed,
    Released,
};

// Keys go by the names of ZvkKeyNames.h. Mouse movement and other analog
// axes carry values instead of a down state; the wheel's two directions
// are buttons.
bool IsAnalogKey(std::string_view Key);

// Handlers of one actor's input: named axes and actions, single keys and
// any key.
class InputComponent : public ActorComponent
{
    HV_CLASS(InputComponent, ActorComponent)

public:
    struct AxisBinding
    {
        std::string Axis;
        std::function<void(float)> Handler;
    };
    struct ActionBinding
    {
        std::string Action;
        InputEvent Event;
        std::function<void()> Handler;
        // Set instead of Handler by BindActionKey: told which key fired.
        std::function<void(const std::string& Key)> KeyHandler;
    };
    struct KeyBinding
    {
        std::string Key;
        InputEvent Event;
        std::function<void()> Handler;
    };
    struct AnyKeyBinding
    {
        InputEvent Event;
        std::function<void(const std::string& Key)> Handler;
    };

    void BindAxis(std::string Axis, std::function<void(float)> Handler);
    void BindAction(std::string Action, InputEvent Event, std::function<void()> Handler);
    // One handler for every key of an action, told which of them it was.
    void BindActionKey(std::string Action, InputEvent Event, std::function<void(const std::string& Key)> Handler);
    void BindKey(std::string Key, InputEvent Event, std::function<void()> Handler);
    void BindAnyKey(InputEvent Event, std::function<void(const std::string& Key)> Handler);
    void ClearBindings();

    const std::vector<AxisBinding>& GetAxisBindings() const { return *Axes; }
    // The axis bindings as they stand, for a caller that calls their
    // handlers: a handler that binds or clears leaves the list it is in
    // whole, as binding again makes a new list while one is shared.
    std::shared_ptr<const std::vector<AxisBinding>> ShareAxisBindings() const { return Axes; }
    const std::vector<ActionBinding>& GetActionBindings() const { return Actions; }
    const std::vector<KeyBinding>& GetKeyBindings() const { return Keys; }
    const std::vector<AnyKeyBinding>& GetAnyKeyBindings() const { return AnyKeys; }

private:
    // Read every frame and bound rarely: shared until it changes.
    std::shared_ptr<std::vector<AxisBinding>> Axes = std::make_shared<std::vector<AxisBinding>>();
    std::vector<ActionBinding> Actions;
    std::vector<KeyBinding> Keys;
    std::vector<AnyKeyBinding> AnyKeys;
};

struct InputActionKeyMapping
{
    std::string Action;
    std::string Key;
};

struct InputAxisKeyMapping
{
    std::string Axis;
    std::string Key;
    float Scale = 1.0f;
};

// Sees every key event before any handler does, in the order the events
// come; a pre-processor that returns true consumes the event, which then
// never reaches the queue. bRepeat marks a press of a key already down.
class InputPreprocessor
{
public:
    virtual ~InputPreprocessor() = default;
    virtual bool HandleKey(std::string_view Key, InputEvent Event, bool bRepeat) = 0;
};

// One player's key state and the mapping of keys to named actions and axes.
//
// Key events wait in a queue until the next frame's input pass. There each
// event, in the order it came, goes to the first input component of the
// stack (the pawn's before the controller's) that has a binding for it;
// every matching binding of that component runs, in binding order. Then
// every axis binding of every component runs with the sum of its keys: a
// held key counts its scale, an analog key its movement since the last
// pass times its scale.
class PlayerInput
{
public:
    void AddActionMapping(const InputActionKeyMapping& Mapping);
    void RemoveActionMapping(const InputActionKeyMapping& Mapping);
    void ClearActionMappings();
    void AddAxisMapping(const InputAxisKeyMapping& Mapping);
    // Every mapping of that axis, key and scale.
    void RemoveAxisMapping(const InputAxisKeyMapping& Mapping);
    void ClearAxisMappings();
    const std::vector<InputActionKeyMapping>& GetActionMappings() const { return ActionMappings; }
    const std::vector<InputAxisKeyMapping>& GetAxisMappings() const { return AxisMappings; }
    std::vector<std::string> GetKeysForAction(std::string_view Action) const;

    // Pre-processors are asked in the order they were added; one added twice counts once.
    void AddPreprocessor(InputPreprocessor* Preprocessor);
    void RemovePreprocessor(InputPreprocessor* Preprocessor);

    // False for an unknown key name.
    bool InputKey(std::string_view Key, InputEvent Event);
    bool InputAxis(std::string_view Key, float Delta);

    bool IsKeyDown(std::string_view Key) const;
    bool IsActionKeyDown(std::string_view Action) const;
    // Moves on whenever a key goes down or up, to a value no input of the
    // process has held before: who asks of the keys each frame can keep
    // the answer while it stands.
    uint64_t GetDownKeysRevision() const { return DownKeysRevision; }
    // Every key counts as up and queued events are dropped: what a menu or
    // chat takes the keyboard from is not carried past it.
    void FlushPressedKeys();

    void ProcessInput(const std::vector<InputComponent*>& Stack);

private:
    struct QueuedKey
    {
        std::string Key;
        InputEvent Event;
    };
    bool DispatchKey(InputComponent& Component, const QueuedKey& Key) const;
    static uint64_t NextDownKeysRevision();
    float AxisValue(std::string_view Axis) const
    {
        // Every axis is asked every frame; most frames nothing moves at all.
        return DownKeys.empty() && AnalogDeltas.empty() ? 0.0f : SumAxisMappings(Axis);
    }
    float SumAxisMappings(std::string_view Axis) const;

    std::vector<InputActionKeyMapping> ActionMappings;
    std::vector<InputAxisKeyMapping> AxisMappings;
    std::vector<QueuedKey> Queue;
    std::vector<InputPreprocessor*> Preprocessors;
    std::vector<std::string> DownKeys;
    uint64_t DownKeysRevision = NextDownKeysRevision();
    std::vector<std::pair<std::string, float>> AnalogDeltas;
    // A component of the stack and the axis bindings last called from it,
    // held from frame to frame so that the pass shares the list only when
    // it was bound anew: the list it holds stays whole, so no new one can
    // take its place in memory unnoticed.
    struct StackComponent
    {
        Handle<InputComponent> Component;
        std::shared_ptr<const std::vector<InputComponent::AxisBinding>> Axes;
    };
    // Room kept from frame to frame for the pass's own lists; a pass run
    // from a handler starts with empty ones. The components stay while the
    // stack is the same.
    std::vector<QueuedKey> EventsRoom;
    std::vector<StackComponent> ComponentsRoom;
};
}
