// The main of each student's program in a class: their operations with no
// window, as the class tool asks for them.
//
//   program --list                    the table's rows, one a line:
//                                     row KEY OPERATION HELP PORTUGUESE, apart by tabs, escaped
//   program PICTURE OUT.bmp KEYS      PICTURE into Image, a working picture as the
//                                     viewer's init makes it, each character of
//                                     KEYS pressed in turn, the working picture
//                                     written to OUT.bmp, then
//                                     "done SECONDS CHANGED" on its own line
//
// The student's code may print too: the tool reads only the lines that
// begin with these words, the last of them. ImageClass's pixel calls are
// memory only, and its constructors' one OpenGL call does nothing without a
// context, so no window system is needed.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "BmpWriter.h"
#include "FieldLine.h"
#include "FunctionName.h"
#include "ImageOperations.h"

namespace {

// The exit codes the tool tells apart from a sanitizer's (1) and a signal.
constexpr int kUsage = 2;
constexpr int kNoSuchKey = 3;
constexpr int kPictureUnread = 4;
constexpr int kCannotWrite = 5;

// A row stays one line, and its fields apart.
std::string Escaped(const char* text) { return classtool::EscapedField(text ? text : ""); }

int List()
{
    for (const OperationKey& row : OperationKeys()) {
        const char key[2] = {row.key, '\0'};
        std::printf("row\t%s\t%s\t%s\t%s\n", Escaped(key).c_str(),
                    Escaped(classtool::FunctionName(row.operation).c_str()).c_str(), Escaped(row.help).c_str(),
                    Escaped(row.portugueseHelp).c_str());
    }
    return 0;
}

const OperationKey* RowOf(char key)
{
    for (const OperationKey& row : OperationKeys()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

bmpwriter::Bytes Pixels(const ImageClass& picture)
{
    return bmpwriter::PackRows(picture.SizeX(), picture.SizeY(), 24, [&](int x, int y) {
        unsigned char r, g, b;
        picture.ReadPixel(x, y, r, g, b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    });
}

// The picture as a 24-bit BMP, its rows from the bottom as ImageClass
// keeps them.
bool Write(const ImageClass& picture, const bmpwriter::Bytes& pixels, const char* path)
{
    bmpwriter::Bmp bmp;
    bmp.width = picture.SizeX();
    bmp.height = picture.SizeY();
    bmp.pixels = pixels;
    const bmpwriter::Bytes file = bmpwriter::Build(bmp);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    return bool(out.flush());
}

int Run(const char* picture, const char* result, const std::string& keys)
{
    // Every key is looked up first: a sequence with a key the table lacks
    // runs nothing.
    for (char key : keys) {
        if (!RowOf(key)) {
            const char text[2] = {key, '\0'};
            std::printf("\nno-such-key\t%s\n", Escaped(text).c_str());
            return kNoSuchKey;
        }
    }
    // As the viewer's init: the picture, then a working picture of its size,
    // all white.
    Image = new ImageClass();
    if (!Image->Load(picture)) {
        std::printf("unread\n");
        return kPictureUnread;
    }
    NovaImagem = new ImageClass(Image->SizeX(), Image->SizeY());
    const bmpwriter::Bytes before = Pixels(*NovaImagem);
    std::fflush(stdout);
    double seconds = 0;
    for (char key : keys) {
        const auto start = std::chrono::steady_clock::now();
        RowOf(key)->operation();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const bmpwriter::Bytes after = Pixels(*NovaImagem);
    if (!Write(*NovaImagem, after, result)) {
        std::printf("unwritten\n");
        return kCannotWrite;
    }
    std::printf("\ndone\t%.6f\t%d\n", seconds, after != before ? 1 : 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0)
        return List();
    if (argc == 4)
        return Run(argv[1], argv[2], argv[3]);
    std::fprintf(stderr, "usage: %s --list | %s PICTURE OUT.bmp KEYS\n", argv[0], argv[0]);
    return kUsage;
}
