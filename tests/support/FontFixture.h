#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Builds small ZEB fonts for tests: a height, the 256 widths and a pixel function.
namespace fixture {

using PixelFn = std::function<uint8_t(int code, int x, int y)>;

struct FontRecipe {
    uint8_t height = 12;
    std::vector<uint8_t> widths = std::vector<uint8_t>(256, 12);
    PixelFn pixel = [](int, int, int) { return uint8_t{0}; };
};

// Widths all equal to w.
std::vector<uint8_t> UniformWidths(uint8_t w);

// The bytes of a ZEB file holding recipe.
std::vector<uint8_t> ZebBytes(const FontRecipe& recipe);

// A fresh empty folder below the system's temporary folder, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return dir; }
    std::filesystem::path operator/(const std::string& name) const { return dir / name; }

private:
    std::filesystem::path dir;
};

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path);
// The file's bytes as text.
std::string ReadText(const std::filesystem::path& path);

}  // namespace fixture
