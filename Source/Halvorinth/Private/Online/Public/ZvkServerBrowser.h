#pragma once

// The master-server browser and the statuses it keeps, for the pages that
// list game servers.
#include "Game/Online/Services/ZvkServerBrowser.h"
