#include "Console.h"

// A terminal shows the bytes in its own character set, which the program
// does not change.
void PrepareConsole() {}
