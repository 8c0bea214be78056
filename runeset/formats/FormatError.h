#pragma once

#include <stdexcept>
#include <string>

namespace runeset::formats {

// What is wrong with a file being read or a font being written, in words a user understands
// ("line 12: BITMAP row longer than BBX"); the caller adds the file's name.
class FormatError : public std::runtime_error {
public:
    explicit FormatError(const std::string& what);
    ~FormatError() override;
};

}  // namespace runeset::formats
