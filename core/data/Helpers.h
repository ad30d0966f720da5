#ifndef TRESK_HELPERS_H
#define TRESK_HELPERS_H

// All free helper functions of the data module.
#include "ArrayHelpers.h"
#include "EnvironmentHelpers.h"
#include "MetHelpers.h"
#include "TextHelpers.h"

#endif
