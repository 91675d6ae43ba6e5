#pragma once

#include "engine/sdl/Window.h"
