#pragma once

#include "Platform/Public/Services/ZvkLibraryOnUse.h"

namespace hv
{
// libcurl, opened by the first of its functions called (Net/ZvkCurlOnUse.cpp
// defines them), so that a run that makes no request never maps it.
FZvkLibraryOnUse& ZvkCurlLibrary();
}
