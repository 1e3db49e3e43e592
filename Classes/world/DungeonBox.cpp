/*
 * Builds the button of one dungeon and keeps its look in step with whether the player may enter.
 * setDungeon lays out the pictures and labels, then runs updateEntrance at once and every 0.2 s
 * after that. Each run works out the entrance state from the dungeon's open check and the player's
 * stamina, and tints the parts through setGray. The button, background and name sit in a content
 * layer, while the other parts hang on the box itself, which lets the hit tests use their bounding
 * boxes directly.
 */
#include "world/DungeonBox.h"

#include <string>

#include "basecamp/MonsterBox.h"
#include "core/AreaData.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/FileUtils.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "world/ProgressMark.h"

namespace {

const char* const kEntranceKey = "updateEntrance";
constexpr float kEntranceSeconds = 0.2f;
constexpr float kBossScale = 0.85f;
constexpr float kMarkScale = 0.5f;
const engine::Vec2 kBackgroundAt(2.0f, 4.0f);
const engine::Vec2 kStaminaAt(188.0f, 32.0f);
const engine::Vec2 kCostAt(204.0f, 32.0f);
const engine::Vec2 kQuestionAt(15.0f, 53.0f);
const engine::Vec2 kMarkAt(29.0f, 23.0f);
const engine::Vec2 kNameAt(30.0f, 53.0f);
constexpr float kNameSize = 12.0f;
constexpr float kNameWidth = 182.0f;
const engine::Color3B kGrey(50, 50, 50);
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kShort(255, 0, 0);

// The area's battle map: the table row of an island area, the record of a special one.
std::string battleMapOf(int areaNo) {
  if (const AreaData* area = findTableRow(DataSheet::getInstance()->m_areaDataMap, areaNo)) {
    return area->battle_map_file;
  }
  const auto& areas = GameData::sharedDirector()->specialDungeonInfo.areas;
  const auto found = areas.find(areaNo);
  // An area found in neither place gives an empty string. The background name then has no map
  // part, and the grass picture is used if no such file exists.
  return found != areas.end() ? found->second.battle_map_file : std::string();
}

std::string backgroundOf(int areaNo) {
  const std::string stem = "area_dungeon_button_background_";
  const std::string named = stem + battleMapOf(areaNo) + ".png";
  if (engine::FileUtils::getInstance()->isFileExist(named)) return named;
  return stem + "battle_grass.png";
}

// A bounding box is in the coordinates of the node's parent, so the point must be too. A part that
// was not built contains no point.
bool contains(const engine::Node* node, const engine::Vec2& point) {
  return node && node->getBoundingBox().containsPoint(point);
}

ProgressMark::Kind markOf(int dungeonNo) {
  // The first match wins, so a quest dungeon shows the quest mark even if it is also new or
  // cleared. The mark is chosen when the box is built, and the entrance refresh changes only its
  // tint.
  if (GameUtil::checkQuestDungeon(dungeonNo)) return ProgressMark::Quest;
  if (GameUtil::checkNewDungeon(dungeonNo)) return ProgressMark::New;
  if (GameUtil::checkClearDungeon(dungeonNo)) return ProgressMark::Clear;
  return ProgressMark::None;
}

}  // namespace

DungeonBox* DungeonBox::create() { return engine::createAndInit<DungeonBox>(); }

int DungeonBox::setDungeon(const DungeonData* data) {
  if (!data) return 0;
  // The box keeps its own copy, since the repeated refresh reads the number and the cost long
  // after this call.
  m_data = *data;
  setAnchorPoint({0.0f, 0.0f});
  engine::Layer* content = engine::Layer::create();
  addChild(content);
  m_content = content;
  engine::Sprite* button = engine::Sprite::create("area_dungeon_button.png");
  button->setAnchorPoint({0.0f, 0.0f});
  button->setPosition(0.0f, 0.0f);
  content->addChild(button);
  const engine::Size size = button->getContentSize();
  setContentSize(size);
  content->setContentSize(size);
  // A number below 1 leaves a bare button: no card, labels or mark, and no refresh scheduled. The
  // state stays Entrance_Closed on a new box, and the part pointers stay null, which is why
  // setGray and the hit tests check them.
  if (m_data.dungeon_no < 1) return 0;

  engine::Sprite* background = engine::Sprite::create(backgroundOf(m_data.area_no));
  background->setAnchorPoint({0.0f, 0.0f});
  background->setPosition(kBackgroundAt);
  content->addChild(background);

  MonsterBox* boss = MonsterBox::create();
  boss->setMonsterID(m_data.boss_info, 1, 0, 1, 1, 1, 1);
  boss->setShowBottomType(0);
  boss->setScale(kBossScale);
  // Read after setScale, so the width is the scaled one. With a button 260 wide and a card 60
  // wide, x becomes 260 - 30 - 2 = 228.
  const float bossWidth = boss->getBoundingBox().size.width;
  boss->setPosition(size.width - bossWidth / 2.0f - 2.0f, size.height / 2.0f);
  addChild(boss);
  m_bossCard = boss;

  engine::Sprite* stamina = engine::Sprite::create("main_icon_stamina.png");
  stamina->setScale(0.6f);
  stamina->setPosition(kStaminaAt);
  addChild(stamina);
  m_stamina = stamina;
  engine::LabelAtlas* cost = engine::LabelAtlas::create(std::to_string(m_data.entrance_stamina),
                                                        "numberset_a.png", 9.0f, 21.0f, '+');
  cost->setAnchorPoint({0.5f, 0.5f});
  cost->setPosition(kCostAt);
  addChild(cost);
  m_costLabel = cost;
  engine::Sprite* question = engine::Sprite::create("area_dungeon_question_mark_button.png");
  question->setPosition(kQuestionAt);
  addChild(question);
  m_question = question;

  engine::SkeletonAnimation* mark = ProgressMark::create(kMarkScale);
  mark->setPosition(kMarkAt);
  ProgressMark::show(mark, markOf(m_data.dungeon_no));
  addChild(mark);
  m_mark = mark;

  LabelTTFScroll* name = LabelTTFScroll::create(m_data.getName(), currentLanguageFont(), kNameSize,
                                                kNameWidth, kWhite, kWhite, 0.0f);
  name->setAnchorPoint({0.0f, 0.5f});
  name->setPosition(kNameAt);
  content->addChild(name);

  // Run once directly so that the state and tint are right before the first timer tick.
  updateEntrance(0.0f);
  schedule([this](float dt) { updateEntrance(dt); }, kEntranceSeconds, kEntranceKey);
  return m_data.dungeon_no;
}

bool DungeonBox::isContainsPointBoss(const engine::Vec2& point) const {
  return contains(m_bossCard.get(), point);
}

bool DungeonBox::isContainsPointQuestion(const engine::Vec2& point) const {
  return contains(m_question.get(), point);
}

void DungeonBox::updateEntrance(float /*dt*/) {
  // The open check comes first: a closed dungeon is reported as closed however much stamina the
  // player has, and its cost is grey, not red.
  if (!GameUtil::checkOpenDungeon(m_data.dungeon_no)) {
    m_state = Entrance_Closed;
    setGray(true);
    return;
  }
  // Exactly enough stamina is enough: with a cost of 5, a player holding 5 may enter and one
  // holding 4 is short.
  const bool isShort = GameData::sharedDirector()->getStaminaCalc() < m_data.entrance_stamina;
  m_state = isShort ? Entrance_StaminaShort : Entrance_Open;
  setGray(false);
  // Must follow setGray, which paints the cost label white and would wipe out the red.
  if (m_costLabel) m_costLabel->setColor(isShort ? kShort : kWhite);
}

void DungeonBox::setGray(bool gray) {
  const engine::Color3B tint = gray ? kGrey : kWhite;
  if (m_content) {
    // The tint is put on each child, which covers the button, the background and the name without
    // naming them.
    for (engine::Node* child : m_content->getChildren()) child->setColor(tint);
  }
  for (engine::Node* node :
       {static_cast<engine::Node*>(m_costLabel.get()), static_cast<engine::Node*>(m_mark.get()),
        static_cast<engine::Node*>(m_stamina.get()),
        static_cast<engine::Node*>(m_question.get())}) {
    if (node) node->setColor(tint);
  }
  // The card is greyed through its own method instead of a plain colour on the node.
  if (m_bossCard) m_bossCard->setGray(gray);
}
