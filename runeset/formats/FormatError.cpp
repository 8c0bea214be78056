#include "runeset/formats/FormatError.h"

namespace runeset::formats {

FormatError::FormatError(const std::string& what) : std::runtime_error(what) {}

// Defined here so the class has one home for its type information.
FormatError::~FormatError() = default;

}  // namespace runeset::formats
