/*
 * Makes a masked copy of a JSON value by walking objects and arrays recursively; the input stays
 * unchanged.
 */
#include "network/LogSafeJson.h"

namespace {

const char* const kSecretNameParts[] = {"pwd",     "password", "session",   "token",
                                        "receipt", "secret",   "access_key"};
const char* const kHidden = "<hidden>";

}  // namespace

// A case-sensitive substring test: "user_session_id" counts as secret because it contains
// "session".
bool isSecretMemberName(const std::string& name) {
  for (const char* part : kSecretNameParts) {
    if (name.find(part) != std::string::npos) return true;
  }
  return false;
}

Json::Value withSecretsHidden(const Json::Value& value) {
  if (value.isObject()) {
    Json::Value copy(Json::objectValue);
    for (const std::string& name : value.getMemberNames()) {
      // A secret member is replaced whole, even when it holds an object or array.
      copy[name] = isSecretMemberName(name) ? Json::Value(kHidden) : withSecretsHidden(value[name]);
    }
    return copy;
  }
  if (value.isArray()) {
    Json::Value copy(Json::arrayValue);
    for (const Json::Value& element : value) copy.append(withSecretsHidden(element));
    return copy;
  }
  // Numbers, texts and null pass unchanged, since the name of the enclosing member decides.
  return value;
}

std::string logSafeStyled(const Json::Value& value) {
  return withSecretsHidden(value).toStyledString();
}
