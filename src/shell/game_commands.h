// The game commands live with the system screens, which send them too.
#pragma once

#include "system/game_commands.h"
