/*
 * Fills and runs a small monster box that stands at the left or right edge of the screen over the
 * layer beneath it. init() builds the lasting widgets once. Each setter then resolves its input
 * into m_shown, keeps or drops a battle block in m_block, and calls draw(), which writes into
 * those widgets and so needs init() first. activity() places the box and brings it up. While it is
 * on stage, holding a skill icon shows that skill's popup, and closing reports to the layer
 * remembered in onEnter().
 */
#include "basecamp/MonsterInfoMiniLayer.h"

#include "basecamp/MonsterInfoFormat.h"
#include "basecamp/MonsterBox.h"
#include "battle/SkillInfoPopup.h"
#include "core/GameUtil.h"
#include "core/MonData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"

namespace {

// Positions below count from the lower left corner of m_box, since the pieces are its children;
// moving the box in activity() moves them all along.
constexpr float kBadgeScale = 0.9f;
constexpr float kCardScale = 0.9f;
constexpr float kCloseScale = 0.8f;
constexpr float kSkillScale = 0.55f;
constexpr float kNameWidth = 108.0f;
constexpr float kCaptionWidth = 96.0f;
constexpr float kTextSize = 14.0f;
constexpr float kSmallTextSize = 12.0f;
const engine::Vec2 kClosePosition(159.0f, 276.0f);
const engine::Vec2 kBadgePosition(20.0f, 276.0f);
const engine::Vec2 kCardPosition(40.0f, 224.0f);
const engine::Vec2 kExperiencePosition(89.0f, 160.0f);
constexpr float kStarsLeft = 77.0f;
constexpr float kStarsY = 243.0f;
constexpr float kNameY = 266.0f;
constexpr float kNumberY = 283.0f;
constexpr float kTextLeft = 77.0f;
constexpr float kCharacterY = 222.0f;
constexpr float kSpeciesY = 207.0f;
constexpr float kLevelY = 176.0f;
constexpr float kStatLeft = 60.0f;
constexpr float kBonusLeft = 112.0f;
// Rows go downwards from here by kStatStep: HP at y 136, attack at 118, speed at 100.
constexpr float kFirstStatY = 136.0f;
constexpr float kStatStep = 18.0f;
constexpr float kCostY = 78.0f;
// Centre of the first icon; with a step of 40 the four slots stand at x 30, 70, 110 and 150.
constexpr float kSkillLeft = 30.0f;
constexpr float kSkillStep = 40.0f;
constexpr float kSkillY = 48.0f;
const engine::Vec2 kLeftAnchor(0.0f, 0.5f);
const engine::Vec2 kCentreAnchor(0.5f, 0.5f);
const engine::Color3B kPressedTint(100, 100, 100);
// HP, attack and speed, in the order of the rows.
const eActorStat kStats[MonsterInfoMiniLayer::kStatRows] = {eActorStat_Hp, eActorStat_Attack,
                                                            eActorStat_Speed};

// The block's value of a stat with what the leader skill adds.
int battleValue(const MonCreateData& block, eActorStat stat) {
  // Speed is the default branch, so a stat added to kStats without its own case would silently
  // show speed.
  switch (stat) {
    case eActorStat_Hp:
      return block.getMaxHp() + block.getHpBonus();
    case eActorStat_Attack:
      return block.getAtk() + block.getAtkBonus();
    default:
      return block.getSpd() + block.getSpdBonus();
  }
}

}  // namespace

bool MonsterInfoMiniLayer::init() {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  setSwallowsTouches(true);
  // Starts fully transparent; activity() decides for each showing whether it dims the screen.
  m_backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
  addChild(m_backdrop);
  m_box = engine::Sprite::create("monster_info_stats_mini.png");
  // With the anchor in the corner, the position activity() computes is the box's lower left
  // corner, not its centre.
  m_box->setAnchorPoint({0.0f, 0.0f});
  addChild(m_box);
  const engine::Size box = m_box->getContentSize();

  engine::Sprite* pressed = engine::Sprite::create("notice_x_button.png");
  pressed->setColor(kPressedTint);
  engine::MenuItemSprite* closeButton = engine::MenuItemSprite::create(
      engine::Sprite::create("notice_x_button.png"), pressed, nullptr, [this](engine::Ref*) {
        SoundManager::getInstance()->playSound(SoundId_MenuSelect);
        closeBox();
      });
  closeButton->setTag(kCloseTag);
  closeButton->setScale(kCloseScale);
  closeButton->setPosition(kClosePosition);
  // The menu sits at the box's origin so that kClosePosition can be given in box coordinates, and
  // at z-order 1 so that the name and card draw() adds later don't cover the button.
  engine::Menu* menu = engine::Menu::createWithArray({closeButton});
  menu->setPosition(0.0f, 0.0f);
  m_box->addChild(menu, 1);

  // The picture is only a start value; draw() swaps the texture or hides the badge.
  m_badge = engine::Sprite::create("attribute_mechanic.png");
  m_badge->setScale(kBadgeScale);
  m_badge->setPosition(kBadgePosition);
  m_box->addChild(m_badge);
  m_stars.build(m_box, kStarsLeft, kStarsY);
  m_number = addLabel(kTextSize, {box.width / 2.0f - 2.0f, kNumberY}, kCentreAnchor);
  m_character = addLabel(kSmallTextSize, {kTextLeft, kCharacterY}, kLeftAnchor);
  m_species = addLabel(kSmallTextSize, {kTextLeft, kSpeciesY}, kLeftAnchor);
  m_level = addLabel(kTextSize, {kTextLeft, kLevelY}, kLeftAnchor);
  m_experience = engine::ProgressTimer::create(engine::Sprite::create("stats_level_up_mini.png"));
  m_experience->setType(engine::ProgressTimer::Type::BAR);
  // A midpoint at x 0 with change along x only makes the bar fill from left to right at full
  // height.
  m_experience->setMidpoint({0.0f, 0.0f});
  m_experience->setBarChangeRate({1.0f, 0.0f});
  m_experience->setAnchorPoint(kLeftAnchor);
  m_experience->setPosition(kExperiencePosition);
  m_box->addChild(m_experience);
  for (int row = 0; row < kStatRows; ++row) {
    const float y = kFirstStatY - kStatStep * row;
    m_stat[row] = addLabel(kSmallTextSize, {kStatLeft, y}, kLeftAnchor);
    m_bonus[row] = addLabel(kSmallTextSize, {kBonusLeft, y}, kLeftAnchor);
  }
  m_cost = addLabel(kTextSize, {box.width / 2.0f, kCostY}, kCentreAnchor);
  setVisible(false);
  return true;
}

engine::Label* MonsterInfoMiniLayer::addLabel(float size, const engine::Vec2& at,
                                              const engine::Vec2& anchor) {
  // Created empty and filled by draw(). The box holds the label as its child, so the returned
  // pointer is good as long as the label stays there.
  engine::Label* label = engine::Label::createWithTTF("", currentLanguageFont(), size);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  m_box->addChild(label);
  return label;
}

// --- what is shown ---------------------------------------------------------------------------

bool MonsterInfoMiniLayer::monSetting(int seq) {
  // A failed lookup returns before the block is dropped or anything is redrawn. On success the old
  // block must go, or drawStats() and drawSkills() would go on using the previous fighter's
  // numbers.
  if (!m_shown.setOwned(seq)) return false;
  m_hasBlock = false;
  m_block = MonCreateData();
  draw();
  return true;
}

bool MonsterInfoMiniLayer::monSettingID(int monId, int level, int enchant, int skill1, int skill2,
                                        int skill3, int skill4) {
  if (!m_shown.setTableRow(monId, level, enchant, {skill1, skill2, skill3, skill4})) return false;
  m_hasBlock = false;
  m_block = MonCreateData();
  draw();
  return true;
}

bool MonsterInfoMiniLayer::monSetting(const MonCreateData& block) {
  const int levels[kSkillSlots] = {block.getSkill(0).level, block.getSkill(1).level,
                                   block.getSkill(2).level, block.getSkill(3).level};
  // Resolved in a local first, so a block whose monster has no row leaves m_shown and the current
  // picture untouched.
  ShownMonster shown;
  if (!shown.setTableRow(block.getMonID(), block.getLevel(), block.getEnhanceLv(), levels))
    return false;
  // An owned fighter keeps its record's enchant level and experience.
  ShownMonster owned;
  // Level and skill levels still come from the block. When its seq belongs to no owned monster,
  // the values from setTableRow() stay.
  if (owned.setOwned(block.getSeq())) {
    shown.enchant = owned.enchant;
    shown.expMin = owned.expMin;
    shown.expMax = owned.expMax;
    shown.exp = owned.exp;
  }
  // The sign matters later: above 0 the card is drawn from the owned monster, below 0 drawStats()
  // treats the fighter as an opponent.
  shown.seq = block.getSeq();
  m_shown = shown;
  m_hasBlock = true;
  m_block = block;
  draw();
  return true;
}

bool MonsterInfoMiniLayer::monSetting(const CustomMonsterData& summary) {
  MonCreateData block;
  // The block is filled before the second call reads it, and a failed create() stops there with
  // nothing redrawn. The local may go out of scope because monSetting() copies it into m_block.
  return block.create(&summary) && monSetting(block);
}

void MonsterInfoMiniLayer::draw() {
  // Needs a non-null row, so the setters call this only after their lookup succeeded.
  const monData& row = *m_shown.row;
  const engine::Size box = m_box->getContentSize();
  const std::string badge = MonsterInfoFormat::attributeBadge(row.getAttribute());
  // An empty name means there is no badge for the attribute; the sprite is then hidden and keeps
  // its old texture until a later draw.
  m_badge->setVisible(!badge.empty());
  if (!badge.empty()) m_badge->setTexture(badge);
  // The name scroller and the card are made anew on every draw, so the old ones leave the box
  // first; otherwise they would pile up on each other.
  if (m_name) m_name->removeFromParent();
  m_name =
      LabelTTFScroll::create(row.getName(), currentLanguageFont(), kTextSize, kNameWidth,
                             engine::Color3B(255, 255, 255), engine::Color3B(255, 255, 255), 0.0f);
  m_name->setAnchorPoint(kCentreAnchor);
  m_name->setPosition(box.width / 2.0f - 2.0f, kNameY);
  m_box->addChild(m_name);
  m_number->setString("No." + std::to_string(row.getId()));

  if (m_card) m_card->removeFromParent();
  MonsterBox* card = MonsterBox::create();
  // Without a positive seq, which includes opposing fighters, the card is built from the table id
  // and the levels in m_shown.
  if (m_shown.seq > 0) {
    card->setMonster(m_shown.seq);
  } else {
    const int* levels = m_shown.skillLevels;
    card->setMonsterID(row.getId(), m_shown.level, m_shown.enchant, levels[0], levels[1], levels[2],
                       levels[3]);
  }
  card->setShowBottomType(0);
  m_card = card;
  m_card->setScale(kCardScale);
  m_card->setPosition(kCardPosition);
  m_box->addChild(m_card);

  MonsterInfoFormat::showCaptions(m_character, m_species, row, kSmallTextSize, kCaptionWidth);
  m_stars.show(row);
  m_level->setString(MonsterInfoFormat::levelLine("LV.", m_shown.level, row.getMaxLevel()));
  m_experience->setPercentage(m_shown.experiencePercent());
  drawStats();
  drawSkills();
  m_cost->setString(std::to_string(row.getCost()));
}

void MonsterInfoMiniLayer::drawStats() {
  const int monId = m_shown.row->getId();
  const int level = m_shown.level;
  // An opponent's stat column shows the whole battle value, which makes its bonus 0. For example,
  // 900 HP plus 100 from the leader skill reads 1000 with no bonus, while an own fighter with a
  // base of 800 and the same block reads 800 with a bonus of 200.
  const bool opposing = m_hasBlock && m_shown.seq < 0;
  for (int row = 0; row < kStatRows; ++row) {
    const eActorStat stat = kStats[row];
    // The base value at enchant level 0, against which the bonuses of fighters and table rows are
    // measured.
    int shown = GameUtil::statCalc(monId, level, stat, 0);
    if (opposing) shown = battleValue(m_block, stat);
    int bonus = 0;
    if (m_hasBlock) {
      bonus = battleValue(m_block, stat) - shown;
    } else if (m_shown.seq > 0) {
      bonus = GameUtil::statCalcPlus(m_shown.seq, stat);
    } else {
      // What enchanting alone adds: a stat of 500 at enchant 0 and 560 at the shown enchant gives
      // 60, and an unenchanted monster gives 0.
      bonus = GameUtil::statCalc(monId, level, stat, m_shown.enchant) - shown;
    }
    m_stat[row]->setString(std::to_string(shown));
    m_bonus[row]->setString(MonsterInfoFormat::bonusText(bonus));
  }
}

void MonsterInfoMiniLayer::drawSkills() {
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    // Clearing the slot before the lookup matters: a slot without an icon stays null, and
    // onTouchBegan() skips it instead of touching a removed sprite.
    if (m_skillIcons[slot]) m_skillIcons[slot]->removeFromParent();
    m_skillIcons[slot] = nullptr;
    // The id comes from the block when there is one, but the level is read from m_shown in both
    // cases, as the block's setter has already put its levels there.
    const int skillId = m_hasBlock ? m_block.getSkill(slot).id : m_shown.row->getSkill(slot);
    engine::Sprite* icon = MonsterInfoFormat::skillIcon(
        skillId, m_shown.skillLevels[slot], kSkillScale, {kSkillLeft + kSkillStep * slot, kSkillY});
    if (!icon) continue;
    m_box->addChild(icon);
    m_skillIcons[slot] = icon;
  }
}

// --- on the stage ----------------------------------------------------------------------------

void MonsterInfoMiniLayer::activity(bool left, bool dim, int zOrder) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const engine::Size box = m_box->getContentSize();
  // The gap above and below the box is reused at its side. In a 568 by 320 window a box of 178 by
  // 300 gets a margin of 10, so x is 10 on the left and 568 - 10 - 178 = 380 on the right.
  const float margin = (win.height - box.height) / 2.0f;
  m_box->setPosition(left ? margin : win.width - margin - box.width, margin);
  m_backdrop->setOpacity(dim ? kDimOpacity : 0);
  CommonLayer::activity(zOrder);
}

void MonsterInfoMiniLayer::onEnter() {
  // The owner is picked before the base class enters: the scene's current layer, or the scene
  // itself when it has none. With no running scene it is null and closeBox() reports to nobody.
  CommonScene* scene = getRunningScene();
  CommonLayer* below = scene ? scene->getCurrentLayer() : nullptr;
  m_owner = below ? below : scene;
  CommonLayer::onEnter();
  // A box, not a window: what it covers stays in sight.
  if (below) below->setVisible(true);
  // Counted against the pop in onExit(); each push needs exactly one pop, or the top bar's touch
  // state gets out of step.
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void MonsterInfoMiniLayer::onExit() {
  setVisible(false);
  removeSkillPopup();
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
  m_owner = nullptr;
}

bool MonsterInfoMiniLayer::keyBackClicked() {
  // When the back key is not enabled for this layer, the box stays open and the key counts as
  // unhandled.
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  closeBox();
  return true;
}

void MonsterInfoMiniLayer::closeBox() {
  // The local reference keeps the owner alive through the callback and close(), even if onExit()
  // clears m_owner meanwhile. The report goes out first, with kCloseTag telling the owner which
  // event it is.
  const engine::RefPtr<CommonLayer> owner = m_owner;
  engine::Node* report = engine::Node::create();
  report->setTag(kCloseTag);
  if (owner) owner->callback_childLayer(report);
  close();
}

// --- touches ---------------------------------------------------------------------------------

bool MonsterInfoMiniLayer::onTouchBegan(engine::Touch* touch) {
  // Icon bounding boxes are in their parent's coordinates, so the touch is converted into the
  // box's space before the test.
  const engine::Vec2 at = m_box->convertToNodeSpace(touch->getLocation());
  for (engine::Sprite* icon : m_skillIcons) {
    if (!icon || !icon->getBoundingBox().containsPoint(at)) continue;
    removeSkillPopup();
    // Relies on each icon carrying its skillData as user data, plus a tag that is handed on to the
    // popup; an icon made without them would break this cast.
    const auto* skill = static_cast<const skillData*>(icon->getUserData());
    m_skillPopup = SkillInfoPopup::create(*skill, icon->getTag());
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    m_skillPopup->setPosition(win.width / 2.0f,
                              (win.height - m_skillPopup->getContentSize().height) / 2.0f);
    addChild(m_skillPopup.get(), 2);
    break;
  }
  // Accepted even away from the icons, so that the touch's end arrives here and removes the popup.
  return true;
}

void MonsterInfoMiniLayer::onTouchEnded(engine::Touch* /*touch*/) { removeSkillPopup(); }

void MonsterInfoMiniLayer::removeSkillPopup() {
  if (m_skillPopup) m_skillPopup->removeFromParent();
  // Reset so that repeated calls do nothing; a new touch, the end of a touch and onExit() all come
  // through here, often with no popup open.
  m_skillPopup = nullptr;
}
