// libFuzzer target: any bytes into the BMP decoder. It must refuse or decode,
// never read outside the input, leak or misbehave.
#include <cstddef>
#include <cstdint>

#include "BmpReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    BmpDecodeResult result = DecodeBmp(data, size);
    if (result.record) {
        // Touch every byte so that the sanitizer sees any that were not written.
        volatile uint8_t sum = 0;
        for (size_t i = 0; i < PixelBytes(*result.record); ++i)
            sum = uint8_t(sum + result.record->data[i]);
    }
    DeletePixelRecord(result.record);
    return 0;
}
