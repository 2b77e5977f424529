// The commands of muraxo-cli: each adds its options to its own CLI11
// subcommand and, once the command line is read, computes and prints. One
// file per command; CommandTable.cpp lists them.
#pragma once

#include <CLI/CLI.hpp>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bls::cli {

// Bad input on the command line (a name, value, mode or range): exit status
// 2, the text as one line on standard error, nothing on standard output.
class UsageError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

class Command {
 public:
  virtual ~Command() = default;
  // Declares the command's options on its subcommand.
  virtual void AddOptions(CLI::App& command) = 0;
  // Runs after the command line was read. Writes its whole output to `out`
  // only once everything is computed, so a failure leaves it empty. Throws
  // UsageError (or BadMaterial, std::invalid_argument) for bad input and
  // RootNotFound when a mode cannot be found.
  virtual void Run(std::ostream& out) = 0;
  // Warnings of a Run that returned, one line each, for standard error (the
  // output stays as it is, the exit status 0).
  virtual std::vector<std::string> Warnings() const { return {}; }
};

struct CommandEntry {
  const char* name;
  const char* summary;  // one line for --help
  std::unique_ptr<Command> (*make)();
};

// Every command, in the order --help lists them.
const std::vector<CommandEntry>& CommandTable();

std::unique_ptr<Command> MakeBranchesCommand();
std::unique_ptr<Command> MakeCutoffsCommand();

}  // namespace bls::cli
