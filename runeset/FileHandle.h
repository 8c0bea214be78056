#pragma once

#include <cstdio>
#include <memory>

namespace runeset {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// An open C file that closes itself.
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace runeset
