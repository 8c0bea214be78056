/*
 * Lays out font files in memory from a recipe and moves bytes between vectors and disk, so that a
 * test can make a font, store it in a scratch folder and read results back. Failing to make a
 * folder or to write throws, while cleaning up and reading do not.
 */
#include "FontFixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fixture {

std::vector<uint8_t> UniformWidths(uint8_t w) { return std::vector<uint8_t>(256, w); }

// Bytes follow in the order magic, height, 256 widths, pixels. The default recipe gives 6 + 1 +
// 256 + 256 * 144 = 37127 bytes.
std::vector<uint8_t> ZebBytes(const FontRecipe& recipe) {
    static constexpr char kMagic[] = "ZEB1.0";
    // The - 1 drops the literal's terminating zero.
    std::vector<uint8_t> bytes(std::begin(kMagic), std::end(kMagic) - 1);
    bytes.push_back(recipe.height);
    for (uint8_t width : recipe.widths) bytes.push_back(width);
    // Indexes widths up to 255, so the recipe needs 256 of them. A width of 0 adds no pixels.
    for (int code = 0; code < 256; ++code)
        for (int y = 0; y < recipe.height; ++y)
            for (int x = 0; x < recipe.widths[code]; ++x) bytes.push_back(recipe.pixel(code, x, y));
    return bytes;
}

TempDir::TempDir() {
    // mkdtemp overwrites the X's in place, so the string must be writable.
    std::string pattern = (std::filesystem::temp_directory_path() / "zebtest-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir = pattern;
}

TempDir::~TempDir() {
    // Taking an error code keeps remove_all from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
}

void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const std::filesystem::path& path) {
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

}  // namespace fixture
