/*
 * Takes the seed from TORVANE_SEED when that is wholly a decimal number, and otherwise from the
 * clock.
 */
#include "base/rnd.h"

#include <cstdlib>
#include <ctime>

std::uint32_t seed_from_env() {
    if (const char* s = std::getenv("TORVANE_SEED")) {
        char* end = nullptr;
        unsigned long v = std::strtoul(s, &end, 10);
        if (end != s && *end == '\0') return static_cast<std::uint32_t>(v);
    }
    return static_cast<std::uint32_t>(std::time(nullptr));
}
