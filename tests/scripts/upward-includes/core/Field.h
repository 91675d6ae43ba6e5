#pragma once

#include "engine/Node.h"
#include "screens/Board.h"
