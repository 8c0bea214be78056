#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace zebtool {

// Runs zebtool with args (args[0] is the program name), printing results to out and errors,
// one line each, to err. Returns the exit status: 0 done, 1 bad input, 2 bad usage.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zebtool
