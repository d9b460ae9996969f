#pragma once

#include <cstddef>
#include <cstdint>

// Where a getter asking after one window every pass last found its record
// (or found none), for FZvkWindowManager::FindWindowRecord; each hint serves
// one id.
struct FZvkWindowRecordHint
{
    size_t Index = 0;
    // The manager's records as they stood then (0: never asked).
    uint64_t Revision = 0;
};
