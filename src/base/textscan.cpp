/*
 * Loads a data file into memory and walks it with one cursor, reading numbers and line remainders
 * while counting lines. A successful open comes first; number and rest then move the shared
 * position and line count together, while at_end and the control-character scan look without
 * moving them. A number leaves its line end unread, so rest or rest_blank can finish that line.
 */
#include "base/textscan.h"

#include <cstdio>
#include <memory>

namespace {
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool TextScan::open(const char* name) {
    path = name;
    text.clear();
    pos = 0;
    line = 1;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name, "rb"), std::fclose);
    if (!f) return false;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) text.append(buf, n);
    return !std::ferror(f.get());
}

Scan TextScan::number(long& v, bool delimited) {
    while (pos < text.size() && (is_blank(text[pos]) || text[pos] == '\n')) {
        if (text[pos] == '\n') line++;
        pos++;
    }
    if (pos >= text.size()) return Scan::end;
    // Parsing runs on a copy of the cursor, so a bad token leaves pos at its first character and
    // line still names its line.
    std::size_t p = pos;
    bool neg = false;
    if (text[p] == '-' || text[p] == '+') neg = text[p++] == '-';
    if (p >= text.size() || !is_digit(text[p])) return Scan::bad;
    long long x = 0;
    // Once x reaches 100000000000, further digits are consumed but dropped, so x cannot overflow:
    // thirteen nines give 999999999999.
    for (; p < text.size() && is_digit(text[p]); p++)
        if (x < 100000000000LL) x = x * 10 + (text[p] - '0');  // larger values stay out of range
    if (delimited && p < text.size() && !is_blank(text[p]) && text[p] != '\n') return Scan::bad;
    pos = p;
    v = static_cast<long>(neg ? -x : x);
    return Scan::ok;
}

bool TextScan::rest(std::string& s) {
    s.clear();
    if (pos >= text.size()) return false;
    while (pos < text.size() && text[pos] != '\n') {
        char c = text[pos++];
        s.push_back(c == '\t' ? ' ' : c);
    }
    if (pos < text.size()) {  // the line end
        pos++;
        line++;
    }
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return true;
}

bool TextScan::rest_blank() {
    std::string s;
    // At the end of the text rest fails but leaves s empty, so the answer is true there too.
    rest(s);
    trim_right(s);
    return s.empty();
}

bool TextScan::at_end() {
    for (std::size_t p = pos; p < text.size(); p++)
        if (!is_blank(text[p]) && text[p] != '\n') return false;
    return true;
}

int TextScan::control_line(int& code) const {
    int ln = 1;
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative without this cast and count
        // as control characters.
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\n') {
            ln++;
        } else if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7f) {
            code = c;
            return ln;
        }
    }
    code = 0;
    return 0;
}

bool TextScan::plain_text(std::string& err) const {
    int code;
    const int ln = control_line(code);
    if (ln == 0) return true;
    char buf[120];
    std::snprintf(buf, sizeof buf, ", line %d: a control character (code %d) has no place in a text file",
                  ln, code);
    err = path + buf;
    return false;
}

void trim_right(std::string& s) {
    while (!s.empty() && is_blank(s.back())) s.pop_back();
}

void trim_left(std::string& s) {
    std::size_t i = 0;
    while (i < s.size() && is_blank(s[i])) i++;
    s.erase(0, i);
}
