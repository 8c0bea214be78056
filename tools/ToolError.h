#pragma once

#include <stdexcept>
#include <string>

namespace zebtool {

// A reason to stop, with the exit status it calls for: 1 for input that cannot be used (or
// output that cannot be written), 2 for a call that does not make sense.
class ToolError : public std::runtime_error {
public:
    static constexpr int kBadInput = 1;
    static constexpr int kBadUsage = 2;

    ToolError(int status, const std::string& what);
    ~ToolError() override;
    int Status() const { return status; }

private:
    int status;
};

}  // namespace zebtool
