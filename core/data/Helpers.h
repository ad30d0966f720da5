#pragma once

// All free helper functions of the data module.
#include "data/ArrayHelpers.h"
#include "data/EnvironmentHelpers.h"
#include "data/MetHelpers.h"
#include "data/TextHelpers.h"
