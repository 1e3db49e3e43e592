#pragma once
// JSON for log lines, crash reports and debug dumps: the values of members that hold
// secrets (passwords, session ids, receipts, tokens, keys) are replaced at any depth,
// so no such text leaves the process through them.
#include <json/value.h>

#include <string>

// A copy of `value` with every secret member's value replaced by "<hidden>".
Json::Value withSecretsHidden(const Json::Value& value);
// The styled text of that copy.
std::string logSafeStyled(const Json::Value& value);
bool isSecretMemberName(const std::string& name);
