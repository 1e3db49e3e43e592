/*
 * Supplies the pieces of a capsule reveal as free functions that keep no state between calls.
 * addStage puts its nodes into the given layer and returns plain pointers to them, while the
 * create functions return nodes without a parent, which the caller has to add. The timing
 * functions derive star and end times from the ball's length alone, so both stay in step.
 */
#include "basecamp/CapsuleRevealParts.h"

#include <algorithm>

#include "core/MonData.h"
#include "core/TableLookup.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"

namespace capsulereveal {
namespace {

// Ends the walk in finalRarity even if evolution ids form a loop.
constexpr int kMaxEvolutionSteps = 16;
constexpr float kMonsterDrop = 290.0f;

}  // namespace

Stage addStage(engine::Layer* layer, const engine::Size& size) {
  const float w = size.width;
  const float h = size.height;
  Stage stage;
  engine::Sprite* back = engine::Sprite::create("frame_bg.png");
  // Skipped for a picture without height, which would divide by zero.
  if (back->getContentSize().height > 0) back->setScale(h / back->getContentSize().height);
  back->setPosition(w / 2, h / 2);
  layer->addChild(back);
  stage.room = engine::Sprite::create("monster_info_monster_room.png");
  // Hanging from its top edge at y 0 keeps the room out of view below the layer.
  stage.room->setAnchorPoint({0.5f, 1.0f});
  stage.room->setPosition(w / 2, 0);
  layer->addChild(stage.room);
  stage.ball =
      engine::SkeletonAnimation::createWithFile("gachaball01.json", "gachaball01.atlas", 0.22f);
  stage.ball->setPosition(w / 2, h - 200);
  stage.ball->setVisible(false);
  layer->addChild(stage.ball, 1);
  // Both share one z order, so the second, added later, draws over the first.
  for (engine::SkeletonAnimation*& machine : stage.machines) {
    machine = engine::SkeletonAnimation::createWithFile("ui_gacha.json", "ui_gacha.atlas", 0.5f);
    machine->setPosition(w / 2, h);
    layer->addChild(machine, 1);
  }
  return stage;
}

// Follows evolution ids until one is 0 or has no row. A monster of rarity 2 evolving to 3 and then
// 4 gives 4; the final max covers a last form rated lower than the monster itself.
int finalRarity(const monData& row) {
  const monData* last = &row;
  for (int step = 0; step < kMaxEvolutionSteps && last->getEvoID() > 0; ++step) {
    const monData* next = findMonsterRow(last->getEvoID());
    if (!next) break;
    last = next;
  }
  return std::max(last->getRare(), row.getRare());
}

engine::SkeletonAnimation* createMonster(const monData& row, const engine::Size& size) {
  engine::SkeletonAnimation* monster = engine::SkeletonAnimation::createWithFile(
      row.skeleton + ".json", row.skeleton + ".atlas", 0.5f);
  monster->setPosition(size.width / 2, size.height - kMonsterDrop);
  monster->setAnimation(0, "idle1", true);
  return monster;
}

engine::SkeletonAnimation* createStar(int index, const engine::Size& size) {
  engine::SkeletonAnimation* star =
      engine::SkeletonAnimation::createWithFile("raritlstar01.json", "raritlstar01.atlas", 0.5f);
  // Star 0 stands at x 50 and star 4 at 310.
  star->setPosition(65.0f * static_cast<float>(index) + 50.0f, size.height - 45.0f);
  return star;
}

// With rarity 3, index 2 is still an own star and index 3 the first gained by evolving.
const char* starLook(int index, int rarity) { return index < rarity ? "animation" : "animation3"; }

engine::Label* createName(const monData& row, const engine::Size& size) {
  engine::Label* name = engine::Label::createWithTTF(row.getName(), currentLanguageFont(), 20.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(30, size.height - 95);
  return name;
}

// The name is fully visible 4 seconds after the call, whatever the ball's length.
void fadeInName(engine::Label* name) {
  name->setOpacity(0);
  name->runAction(
      engine::Sequence::create(engine::DelayTime::create(3.5f), engine::FadeIn::create(0.5f)));
}

float starDelay(float length, int index) {
  return 0.8f * length + 0.2f * static_cast<float>(index + 1);
}

// A length of 3 and a final rarity of 4 give 2.4 + 1.0 = 3.4, just after the last star at 3.2; a
// length of 10 gives 10, since the stars are done by then.
float revealEnd(float length, int finalRarity) {
  return std::max(length, starDelay(length, finalRarity));
}

}  // namespace capsulereveal
