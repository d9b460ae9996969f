#pragma once

// The public records client as later subsystems reach it.
#include "Game/Online/Services/ZvkPublicRecords.h"

using FZvkRecordsClient = FZvkPublicRecords;
