#include "base/rnd.h"

#include <cstdlib>
#include <ctime>

namespace {
std::uint32_t next = 1;
}

int R() {
    next = next * 1103515245u + 12345u;
    return static_cast<int>((next / 65536u) % 32768u);
}

void srnd(std::uint32_t seed) { next = seed; }

std::uint32_t seed_from_env() {
    if (const char* s = std::getenv("TORVANE_SEED")) {
        char* end = nullptr;
        unsigned long v = std::strtoul(s, &end, 10);
        if (end != s && *end == '\0') return static_cast<std::uint32_t>(v);
    }
    return static_cast<std::uint32_t>(std::time(nullptr));
}
