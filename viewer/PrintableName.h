// A name from outside (a path, an argument) made fit for one line of a
// message: whatever bytes it holds, it shows them all and cannot move the
// cursor, change the terminal's title or colours, or start a line of its own.
#pragma once

#include <string>

// Control characters become \e, \n, \r, \t or \xHH, and bytes that are no
// character (in UTF-8 when utf8, else one byte a character) become \xHH.
// Text, accented letters and backslashes included, stays as it is.
std::string PrintableName(const std::string& name, bool utf8);
