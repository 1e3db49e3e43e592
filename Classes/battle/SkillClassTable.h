#pragma once
// Which class stages a skill: about 150 skill ids get a class of their own (a
// projectile, a bomb, a storm ...); every other id is a plain SkillObject.
#include <memory>

class SkillObject;

class SkillClassTable {
 public:
  // A new, not yet set up, skill object of the class for `skillId`.
  static std::unique_ptr<SkillObject> create(int skillId);
};
