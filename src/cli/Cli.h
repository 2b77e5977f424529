// muraxo-cli: the tool's computations without the window, printing plain
// data (CSV). Exit status 0 on success, 1 when a computation failed (a mode
// that must exist was not found), 2 for bad input.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace bls::cli {

// Runs the program on its arguments (argv[0] is the program's name).
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

// The same with the arguments after the program's name.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace bls::cli
