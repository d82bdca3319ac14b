// A platform header that reaches up into the core: the layering check must
// name it.
#pragma once

#include "core/filefunctions.h"
