// A fighter's pieces: set-up, measuring, the refresh to the fighter's place, gauges,
// marks and buff icons.
#include "battle/FighterView.h"

#include <algorithm>

#include "battle/Actor.h"
#include "engine/scene/LabelAtlas.h"
#include "battle/BattleIds.h"
#include "battle/Buff.h"
#include "battle/GaugeBar.h"
#include "battle/SkillEffectView.h"
#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"

namespace {

constexpr float kMeasureInterval = 0.1f;
constexpr float kMixSeconds = 0.2f;
constexpr float kShadowWidth = 60.0f;
constexpr float kRingRaise = 30.0f;
constexpr float kLayoutWidth = kDesignWidth;
constexpr float kRaidTopGap = 46.0f;
constexpr float kTopGap = 27.0f;
constexpr int kGlowBlend = 0;

// The cross-fades of a monster skeleton, from: to.
const struct {
  const char* from;
  std::initializer_list<const char*> to;
} kMixes[] = {
    {"idle1", {"idle2", "attack1a", "attack2a", "catch", "hitback", "attack1e", "die"}},
    {"idle2", {"idle1", "idle2", "attack1a", "attack2a", "catch", "hitback", "die"}},
    {"attack1a", {"attack1b"}},
    {"attack1b", {"attack1b", "attack1c"}},
    {"attack1c", {"attack1d"}},
    {"attack1d", {"attack1e"}},
    {"attack1e", {"idle1", "idle2"}},
    {"attack2a", {"attack2b"}},
    {"attack2b", {"idle1", "idle2"}},
    {"catch", {"idle1"}},
    {"hitback", {"idle1", "idle2", "catch", "hitback", "attack1a", "attack2a"}},
};

const char* const kAttributeIcons[] = {"attribute_mechanic.png", "attribute_fire.png",
                                       "attribute_water.png", "attribute_light.png",
                                       "attribute_dark.png"};
// Index 0 is never read, since showTargetMark() deals with marks below 1 before the lookup.
const char* const kMarkSkins[] = {"", "normal", "weak", "strong"};

// A gauge of the HP frame, anchored at its lower left corner.
engine::ProgressTimer* frameGauge(const std::string& picture) {
  engine::ProgressTimer* bar = GaugeBar::create(picture);
  bar->setAnchorPoint({0.0f, 0.0f});
  return bar;
}

}  // namespace

FighterView* FighterView::create(const Actor& actor, const BattleLayers& layers, bool raid) {
  auto* view = new FighterView(actor, layers, raid);
  return engine::autoreleasedOrNull(view, view->build());
}

FighterView::FighterView(const Actor& actor, const BattleLayers& layers, bool raid)
    : actor_(actor), layers_(layers), raid_(raid) {}

FighterView::~FighterView() {
  // The pieces on the other layers go with the fighter.
  for (engine::Node* piece :
       std::initializer_list<engine::Node*>{hpFrame_.get(), selectRing_.get(), targetMark_.get(),
                                            numberLayer_.get(), textLayer_.get()}) {
    // build() can fail before these pieces are made, so a pointer may still be null here.
    if (piece) piece->removeFromParent();
  }
}

// A fighter lower on the screen gets a higher order and is drawn in front: y 120 gives 880, y 300
// gives 700.
int FighterView::depth() const { return 1000 - static_cast<int>(actor_.getPosition().y); }

bool FighterView::build() {
  // The layers are checked before anything is attached, so a failed build leaves no piece behind
  // on a shared layer.
  if (!init() || !layers_.field || !layers_.ui || !layers_.effect) return false;
  const bool enemy = actor_.getCamp() == eActorCamp_Enemy;
  const monData* row = actor_.getMonRow();

  shadow_ = engine::Sprite::create("mon_shadow.png");
  addChild(shadow_);
  // A monScale of 100 gives 1.0 * 0.9 * 0.2 = 0.18, and 0.27 for a boss. A fighter without a table
  // row counts as 100.
  float scale = (row ? row->monScale / 100.0f : 1.0f) * 0.9f * 0.2f;
  if (actor_.isBoss()) scale *= 1.5f;
  const std::string name = row ? row->skeleton : std::string();
  skeleton_ = engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", scale);
  // The pairs work in one direction: idle1 fades into die, but nothing is set for leaving die.
  for (const auto& mix : kMixes) {
    for (const char* to : mix.to) skeleton_->setMix(mix.from, to, kMixSeconds);
  }
  // This flips the skeleton node alone; bone offsets come back unflipped, which is why
  // mirroredBone() negates their x for enemies.
  if (enemy) skeleton_->setScaleX(-1.0f);
  addChild(skeleton_, 1);
  skeleton_->setAnimation(0, "idle1", true);

  setPosition(actor_.getPosition());
  layers_.field->addChild(this, depth());
  selectEffect_ = std::make_unique<ActorSelectEffect>(layers_.field, depth(), enemy);
  selectEffect_->setPosition(actor_.getPosition());
  targetMark_ = engine::SkeletonAnimation::createWithFile("target.json", "target.atlas", 0.5f);
  targetMark_->setVisible(false);
  // One below the fighter's order, so the mark lies behind it; refresh() keeps this gap.
  layers_.field->addChild(targetMark_.get(), depth() - 1);

  buildHpFrame();
  if (enemy) buildDropMark();
  numberLayer_ = engine::Layer::create();
  textLayer_ = engine::Layer::create();
  layers_.effect->addChild(numberLayer_.get());
  layers_.effect->addChild(textLayer_.get());
  schedule([this](float) { initContentSize(); }, kMeasureInterval, "initContentSize");
  // Places the pieces before the first tick. Nothing is measured yet, so hitPoint_ is (0, 0) and
  // the number layer starts at the fighter's own position.
  refresh(depth());
  return true;
}

void FighterView::buildHpFrame() {
  hpFrame_ = engine::Sprite::create("combat_screen_Lv.png");
  layers_.ui->addChild(hpFrame_.get());
  selectRing_ =
      engine::SkeletonAnimation::createWithFile("select_target.json", "select_target.atlas", 0.3f);
  selectRing_->setVisible(false);
  selectRing_->setAnimation(0, "animation", true);
  layers_.ui->addChild(selectRing_.get());

  hpGauge_ = frameGauge("combat_screen_Lv_lever_up.png");
  hpGauge_->setPosition(19.8f, 11.2f);
  hpFrame_->addChild(hpGauge_);
  const int maxHp = actor_.getMaxHp();
  // The product is taken in 64 bits because hp * 100 leaves the int range above about 21 million.
  // The division rounds down, so 1 of 300 shows as 0, and a maximum of 0 gives an empty gauge
  // instead of a division by zero.
  setHpPercent(maxHp > 0 ? static_cast<int>(static_cast<long long>(actor_.getHp()) * 100 / maxHp)
                         : 0);
  skillGauge_ = frameGauge("combat_screen_Lv_skill_up.png");
  skillGauge_->setPosition(19.8f, 8.0f);
  hpFrame_->addChild(skillGauge_);

  const int attribute = actor_.getAttribute();
  // Outside 1 to 5 there is no picture to index. The level is then missing too, because its label
  // is a child of the icon.
  if (attribute >= 1 && attribute <= 5) {
    engine::Sprite* icon = engine::Sprite::create(kAttributeIcons[attribute - 1]);
    icon->setScale(0.55f);
    icon->setPosition(10.5f, 11.0f);
    hpFrame_->addChild(icon);
    // The label inherits the icon's scale of 0.55, so its 13 by 18 digits appear at about 7 by 10.
    engine::LabelAtlas* level = engine::LabelAtlas::create(
        std::to_string(actor_.getStatBlock().getLevel()), "numberset_b.png", 13.0f, 18.0f, '0');
    level->setPosition(14.0f, 16.0f);
    icon->addChild(level);
  }
  const engine::Size frame = hpFrame_->getContentSize();
  for (int n = 0; n < 2; ++n) {
    glows_[n] = engine::SkeletonAnimation::createWithFile("combat_screen_Lv_light.json",
                                                          "combat_screen_Lv_light.atlas", 0.5f);
    glows_[n]->setVisible(false);
    glows_[n]->setPosition(frame.width * 0.5f, frame.height * 0.5f);
    hpFrame_->addChild(glows_[n]);
  }
  glows_[0]->setBlendMode(kGlowBlend);
}

void FighterView::buildDropMark() {
  const MonCreateData& stats = actor_.getStatBlock();
  int tag = -1;
  std::string skin;
  // Coins win when both drops are set, and a monster drop needs an id as well as a level. With
  // neither, no mark is created and dropMark_ stays null.
  if (stats.getDropCoin() > 0) {
    tag = kCoinDrop;
  } else if (stats.getDropMon() > 0 && stats.getDropLv() > 0) {
    tag = kMonsterDrop;
    const auto& monsters = DataSheet::getInstance()->m_monDataMap;
    auto found = monsters.find(stats.getDropMon());
    // The skin follows the monster's rarity, so a rarity of 3 gives "gacha3"; an id missing from
    // the table falls back to "gacha0".
    skin = "gacha" + std::to_string(found == monsters.end() ? 0 : found->second.getRare());
  }
  if (tag < 0) return;
  dropMark_ = engine::SkeletonAnimation::createWithFile("battledrop.json", "battledrop.atlas");
  dropMark_->setScale(0.5f);
  dropMark_->setOpacity(0);
  dropMark_->setTag(tag);
  if (!skin.empty()) dropMark_->setSkin(skin);
  addChild(dropMark_, 2);
}

// --- what the logic asks -----------------------------------------------------------------

float FighterView::animationLength(const std::string& name) const {
  return skeleton_->getAnimationDuration(name);
}

bool FighterView::boneOffset(const std::string& bone, engine::Vec2& offset) const {
  return skeleton_->findBone(bone, offset);
}

engine::Size FighterView::skeletonSize() const { return skeleton_->getSkeletonBounds().size; }

// Offsets are relative to the fighter's position: (12, 80) becomes (-12, 80) for an enemy. A
// missing bone gives (0, 0), so whatever is placed by it lands on the fighter's position.
engine::Vec2 FighterView::mirroredBone(const std::string& bone) const {
  engine::Vec2 offset;
  if (!boneOffset(bone, offset)) return {};
  if (actor_.getCamp() == eActorCamp_Enemy) offset.x = -offset.x;
  return offset;
}

// --- measuring and refreshing ---------------------------------------------------------------

void FighterView::initContentSize() {
  const engine::Rect box = skeleton_->getSkeletonBounds();
  // Returning here leaves the schedule running, so the next interval tries again.
  if (box.size.width <= 0.0f || box.size.height <= 0.0f) return;
  contentRect_ = box;
  const engine::Vec2 at = actor_.getPosition();
  hpFrame_->setPosition(at + mirroredBone("hpspot"));
  selectRing_->setPosition(at + engine::Vec2(0.0f, kRingRaise));
  float widthScale = box.size.width / kShadowWidth;
  // Width beyond the shadow's own counts half: a box 120 wide gives 2.0 and then 1.5, while one 45
  // wide keeps 0.75.
  if (widthScale > 1.0f) widthScale = (widthScale - 1.0f) * 0.5f + 1.0f;
  shadow_->setScaleX(widthScale);
  for (int slot = 0; slot < kSkillEffectAnimations; ++slot) {
    if (engine::SkeletonAnimation* ring = selectEffect_->getAnimation(slot)) {
      // The sign of the ring's scale is its mirroring, so only the size is replaced.
      ring->setScaleX(ring->getScaleX() < 0.0f ? -widthScale : widthScale);
    }
  }
  engine::Vec2 offset;
  // Hits show at "hiteff" where the skeleton has that bone, and otherwise at the spot of the HP
  // frame.
  hasHitPoint_ = boneOffset("hiteff", offset);
  hitPoint_ = hasHitPoint_ ? mirroredBone("hiteff") : mirroredBone("hpspot");
  numberLayer_->setPosition(at + hitPoint_);
  textLayer_->setPosition(at);
  measured_ = true;
  // Reached only after a successful measure, so the sizes and the hit point are taken once and
  // then kept.
  unschedule("initContentSize");
}

void FighterView::refresh(int zOrder) {
  const engine::Vec2 at = actor_.getPosition();
  if (getParent()) getParent()->reorderChild(this, zOrder);

  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 hpspot = mirroredBone("hpspot");
  float y = at.y + hpspot.y;
  // Keeps the HP frame below the top edge. The window's height is converted to layout units, so a
  // window half as high as it is wide has its top at half the layout width. Outside a raid,
  // fighters at or beyond the layout width are not held down. The width test avoids a division by
  // zero.
  if (window.width > 0.0f && (raid_ || at.x < kLayoutWidth)) {
    const float top = kLayoutWidth * window.height / window.width -
                      hpFrame_->getContentSize().height * 0.5f - (raid_ ? kRaidTopGap : kTopGap);
    y = std::min(y, top);
  }
  hpFrame_->setPosition(at.x + hpspot.x, y);
  layers_.ui->reorderChild(hpFrame_.get(), zOrder);
  layers_.ui->reorderChild(selectRing_.get(), zOrder);

  selectEffect_->setPosition(at);
  selectEffect_->setZOrder(zOrder);
  targetMark_->setPosition(at);
  layers_.field->reorderChild(targetMark_.get(), zOrder - 1);

  numberLayer_->setPosition(at + hitPoint_);
  layers_.effect->reorderChild(numberLayer_.get(), zOrder);
  textLayer_->setPosition(at);
  layers_.effect->reorderChild(textLayer_.get(), zOrder);
  for (auto it = stateTexts_.begin(); it != stateTexts_.end();) {
    // Each refresh takes 10 off the counter, so a text that starts at 1000 goes on the 100th
    // refresh.
    it->second -= 10;
    if (it->second < 10) {
      it->first->removeFromParent();
      // erase() returns the following entry, so this branch must not advance the iterator itself.
      it = stateTexts_.erase(it);
    } else {
      ++it;
    }
  }
}

// --- gauges, marks and icons ----------------------------------------------------------------

void FighterView::setHpPercent(int percent) {
  hpGauge_->setPercentage(static_cast<float>(percent));
}

void FighterView::updateSkillGauge() {
  const auto& skills = DataSheet::getInstance()->m_skillDataMap;
  auto row = skills.find(actor_.getStatBlock().getSkill(1).id);
  // An unknown skill, or one without a turn count, leaves the gauge as it was and keeps the
  // division below away from zero.
  if (row == skills.end() || row->second.getTurn() <= 0) return;
  const float turn = static_cast<float>(row->second.getTurn());
  // The gauge fills as the wait runs down: with 4 turns in all and 1 remaining it shows 75%.
  skillGauge_->setPercentage((turn - static_cast<float>(actor_.getActive2SkillRemainTurn())) *
                             100.0f / turn);
}

void FighterView::showGaugeGlow(bool on) {
  for (engine::SkeletonAnimation* glow : glows_) {
    // Both tracks are cleared even when switching on, so the glows begin from the start; one then
    // plays once and the other loops.
    glow->clearTracks();
    glow->setVisible(on);
  }
  if (!on) return;
  glows_[1]->setAnimation(0, "animation1", false);
  glows_[0]->setAnimation(0, "animation2", true);
}

void FighterView::showSelectMark(bool on) {
  if (on) {
    selectEffect_->playEffect();
  } else {
    selectEffect_->end();
  }
}

void FighterView::showTargetMark(int mark) {
  // Any value outside 1 to 3 counts as no mark, which also keeps the skin lookup inside its table.
  if (mark < 1 || mark > 3) {
    targetMark_->clearTracks();
    targetMark_->setVisible(false);
    selectRing_->setVisible(false);
    return;
  }
  targetMark_->setSkin(kMarkSkins[mark]);
  targetMark_->setAnimation(0, "animation", true);
  targetMark_->setVisible(true);
  selectRing_->setVisible(true);
}

void FighterView::updateBuffIcons() {
  for (const Actor::BuffIcon& icon : actor_.getBuffIcons()) {
    // A buff id gets its sprite once and keeps it; when the buff ends the sprite is hidden and
    // used again later. The sprite and id lists must grow together, as the loop below pairs them
    // by index.
    if (std::find(iconBuffIds_.begin(), iconBuffIds_.end(), icon.buffId) != iconBuffIds_.end())
      continue;
    engine::Sprite* sprite =
        engine::Sprite::create("Battle_icon_" + Buff::getStateTextBuffID(icon.buffId) + ".png");
    sprite->setTag(icon.buffId);
    hpFrame_->addChild(sprite);
    iconSprites_.push_back(sprite);
    iconBuffIds_.push_back(icon.buffId);
  }
  int shown = 0;
  for (size_t i = 0; i < iconSprites_.size(); ++i) {
    // Stays 0 when the fighter no longer has the buff, and that hides the icon.
    int count = 0;
    for (const Actor::BuffIcon& icon : actor_.getBuffIcons()) {
      if (icon.buffId == iconBuffIds_[i]) count = icon.count;
    }
    iconSprites_[i]->setVisible(count > 0);
    // The place counts visible icons only, so no gaps remain: x is 25, 37, 49 and so on, in the
    // order the ids were first seen.
    if (count > 0) iconSprites_[i]->setPosition(25.0f + 12.0f * static_cast<float>(shown++), 22.0f);
  }
}

// --- animations and moves ----------------------------------------------------------------------

void FighterView::playAnimation(const std::string& name, bool loop, float timeScale) {
  skeleton_->setAnimation(0, name, loop);
  // Set on each play so that a speed does not carry over to the next animation; zero or less means
  // normal speed instead of a frozen skeleton.
  skeleton_->setTimeScale(timeScale > 0.0f ? timeScale : 1.0f);
}

void FighterView::moveTo(engine::Vec2 to, float seconds, bool eased) {
  runMove(this, to, seconds, eased);
}

void FighterView::runMove(engine::Node* node, engine::Vec2 to, float seconds, bool eased) {
  // Comes before the instant case, or a run still going would pull the node away from its new
  // place. Stopping by tag leaves the node's other actions alone.
  node->stopActionByTag(kMoveTag);
  if (seconds <= 0.0f) {
    node->setPosition(to);
    return;
  }
  engine::ActionInterval* run = engine::MoveTo::create(seconds, to);
  if (eased) run = engine::EaseInOut::create(run, 5.0f);
  // The tag goes on after the easing wrap, because the outer action is the one that runs and that
  // the next move has to find.
  run->setTag(kMoveTag);
  node->runAction(run);
}
