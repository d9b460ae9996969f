#pragma once

#include "Platform/Public/Objects/ZvkCommandlets.h"

// The speed-backfill commandlet as the engine runs it: `-run=ZvkSpeedBackfill`.
class UZvkSpeedBackfillCommandlet : public hv::Commandlet
{
    HV_CLASS(UZvkSpeedBackfillCommandlet, hv::Commandlet)

public:
    int Main(const std::vector<std::string>& Arguments) override;
};
