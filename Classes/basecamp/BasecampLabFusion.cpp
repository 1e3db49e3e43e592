/*
 * Keeps a fusion choice as plain seqs, one base and a list of materials, and redraws the left half
 * from them whenever they change. List taps come in through callback_twoFrameLayer, which works
 * out whether the card becomes the base, joins the materials or is taken out. The button leads
 * through one or two questions to fusion(), which records the base's skills and rune cells before
 * sending. callback_network compares them with the new values to pick the effect, and endEffect
 * then shows the result. After a change to the choice, updateFusionMaterialMonster must run before
 * updateButton, because the button relies on the price it sums up.
 */
#include "basecamp/BasecampLabFusion.h"

#include <algorithm>
#include <string>

#include "basecamp/LabPanelLabel.h"
#include "basecamp/LabPriceLabel.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LongTouchChecker.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"

namespace {

constexpr int kMaterialCardTag = 1;
constexpr float kBaseScale = 1.4f;
constexpr float kMaterialScale = 0.7f;
// Offsets from m_leftX: the slots lie at -103, -50, 3, 56 and so on in steps of 53.
constexpr float kSlotLeft = -103.0f;
constexpr float kSlotStep = 53.0f;
constexpr int kBarTitleText = 112;
constexpr int kNeededText = 111;
constexpr int kGainedText = 113;

// Monsters are looked up afresh by seq at each use, since a reply can remove them; no pointer is
// kept between calls.
const UserMonster* held(int seq) { return MonsterManager::sharedDirector()->getMonster(seq); }

}  // namespace

// --- rules ------------------------------------------------------------------------------------

int BasecampLabFusion::materialKind(int monCha) {
  // Every character other than the two special ones counts as plain experience.
  return monCha == Kind_Skill || monCha == Kind_Rune ? monCha : Kind_Experience;
}

int BasecampLabFusion::materialRefusal(const Candidate& candidate,
                                       const std::vector<int>& chosenKinds) {
  // Obstacles of the candidate itself come first, then conflicts with what is already chosen. A
  // locked monster on a team therefore reports the lock.
  if (candidate.locked) return Refusal_Locked;
  if (candidate.onTeam) return Refusal_InTeam;
  if (candidate.kind == Kind_Skill && !candidate.skillRoom) return Refusal_SkillsAtMax;
  if (candidate.kind == Kind_Rune && !candidate.runeRoom) return Refusal_RuneCellsOpen;
  auto chosen = [&](int kind) {
    return std::find(chosenKinds.begin(), chosenKinds.end(), kind) != chosenKinds.end();
  };
  // Once a skill or rune material is chosen nothing may join it, not even another of its kind.
  if (chosen(Kind_Skill)) return Refusal_SkillAlone;
  if (chosen(Kind_Rune)) return Refusal_RuneAlone;
  // The same rule from the other side: with one experience material chosen, a skill material is
  // refused, while a second experience material passes.
  if (!chosenKinds.empty() && candidate.kind == Kind_Skill) return Refusal_SkillAlone;
  if (!chosenKinds.empty() && candidate.kind == Kind_Rune) return Refusal_RuneAlone;
  return Refusal_None;
}

int BasecampLabFusion::barPercent(int exp, int minExp, int maxExp, int gained) {
  // An empty or reversed range shows a full bar and also keeps the division below from dividing by
  // zero.
  if (minExp >= maxExp) return 100;
  // With exp 150, a level range of 100 to 300 and 50 gained, this is 100 * 100 / 200 = 50. With
  // 500 gained it is 275 and is clamped to 100. The wide type is needed because the factor 100
  // would overflow an int from about 21 million experience on.
  const long long shown =
      100LL * (static_cast<long long>(gained) + exp - minExp) / (maxExp - minExp);
  return static_cast<int>(std::clamp<long long>(shown, 0, 100));
}

bool BasecampLabFusion::hasSkillRoom(const UserMonster& monster) {
  // One skill below its highest level is enough. A slot whose id has no table row offers no room.
  return std::any_of(std::begin(monster.skills), std::end(monster.skills),
                     [](const SkillSlot& skill) {
                       const skillData* row = findSkillRow(skill.id);
                       return row && skill.level < row->getMaxLevel();
                     });
}

bool BasecampLabFusion::hasClosedRuneCell(const UserMonster& monster) {
  return std::any_of(std::begin(monster.rune_slot), std::end(monster.rune_slot),
                     [](bool open) { return !open; });
}

// --- building ---------------------------------------------------------------------------------

BasecampLabFusion* BasecampLabFusion::create() {
  return engine::createAndInit<BasecampLabFusion>();
}

bool BasecampLabFusion::init() {
  // What follows hangs its nodes on the panels of the base class, so a failed initTab ends here.
  if (!initTab("text_fusion.png", kFusionButtonTag, MonsterInvenLayer::Inven_Fusion)) return false;
  for (int k = 0; k < kMaxMaterials; ++k) {
    engine::Sprite* slot = engine::Sprite::create("icon_slot_small.png");
    slot->setPosition(m_leftX + kSlotLeft + kSlotStep * static_cast<float>(k),
                      m_designSize.height / 2.0f + 20.0f);
    // The slots hang on m_leftPanel and not on m_slotContent, which drawBase empties. They are
    // made once, and later only their children change.
    m_leftPanel->addChild(slot);
    m_slots[k] = slot;
  }
  // The effect has a node of its own, so it can be removed without touching the base card, and
  // redrawing the base does not cut it off.
  m_effectContent = engine::Node::create();
  m_leftPicture->addChild(m_effectContent);

  const float width = m_leftFrame->getContentSize().width;
  engine::Sprite* bar = engine::Sprite::create("compose_bar.png");
  bar->setPosition(width / 2.0f + 30.0f, 80.0f);
  m_panelContent->addChild(bar);
  m_bar = engine::ProgressTimer::create(engine::Sprite::create("compose_level_up.png"));
  m_bar->setType(engine::ProgressTimer::Type::BAR);
  // Midpoint 0 and a change rate in x alone make the bar grow from its left edge to the right.
  m_bar->setMidpoint({0.0f, 0.0f});
  m_bar->setBarChangeRate({1.0f, 0.0f});
  m_bar->setPercentage(0.0f);
  const engine::Size barSize = bar->getContentSize();
  m_bar->setPosition(barSize.width / 2.0f, barSize.height / 2.0f);
  bar->addChild(m_bar);
  TextManager* texts = TextManager::sharedDirector();
  const engine::Vec2 left(0.0f, 0.5f);
  const engine::Vec2 right(1.0f, 0.5f);
  LabPanelLabel::create(texts->getText(TextKind_UI, kBarTitleText), 14.0f, {10, 80}, left,
                        m_panelContent);
  LabPanelLabel::create(texts->getText(TextKind_UI, kNeededText), 12.0f, {10, 62}, left,
                        m_panelContent);
  m_needed = LabPanelLabel::create("0", 12.0f, {255, 62}, right, m_panelContent);
  LabPanelLabel::create(texts->getText(TextKind_UI, kGainedText), 12.0f, {10, 44}, left,
                        m_panelContent);
  m_gained = LabPanelLabel::create("0", 12.0f, {255, 44}, right, m_panelContent);
  m_price = LabPriceLabel::create(0, m_pGameData->userInfo.getGold(), width, m_panelContent);
  // The label stays blank until materials with a price are chosen.
  m_price->setString("");
  return true;
}

// --- base and materials -----------------------------------------------------------------------

void BasecampLabFusion::setFusionData(int seq) {
  if (seq != 0 && seq != m_baseSeq) {
    // With base 5 chosen, a call with 8 changes nothing; with no base, a call with a chosen
    // material changes nothing either. A monster can thus never be base and material at once.
    if (m_baseSeq != 0 || isMaterialExist(seq)) return;
    m_baseSeq = held(seq) ? seq : 0;
  } else {
    m_baseSeq = 0;
  }
  drawBase();
}

void BasecampLabFusion::drawBase() {
  m_slotContent->removeAllChildren();
  m_baseCard = nullptr;
  const UserMonster* base = held(m_baseSeq);
  if (!base) {
    // A base that is no longer owned is forgotten here, so callers must read m_baseSeq after this
    // call and not before.
    m_baseSeq = 0;
    m_bar->setPercentage(0.0f);
    m_needed->setString("0");
    m_gained->setString("0");
    return;
  }
  m_baseCard = MonsterBox::create();
  m_baseCard->setMonster(m_baseSeq);
  m_baseCard->setScale(kBaseScale);
  const engine::Size big = m_leftPicture->getContentSize();
  m_baseCard->setPosition(big.width / 2.0f, big.height / 2.0f);
  m_slotContent->addChild(m_baseCard);
  // These are the figures of the base alone; updateFusionMaterialMonster puts the materials'
  // experience on top.
  m_bar->setPercentage(
      static_cast<float>(barPercent(base->mon_exp, base->mon_min_exp, base->mon_max_exp, 0)));
  m_needed->setString(std::to_string(base->mon_max_exp - base->mon_exp));
  m_gained->setString("0");
}

void BasecampLabFusion::updateFusionMaterialMonster() {
  for (engine::Sprite* slot : m_slots) slot->removeAllChildren();
  int experience = 0;
  int price = 0;
  for (size_t k = 0; k < m_materials.size() && k < m_slots.size(); ++k) {
    const UserMonster* material = held(m_materials[k]);
    // A material no longer owned leaves its slot empty and adds neither experience nor price.
    if (!material) continue;
    experience += material->fusion_mon_exp;
    price += material->fusion_mon_price;
    MonsterBox* card = MonsterBox::create();
    card->setMonster(m_materials[k]);
    card->setScale(kMaterialScale);
    card->setTag(kMaterialCardTag);
    const engine::Size size = m_slots[k]->getContentSize();
    card->setPosition(size.width / 2.0f, size.height / 2.0f);
    m_slots[k]->addChild(card);
  }
  if (const UserMonster* base = held(m_baseSeq)) {
    // The need stops at 0 while the gain shows in full: with 150 missing and 200 gained the labels
    // read 0 and 200.
    m_needed->setString(
        std::to_string(std::max(0, base->mon_max_exp - base->mon_exp - experience)));
    m_gained->setString(std::to_string(experience));
    m_bar->setPercentage(static_cast<float>(
        barPercent(base->mon_exp, base->mon_min_exp, base->mon_max_exp, experience)));
  }
  // The price is kept as a number because the label is blank below 1 and could not be read back.
  m_shownPrice = price;
  m_price->setString(price < 1 ? std::string() : std::to_string(price));
}

void BasecampLabFusion::updateButton() {
  const int gold = m_pGameData->userInfo.getGold();
  LabPriceLabel::tint(m_price, m_shownPrice, gold);
  // Gold equal to the price is enough. Materials without a base, which remain when the base is
  // taken out, keep the button off.
  m_button->setEnabled(!m_materials.empty() && m_baseSeq != 0 && gold >= m_shownPrice);
}

bool BasecampLabFusion::isMaterialExist(int seq) const {
  return std::find(m_materials.begin(), m_materials.end(), seq) != m_materials.end();
}

void BasecampLabFusion::removeSelectMon(int seq) {
  const auto found = std::find(m_materials.begin(), m_materials.end(), seq);
  if (found == m_materials.end()) return;
  // Slots follow the list order, so the materials behind the removed one move up: taking 12 out of
  // 11, 12, 13 leaves 11 and 13 in the first two slots.
  m_materials.erase(found);
  MonsterInvenLayer::getInstance()->setShowSelect(seq, MonsterBox::Select_None);
  updateFusionMaterialMonster();
  updateButton();
}

int BasecampLabFusion::kindOf(int seq) const {
  const UserMonster* monster = held(seq);
  const monData* row = monster ? findMonsterRow(monster->mon_id) : nullptr;
  return materialKind(row ? row->getMonCha() : 0);
}

void BasecampLabFusion::callback_twoFrameLayer(int op, int value, engine::Node* node) {
  // While a question is open the choice is frozen, so the answer applies to what was asked about.
  if (isLongTouch() || PopupManager::sharedDirector()->currentPopup()) return;
  if (op == MonsterInvenLayer::Report_Close) {
    close();
    return;
  }
  auto* card = dynamic_cast<MonsterBox*>(node);
  if (op != MonsterInvenLayer::Report_CardTapped || !card || value <= 0) return;
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // setFusionData may set or clear the base, so the old value is needed to tell afterwards which
  // of the two happened.
  const int before = m_baseSeq;
  // Runs for any tapped card: it takes it as base if there is none, clears it if it is the base,
  // and otherwise changes nothing.
  setFusionData(value);
  if (card->getShowSelect() != MonsterBox::Select_None) {
    // A marked card is the base or a material: tapping it takes it out.
    list->setShowSelect(value, MonsterBox::Select_None);
    // With base 5 and material 8, a tap on 5 was already handled by setFusionData, while a tap on
    // 8 left the base alone and is handled here.
    if (before != value) removeSelectMon(value);
    updateFusionMaterialMonster();
    updateButton();
    return;
  }
  if (before == 0 && m_baseSeq == value) {
    // The new base must leave room for a skill or rune material already chosen.
    const UserMonster* base = held(value);
    // Looking at the first material is enough, since a skill or rune material is never joined by
    // another.
    const int first = m_materials.empty() ? Kind_Experience : kindOf(m_materials.front());
    if (first == Kind_Skill && !hasSkillRoom(*base)) {
      // Takes the base just set out again; the materials stay chosen.
      setFusionData(0);
      showMessage(Refusal_SkillsAtMax);
    } else if (first == Kind_Rune && !hasClosedRuneCell(*base)) {
      setFusionData(0);
      showMessage(Refusal_RuneCellsOpen);
    } else {
      list->setShowSelect(value, MonsterBox::Select_Leader);
    }
  } else if (static_cast<int>(m_materials.size()) < kMaxMaterials) {
    // Reached while a slot is free; with all of them taken, the tap only redraws.
    const UserMonster* base = held(m_baseSeq);
    Candidate candidate;
    candidate.locked = card->getShowLock() || m_pGameData->checkLockMonster(value);
    candidate.onTeam = m_pGameData->isEquipMonster(value);
    candidate.kind = kindOf(value);
    // Without a base there is no room, so skill and rune materials are refused.
    candidate.skillRoom = base && hasSkillRoom(*base);
    candidate.runeRoom = base && hasClosedRuneCell(*base);
    std::vector<int> chosenKinds;
    for (int seq : m_materials) chosenKinds.push_back(kindOf(seq));
    const int refusal = materialRefusal(candidate, chosenKinds);
    if (refusal != Refusal_None) {
      showMessage(refusal);
    } else {
      m_materials.push_back(value);
      list->setShowSelect(value, MonsterBox::Select_Member);
    }
  }
  updateFusionMaterialMonster();
  updateButton();
}

// --- fusing -----------------------------------------------------------------------------------

void BasecampLabFusion::menuButtonClicked(engine::Ref* /*sender*/) {
  if (!isTouchEnabled() || m_baseSeq == 0 || m_materials.empty()) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  // Clears what an earlier question, answered with no, may have left set.
  m_runeWarning = false;
  bool rare = false;
  for (int seq : m_materials) {
    const UserMonster* material = held(seq);
    if (!material) continue;
    const monData* row = findMonsterRow(material->mon_id);
    // Rarity 3 and above asks for the extra confirmation.
    if (row && row->getRare() > 2) rare = true;
    if (std::any_of(std::begin(material->rune_equip), std::end(material->rune_equip),
                    [](int rune) { return rune != 0; })) {
      m_runeWarning = true;
    }
  }
  if (rare) {
    // m_runeWarning is left as found, so that a yes here can lead to the rune question as well.
    askFusion(kRareWarningText);
  } else if (m_runeWarning) {
    // The popup about to open is itself the rune question; with the flag still set, a yes would
    // ask it a second time.
    m_runeWarning = false;
    askFusion(kRuneWarningText);
  } else {
    askFusion(kConfirmText);
  }
}

void BasecampLabFusion::askFusion(int uiText) {
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Fusion, TextManager::sharedDirector()->getText(TextKind_UI, uiText));
}

void BasecampLabFusion::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind != PopupType_Fusion || tag != kPopupTagYes) return;
  if (m_runeWarning) {
    // A rare material and one wearing runes: the runes are asked about too.
    m_runeWarning = false;
    askFusion(kRuneWarningText);
    return;
  }
  // Turned off for the length of the delay, so a second tap cannot start another request.
  m_button->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSendDelay),
                                     engine::CallFunc::create([this] { fusion(); })));
}

void BasecampLabFusion::fusion() {
  const UserMonster* base = held(m_baseSeq);
  if (!base) return;
  // The old levels and cells are copied just before sending, because the reply overwrites them in
  // the store and the comparison needs both.
  for (int i = 0; i < kSkills; ++i) m_skillSnapshot[i] = base->skills[i].level;
  std::copy(std::begin(base->rune_slot), std::end(base->rune_slot), std::begin(m_runeSnapshot));
  Json::Value body(Json::objectValue);
  body["mon_base_seq"] = m_baseSeq;
  body["mon_seq"] = Json::Value(Json::arrayValue);
  for (int seq : m_materials) body["mon_seq"].append(seq);
  send_network(kFusionRequest, 0, body);
}

bool BasecampLabFusion::checkSkillLvUp() const {
  const UserMonster* base = held(m_baseSeq);
  if (!base) return false;
  for (int i = 0; i < kSkills; ++i) {
    // One raised level is enough; the snapshot is the one taken by the last fusion().
    if (base->skills[i].level > m_skillSnapshot[i]) return true;
  }
  return false;
}

bool BasecampLabFusion::checkRuneSlotOpen() const {
  const UserMonster* base = held(m_baseSeq);
  if (!base) return false;
  for (int i = 0; i < kRuneCells; ++i) {
    // Counts a cell that was closed at sending and is open now; cells open before do not matter.
    if (base->rune_slot[i] && !m_runeSnapshot[i]) return true;
  }
  return false;
}

void BasecampLabFusion::dropVanishedMaterials() {
  m_materials.erase(std::remove_if(m_materials.begin(), m_materials.end(),
                                   [](int seq) { return held(seq) == nullptr; }),
                    m_materials.end());
}

void BasecampLabFusion::callback_network(int requestId, int subId) {
  CommonTwoFrameLayer::callback_network(requestId, subId);
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  list->callback_network(requestId, subId);
  if (requestId != kFusionRequest) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // The server says why; the choice is checked again on what it left.
    showServerMessage();
    // Vanished materials go before the redraw, so that slots, price and button are worked out from
    // monsters still owned.
    dropVanishedMaterials();
    drawBase();
    updateFusionMaterialMonster();
    updateButton();
    return;
  }
  // A successful fusion empties the choice first, so the redraw below clears the slots and the
  // price.
  m_materials.clear();
  updateFusionMaterialMonster();
  list->monDrawUpdate(true, false);
  // If the base was taken out while the request was under way, or is gone from the store, there is
  // nothing to play the effect for.
  if (m_baseSeq == 0 || !held(m_baseSeq)) {
    drawBase();
    updateButton();
    return;
  }
  // Set after the list has been redrawn, so the mark lands on the card as it now stands.
  list->setShowSelect(m_baseSeq, MonsterBox::Select_Leader);
  // A raised skill takes precedence: if a rune cell opened as well, the skill animation plays.
  const char* animation = checkSkillLvUp()      ? "normal_skillup"
                          : checkRuneSlotOpen() ? "normal_runeslot"
                                                : "normal";
  const float duration = playSlotEffect(animation, m_effectContent);
  // The new values appear after a share of the effect's length, while the second action removes
  // the effect at its end.
  runAction(engine::Sequence::create(engine::DelayTime::create(kEffectShare * duration),
                                     engine::CallFunc::create([this] { endEffect(); })));
  runAction(engine::Sequence::create(
      engine::DelayTime::create(duration),
      engine::CallFunc::create([this] { m_effectContent->removeAllChildren(); })));
}

void BasecampLabFusion::endEffect() {
  // Reads the base again from the store, so card, bar and needed experience show the state after
  // the fusion.
  drawBase();
  updateButton();
}

// --- reports and touches ----------------------------------------------------------------------

void BasecampLabFusion::callback_childLayer(engine::Ref* sender) {
  auto* node = dynamic_cast<engine::Node*>(sender);
  if (node && node->getTag() == kSummaryCloseTag) setLongTouch(false);
}

int BasecampLabFusion::seqAt(const engine::Vec2& world, bool& onBase) const {
  onBase = false;
  for (size_t k = 0; k < m_materials.size() && k < m_slots.size(); ++k) {
    // Slots are tested before the picture, so a material wins where the two overlap. Index k means
    // the same entry in both arrays.
    if (hits(m_slots[k], world)) return m_materials[k];
  }
  if (m_baseCard && hits(m_leftPicture, world)) {
    onBase = true;
    return m_baseSeq;
  }
  return 0;
}

bool BasecampLabFusion::onTouchBegan(engine::Touch* touch) {
  m_touchOnLeft = isOnLeftHalf(touch);
  if (!m_touchOnLeft) return false;
  questButtonTouch(touch->getLocation());
  bool onBase = false;
  const int seq = seqAt(touch->getLocation(), onBase);
  // Empty ground starts no long press, but the touch is still kept.
  if (seq == 0) return true;
  startLongPress(this, touch, seq, 0);
  return true;
}

void BasecampLabFusion::onTouchMoved(engine::Touch* touch) { moveLongPress(touch); }

void BasecampLabFusion::touchCheckDetect() {
  openSummary(LongTouchChecker::sharedDirector()->getCheckValue(), 0);
}

void BasecampLabFusion::onTouchEnded(engine::Touch* touch) {
  // Must come before the early returns, so that a released finger leaves no long press running.
  LongTouchChecker::sharedDirector()->touchCheckEnded();
  if (!m_touchOnLeft || isLongTouch()) return;
  bool onBase = false;
  const int seq = seqAt(touch->getLocation(), onBase);
  if (seq == 0) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  if (onBase) {
    // The mark goes first, because setFusionData resets m_baseSeq.
    MonsterInvenLayer::getInstance()->setShowSelect(m_baseSeq, MonsterBox::Select_None);
    // The materials stay chosen, so the player can pick another base for them from the list.
    setFusionData(0);
    updateButton();
  } else {
    // Redraws the slots and updates the button by itself, so nothing more is needed here.
    removeSelectMon(seq);
  }
}
