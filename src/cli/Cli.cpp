/*
 * RunCli builds a CLI11 application with one subcommand per CommandTable entry, each entry's
 * Command declaring its own options. An unknown first word is rejected before parsing, listing the
 * known names. After parsing, help requests are answered on out. The one parsed command then runs
 * into a buffer, so out receives text only if run returns. Exceptions are mapped to exit statuses
 * and the text goes to err as a single line.
 */
#include "cli/Cli.h"

#include <sstream>
#include <string_view>

#include "cli/Command.h"
#include "physics/RootNotFound.h"

namespace bls::cli {

namespace {

// Error texts go out as one line.
std::string OneLine(std::string text) {
  // For example, "bad\nvalue\n" becomes "bad value" once the trailing space is trimmed.
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  CLI::App app("Surface acoustic modes of a layer on a substrate, without the window.", "muraxo-cli");
  app.require_subcommand(1);
  app.footer(
      "Velocities in m/s, q*d = wave vector times layer thickness. Exit status: 0 done, 1 a mode that must "
      "exist was not found, a fit that did not converge or a window event stopped by a fault, 2 bad input.");
  std::vector<std::pair<CLI::App*, std::unique_ptr<Command>>> commands;
  for (const CommandEntry& entry : CommandTable()) {
    CLI::App* sub = app.add_subcommand(entry.name, entry.summary);
    std::unique_ptr<Command> command = entry.make();
    command->addOptions(*sub);
    commands.emplace_back(sub, std::move(command));
  }
  // Checked before parsing so the message can name every command. Words starting with '-', such as
  // --help, are left to CLI11.
  if (argc > 1 && argv[1][0] != '-') {
    std::string known;
    bool found = false;
    for (const CommandEntry& entry : CommandTable()) {
      found = found || entry.name == std::string_view(argv[1]);
      known += (known.empty() ? "" : ", ") + std::string(entry.name);
    }
    if (!found) {
      err << '"' << OneLine(argv[1]) << "\" is not a command; the commands are " << known << '\n';
      return 2;
    }
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    out << app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::ParseError& e) {
    err << OneLine(e.what()) << '\n';
    return 2;
  }
  for (auto& [sub, command] : commands) {
    if (!sub->parsed()) continue;
    std::ostringstream text;
    try {
      command->run(text);
    } catch (const RootNotFound& e) {
      err << OneLine(e.what()) << '\n';
      return 1;
    } catch (const std::invalid_argument& e) {
      err << OneLine(e.what()) << '\n';
      return 2;
    } catch (const std::exception& e) {
      err << OneLine(e.what()) << '\n';
      return 1;
    }
    out << text.str();
    // Warnings follow the output and leave the exit status unchanged.
    for (const std::string& warning : command->warnings()) err << "warning: " << OneLine(warning) << '\n';
    return command->exitStatus();
  }
  return 0;
}

// Prepends a program name as argv[0]. The pointers stay valid because arguments outlives the call.
int RunCli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::vector<const char*> argv = {"muraxo-cli"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
}

}  // namespace bls::cli
