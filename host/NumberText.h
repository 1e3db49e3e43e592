#pragma once
// Numbers as the host reads them from its command line and its scripts: the whole
// text is the number, within its range.
bool readInteger(const char* text, long low, long high, long& value);
// A finite number of seconds above 0, at most kMaxSeconds.
constexpr double kMaxSeconds = 7 * 24 * 3600.0;
bool readSeconds(const char* text, double& seconds);
// A finite decimal number.
bool readNumber(const char* text, double& value);
