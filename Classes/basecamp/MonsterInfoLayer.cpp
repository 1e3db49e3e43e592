/*
 * Shows one monster on a full page with its model, numbers, skills, evolution line, parts and
 * runes. init builds the panels and labels that stay; monSetting then stores what to show in
 * m_shown and calls draw, which fills those labels and replaces the pieces that differ between
 * monsters. monSetting has to succeed before the page enters the stage, because onEnter reads the
 * mode it stored. On the stage a timer chains the model's animations, and touches open popups, the
 * summary layer or, in book mode, the neighbouring monster. onExit drops the model, skill icons
 * and cards and restores the top bar.
 */
#include "basecamp/MonsterInfoLayer.h"

#include <iterator>

#include "basecamp/Basecamp_Directing.h"
#include "basecamp/MonsterEvolutionLine.h"
#include "basecamp/MonsterInfoFormat.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterBox.h"
#include "battle/SkillInfoPopup.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/LayerScroll.h"
#include "framework/MenuTopUi.h"

namespace {

constexpr float kModelScale = 0.5f;
constexpr float kMixSeconds = 0.2f;
constexpr float kBadgeScale = 0.7f;
constexpr float kSkillScale = 0.6f;
constexpr float kCardScale = 0.6f;
constexpr float kPartScale = 0.6f;
constexpr float kNameWidth = 140.0f;
constexpr float kCaptionWidth = 150.0f;
constexpr float kTextSize = 14.0f;
constexpr float kStatTextSize = 13.0f;
constexpr float kRunePanelWidth = 174.0f;
constexpr int kOwnedText = 16;
constexpr int kStatsTitleText = 18;
constexpr int kPartsText = 254;
constexpr int kDescriptionTitleText = 255;
// Base of the part description texts: a part whose part_item_desc is 5 reads text 71005.
constexpr int kPartDescriptionTexts = 71000;
constexpr int kStatCaptions[] = {17, 18, 19};  // naming texts of HP, attack, speed
// Same order as kStatCaptions: one row index picks the caption, the stat and the labels, so both
// arrays change together.
const eActorStat kStats[] = {eActorStat_Hp, eActorStat_Attack, eActorStat_Speed};
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kEnchantColour(255, 232, 35);
const engine::Color3B kPressedTint(100, 100, 100);
const engine::Vec2 kLeftAnchor(0.0f, 0.5f);
const engine::Vec2 kCentreAnchor(0.5f, 0.5f);

// Where the panels stand in the design space: a left column with the model and its
// evolution line, a right one with the numbers. Heights count from the top.
constexpr float kLeftColumn = 170.0f;
constexpr float kRightColumn = 470.0f;
constexpr float kTitleDrop = 24.0f;
constexpr float kRoomDrop = 150.0f;
constexpr float kModelBelowRoomCentre = 60.0f;
constexpr float kOwnedCountBelowRoomCentre = 95.0f;
constexpr float kStatsDrop = 150.0f;
// Used directly as a y coordinate, unlike the drops above, which are subtracted from the design
// height.
constexpr float kEvolutionY = 50.0f;
constexpr float kSkillPanelY = 120.0f;
const engine::Vec2 kGetSpotPosition(330.0f, 50.0f);
const engine::Vec2 kCostPosition(590.0f, 120.0f);
const engine::Vec2 kPartsPosition(590.0f, 50.0f);
const engine::Vec2 kRunePosition(470.0f, 50.0f);
constexpr float kPageArrowInset = 20.0f;
constexpr float kCloseInset = 45.0f;

// Inside the stats panel.
constexpr float kStarsLeft = 18.0f;
constexpr float kStarsY = 230.0f;
const engine::Vec2 kBadgePosition(140.0f, 230.0f);
const engine::Vec2 kNumberPosition(18.0f, 270.0f);
const engine::Vec2 kNamePosition(18.0f, 250.0f);
const engine::Vec2 kStatsTitlePosition(160.0f, 270.0f);
const engine::Vec2 kCharacterPosition(18.0f, 212.0f);
const engine::Vec2 kSpeciesPosition(18.0f, 196.0f);
const engine::Vec2 kLevelPosition(18.0f, 178.0f);
const engine::Vec2 kExperiencePosition(18.0f, 162.0f);
constexpr float kStatCaptionX = 18.0f;
constexpr float kStatValueX = 80.0f;
constexpr float kStatBonusX = 130.0f;
constexpr float kFirstStatY = 140.0f;
constexpr float kStatStep = 18.0f;

// Inside the skill, evolution, parts, rune and description panels.
constexpr float kSkillLeft = 25.0f;
constexpr float kSkillStep = 41.0f;
constexpr float kSkillY = 41.0f;
constexpr float kCardLeft = 30.0f;
constexpr float kCardStep = 57.0f;
constexpr float kCardY = 23.0f;
constexpr float kPartsTextY = 52.0f;
constexpr float kPartsY = 24.0f;
constexpr float kPartsSpread = 30.0f;
const engine::Vec2 kRuneGrid(-32.0f, 18.0f);
constexpr float kRuneCellStep = 20.0f;
constexpr float kDescriptionTitleY = 85.0f;
constexpr float kDescriptionDrop = 12.0f;
const engine::Size kDescriptionSize(165.0f, 60.0f);

// The animation that follows one that has completed.
std::string nextMotion(const std::string& current) {
  // Links the parts of an attack: attack1a runs through to attack1e and attack2a to attack2b. A
  // name without a link here, such as attack1e, attack2b or idle2, leads to idle1, and idle1 leads
  // to itself, so the model never stops moving.
  static const char* const kChains[][2] = {{"attack1a", "attack1b"},
                                           {"attack1b", "attack1c"},
                                           {"attack1c", "attack1d"},
                                           {"attack1d", "attack1e"},
                                           {"attack2a", "attack2b"}};
  for (const auto& link : kChains) {
    if (current == link[0]) return link[1];
  }
  return "idle1";
}

bool hits(const engine::Node* node, const engine::Vec2& worldPoint) {
  // The bounding box is in the parent's coordinates, so the point is converted into that space
  // first, and a node without a parent cannot be hit. Null is accepted because skill slots may
  // hold no icon. Visibility is asked of the whole tree, so a piece inside a hidden panel takes no
  // touches.
  return node && node->isVisibleInTree() && node->getParent() &&
         node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(worldPoint));
}

}  // namespace

bool MonsterInfoLayer::init() {
  if (!CommonFrameLayer::init(nullptr, kWhite)) return false;
  const float width = m_designSize.width;
  const float height = m_designSize.height;
  TextManager* texts = TextManager::sharedDirector();

  // The room comes first because the owned count here and the model in drawModel are placed
  // relative to its position.
  m_room = addPanel("monster_info_monster_room.png", {kLeftColumn, height - kRoomDrop});
  addPanel("text_monster_info.png", {kLeftColumn, height - kTitleDrop});
  m_ownedCount = addLabel(m_contentLayer, kTextSize,
                          m_room->getPosition() - engine::Vec2(0.0f, kOwnedCountBelowRoomCentre),
                          kCentreAnchor);
  m_statsPanel = addPanel("monster_info_stats.png", {kRightColumn, height - kStatsDrop});
  m_evolutionPanel = addPanel("monster_info_evolution.png", {kLeftColumn, kEvolutionY});
  m_skillPanel = addPanel("monster_info_skill.png", {kRightColumn, kSkillPanelY});
  m_descriptionPanel = addPanel("infobox_getspot.png", kGetSpotPosition);
  m_costPanel = addPanel("monster_info_cost_panel.png", kCostPosition);
  m_partsBox = addPanel("infobox_upgrade.png", kPartsPosition);
  m_runePanel = GameUtil::makeFrame("monster_info_rune", kRunePanelWidth, false);
  m_runePanel->setPosition(kRunePosition);
  m_contentLayer->addChild(m_runePanel);

  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png", "text_closing.png", &normal, &pressed, nullptr);
  // The button only plays its sound and calls close, which later hands this very item to the layer
  // below; the tag tells that layer what was pressed.
  m_closeItem = engine::MenuItemSprite::create(normal, pressed, nullptr, [this](engine::Ref*) {
    SoundManager::getInstance()->playSound(SoundId_MenuSelect);
    close();
  });
  m_closeItem->setTag(kCloseTag);
  m_closeItem->setPosition(width - kCloseInset, height - kTitleDrop);
  m_menu->addChild(m_closeItem);
  for (int n = 0; n < 2; ++n) {
    m_pageArrows[n] = engine::Sprite::create("moninfo_page.png");
    // One picture serves both sides: arrow 0 stands at the left edge, arrow 1 is its mirror image
    // at the right. turnPage gets -1 for the first and 1 for the second.
    m_pageArrows[n]->setFlippedX(n == 1);
    m_pageArrows[n]->setPosition(n == 0 ? kPageArrowInset : width - kPageArrowInset, height / 2.0f);
    // Hidden until onEnter knows the mode; only the book shows them.
    m_pageArrows[n]->setVisible(false);
    m_contentLayer->addChild(m_pageArrows[n], 1);
  }

  // The stats panel.
  m_badge = engine::Sprite::create("attribute_mechanic.png");
  m_badge->setScale(kBadgeScale);
  m_badge->setPosition(kBadgePosition);
  m_statsPanel->addChild(m_badge);
  m_stars.build(m_statsPanel, kStarsLeft, kStarsY);
  m_number = addLabel(m_statsPanel, kTextSize, kNumberPosition, kLeftAnchor);
  addLabel(m_statsPanel, kTextSize, kStatsTitlePosition, kLeftAnchor)
      ->setString(texts->getText(TextKind_UI, kStatsTitleText));
  m_character = addLabel(m_statsPanel, kTextSize, kCharacterPosition, kLeftAnchor);
  m_species = addLabel(m_statsPanel, kTextSize, kSpeciesPosition, kLeftAnchor);
  m_level = addLabel(m_statsPanel, kTextSize, kLevelPosition, kLeftAnchor);
  engine::Sprite* bar = engine::Sprite::create("monster_info_exp_bar.png");
  bar->setAnchorPoint(kLeftAnchor);
  bar->setPosition(kExperiencePosition);
  m_statsPanel->addChild(bar);
  m_experience =
      engine::ProgressTimer::create(engine::Sprite::create("monster_info_stats_level_up.png"));
  m_experience->setType(engine::ProgressTimer::Type::BAR);
  m_experience->setMidpoint({0.0f, 0.0f});
  // The change rate limits the fill to the horizontal and the midpoint pins it to the left, so the
  // bar grows rightwards at full height.
  m_experience->setBarChangeRate({1.0f, 0.0f});
  m_experience->setAnchorPoint(kLeftAnchor);
  // The fill is a child of the bar, so its position is in the bar's own space: left edge, half the
  // height.
  m_experience->setPosition(0.0f, bar->getContentSize().height / 2.0f);
  bar->addChild(m_experience);
  for (int row = 0; row < kStatRows; ++row) {
    // Rows go downwards: 140, 122 and 104 for the first three.
    const float y = kFirstStatY - kStatStep * row;
    addLabel(m_statsPanel, kStatTextSize, {kStatCaptionX, y}, kLeftAnchor)
        ->setString(texts->getText(TextKind_Naming, kStatCaptions[row]));
    m_stat[row] = addLabel(m_statsPanel, kStatTextSize, {kStatValueX, y}, kLeftAnchor);
    m_bonus[row] = addLabel(m_statsPanel, kStatTextSize, {kStatBonusX, y}, kLeftAnchor);
  }
  // Starts with an empty layer; drawNameLine swaps in the real name line for each monster.
  m_nameScroll = LayerScroll::create(engine::Layer::create(), kNameWidth);
  m_nameScroll->setPosition(kNamePosition);
  m_statsPanel->addChild(m_nameScroll);

  const engine::Size cost = m_costPanel->getContentSize();
  m_cost = addLabel(m_costPanel, kTextSize, {cost.width / 2.0f, cost.height / 2.0f}, kCentreAnchor);
  const engine::Size parts = m_partsBox->getContentSize();
  engine::Label* partsTitle =
      addLabel(m_partsBox, 13.0f, {parts.width / 2.0f, kPartsTextY}, kCentreAnchor);
  partsTitle->setString(texts->getText(TextKind_UI, kPartsText));
  const engine::Size spot = m_descriptionPanel->getContentSize();
  engine::Label* spotTitle =
      addLabel(m_descriptionPanel, 15.0f, {spot.width / 2.0f, kDescriptionTitleY}, kCentreAnchor);
  spotTitle->setString(texts->getText(TextKind_UI, kDescriptionTitleText));
  // The fixed size makes long descriptions wrap inside the panel instead of running out of it.
  m_description = engine::Label::createWithTTF("", currentLanguageFont(), 12.0f, kDescriptionSize);
  m_description->setPosition(spot.width / 2.0f, spot.height / 2.0f - kDescriptionDrop);
  m_descriptionPanel->addChild(m_description);
  return true;
}

engine::Sprite* MonsterInfoLayer::addPanel(const char* picture, const engine::Vec2& at) {
  engine::Sprite* panel = engine::Sprite::create(picture);
  panel->setPosition(at);
  m_contentLayer->addChild(panel);
  return panel;
}

engine::Label* MonsterInfoLayer::addLabel(engine::Node* parent, float size, const engine::Vec2& at,
                                          const engine::Vec2& anchor) {
  engine::Label* label = engine::Label::createWithTTF("", currentLanguageFont(), size);
  // With the left anchor a label keeps its start and grows to the right as its text changes, so
  // the columns stay aligned; centred labels grow to both sides.
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  parent->addChild(label);
  return label;
}

// --- what is shown ---------------------------------------------------------------------------

bool MonsterInfoLayer::monSetting(int mode, int seq, const std::vector<int>& staging) {
  // On a failed lookup the mode, the staging and the drawn page stay as they were, and the caller
  // learns of it from the result.
  if (!m_shown.setOwned(seq)) return false;
  m_mode = mode;
  m_staging = staging;
  draw();
  return true;
}

bool MonsterInfoLayer::monSetting(int mode, int monId, int level, int enchant, int skill1,
                                  int skill2, int skill3, int skill4,
                                  const std::vector<int>& staging) {
  // The four skill levels come in slot order, the same order in which drawSkills reads them. There
  // is no owned monster behind this form, so the stats are computed from the table and the
  // description takes the place of the runes.
  if (!m_shown.setTableRow(monId, level, enchant, {skill1, skill2, skill3, skill4})) return false;
  m_mode = mode;
  m_staging = staging;
  draw();
  return true;
}

void MonsterInfoLayer::draw() {
  // Needs a row in m_shown, which both monSetting forms ensure before calling. It runs again on a
  // page already in view when the book is turned, so each helper that adds nodes also has to
  // remove or replace those of the last run.
  const monData& row = *m_shown.row;
  TextManager* texts = TextManager::sharedDirector();
  drawModel();
  // Counts the user's monsters with this table id, whether or not the page shows an owned one.
  m_ownedCount->setString(
      std::to_string(MonsterManager::sharedDirector()->getUserMonsterID2Count(row.getId())) + " " +
      texts->getText(TextKind_UI, kOwnedText));
  const std::string badge = MonsterInfoFormat::attributeBadge(row.getAttribute());
  m_badge->setVisible(!badge.empty());
  // An attribute outside 1 to 5 has no file name, so the badge is hidden and its old texture is
  // left alone rather than loading an empty name.
  if (!badge.empty()) m_badge->setTexture(badge);
  drawNameLine();
  MonsterInfoFormat::showCaptions(m_character, m_species, row, kTextSize, kCaptionWidth);
  m_stars.show(row);
  m_level->setString(MonsterInfoFormat::levelLine("Lv.", m_shown.level, row.getMaxLevel()));
  m_experience->setPercentage(m_shown.experiencePercent());
  drawStats();
  drawSkills();
  m_number->setString("No." + std::to_string(row.getId()));
  drawEvolutionLine();
  m_cost->setString(std::to_string(row.getCost()));
  drawParts();
  drawRunesOrDescription();
}

void MonsterInfoLayer::drawModel() {
  // Takes the previous monster's model off the stage; otherwise turning a page would stack models.
  if (m_model) m_model->removeFromParent();
  const std::string& name = m_shown.row->skeleton;
  m_model = engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", kModelScale);
  static const char* const kBlended[] = {"idle1", "idle2", "attack1a", "attack2a"};
  for (const char* from : kBlended) {
    for (const char* to : kBlended) {
      // A touch can interrupt one of these motions with another, so each pair of different names
      // gets a blend and the pose does not jump.
      if (std::string(from) != to) m_model->setMix(from, to, kMixSeconds);
    }
  }
  for (const char* from :
       {"attack1a", "attack1b", "attack1c", "attack1d", "attack1e", "attack2a", "attack2b"}) {
    // Taking the target from nextMotion keeps the blends in step with the chains: attack1a blends
    // into attack1b, and attack1e back into idle1. A link added there needs its start in this
    // list.
    m_model->setMix(from, nextMotion(from), kMixSeconds);
  }
  // Played once, not looped: checkAnimation waits for the end of a motion before it starts the
  // next.
  m_model->setAnimation(0, "idle1", false);
  m_model->setPosition(m_room->getPosition() - engine::Vec2(0.0f, kModelBelowRoomCentre));
  m_contentLayer->addChild(m_model.get(), 1);
}

void MonsterInfoLayer::drawNameLine() {
  m_nameLine = engine::Layer::create();
  engine::Label* name =
      engine::Label::createWithTTF(m_shown.row->getName(), currentLanguageFont(), kTextSize);
  name->setAnchorPoint({0.0f, 0.0f});
  m_nameLine->addChild(name);
  float width = name->getContentSize().width;
  if (m_shown.enchant > 0) {
    engine::Label* enchant = engine::Label::createWithTTF(
        "(+" + std::to_string(m_shown.enchant) + ")", currentLanguageFont(), kTextSize);
    enchant->setColor(kEnchantColour);
    enchant->setAnchorPoint({0.0f, 0.0f});
    // The enchant text starts where the name ends. With a name 100 wide and a "(+3)" 25 wide it
    // stands at 100 and the line becomes 125 wide.
    enchant->setPosition(width, 0.0f);
    m_nameLine->addChild(enchant);
    width += enchant->getContentSize().width;
  }
  // A layer does not take its size from its children, so the measured width is set by hand before
  // the line goes to the scroll.
  m_nameLine->setContentSize({width, name->getContentSize().height});
  m_nameScroll->setLayer(m_nameLine.get(), kNameWidth);
}

void MonsterInfoLayer::drawStats() {
  const int monId = m_shown.row->getId();
  for (int row = 0; row < kStatRows; ++row) {
    const eActorStat stat = kStats[row];
    int shown = 0;
    int bonus = 0;
    // A seq above 0 means an owned monster, whose value and bonus are both computed from that seq.
    // The overloads differ in their first argument, a seq here and a table id below, so the two
    // must not be mixed up.
    if (m_shown.seq > 0) {
      shown = GameUtil::statCalc(m_shown.seq, stat, false);
      bonus = GameUtil::statCalcPlus(m_shown.seq, stat);
    } else {
      shown = GameUtil::statCalc(monId, m_shown.level, stat, 0);
      // The table form has no separate bonus, so the stat is computed with and without the enchant
      // level and the difference is shown: 560 against 500 gives 500 and "(+60)". At enchant 0 the
      // difference is 0 and the bonus label is emptied.
      bonus = GameUtil::statCalc(monId, m_shown.level, stat, m_shown.enchant) - shown;
    }
    m_stat[row]->setString(std::to_string(shown));
    m_bonus[row]->setString(MonsterInfoFormat::bonusText(bonus));
  }
}

void MonsterInfoLayer::drawSkills() {
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    if (m_skillIcons[slot]) m_skillIcons[slot]->removeFromParent();
    // Cleared before the lookup, because a skill the table does not know leaves the slot without
    // an icon. The position depends on the slot, so such a slot stays as a gap and the others do
    // not move up.
    m_skillIcons[slot] = nullptr;
    engine::Sprite* icon =
        MonsterInfoFormat::skillIcon(m_shown.row->getSkill(slot), m_shown.skillLevels[slot],
                                     kSkillScale, {kSkillLeft + kSkillStep * slot, kSkillY});
    if (!icon) continue;
    m_skillPanel->addChild(icon);
    m_skillIcons[slot] = icon;
  }
  // Monsters whose character cannot battle keep their icons, but the hidden panel stops touchSkill
  // from answering.
  m_skillPanel->setVisible(GameUtil::isMonsterCharBattleEnable(m_shown.row->getMonCha()));
}

void MonsterInfoLayer::drawEvolutionLine() {
  for (engine::Node* card : m_evolutionCards) card->removeFromParent();
  // Cards and ids are parallel lists: touchEvolutionCard uses one index for both, so they are
  // cleared and filled together.
  m_evolutionCards.clear();
  m_evolutionIds.clear();
  for (engine::Sprite* arrow : m_arrows) {
    if (arrow) arrow->removeFromParent();
  }
  const std::vector<const monData*> forms =
      MonsterEvolutionLine::shownForms(*m_shown.row, kShownForms);
  for (size_t i = 0; i < forms.size(); ++i) {
    MonsterBox* card = MonsterBox::create();
    // Level 1, enchant 0 and skill levels of 1, the same values that touchEvolutionCard gives the
    // summary when this card is touched.
    card->setMonsterID(forms[i]->getId(), 1, 0, 1, 1, 1, 1);
    card->setShowBottomType(0);
    card->setScale(kCardScale);
    card->setPosition(kCardLeft + kCardStep * i, kCardY);
    // The rows are compared by address, which works because the forms and m_shown.row point to
    // monster rows; the form on show stays in colour and the others turn grey.
    card->setGray(forms[i] != m_shown.row);
    m_evolutionPanel->addChild(card);
    m_evolutionCards.push_back(card);
    m_evolutionIds.push_back(forms[i]->getId());
  }
  for (int n = 0; n < 2; ++n) {
    m_arrows[n] = engine::Sprite::create("monster_info_evolution_arrow.png");
    // Halfway between card n and card n + 1: the cards stand at 30, 87 and 144, the arrows at 58.5
    // and 115.5.
    m_arrows[n]->setPosition(kCardLeft + kCardStep * (n + 0.5f), kCardY);
    // Arrow n needs a card on both sides, so at least n + 2 forms: two forms show the first arrow
    // only, a single form shows none.
    m_arrows[n]->setVisible(forms.size() >= static_cast<size_t>(n + 2));
    m_evolutionPanel->addChild(m_arrows[n]);
  }
}

void MonsterInfoLayer::drawParts() {
  for (engine::Sprite* part : m_parts) part->removeFromParent();
  m_parts.clear();
  const auto& table = DataSheet::getInstance()->m_partDataMap;
  std::vector<const PartData*> rows;
  for (int n = 0; n < 2; ++n) {
    // Part ids without a table row are skipped here, so the layout below counts only the parts
    // that can be drawn.
    if (const PartData* part = findTableRow(table, m_shown.row->getEnchantPart(n)))
      rows.push_back(part);
  }
  const float centre = m_partsBox->getContentSize().width / 2.0f;
  for (size_t n = 0; n < rows.size(); ++n) {
    engine::Sprite* picture = engine::Sprite::create(rows[n]->part_icon + ".png");
    picture->setScale(kPartScale);
    // touchPart finds the part's row again through this tag.
    picture->setTag(rows[n]->part_id);
    // A single part stands in the centre; two stand 30 to the left and 30 to the right of it.
    const float offset = rows.size() == 1 ? 0.0f : (n == 0 ? -kPartsSpread : kPartsSpread);
    picture->setPosition(centre + offset, kPartsY);
    m_partsBox->addChild(picture);
    m_parts.push_back(picture);
  }
}

void MonsterInfoLayer::drawRunesOrDescription() {
  for (engine::Sprite* cell : m_runeCells) cell->removeFromParent();
  m_runeCells.clear();
  const UserMonster* owned =
      m_shown.seq > 0 ? MonsterManager::sharedDirector()->getMonster(m_shown.seq) : nullptr;
  // Runes need a monster that is still held and whose character can battle. In other cases, table
  // monsters included, the description panel is shown instead, so exactly one of the two panels is
  // visible.
  const bool runes = owned && GameUtil::isMonsterCharBattleEnable(m_shown.row->getMonCha());
  m_runePanel->setVisible(runes);
  m_descriptionPanel->setVisible(!runes);
  if (!runes) {
    m_description->setString(m_shown.row->getMonDesc());
    return;
  }
  for (int cell = 0; cell < kRuneCells; ++cell) {
    engine::Sprite* box = engine::Sprite::create(
        owned->rune_slot[cell] ? "monster_info_rune_box_on.png" : "monster_info_rune_box_off.png");
    // Four cells to a row, filled from the left and downwards: cell 5 is column 1 of row 1 and
    // stands at (-12, -2).
    box->setPosition(kRuneGrid +
                     engine::Vec2((cell % 4) * kRuneCellStep, -(cell / 4) * kRuneCellStep));
    m_runePanel->addChild(box);
    m_runeCells.push_back(box);
  }
}

// --- on the stage ----------------------------------------------------------------------------

void MonsterInfoLayer::onEnter() {
  MenuTopUi* topBar = MenuTopUi::sharedDirector();
  // Remembered before the bar is hidden, so that onExit can put back the state it found, even if
  // the bar was hidden already.
  m_topBarWasVisible = topBar->isVisible();
  CommonFrameLayer::onEnter();
  topBar->setVisible(false);
  // Setting this once is enough, since turnPage stays in book mode.
  for (engine::Sprite* arrow : m_pageArrows) arrow->setVisible(m_mode == Mode_Book);
  schedule([this](float) { checkAnimation(); }, kAnimationCheckSeconds, "animationCheck");
  if (m_mode == Mode_AfterEvolution) {
    // create may give null, and then the page simply appears without the staging.
    if (Basecamp_Directing* staging = Basecamp_Directing::create(m_staging)) staging->activity(0);
  }
}

void MonsterInfoLayer::onExit() {
  unschedule("animationCheck");
  // Takes away the model, skill icons, cards and popup. They come back only through draw, so a
  // page that is to enter the stage again needs monSetting first.
  clearShownPieces();
  MenuTopUi::sharedDirector()->setVisible(m_topBarWasVisible);
  CommonFrameLayer::onExit();
}

void MonsterInfoLayer::clearShownPieces() {
  if (m_model) m_model->removeFromParent();
  // checkAnimation and onTouchBegan test this pointer, so a cleared model is simply skipped.
  m_model = nullptr;
  for (engine::Sprite*& icon : m_skillIcons) {
    if (icon) icon->removeFromParent();
    icon = nullptr;
  }
  for (engine::Node* card : m_evolutionCards) card->removeFromParent();
  m_evolutionCards.clear();
  m_evolutionIds.clear();
  removeInfoPopup();
}

void MonsterInfoLayer::close() {
  CommonLayer* below = getPreviousLayer();
  // Owner and button are held across the call below, because closing can release this layer and
  // its children. The layer below is also asked for beforehand, while this one is still in place.
  // After the close only these two locals are used, no member. Without a layer below, the running
  // scene gets the callback.
  const engine::RefPtr<CommonLayer> owner =
      below ? below : static_cast<CommonLayer*>(getRunningScene());
  const engine::RefPtr<engine::MenuItemSprite> item = m_closeItem;
  CommonFrameLayer::close();
  if (owner) owner->callback_childLayer(item.get());
}

void MonsterInfoLayer::checkAnimation() {
  // Runs on the timer and acts only once the current motion has played out. A motion started by a
  // touch is therefore played to its end and then continued along its chain.
  if (!m_model || !m_model->isComplete(0)) return;
  m_model->setAnimation(0, nextMotion(m_model->getCurrentAnimation(0)), false);
}

// --- touches ---------------------------------------------------------------------------------

bool MonsterInfoLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  // The order decides who gets a touch: skills, evolution cards and parts come before the model,
  // then the page arrows. A handler that returns true ends the search.
  if (touchSkill(at) || touchEvolutionCard(at) || touchPart(at)) return true;
  if (m_model && m_model->getParent()) {
    // The model's box is in its parent's coordinates, so the touch is converted before the test.
    const engine::Vec2 inLayer = m_model->getParent()->convertToNodeSpace(at);
    if (m_model->getSkeletonBoundingBox().containsPoint(inLayer)) {
      static const char* const kMotions[] = {"idle2", "attack1a", "attack2a"};
      // The remainder picks one of the three motions; the attacks then run on through their
      // chains.
      m_model->setAnimation(0, kMotions[m_motionDraw() % 3], false);
      return true;
    }
  }
  if (m_mode == Mode_Book) {
    for (int n = 0; n < 2; ++n) {
      if (hits(m_pageArrows[n], at)) {
        turnPage(n == 0 ? -1 : 1);
        return true;
      }
    }
  }
  // Reached only by touches that nothing above has claimed.
  questButtonTouch(at);
  // The touch is kept even when nothing was hit, so that onTouchEnded follows and the layers below
  // do not react.
  return true;
}

// Skill and part popups last as long as the finger is down; without a popup this does nothing.
void MonsterInfoLayer::onTouchEnded(engine::Touch* /*touch*/) { removeInfoPopup(); }

bool MonsterInfoLayer::touchSkill(const engine::Vec2& worldPoint) {
  if (!m_skillPanel->isVisible()) return false;
  for (engine::Sprite* icon : m_skillIcons) {
    if (!hits(icon, worldPoint)) continue;
    // Relies on what skillIcon stored: the user data is the skill's row and the tag its level.
    showInfo(SkillInfoPopup::create(*static_cast<const skillData*>(icon->getUserData()),
                                    icon->getTag()));
    return true;
  }
  return false;
}

bool MonsterInfoLayer::touchEvolutionCard(const engine::Vec2& worldPoint) {
  for (size_t i = 0; i < m_evolutionCards.size(); ++i) {
    // The card of the form already on show is passed over, as its summary would repeat the page.
    if (m_evolutionIds[i] == m_shown.row->getId() || !hits(m_evolutionCards[i], worldPoint))
      continue;
    MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
    // The summary is one shared instance and may still hang somewhere, so it is detached before it
    // is filled and shown one step above this layer. The touch counts as handled even if the id
    // cannot be shown.
    summary->removeFromParent();
    if (summary->monSettingID(m_evolutionIds[i], 1, 0, 1, 1, 1, 1))
      summary->activity(true, true, getLocalZOrder() + 1);
    return true;
  }
  return false;
}

bool MonsterInfoLayer::touchPart(const engine::Vec2& worldPoint) {
  const auto& table = DataSheet::getInstance()->m_partDataMap;
  for (engine::Sprite* picture : m_parts) {
    const PartData* part = findTableRow(table, picture->getTag());
    if (!part || !hits(picture, worldPoint)) continue;
    TextManager* texts = TextManager::sharedDirector();
    showInfo(SkillInfoPopup::createWithLines(
        texts->getText(TextKind_Text, part->part_nm),
        texts->getText(TextKind_Text, kPartDescriptionTexts + part->part_item_desc), ""));
    return true;
  }
  return false;
}

void MonsterInfoLayer::showInfo(engine::Node* popup) {
  // Removes the previous popup first, so there is at most one and m_infoPopup always names the one
  // to remove.
  removeInfoPopup();
  m_infoPopup = popup;
  popup->setPosition(m_designSize.width / 2.0f,
                     (m_designSize.height - popup->getContentSize().height) / 2.0f);
  m_contentLayer->addChild(popup, 20);
}

void MonsterInfoLayer::removeInfoPopup() {
  if (m_infoPopup) m_infoPopup->removeFromParent();
  m_infoPopup = nullptr;
}

void MonsterInfoLayer::turnPage(int step) {
  const auto& table = DataSheet::getInstance()->m_monDataMap;
  auto at = table.find(m_shown.row->getId());
  // The pages follow the order of the monster table and do not wrap: at the first row a step back
  // does nothing, at the last a step forward does nothing.
  if (at == table.end()) return;
  if (step < 0) {
    if (at == table.begin()) return;
    at = std::prev(at);
  } else if (++at == table.end()) {
    return;
  }
  const monData& row = at->second;
  int levels[kSkillSlots] = {};
  for (int slot = 0; slot < kSkillSlots; ++slot) {
    const skillData* skill = findSkillRow(row.getSkill(slot));
    // The book shows skills at their highest level; a slot whose skill has no row gets 1 and draws
    // no icon anyway.
    levels[slot] = skill ? skill->getMaxLevel() : 1;
  }
  engine::UserDefault* defaults = engine::UserDefault::getInstance();
  // Turning to the monster stored as the daily one sets the watch flag, and the flush writes it
  // out at once instead of leaving it to a later save.
  if (row.getId() ==
      defaults->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 0)) {
    defaults->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 1);
    defaults->flush();
  }
  // A popup still open would describe the monster being left. The row belongs to the table and not
  // to m_shown, so it stays valid while monSetting replaces what is shown.
  removeInfoPopup();
  monSetting(Mode_Book, row.getId(), row.getMaxLevel(), 0, levels[0], levels[1], levels[2],
             levels[3], {});
}
