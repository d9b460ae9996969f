#pragma once

// The product's own lines, the same wherever the desktop shows them.
inline constexpr const char* ZvkProductEditionLine = "Halvorinth 2001 \xC2\xB7 Marrow Edition";
inline constexpr const char* ZvkProductCopyrightLine = "Copyright \xC2\xA9 2001 The Halvorinth developers.";
inline constexpr const char* ZvkEmojiCreditLine = "Emoji pictures: Noto Color Emoji by Google, SIL Open Font License 1.1.";
