// The process-wide message sink of the numeric library.
#include <cstdio>
#include <string>

#include "numeric/TypyPod.h"

namespace bls {

namespace {

// Without a window there is nobody to press OK: the message goes to standard
// error as "caption: text" and the caller carries on.
class StandardErrorSink final : public KomunikatAbstrakcyjny {
 public:
  int Show(const std::string& text, const std::string& caption) override {
    std::fputs((caption + ": " + text + "\n").c_str(), stderr);
    return 0;
  }
};

StandardErrorSink& DefaultSink() {
  static StandardErrorSink sink;
  return sink;
}

KomunikatAbstrakcyjny* g_currentSink = nullptr;

}  // namespace

KomunikatAbstrakcyjny* CurrentSink() { return g_currentSink != nullptr ? g_currentSink : &DefaultSink(); }

// A null sink puts the standard-error sink back (tests restore it that way).
void SetCurrentSink(KomunikatAbstrakcyjny* sink) { g_currentSink = sink; }

}  // namespace bls
