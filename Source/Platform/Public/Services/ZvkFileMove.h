#pragma once

#include <string>

namespace hv
{
// Moves From to To in one rename that never replaces an existing To; the
// folder is flushed afterwards so that the move survives a power cut. Both
// must lie on one file system. False (and nothing moved) when To exists.
bool ZvkRenameNoReplace(const std::string& From, const std::string& To);
}  // namespace hv
