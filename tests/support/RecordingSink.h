// A message sink that remembers what it was asked to show, installed for the
// lifetime of a test and restored afterwards.
#pragma once

#include <string>
#include <vector>

#include "numeric/TypyPod.h"

namespace bls::test {

struct ShownMessage {
  std::string text;
  std::string caption;
};

class RecordingSink final : public KomunikatAbstrakcyjny {
 public:
  RecordingSink() : previous_(CurrentSink()) { SetCurrentSink(this); }
  ~RecordingSink() override { SetCurrentSink(previous_); }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  int Show(const std::string& text, const std::string& caption) override {
    shown.push_back({text, caption});
    return 1;
  }

  std::vector<ShownMessage> shown;

 private:
  KomunikatAbstrakcyjny* previous_;
};

}  // namespace bls::test
