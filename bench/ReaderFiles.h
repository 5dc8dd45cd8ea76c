// The reader's benchmark files, 4096 x 4096 in each form (and one 320 x 490),
// written once a run, for the other readers measured on the same files.
#pragma once

#include <string>

struct ReaderFileNames {
    std::string rgb24, pal8, pal4, pal1, rle8, rle4, bitfields32, rgb565, fitting24;
};

const ReaderFileNames& ReaderFiles();
