/*
 * Formats printf-style messages and hands them to one shared sink, or to stderr when none is set.
 * The public functions only collect their arguments; emit filters by level, formats and delivers.
 * One mutex guards both the delivery and the replacing of the sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {

// A local static is built on first use, so logging also works from the static initialisers of
// other files.
std::mutex& sinkMutex() {
  static std::mutex m;
  return m;
}
LogSink& sink() {
  static LogSink s;
  return s;
}
LogLevel g_minLevel = LogLevel::Debug;

const char* levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug:
      return "D";
    case LogLevel::Info:
      return "I";
    case LogLevel::Warning:
      return "W";
    case LogLevel::Error:
      return "E";
  }
  return "?";
}

void emit(LogLevel level, const char* format, va_list args) {
  if (level < g_minLevel) return;
  va_list copy;
  // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the second
  // pass.
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) return;
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  std::string line(buffer.data(), static_cast<size_t>(length));

  // Held while the sink runs, so a sink must neither log a line nor call setLogSink: the same
  // thread cannot lock this mutex twice.
  std::lock_guard<std::mutex> lock(sinkMutex());
  if (sink()) {
    sink()(level, line);
  } else {
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
  }
}

}  // namespace

void setLogSink(LogSink newSink) {
  std::lock_guard<std::mutex> lock(sinkMutex());
  sink() = std::move(newSink);
}

void setMinLogLevel(LogLevel level) { g_minLevel = level; }
LogLevel minLogLevel() { return g_minLevel; }

void logMessage(LogLevel level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  emit(level, format, args);
  va_end(args);
}

// Variadic arguments cannot be passed on to logMessage as they are, so each function needs its own
// va_list.
#define ENGINE_DEFINE_LOG(name, level) \
  void name(const char* format, ...) { \
    va_list args;                      \
    va_start(args, format);            \
    emit(level, format, args);         \
    va_end(args);                      \
  }
ENGINE_DEFINE_LOG(logDebug, LogLevel::Debug)
ENGINE_DEFINE_LOG(logInfo, LogLevel::Info)
ENGINE_DEFINE_LOG(logWarning, LogLevel::Warning)
ENGINE_DEFINE_LOG(logError, LogLevel::Error)
#undef ENGINE_DEFINE_LOG

std::string redacted(const std::string& secret) {
  // Four characters would be half or more of so short a value, so only its length is shown.
  if (secret.size() <= 8) return "(" + std::to_string(secret.size()) + " chars)";
  return secret.substr(0, 4) + "...(" + std::to_string(secret.size()) + " chars)";
}

}  // namespace engine
