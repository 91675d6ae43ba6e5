// plindo-app-icon SIZE FILE: paints the program's desktop icon at SIZE x SIZE pixels into the PNG
// FILE. The build runs it for each size the desktop icon theme asks for, so no picture is kept
// in the sources.
#include <cstdio>
#include <string>

#include "app/art/Canvas.h"
#include "app/art/MascotPainter.h"
#include "engine/PngWriter.h"

namespace {

constexpr float GRID = 256;  // the icon's design units across
constexpr int LARGEST = 1024;

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 3) {
        try {
            size = std::stoi(argv[1]);
        } catch (const std::exception&) {
            size = 0;
        }
    }
    if (size < 1 || size > LARGEST) {
        std::fprintf(stderr, "usage: plindo-app-icon SIZE FILE (SIZE from 1 to %d pixels)\n",
                     LARGEST);
        return 2;
    }
    engine::Bitmap icon(size, size);
    art::Canvas canvas(icon, float(size) / GRID);
    art::MascotPainter::AppIcon(canvas);
    if (!engine::PngWriter::Write(argv[2], icon)) {
        std::fprintf(stderr, "plindo-app-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
