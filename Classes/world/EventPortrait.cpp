/*
 * Draws the speaker of a script row into a content node as two sprites, a name plate and a
 * portrait, and takes them off again. The node holds the sprites as children, while the returned
 * struct keeps only plain pointers to them.
 */
#include "world/EventPortrait.h"

#include <string>

#include "core/EventData.h"
#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr int kPortraitZOrder = -1;
constexpr float kPortraitMargin = 20.0f;
constexpr float kPlateX = 5.0f;

enum NpcLocation { NpcLocation_Left = 0, NpcLocation_Centre = 1, NpcLocation_Right = 2 };

// The plate's picture shares the portrait's name up to its last two characters.
std::string namePlatePicture(const std::string& npc) {
  // "hero01" gives "herothumbnail.png". A name shorter than two characters gives just
  // "thumbnail.png"; without the check the unsigned subtraction would wrap and keep the whole
  // name.
  const std::string stem = npc.size() >= 2 ? npc.substr(0, npc.size() - 2) : std::string();
  return GameUtil::getFileName2MultiLanguage((stem + "thumbnail.png").c_str());
}

}  // namespace

EventPortrait EventPortrait::draw(engine::Node* content, const EventDetailData& row,
                                  float boxHeight) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  EventPortrait pieces;
  pieces.namePlate = engine::Sprite::create(namePlatePicture(row.text_npc));
  pieces.namePlate->setAnchorPoint({0.0f, 0.0f});
  pieces.namePlate->setPosition(kPlateX, boxHeight - 1.0f);
  content->addChild(pieces.namePlate);

  pieces.portrait = engine::Sprite::create(row.text_npc + ".png");
  switch (row.npc_location) {
    case NpcLocation_Centre:
      pieces.portrait->setAnchorPoint({0.5f, 0.0f});
      pieces.portrait->setPosition(win.width / 2.0f, 0.0f);
      break;
    // Scaling x by -1 flips the picture about its left anchor, so it extends to the left: on a
    // screen 480 wide it starts at 460.
    case NpcLocation_Right:
      pieces.portrait->setAnchorPoint({0.0f, 0.0f});
      pieces.portrait->setScaleX(-1.0f);
      pieces.portrait->setPosition(win.width - kPortraitMargin, 0.0f);
      break;
    default:
      pieces.portrait->setAnchorPoint({0.0f, 0.0f});
      pieces.portrait->setPosition(kPortraitMargin, 0.0f);
      break;
  }
  content->addChild(pieces.portrait, kPortraitZOrder);
  return pieces;
}

void EventPortrait::remove() {
  if (namePlate) namePlate->removeFromParent();
  if (portrait) portrait->removeFromParent();
  // With the pointers cleared, a second call does nothing.
  namePlate = nullptr;
  portrait = nullptr;
}
