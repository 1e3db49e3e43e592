#pragma once
// A menu item made from picture files.
#include <string>

#include "engine/scene/MenuItemSprite.h"

namespace engine {

class MenuItemImage : public MenuItemSprite {
 public:
  // An empty name for the pressed or disabled picture means none.
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               Callback callback = nullptr);
  static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                               const std::string& disabledFile, Callback callback);

 private:
  MenuItemImage() = default;
};

}  // namespace engine
