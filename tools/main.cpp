/*
 * Turns the process arguments into zebtool::Run's exit status.
 */
#include <iostream>

#include "ZebTool.h"

int main(int argc, char** argv) {
    // Stops before argv[argc], which is null.
    return zebtool::Run(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
}
