#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hv
{
// The input layer's keys under their stable engine names ("W", "SpaceBar",
// "LeftMouseButton", "One"), with the properties that decide what a key may
// be used for. Names compare ignoring the case of ASCII letters, and every
// key keeps the one spelling of the table.

enum EZvkKeyFlags : uint32_t
{
    ZvkKeyGamepad = 1u << 0,
    ZvkKeyTouch = 1u << 1,
    ZvkKeyMouseButton = 1u << 2,
    ZvkKeyModifier = 1u << 3,
    // Game scripts may not bind it.
    ZvkKeyNotBlueprintBindable = 1u << 4,
    ZvkKeyAxis1D = 1u << 5,
    ZvkKeyAxis2D = 1u << 6,
    ZvkKeyAxis3D = 1u << 7,
    ZvkKeyNotBindableToActions = 1u << 8,
    ZvkKeyGesture = 1u << 9,
    ZvkKeyVirtual = 1u << 10,
    ZvkKeyDeprecated = 1u << 11,
    // An axis that reports like a button (the mouse wheel's two directions).
    ZvkKeyButtonAxis = 1u << 12,
};

struct FZvkKeyDetails
{
    const char* Name;
    const char* DisplayName;
    uint32_t Flags;
};

// Every key of the input layer: the built-in ones in their fixed order, then
// the registered ones in the order they were added. Entries stay valid for
// the life of the process.
std::vector<const FZvkKeyDetails*> ZvkAllKeys();

// The key of that name, ignoring ASCII case; null when there is none.
const FZvkKeyDetails* ZvkFindKeyDetails(std::string_view Name);

// Adds a key the game defines itself; false, changing nothing, when a key
// of that name exists. Keys made from its name before it was added stay
// invalid. Safe to call from any thread.
bool ZvkRegisterKey(std::string_view Name, std::string_view DisplayName, uint32_t Flags);

// The name of the empty key: written for an action without a key, and
// naming no valid key when read back.
inline constexpr const char* ZvkEmptyKeyName = "None";

// One key, by name. A name the table does not know gives an invalid key
// that still carries the name it was made from.
class FZvkKey
{
public:
    FZvkKey() = default;
    explicit FZvkKey(std::string_view InName);

    // "None" for the empty key.
    const std::string& GetName() const;
    std::string GetDisplayName() const;

    bool IsValid() const { return Details != nullptr; }
    bool IsEmpty() const { return Name.empty(); }
    bool IsAnyKey() const;
    // Not an analog axis of one, two or three dimensions; button-like axes count.
    bool IsDigital() const;
    bool IsBindableToActions() const;
    bool IsGamepadKey() const { return HasFlag(ZvkKeyGamepad); }
    bool IsTouch() const { return HasFlag(ZvkKeyTouch); }
    bool IsGesture() const { return HasFlag(ZvkKeyGesture); }
    bool IsVirtual() const { return HasFlag(ZvkKeyVirtual); }
    bool IsDeprecated() const { return HasFlag(ZvkKeyDeprecated); }
    bool IsMouseButton() const { return HasFlag(ZvkKeyMouseButton); }
    bool IsModifierKey() const { return HasFlag(ZvkKeyModifier); }

    friend bool operator==(const FZvkKey& A, const FZvkKey& B);

private:
    bool HasFlag(uint32_t Flag) const { return Details && (Details->Flags & Flag) != 0; }

    std::string Name;
    const FZvkKeyDetails* Details = nullptr;
};
}  // namespace hv
