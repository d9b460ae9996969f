#pragma once

// The records query compiler and CSV writer, for the Record Book.
#include "Game/Profile/Records/ZvkDbQuery.h"
