#pragma once
// A bitmap-font number label: a line of characters drawn from a picture of equal
// cells side by side (a digit strip); character c shows cell (c - first character).
// The label is as wide as its cells; characters outside the strip are left out.
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class LabelAtlas : public Node {
 public:
  static LabelAtlas* create(const std::string& text, const std::string& picture, float cellWidth,
                            float cellHeight, char firstCharacter);

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  const std::string& getPicture() const { return picture_; }

 private:
  LabelAtlas() = default;

  std::string text_;
  std::string picture_;
  float cellWidth_ = 0.0f;
  float cellHeight_ = 0.0f;
  char first_ = '0';
  int cells_ = 0;
};

}  // namespace engine
