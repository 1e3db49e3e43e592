#pragma once
// The 24 data-table versions of the version record, in the order of their stored keys
// (17 "UserDefaultVerInfoMon" to 40 "UserDefaultVerInfoResourceHash").
#include <cstddef>

#include "network/VersionInfo.h"

constexpr std::size_t kTableVersionCount = 24;

// `index` 0 to 23.
int& announcedTableVersion(VersionInfo& info, std::size_t index);
int announcedTableVersion(const VersionInfo& info, std::size_t index);
