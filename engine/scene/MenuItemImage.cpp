/*
 * Builds a menu item from picture file names by making a sprite for each name given and passing
 * them on to initWithImages.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// An empty name becomes null. For the pressed or disabled picture that means none, but for the
// normal picture it makes initWithImages fail.
Sprite* pictureOrNull(const std::string& file) {
  return file.empty() ? nullptr : Sprite::create(file);
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
  return create(normalFile, selectedFile, std::string(), std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
  auto* item = new MenuItemImage();
  return autoreleasedOrNull(
      item, item->initWithImages(pictureOrNull(normalFile), pictureOrNull(selectedFile),
                                 pictureOrNull(disabledFile), std::move(callback)));
}

}  // namespace engine
