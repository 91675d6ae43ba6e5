#pragma once

#include "engine/Node.h"
