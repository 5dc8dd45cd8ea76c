#include "Console.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

void KeepStandardStreamsOpen()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number, which is this one: the ones below
            // are open by now.
            open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

// File names are bytes to the kernel; desktops and their tools write them in
// UTF-8.
bool NamesAreUtf8()
{
    return true;
}

// A terminal shows the bytes in its own character set, which the program
// does not change.
void PrepareConsole() {}
