#pragma once

#include <filesystem>

// Where the benchmarks keep their files: a memory file system where there is one, so the
// figures measure the program, not the disk.
inline std::filesystem::path BenchFolder() {
    const std::filesystem::path shm = "/dev/shm";
    return std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
}
