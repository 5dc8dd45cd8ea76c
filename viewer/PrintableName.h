// A name from outside (a path, an argument) made fit for one line of a
// message: whatever bytes it holds, it shows them all and cannot move the
// cursor, change the terminal's title or colours, or start a line of its own.
#pragma once

#include <string>

// ASCII's control characters become \e, \n, \r, \t or \xHH. In UTF-8 (utf8),
// bytes that are no character become \xHH, and each control, format
// character or line or paragraph separator past ASCII \u{XXXX}. Where each
// byte stands alone, the C1 controls 0x80 to 0x9F become \xHH. Text,
// accented letters and backslashes included, stays as it is.
std::string PrintableName(const std::string& name, bool utf8);
