/*
 * Formats printf-style text in a 1024-byte stack buffer or, when the measured length does not fit,
 * in a string of that size, and passes it to con_print.
 */
#include <cstdarg>
#include <cstdio>
#include <string>

#include "base/console.h"

void con_printf(const char* fmt, ...) {
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    int n = std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    if (n < 0) return;
    if (static_cast<size_t>(n) < sizeof buf) {
        con_print(std::string_view(buf, static_cast<size_t>(n)));
        return;
    }
    std::string big(static_cast<size_t>(n) + 1, '\0');
    // The first vsnprintf used up ap, so it is restarted.
    va_start(ap, fmt);
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    va_end(ap);
    big.resize(static_cast<size_t>(n));
    con_print(big);
}
