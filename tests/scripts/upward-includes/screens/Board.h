#pragma once

#include "core/Field.h"
