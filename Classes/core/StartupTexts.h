#pragma once
// The interface texts that exist before the downloaded text tables are read:
// those of the start-up screens (login, downloads, account linking, maintenance).
#include <cstddef>

struct StartupText {
  int id;
  const char* ko;
  const char* en;
  const char* jp;
  const char* ch;
  const char* cz;
};

extern const StartupText kStartupTexts[];
extern const size_t kStartupTextCount;
