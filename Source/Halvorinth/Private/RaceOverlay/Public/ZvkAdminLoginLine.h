#pragma once

#include <string_view>

// "/admin login" and a password, or about to take one: the chat entries mask
// such a line, refuse emoji in it and never keep it in their history.
bool ZvkIsAdminLoginLine(std::string_view Text);
