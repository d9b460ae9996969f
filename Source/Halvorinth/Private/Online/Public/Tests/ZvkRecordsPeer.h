#pragma once

// The loopback stand-in servers, for tests of the records client's users.
#include "Game/Online/Services/Tests/ZvkOnlinePeer.h"
