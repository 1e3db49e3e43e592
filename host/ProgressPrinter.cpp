/*
 * Compares the title's percentage and status with those last seen and prints when the difference
 * matters for the output at hand. On a terminal the cursor stays at the end of the bar, and open_
 * remembers this, so other output to the same stream must call breakLine first.
 */
#include "ProgressPrinter.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "network/Scene_Title.h"

namespace {

constexpr int kBarWidth = 30;
constexpr int kPipedStep = 25;

std::string withoutNumbers(const std::string& text) {
  std::string words;
  // "Files 3/10" and "Files 4/10" both become "Files /", so counting alone is no new wording.
  std::copy_if(text.begin(), text.end(), std::back_inserter(words),
               [](unsigned char c) { return !std::isdigit(c) && c != '%'; });
  return words;
}

}  // namespace

ProgressPrinter::ProgressPrinter(std::FILE* out) : out_(out), terminal_(isatty(fileno(out)) != 0) {}

void ProgressPrinter::update(const engine::Node* scene) {
  auto* title = dynamic_cast<const Scene_Title*>(scene);
  if (!title || !title->getProgressBar() || !title->getStatusLabel()) return;
  const int percent =
      std::clamp(static_cast<int>(title->getProgressBar()->getPercentage()), 0, 100);
  const std::string& status = title->getStatusLabel()->getString();
  if (percent == percent_ && status == status_) return;
  const std::string words = withoutNumbers(status);
  const bool newWords = words != words_;
  // Integer division gives the quarter: 24 to 25 moves from 0 to 1 and prints, 25 to 49 stays in
  // 1.
  const bool newStep = percent / kPipedStep != percent_ / kPipedStep;
  percent_ = percent;
  status_ = status;
  words_ = words;
  if (terminal_ || newWords || newStep) print(percent, status);
}

void ProgressPrinter::print(int percent, const std::string& status) {
  const int filled = percent * kBarWidth / 100;
  // The carriage return goes back to the line's start and the escape clears what a longer earlier
  // status left behind.
  std::fprintf(out_, "%s[%s%s] %3d%% %s%s", terminal_ ? "\r" : "", std::string(filled, '#').c_str(),
               std::string(kBarWidth - filled, ' ').c_str(), percent, status.c_str(),
               terminal_ ? "\033[K" : "\n");
  std::fflush(out_);
  open_ = terminal_;
}

void ProgressPrinter::breakLine() {
  if (open_) std::fputs("\n", out_);
  open_ = false;
}
