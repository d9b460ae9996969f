#pragma once

#include <cstdint>
#include <string_view>

// The quick menu's page for a quickpage name ("move" 1 to "changemap" 8,
// letter case ignored); 0, its first page, for any other name.
int32_t ZvkQuickPageNumber(std::string_view Name);
