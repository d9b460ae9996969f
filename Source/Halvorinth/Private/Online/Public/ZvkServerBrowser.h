#pragma once

// The master-server client: its owner, the front end, holds and ticks it,
// and the pages that list game servers read it.
#include "Game/Online/Services/ZvkServerBrowser.h"
