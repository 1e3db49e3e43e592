#pragma once
// One process-wide logger with levels. Lines go to stderr unless a sink is set
// (tests install one to read what was logged).
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

using LogSink = std::function<void(LogLevel, const std::string&)>;

// Replaces the destination of every line; an empty sink restores stderr.
void setLogSink(LogSink sink);
// Lines below this level are dropped before formatting.
void setMinLogLevel(LogLevel level);
LogLevel minLogLevel();

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A secret shortened for a log line: its first four characters and its length,
// enough to tell two values apart without giving either away.
std::string redacted(const std::string& secret);

}  // namespace engine
