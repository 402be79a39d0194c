// A text data file read whole and scanned by numbers and lines, keeping the line number so
// that every complaint about the file can name the line it is about.
#pragma once

#include <cstddef>
#include <string>

// Result of reading a number.
enum class Scan : int { ok, end, bad };

struct TextScan {
    std::string path;   // the file's name as opened
    std::string text;   // the whole file
    std::size_t pos = 0;
    int line = 1;       // line of the next character

    bool open(const char* name);              // read the whole file; false when it cannot be read
    Scan number(long& v, bool delimited = true);  // next decimal number across blanks and line
                                              // ends; delimited: it must be followed by a blank,
                                              // a line end or the end of the file
    bool rest(std::string& s);                // rest of the current line (tabs become blanks, the
                                              // line end and a carriage return cut); false at the end
    bool rest_blank();                        // consume the rest of the line; true when it was blank
    bool at_end();                            // only blanks and line ends remain
    // The first line holding a control character (NUL and the like; tabs, line ends and
    // carriage returns excepted), 0 when there is none; code receives the character.
    int control_line(int& code) const;
    // false with "path, line n: ..." in err when the text holds a control character.
    bool plain_text(std::string& err) const;
};

void trim_right(std::string& s);  // drop trailing blanks
void trim_left(std::string& s);   // drop leading blanks
