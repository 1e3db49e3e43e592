#pragma once
// The small popup of a skill in the battle HUD and the monster views: its name with
// the level (none for a leader skill), its detail text and, for a skill that waits
// more than one turn, its turn line; on the "popup_mini" frame, as tall as its lines.
#include <string>

#include "engine/scene/Node.h"

struct skillData;

class SkillInfoPopup {
 public:
  static constexpr float kTextWidth = 236.0f;
  static constexpr float kFontSize = 12.0f;
  static constexpr float kPadding = 20.0f;

  // The frame with its lines, anchored at its bottom middle.
  static engine::Node* create(const skillData& skill, int level);
  // The same frame for any title and text; an empty `corner` leaves out the line in
  // the bottom right corner.
  static engine::Node* createWithLines(const std::string& title, const std::string& detail,
                                       const std::string& corner);
  // The first line: the name, then "(LV.MAX)" or "(LV.<level>)" unless a leader skill.
  static std::string titleOf(const skillData& skill, int level);
};
