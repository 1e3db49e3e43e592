#pragma once
// Opening addresses that come from the server: only web pages (http or https) are
// handed to the platform, so a server reply cannot make the device open anything else.
#include <string>

bool isWebAddress(const std::string& address);
// True when the address was a web address and was opened.
bool openWebAddress(const std::string& address);
