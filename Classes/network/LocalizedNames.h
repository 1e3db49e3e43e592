#pragma once
// The five names of a special area or dungeon, one per language in language order:
// "name_ko", "name_en", "name_jp", "name_ch", "name_cz".
#include <string>

class ReplyObject;

constexpr int kLocalizedNameCount = 5;

void readLocalizedNames(const ReplyObject& in, std::string (&names)[kLocalizedNameCount]);
