#include "football/gamestate.h"

#include <type_traits>

static_assert(std::is_trivially_copyable_v<GameState>, "the game state is wiped as a whole");

void resetgame() { GS = GameState{}; }
