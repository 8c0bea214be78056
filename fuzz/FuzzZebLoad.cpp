// Loads any bytes as a ZEB file, then draws and edits whatever loaded.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runeset/EFontBaseService.h"
#include "runeset/EZEB.h"

namespace {

// A file in memory with a path the loader can open.
class MemoryFile {
public:
    // fd is declared before path and so is initialized first; path is built from its number, and
    // swapping the two members would break that.
    MemoryFile() : fd(memfd_create("zeb", 0)), path("/proc/self/fd/" + std::to_string(fd)) {}
    ~MemoryFile() { close(fd); }
    bool Fill(const uint8_t* data, size_t size) {
        // One file serves every input, so it is emptied and rewound first; otherwise the tail of a
        // longer earlier input would follow a shorter one.
        if (ftruncate(fd, 0) != 0 || lseek(fd, 0, SEEK_SET) != 0) return false;
        return size == 0 || write(fd, data, size) == ssize_t(size);
    }
    const char* Path() const { return path.c_str(); }

private:
    int fd;
    std::string path;
};

void Exercise(runeset::EZEB& font) {
    runeset::EFontBaseService service(&font);
    std::vector<uint8_t> surface(64 * 32 * 3);
    font.SetSurfaceSize(64, 32);
    font.SetSurface(surface.data());
    font.SetFillBackground(true);
    font.DrawText(-3, -2, "Az\x80\xff");
    font.DrawTextCentered(5, "ZEB");
    font.DrawTextScreen(78, 0, 0x1F, "xyz");
    service.SetPixel(65, 1, 1, 0, 255);
    // One column wider than before; for a width of 255 the cast gives 0.
    service.ResizeChar(66, uint8_t(service.GetCharWidth(66) + 1), nullptr);
    service.ClearChar(255);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static MemoryFile file;
    if (!file.Fill(data, size)) return 0;
    // A new font for each input, so edits made by Exercise do not carry over.
    runeset::EZEB font(uint8_t{1}, uint8_t{1}, 1);
    if (font.Load(file.Path())) Exercise(font);
    return 0;
}
