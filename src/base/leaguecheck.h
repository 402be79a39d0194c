// Checks of a saved league after its blocks are read and before anything uses them: every
// index and count against the table it points into, every code against its range, every
// text field ended inside its width, every stored rating a real number. A damaged file is
// refused as a whole; nothing in it is repaired.
#pragma once

#include <string>

// true when the tables just read from the league file can be used; otherwise false with the
// first bad value named in why ("team 3 (Ashcombe): roster count 70 is outside 0..65").
bool check_league(std::string& why);
