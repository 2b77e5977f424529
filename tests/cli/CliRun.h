// The command-line program run in this process: its exit status and what it
// wrote to standard output and standard error.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"

namespace bls::test {

struct CliRun {
  int status = -1;
  std::string out, err;
};

inline CliRun RunCommandLine(const std::vector<std::string>& arguments) {
  std::ostringstream out, err;
  CliRun r;
  r.status = cli::RunCli(arguments, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace bls::test
