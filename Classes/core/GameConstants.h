#pragma once
// The constants every screen shares: the font of each language, the directories
// under the writable path, the colour palette, the design layout and four layout sizes. This header is
// the only place these values are written.
#include "core/Language.h"
#include "engine/base/Types.h"

// Font file by language index (0 Korean, 1 English, 2 Japanese, 3 Simplified Chinese,
// 4 Traditional Chinese); English is drawn with the Korean font.
inline constexpr const char* kFontByLanguage[kLanguageCount] = {
    "fonts/NotoSansKR-Bold.ttf", "fonts/NotoSansKR-Bold.ttf", "fonts/NotoSansJP-Bold.ttf",
    "fonts/NotoSansSC-Bold.ttf", "fonts/NotoSansTC-Bold.ttf"};

// Sub-directories of the writable path, joined as writable path + name + "/" + file.
inline constexpr const char* kDownloadDirectory = "download";  // the download pool's files
inline constexpr const char* kTableDirectory = "dt";           // the downloaded table files
inline constexpr const char* kResourceDirectory = "resource";  // downloaded art and sounds

// The palette. Colour 0 is the dimming tint of pressed and disabled buttons and of
// items that are not selected or not available. 17 and 18 repeat 2 and 4 on purpose:
// they are separate entries that screens pick by number.
inline constexpr int kPaletteSize = 25;
inline constexpr engine::Color3B kPalette[kPaletteSize] = {
    {100, 100, 100}, {50, 50, 50},   {49, 219, 230}, {241, 170, 68},  {254, 209, 72},
    {250, 68, 25},   {255, 231, 30}, {255, 232, 35}, {0, 255, 36},    {10, 26, 65},
    {211, 252, 255}, {33, 15, 3},    {19, 159, 236}, {211, 211, 211}, {255, 255, 255},
    {255, 175, 68},  {15, 218, 101}, {49, 219, 230}, {254, 209, 72},  {12, 255, 246},
    {255, 37, 37},   {207, 238, 97}, {244, 216, 62}, {41, 184, 250},  {208, 58, 251}};

// The design layout every screen is placed on, in points; the application fixes the
// frame's height (wide screens) or width to it.
inline constexpr float kDesignWidth = 480.0f;
inline constexpr float kDesignHeight = 320.0f;

// The four shared layout sizes, in this order.
inline constexpr int kSharedSizeCount = 4;
inline constexpr float kSharedSizes[kSharedSizeCount] = {100.0f, 104.0f, 380.0f, 80.0f};
