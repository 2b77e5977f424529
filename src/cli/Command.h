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
  virtual void addOptions(CLI::App& command) = 0;
  // Runs after the command line was read. Writes its whole output to `out`
  // only once everything is computed, so a failure leaves it empty. Throws
  // UsageError (or BadMaterial, std::invalid_argument) for bad input and
  // RootNotFound when a mode cannot be found.
  virtual void run(std::ostream& out) = 0;
  // The exit status after a Run that returned: 0, or 1 for a computation
  // that ran but did not succeed (a fit that did not converge) and still
  // printed its output.
  virtual int exitStatus() const { return 0; }
  // Warnings of a run that returned, one line each, for standard error (the
  // output and the exit status stay as they are).
  virtual std::vector<std::string> warnings() const { return {}; }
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
std::unique_ptr<Command> MakeFitCommand();
std::unique_ptr<Command> MakeScanCommand();
std::unique_ptr<Command> MakeMapCommand();
std::unique_ptr<Command> MakeProjectCommand();

}  // namespace bls::cli
