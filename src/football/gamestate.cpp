#include "football/gamestate.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>

static_assert(std::is_trivially_copyable_v<GameState>, "the game state is wiped byte by byte");
static_assert(offsetof(GameState, dstats) == offsetof(GameState, ostats) + sizeof(GameState::ostats) &&
                  offsetof(GameState, orp) == offsetof(GameState, dstats) + sizeof(GameState::dstats),
              "the formation counts lie together, between the two wiped parts");

namespace {

// The highest of the formation ids `ids` below n; n - 1 when one is out of range (a record
// not left by a game: all rows are cleared then).
int topid(const short* ids, std::size_t count, int n) {
    short lo = 0, hi = 0;
    for (std::size_t k = 0; k < count; k++) {
        lo = std::min(lo, ids[k]);
        hi = std::max(hi, ids[k]);
    }
    return lo < 0 || hi >= n ? n - 1 : hi;
}

// Clears bytes [from, to) of the record.
void wipe(std::size_t from, std::size_t to) {
    std::memset(reinterpret_cast<char*>(&GS) + from, 0, to - from);
}

}  // namespace

// The per-formation counts are most of the record, and a game only counts under the
// formation ids its lookup rows hand out (oform and dform come from flookup and dflookup, or
// are 0); the current ids also count, for a caller that set one by hand. So the finished
// game's rows up to the highest such id are cleared; every other row is still clear from the
// game before. All the rest of the record is wiped whole.
void resetgame() {
    const int otop = std::max(topid(&flookup[0][0][0], sizeof flookup / sizeof(short), NFORM), topid(&oform, 1, NFORM));
    const int dtop = std::max(topid(&dflookup[0][0][0], sizeof dflookup / sizeof(short), NDFORM), topid(&dform, 1, NDFORM));
    for (int side = 0; side < 2; side++) {
        std::memset(ostats[side], 0, sizeof ostats[side][0] * static_cast<std::size_t>(otop + 1));
        std::memset(dstats[side], 0, sizeof dstats[side][0] * static_cast<std::size_t>(dtop + 1));
    }
    wipe(0, offsetof(GameState, ostats));
    wipe(offsetof(GameState, orp), sizeof(GameState));
}
