// Every input kept from fuzzing (the seeds and each input that once broke
// something) replays without breaking a check, in the normal build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "robustness/FuzzTargets.h"
#include "robustness/IoFuzzTargets.h"

namespace bls::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> Inputs(const char* fuzzer) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(fs::path(BLS_FUZZ_CORPUS) / fuzzer)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}

std::vector<std::uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A broken check ends the process with its message, so the test fails with
// the input's name printed just before.
void Replay(const char* fuzzer, void (*run)(const std::uint8_t*, std::size_t)) {
  const std::vector<fs::path> files = Inputs(fuzzer);
  ASSERT_FALSE(files.empty()) << "no kept inputs for " << fuzzer;
  for (const fs::path& file : files) {
    std::fprintf(stderr, "replaying %s\n", file.filename().c_str());
    const std::vector<std::uint8_t> bytes = Bytes(file);
    run(bytes.data(), bytes.size());
  }
}

TEST(FuzzCorpus, NumberTextInputsReplay) { Replay("number_text", RunNumberText); }

TEST(FuzzCorpus, FormEventInputsReplay) { Replay("form_events", RunFormEvents); }

TEST(FuzzCorpus, ProjectFileInputsReplay) { Replay("project_file", RunProjectFile); }

TEST(FuzzCorpus, MeasuredCsvInputsReplay) { Replay("measured_csv", RunMeasuredCsv); }

}  // namespace
}  // namespace bls::test
