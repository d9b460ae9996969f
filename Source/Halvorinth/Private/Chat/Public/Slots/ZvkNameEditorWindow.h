#pragma once

#include <functional>
#include <memory>
#include <string_view>

class FZvkLocalProfile;
namespace hv
{
class Widget;
}

inline constexpr std::string_view ZvkNameEditorWindowId = "Win.NameEditor";
inline constexpr std::string_view ZvkNameEditorWindowTitle = "Player name";
inline constexpr float ZvkNameEditorWindowWidth = 560.0f;
inline constexpr float ZvkNameEditorWindowHeight = 230.0f;

// The body of the desktop window in which the player edits their coloured
// name: the name editor over a pending name, and Apply, which saves it into
// the profile (cleaned and trimmed there), and Close. A save the profile
// refuses keeps the pending name and shows the profile's sentence.
std::shared_ptr<hv::Widget> ZvkMakeNameEditorWindow(FZvkLocalProfile& Profile, std::function<void()> OnClose);
