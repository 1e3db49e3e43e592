/*
 * Takes over the process-wide log sink and level for the object's lifetime and searches the lines
 * gathered.
 */
#include "support/LogCapture.h"

#include <algorithm>

namespace test {

LogCapture::LogCapture() : previousLevel_(engine::minLogLevel()) {
  engine::setMinLogLevel(engine::LogLevel::Debug);
  // The sink captures `this`, so the destructor must remove it before lines_ goes.
  engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
  engine::setLogSink({});
  engine::setMinLogLevel(previousLevel_);
}

bool LogCapture::contains(const std::string& line) const {
  // Matches a whole line, unlike mentions().
  return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

bool LogCapture::mentions(const std::string& text) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

}  // namespace test
