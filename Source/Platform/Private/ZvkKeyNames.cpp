/*
 * Holds the known input keys and turns key names into their details, whatever the letter case.
 * Built-in keys sit in a fixed table with a lower-case index over it; keys registered at run time
 * sit in a second store behind a shared mutex. A lookup tries the built-in index first and the
 * registered one second, and registration refuses a name found in either, so a name leads to one
 * entry. FZvkKey resolves its name once, in its constructor, and answers later questions from the
 * details pointer it kept. A key constructed before its name is registered therefore stays without
 * details.
 */
#include "Platform/Public/World/ZvkKeyNames.h"

#include "Platform/Public/Text/ZvkAsciiText.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace hv
{
namespace
{
// Shorthand flag sets for the table rows. The wheel rows carry ZvkKeyButtonAxis, which IsDigital
// does not test, while the MouseAxis and PadAxis rows carry ZvkKeyAxis1D, which it does.
constexpr uint32_t Mouse = ZvkKeyMouseButton;
constexpr uint32_t MouseAxis = ZvkKeyMouseButton | ZvkKeyAxis1D;
constexpr uint32_t Wheel = ZvkKeyMouseButton | ZvkKeyButtonAxis;
constexpr uint32_t Modifier = ZvkKeyModifier;
constexpr uint32_t Pad = ZvkKeyGamepad;
constexpr uint32_t PadAxis = ZvkKeyGamepad | ZvkKeyAxis1D;
// Motion rows are refused by IsBindableToActions because of the second flag.
constexpr uint32_t Motion = ZvkKeyAxis3D | ZvkKeyNotBindableToActions;

// BuiltInIndex and the pointers handed out by ZvkAllKeys refer to these elements, so the vector
// has to stay unchanged once it is built. The row order is also the order in which ZvkAllKeys
// lists the keys. A new name must differ from the others by more than letter case, or the index
// keeps just one of the two.
const std::vector<FZvkKeyDetails> KeyTable = {
    {"MouseX", "Mouse X", MouseAxis},
    {"MouseY", "Mouse Y", MouseAxis},
    {"Mouse2D", "Mouse XY 2D-Axis", ZvkKeyMouseButton | ZvkKeyAxis2D},
    {"MouseScrollUp", "Mouse Wheel Up", Wheel},
    {"MouseScrollDown", "Mouse Wheel Down", Wheel},
    {"MouseWheelAxis", "Mouse Wheel Axis", MouseAxis},
    {"LeftMouseButton", "Left Mouse Button", Mouse},
    {"RightMouseButton", "Right Mouse Button", Mouse},
    {"MiddleMouseButton", "Middle Mouse Button", Mouse},
    {"ThumbMouseButton", "Thumb Mouse Button", Mouse},
    {"ThumbMouseButton2", "Thumb Mouse Button 2", Mouse},

    {"BackSpace", "Backspace", 0},
    {"Tab", "Tab", 0},
    {"Enter", "Enter", 0},
    {"Pause", "Pause", 0},
    {"CapsLock", "Caps Lock", 0},
    {"Escape", "Escape", 0},
    {"SpaceBar", "Space Bar", 0},
    {"PageUp", "Page Up", 0},
    {"PageDown", "Page Down", 0},
    {"End", "End", 0},
    {"Home", "Home", 0},
    {"Left", "Left", 0},
    {"Up", "Up", 0},
    {"Right", "Right", 0},
    {"Down", "Down", 0},
    {"Insert", "Insert", 0},
    {"Delete", "Delete", 0},

    {"Zero", "0", 0},
    {"One", "1", 0},
    {"Two", "2", 0},
    {"Three", "3", 0},
    {"Four", "4", 0},
    {"Five", "5", 0},
    {"Six", "6", 0},
    {"Seven", "7", 0},
    {"Eight", "8", 0},
    {"Nine", "9", 0},

    {"A", "A", 0}, {"B", "B", 0}, {"C", "C", 0}, {"D", "D", 0}, {"E", "E", 0}, {"F", "F", 0}, {"G", "G", 0},
    {"H", "H", 0}, {"I", "I", 0}, {"J", "J", 0}, {"K", "K", 0}, {"L", "L", 0}, {"M", "M", 0}, {"N", "N", 0},
    {"O", "O", 0}, {"P", "P", 0}, {"Q", "Q", 0}, {"R", "R", 0}, {"S", "S", 0}, {"T", "T", 0}, {"U", "U", 0},
    {"V", "V", 0}, {"W", "W", 0}, {"X", "X", 0}, {"Y", "Y", 0}, {"Z", "Z", 0},

    {"NumPadZero", "Num 0", 0},
    {"NumPadOne", "Num 1", 0},
    {"NumPadTwo", "Num 2", 0},
    {"NumPadThree", "Num 3", 0},
    {"NumPadFour", "Num 4", 0},
    {"NumPadFive", "Num 5", 0},
    {"NumPadSix", "Num 6", 0},
    {"NumPadSeven", "Num 7", 0},
    {"NumPadEight", "Num 8", 0},
    {"NumPadNine", "Num 9", 0},
    {"Multiply", "Num *", 0},
    {"Add", "Num +", 0},
    {"Subtract", "Num -", 0},
    {"Decimal", "Num .", 0},
    {"Divide", "Num /", 0},

    {"F1", "F1", 0}, {"F2", "F2", 0}, {"F3", "F3", 0}, {"F4", "F4", 0}, {"F5", "F5", 0}, {"F6", "F6", 0},
    {"F7", "F7", 0}, {"F8", "F8", 0}, {"F9", "F9", 0}, {"F10", "F10", 0}, {"F11", "F11", 0}, {"F12", "F12", 0},

    {"NumLock", "Num Lock", 0},
    {"ScrollLock", "Scroll Lock", 0},

    {"LeftShift", "Left Shift", Modifier},
    {"RightShift", "Right Shift", Modifier},
    {"LeftControl", "Left Ctrl", Modifier},
    {"RightControl", "Right Ctrl", Modifier},
    {"LeftAlt", "Left Alt", Modifier},
    {"RightAlt", "Right Alt", Modifier},
    {"LeftCommand", "Left Cmd", Modifier},
    {"RightCommand", "Right Cmd", Modifier},

    {"Semicolon", ";", 0},
    {"Equals", "=", 0},
    {"Comma", ",", 0},
    {"Hyphen", "-", 0},
    {"Period", ".", 0},
    {"Slash", "/", 0},
    {"Tilde", "`", 0},
    {"LeftBracket", "[", 0},
    {"Backslash", "\\", 0},
    {"RightBracket", "]", 0},
    {"Apostrophe", "'", 0},

    {"AnyKey", "Any Key", 0},

    {"Gamepad_LeftX", "Gamepad Left Thumbstick X-Axis", PadAxis},
    {"Gamepad_LeftY", "Gamepad Left Thumbstick Y-Axis", PadAxis},
    {"Gamepad_Left2D", "Gamepad Left Thumbstick 2D-Axis", ZvkKeyGamepad | ZvkKeyAxis2D},
    {"Gamepad_RightX", "Gamepad Right Thumbstick X-Axis", PadAxis},
    {"Gamepad_RightY", "Gamepad Right Thumbstick Y-Axis", PadAxis},
    {"Gamepad_LeftTriggerAxis", "Gamepad Left Trigger Axis", PadAxis},
    {"Gamepad_RightTriggerAxis", "Gamepad Right Trigger Axis", PadAxis},
    {"Gamepad_FaceButton_Bottom", "Gamepad Face Button Bottom", Pad},
    {"Gamepad_FaceButton_Right", "Gamepad Face Button Right", Pad},
    {"Gamepad_FaceButton_Left", "Gamepad Face Button Left", Pad},
    {"Gamepad_FaceButton_Top", "Gamepad Face Button Top", Pad},
    {"Gamepad_LeftShoulder", "Gamepad Left Shoulder", Pad},
    {"Gamepad_RightShoulder", "Gamepad Right Shoulder", Pad},
    {"Gamepad_LeftTrigger", "Gamepad Left Trigger", Pad},
    {"Gamepad_RightTrigger", "Gamepad Right Trigger", Pad},
    {"Gamepad_Special_Left", "Gamepad Special Left", Pad},
    {"Gamepad_Special_Right", "Gamepad Special Right", Pad},
    {"Gamepad_DPad_Up", "Gamepad D-pad Up", Pad},
    {"Gamepad_DPad_Down", "Gamepad D-pad Down", Pad},
    {"Gamepad_DPad_Left", "Gamepad D-pad Left", Pad},
    {"Gamepad_DPad_Right", "Gamepad D-pad Right", Pad},

    {"Tilt", "Tilt", Motion},
    {"RotationRate", "Rotation Rate", Motion},
    {"Gravity", "Gravity", Motion},
    {"Acceleration", "Acceleration", Motion},

    {"Touch1", "Touch 1", ZvkKeyTouch},
    {"Touch2", "Touch 2", ZvkKeyTouch},
    {"Touch3", "Touch 3", ZvkKeyTouch},

    {"Gesture_Pinch", "Pinch", ZvkKeyGesture},
    {"Gesture_Flick", "Flick", ZvkKeyGesture},
    {"Gesture_Rotate", "Rotate", ZvkKeyGesture},

    {"Virtual_Accept", "Virtual Accept", ZvkKeyVirtual},
    {"Virtual_Back", "Virtual Back", ZvkKeyVirtual},
};

using FKeyIndex = std::unordered_map<std::string, const FZvkKeyDetails*>;

// Maps lower-case names to table rows: "SpaceBar" is stored under "spacebar". It is built on the
// first call and not changed afterwards, so readers need no lock.
const FKeyIndex& BuiltInIndex()
{
    static const auto Index = [] {
        FKeyIndex Built;
        for (const FZvkKeyDetails& Key : KeyTable)
            Built.emplace(ZvkLowerAscii(Key.Name), &Key);
        return Built;
    }();
    return Index;
}

// Keys the game adds at run time. A deque keeps every entry where it is, so
// the details a key points to never move.
struct FRegisteredKey
{
    // Details points into this string and the next. A short string can keep its characters inside
    // the object itself, so moving an entry could leave those pointers dangling.
    std::string Name;
    std::string DisplayName;
    // Filled in after the entry has reached its final place in the deque.
    FZvkKeyDetails Details;
};

struct FRegisteredKeys
{
    // Guards both members below: shared for lookups and listing, exclusive for registration.
    std::shared_mutex Lock;
    std::deque<FRegisteredKey> Keys;
    FKeyIndex Index;
};

FRegisteredKeys& Registered()
{
    static FRegisteredKeys Keys;
    return Keys;
}

// Expects a name already in lower case and takes no lock; for the registered index the caller must
// hold it. Gives null when the name is absent.
const FZvkKeyDetails* FindIn(const FKeyIndex& Index, const std::string& LowerName)
{
    const auto Found = Index.find(LowerName);
    return Found == Index.end() ? nullptr : Found->second;
}

// GetName returns a reference, so the text for an empty key has to live in a string that outlasts
// the call.
const std::string& EmptyKeyName()
{
    static const std::string Name = ZvkEmptyKeyName;
    return Name;
}
}

// Lists the built-in keys in table order, then the registered ones in the order they were added.
// The pointers stay usable after the lock is released, because entries are not removed and a deque
// does not move them when it grows at the end.
std::vector<const FZvkKeyDetails*> ZvkAllKeys()
{
    std::vector<const FZvkKeyDetails*> Keys;
    // Room for the built-in keys; the registered ones may make the vector grow.
    Keys.reserve(KeyTable.size());
    for (const FZvkKeyDetails& Key : KeyTable)
        Keys.push_back(&Key);
    FRegisteredKeys& Extra = Registered();
    std::shared_lock Lock(Extra.Lock);
    for (const FRegisteredKey& Key : Extra.Keys)
        Keys.push_back(&Key.Details);
    return Keys;
}

// Returns null for an unknown name. Built-in names are answered before the lock is touched.
const FZvkKeyDetails* ZvkFindKeyDetails(std::string_view Name)
{
    const std::string Lower = ZvkLowerAscii(Name);
    if (const FZvkKeyDetails* BuiltIn = FindIn(BuiltInIndex(), Lower))
        return BuiltIn;
    FRegisteredKeys& Extra = Registered();
    std::shared_lock Lock(Extra.Lock);
    return FindIn(Extra.Index, Lower);
}

// Adds a key, or returns false when the name is empty, is the empty key's name, or is taken in
// another spelling: "spacebar" is refused because of "SpaceBar".
bool ZvkRegisterKey(std::string_view Name, std::string_view DisplayName, uint32_t Flags)
{
    if (Name.empty() || ZvkEqualsIgnoreCase(Name, ZvkEmptyKeyName))
        return false;
    const std::string Lower = ZvkLowerAscii(Name);
    if (FindIn(BuiltInIndex(), Lower))
        return false;
    FRegisteredKeys& Extra = Registered();
    // The check and the insertion share one exclusive lock, so two threads adding the same name
    // cannot both succeed.
    std::unique_lock Lock(Extra.Lock);
    if (FindIn(Extra.Index, Lower))
        return false;
    // The strings go into the deque first and their addresses are taken from there; pointers to
    // the temporary's strings would dangle.
    FRegisteredKey& Added = Extra.Keys.emplace_back(FRegisteredKey{std::string(Name), std::string(DisplayName), {}});
    Added.Details = {Added.Name.c_str(), Added.DisplayName.c_str(), Flags};
    Extra.Index.emplace(Lower, &Added.Details);
    return true;
}

// An empty name, or the empty key's name, leaves the key empty. A known name takes the spelling of
// its entry, so "leftshift" becomes "LeftShift"; an unknown one is kept as given, without details.
FZvkKey::FZvkKey(std::string_view InName)
{
    if (InName.empty() || ZvkEqualsIgnoreCase(InName, ZvkEmptyKeyName))
        return;
    Details = ZvkFindKeyDetails(InName);
    Name = Details ? Details->Name : std::string(InName);
}

const std::string& FZvkKey::GetName() const
{
    return Name.empty() ? EmptyKeyName() : Name;
}

std::string FZvkKey::GetDisplayName() const
{
    return Details ? Details->DisplayName : GetName();
}

// The exact comparison suffices because the constructor has already replaced "anykey" with the
// table's spelling.
bool FZvkKey::IsAnyKey() const
{
    return Details && Name == "AnyKey";
}

// A key without details is neither digital nor bindable.
bool FZvkKey::IsDigital() const
{
    return Details && !HasFlag(ZvkKeyAxis1D | ZvkKeyAxis2D | ZvkKeyAxis3D);
}

bool FZvkKey::IsBindableToActions() const
{
    return Details && !HasFlag(ZvkKeyNotBindableToActions);
}

// Compares names alone, so a key made before its registration equals one made after it, and two
// empty keys are equal.
bool operator==(const FZvkKey& A, const FZvkKey& B)
{
    return ZvkEqualsIgnoreCase(A.Name, B.Name);
}
}  // namespace hv
