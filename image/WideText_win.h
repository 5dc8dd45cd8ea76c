// Windows' UTF-16 names and the UTF-8 the reader and the viewer keep them
// in. Only the Windows files use it.
#pragma once

#include <string>

// UTF-16 as UTF-8. A lone surrogate, which Windows allows in a name, has no
// UTF-8 form: it is kept as the three bytes its code would take, which no
// UTF-8 decoder accepts, so that the name is refused where it is opened and
// shown escaped, never read as another name.
std::string Utf8FromWide(const std::wstring& wide);

// UTF-8 as UTF-16; false, with GetLastError telling why, for bytes that are
// no UTF-8.
bool WideFromUtf8(const std::string& utf8, std::wstring& wide);
