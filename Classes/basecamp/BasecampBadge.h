#pragma once
// A count on a hub button: the "main_icon_number.png" disc with a number label on it,
// shown only while the count is not 0.
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class LabelAtlas;
}

class BasecampBadge : public engine::Sprite {
 public:
  static constexpr int kLabelTag = 22;
  // From this count on the plus form shows "9+".
  static constexpr int kPlusFrom = 10;

  static BasecampBadge* create();

  // `plusForm`: counts from 10 show as "9+"; otherwise the number as it is.
  void setCount(int count, bool plusForm);
  const std::string& getText() const;

 private:
  BasecampBadge() = default;
  bool initBadge();

  engine::LabelAtlas* m_pLabel = nullptr;
};
