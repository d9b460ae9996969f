#pragma once

#include <string>
#include <string_view>

// The catalogue course a typed name or id means; empty when none.
std::string ZvkResolveCourseId(std::string_view Text);
