#include "ToolError.h"

namespace zebtool {

ToolError::ToolError(int status, const std::string& what)
    : std::runtime_error(what), status(status) {}

// Defined here so the class has one home for its type information.
ToolError::~ToolError() = default;

}  // namespace zebtool
