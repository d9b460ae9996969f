#pragma once

#include "Platform/Public/Services/ZvkLibraryOnUse.h"

namespace hv
{
// libdbus, opened by the first of its functions called (ZvkDbusOnUse.cpp
// beside this file defines them), so that a run that never asks the
// desktop never maps it.
FZvkLibraryOnUse& ZvkDbusLibrary();
}
