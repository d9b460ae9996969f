#pragma once

#include "Platform/Public/World/ZvkMath.h"

// The menu's fixed colours, linear: the default skin's, whatever skin is
// active, for what must look the same on every skin.
namespace ThemeColors
{
inline constexpr hv::LinearColor MenuInk{0.806952f, 0.838799f, 0.887923f, 1.0f};
inline constexpr hv::LinearColor MenuMuted{0.401978f, 0.445201f, 0.527115f, 1.0f};
inline constexpr hv::LinearColor MenuAccentHi{0.274677f, 0.396755f, 0.584078f, 1.0f};
inline constexpr hv::LinearColor MenuAccent{0.102242f, 0.194618f, 0.361307f, 1.0f};
inline constexpr hv::LinearColor MenuAccentLo{0.034340f, 0.080220f, 0.158961f, 1.0f};
inline constexpr hv::LinearColor MenuDesk{0.003347f, 0.003677f, 0.005182f, 1.0f};
inline constexpr hv::LinearColor MenuMetal{0.039546f, 0.046665f, 0.064803f, 1.0f};
inline constexpr hv::LinearColor MenuMetalDown{0.006995f, 0.008568f, 0.012286f, 0.98f};
inline constexpr hv::LinearColor MenuFieldRing{0.107023f, 0.127438f, 0.181164f, 1.0f};
inline constexpr hv::LinearColor MenuDanger{0.879622f, 0.341914f, 0.337164f, 1.0f};
// The veil under the menu's own dialogs: #07080B.
inline constexpr hv::LinearColor MenuVeil{0.00212469f, 0.00242822f, 0.00334654f, 0.35f};
}
