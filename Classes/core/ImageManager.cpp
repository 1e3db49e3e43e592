/*
 * Keeps parsed texture atlases, one slot per entry of atlasFileName, and cuts sprites out of their
 * page pictures. setAtlas fills a slot, and the lookups reach it through getAtlas, so an index out
 * of range and a slot without an atlas both end as null. Pointers from getAtlas lead into the slot
 * itself, so a later setAtlas of the same index makes them stale.
 */
#include "core/ImageManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/FileUtils.h"

namespace {

bool validIndex(int index) {
  return index >= 0 && static_cast<size_t>(index) < atlasFileName.size();
}

// Integer division drops the half of an odd figure: 7 pixels become 3 points, not 3.5.
float halved(float pixels) { return static_cast<float>(static_cast<int>(pixels) / 2); }

}  // namespace

ImageManager::ImageManager() { setAtlas(kSkillIconAtlas); }

void ImageManager::setAtlas(int index) {
  if (!validIndex(index)) return;
  // The slot is emptied before the read, so a failed reload leaves no atlas instead of the earlier
  // one.
  m_atlases[index].reset();
  std::string text, error;
  engine::SkeletonAtlas atlas;
  if (!engine::FileUtils::getInstance()->readFile(atlasFileName[index], text) ||
      !engine::SkeletonAtlas::parse(text, atlas, error)) {
    engine::logError("Assert failed: %s", "GameData::setAtlas() --> Error reading atlas file.");
    return;
  }
  m_atlases[index] = std::move(atlas);
}

const engine::SkeletonAtlas* ImageManager::getAtlas(int index) const {
  if (!validIndex(index) || !m_atlases[index]) return nullptr;
  return &*m_atlases[index];
}

const engine::SkeletonAtlas::Region* ImageManager::findRegion(int index,
                                                              const std::string& name) const {
  const engine::SkeletonAtlas* atlas = getAtlas(index);
  return atlas ? atlas->findRegion(name) : nullptr;
}

bool ImageManager::isSpriteWithAtlas(int index, const std::string& name) const {
  return findRegion(index, name) != nullptr;
}

engine::Sprite* ImageManager::getSpriteWithAtlas(int index, const std::string& name) const {
  const engine::SkeletonAtlas::Region* region = findRegion(index, name);
  if (!region) return nullptr;
  // A found region implies a loaded atlas, so getAtlas cannot return null here.
  const std::string& page = getAtlas(index)->getPages()[region->page];
  return engine::Sprite::create(page, getRectWithRegion(*region));
}

engine::Sprite* ImageManager::getSkillIcon(const std::string& name) const {
  engine::Sprite* icon = getSpriteWithAtlas(kSkillIconAtlas, name);
  if (!icon) engine::logError("ImageManager: no skill icon \"%s\"", name.c_str());
  return icon;
}

engine::Rect ImageManager::getRectWithRegion(const engine::SkeletonAtlas::Region& region) {
  return engine::Rect(halved(region.bounds.origin.x), halved(region.bounds.origin.y),
                      halved(region.bounds.size.width), halved(region.bounds.size.height));
}
