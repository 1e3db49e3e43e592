#pragma once
// Collects every line logged while it lives (at every level), so a test can
// check what was written; the normal destination comes back afterwards.
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace test {

class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(const std::string& line) const;
  // Whether any line holds `text` anywhere.
  bool mentions(const std::string& text) const;

 private:
  std::vector<std::string> lines_;
  engine::LogLevel previousLevel_;
};

}  // namespace test
