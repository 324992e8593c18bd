// The analytics gateway lives with the framework (its ad orchestrator reports revenue through it); game
// code includes it from here.
#pragma once
#include "framework/analytics_logger.h"
