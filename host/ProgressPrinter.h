#pragma once
// The title's download bar and status line. On a terminal it is redrawn in place;
// into a pipe or a file it is one line whenever the status changes its words, and at
// every quarter of the bar, so a log stays short.
#include <cstdio>
#include <string>

namespace engine {
class Node;
}

class ProgressPrinter {
 public:
  explicit ProgressPrinter(std::FILE* out);
  // Shows the running scene's bar when it is the title.
  void update(const engine::Node* scene);
  // Ends the bar's line before another line is printed.
  void breakLine();

 private:
  void print(int percent, const std::string& status);

  std::FILE* out_;
  bool terminal_;
  bool open_ = false;
  int percent_ = -1;
  std::string status_;
  std::string words_;  // the status without its numbers
};
