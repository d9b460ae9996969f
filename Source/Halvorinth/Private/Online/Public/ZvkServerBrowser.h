#pragma once

// The master-server client as its owner, the front end, holds and ticks it.
#include "Game/Online/Services/ZvkServerBrowser.h"
