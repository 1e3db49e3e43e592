// The clear sequence of the result window: the party's cards with experience and
// level-ups, the rewards with their new monsters, the player's experience and
// rank-up, the dungeon's clear event, then the buttons and the currency bars.
#include <algorithm>

#include "basecamp/MonsterBox.h"
#include "battle/BarFillTo.h"
#include "battle/GaugeBar.h"
#include "battle/ResultLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "world/EventLayer.h"

namespace {

constexpr int kLevelUpSound = SoundId_LevelUp;
constexpr int kCapsuleSound = SoundId_GachaCapsule;
constexpr int kMonsterSound = SoundId_GachaResult;
constexpr int kCurrencyZ = 30;
constexpr int kEventZ = 20;
// Shared by two kinds of skeleton with different parents: the monster on a party card, and the
// rank-up picture on the overlay, which dungeonClearUserRankup2 finds again by this tag.
constexpr int kAnimationTag = 1;
// Seconds the rank-up notice stays when nobody taps it away.
constexpr float kRankUpHold = 6.0f;
// Length of one stamina period in seconds, from which refreshStamina takes the elapsed part to get
// the countdown.
constexpr int kStaminaPeriod = 300;

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// Experience within the level in percent; 0 for a level of no width.
float percentOf(int exp, int minExp, int maxExp) {
  // The division is done in whole numbers before the cast, so fractions are cut off: exp 150 in a
  // level from 100 to 300 gives 50 * 100 / 200 = 25, and one point in 300 gives 0. The comparison
  // also keeps a level without width from dividing by zero.
  return maxExp > minExp ? static_cast<float>((exp - minExp) * 100 / (maxExp - minExp)) : 0.0f;
}

engine::Label* label(const std::string& text, float size) {
  engine::Label* line = engine::Label::createWithTTF(text, currentLanguageFont(), size);
  line->setAnchorPoint({0.5f, 0.5f});
  return line;
}

// The pointer leads into the data sheet's own map, so it is for reading only; null means that the
// sheet has no such monster, and callers must test for it.
const monData* monsterRow(int monId) {
  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  auto found = monsters.find(monId);
  return found == monsters.end() ? nullptr : &found->second;
}

// The team page the player fights with.
PartyData selectedPage() {
  // Read anew by each step of the party phase. The slot numbers of this page are also the indexes
  // into resultMonsterExp and the keys of monsterCards_, expBars_ and levelLabels_, so every step
  // has to work from the same page.
  PartyData page;
  const GameData& data = *GameData::sharedDirector();
  data.partyInfo.getParty(data.userInfo.select_party, page);
  return page;
}

// The skeleton and its atlas must share one base name: "result_box" loads result_box.json and
// result_box.atlas.
engine::SkeletonAnimation* skeletonOf(const std::string& name, float scale) {
  return engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", scale);
}

// Tests for equality, not for "at least", so the new-content popup belongs to the rank-up that
// ends on an unlock level and does not come back at higher ranks.
bool isUnlockLevel(int level) {
  const DataSheet& sheet = *DataSheet::getInstance();
  for (int unlock : {sheet.m_unlockIslandCrackRank, sheet.m_unlockTownArenaRank,
                     sheet.m_unlockTownRaidRank, sheet.m_unlockTownTowerRank}) {
    if (level == unlock) return true;
  }
  return false;
}

}  // namespace

// A monster is new when its count at the start of the battle is absent or below 1, and only for
// its first copy in the list: with two copies of an unowned monster the first call gives true and
// the second false, because the insert fails. The caller owns the set and must begin each walk
// over the rewards with an empty one.
bool ResultLayer::isNewMonster(int monId, std::set<int>& seen) const {
  const auto& before = GameData::sharedDirector()->collecteMonInfoAtBattleStart.counts;
  auto counted = before.find(monId);
  const bool unknown = counted == before.end() || counted->second < 1;
  return unknown && seen.insert(monId).second;
}

// Builds the window in its state before the gains, works out how long each phase lasts, then
// starts one sequence that calls the steps in turn. The steps do not report back when they finish,
// so the computed times are what keeps them from overlapping. A change to an animation's length in
// a step needs the matching change here.
void ResultLayer::setClearFrame() {
  SoundManager* sound = SoundManager::getInstance();
  sound->stopSoundBGM();
  sound->playSound(kClearSound);
  GameData* data = GameData::sharedDirector();
  const engine::Size size = window();
  resultBox_ = skeletonOf("result_box", 0.5f);
  resultBox_->setSkin("blue");
  resultBox_->setPosition(size.width * 0.5f, size.height * 0.5f);
  addChild(resultBox_);
  rewardFramePicture_ = "itembox.png";

  engine::MenuItemSprite* check =
      addButton("common_button.png", "text_check.png", kCheck, {size.width * 0.5f + 70.0f, 30.0f});
  engine::MenuItemSprite* again =
      addButton("common_button.png", "text_rego.png", kGoAgain, {size.width * 0.5f - 70.0f, 30.0f});
  engine::MenuItemSprite* home =
      addButton(nullptr, "button_home.png", kHome, {size.width - 40.0f, 40.0f});
  // The buttons stay dead during the whole sequence; dungeonClearEnd turns them on again.
  for (engine::MenuItemSprite* button : {check, again, home}) {
    button->setScale(0.8f);
    button->setEnabled(false);
  }
  // On a first clear these two stay hidden, which leaves home as the way out. dungeonClearEnd uses
  // the same flag, so a hidden button is not enabled either.
  check->setVisible(!firstClear_);
  again->setVisible(!firstClear_);

  // The snapshot holds the player's level and experience to start from, while userInfo already
  // holds the result. Label and bar show the snapshot here, and dungeonClearUserExpUpAni moves
  // them on to userInfo.
  const GameData::ExpSnapshot& before = data->resultUserExp;
  engine::Sprite* rankBack = engine::Sprite::create("gauge_rank_bg.png");
  rankBack->setPosition(size.width * 0.5f, 60.0f);
  addChild(rankBack);
  rankLabel_ = engine::Label::createWithTTF("Rank. " + std::to_string(before.lv),
                                            currentLanguageFont(), 12.0f);
  rankLabel_->setAnchorPoint({0.0f, 0.0f});
  rankLabel_->setPosition(size.width * 0.5f - 132.0f, 66.0f);
  addChild(rankLabel_);
  rankBar_ = GaugeBar::create("gauge_rank.png");
  rankBar_->setPosition(size.width * 0.5f, 60.0f);
  rankBar_->setPercentage(percentOf(before.exp, before.minExp, before.maxExp));
  addChild(rankBar_);

  // The timed phases: the party's cards, the rewards, the player's experience.
  partyPhase_ = 1.5f;
  bool levelledUp = false;
  const PartyData page = selectedPage();
  for (int slot = 0; slot < GameData::kResultMonsterCount; ++slot) {
    const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(page.monsters[slot]);
    // Empty slots and monsters that can't be found add no time.
    if (page.monsters[slot] <= 0 || !monster) continue;
    // Each monster adds 0.3 seconds, as the bars start one after another, and a level-up adds 0.5
    // for the pause at the full bar. Any level-up adds one more second for the second fill. Three
    // monsters with one level-up give 1.5 + 3 * 0.3 + 0.5 + 1.0 = 3.9 seconds.
    if (monster->mon_lv != data->resultMonsterExp[slot].lv) {
      partyPhase_ += 0.5f;
      levelledUp = true;
    }
    partyPhase_ += 0.3f;
  }
  if (levelledUp) partyPhase_ += 1.0f;
  // Has to come before the loop below, which reads the rewards_ list that this call fills.
  rewardOrganize();
  rewardPhase_ = 0.0f;
  // dungeonClearRewardOpenAni walks the same list in the same order with its own empty set, so it
  // gets the same answers and its last reveal ends just when this phase does. Rewards other than
  // monsters have no reveal and take no time.
  std::set<int> seen;
  for (const auto& reward : rewards_) {
    if (reward->kind != RewardInfo::Monster) continue;
    rewardPhase_ += isNewMonster(reward->itemId, seen) ? kNewMonsterSeconds : kKnownMonsterSeconds;
  }
  // A rank-up needs 1.0 to fill the bar, 0.5 to hold it and 1.0 to fill the new level, 2.5 in all.
  // Without one the single fill takes 1.0 and the rest is a pause.
  playerPhase_ = data->userInfo.lv > before.lv ? 2.5f : 2.0f;

  // Wraps a member function as an action, so that the sequence below reads as a list of steps and
  // waits.
  auto step = [this](void (ResultLayer::*call)()) {
    return engine::CallFunc::create([this, call] { (this->*call)(); });
  };
  // The phase lengths are copied into the delays at this point, so they must be final by now. With
  // a party phase of 3.9 seconds the box opens at 1.0, the bars start at 2.0, the cards close at
  // 5.9, the rewards are drawn at 6.4 and the first monster is revealed at 7.4.
  runAction(engine::Sequence::create(
      {engine::CallFunc::create([this] { playResultText("dungeonclear"); }),
       engine::DelayTime::create(1.0f), step(&ResultLayer::dungeonClearMonBoxOpenAni),
       engine::DelayTime::create(1.0f), step(&ResultLayer::dungeonClearMonExpUpAni),
       engine::DelayTime::create(partyPhase_), step(&ResultLayer::dungeonClearMonBoxCloseAni),
       engine::DelayTime::create(0.5f),
       engine::CallFunc::create([this] { playResultText("reward"); }),
       step(&ResultLayer::rewardDraw), engine::DelayTime::create(1.0f),
       step(&ResultLayer::dungeonClearRewardOpenAni), engine::DelayTime::create(rewardPhase_),
       step(&ResultLayer::dungeonClearUserExpUpAni), engine::DelayTime::create(playerPhase_),
       step(&ResultLayer::dungeonClearRewardEnd)}));
}

// --- the party --------------------------------------------------------------------------------

void ResultLayer::dungeonClearMonBoxOpenAni() {
  resultBox_->setAnimation(0, "animation1", false);
  const GameData& data = *GameData::sharedDirector();
  const PartyData page = selectedPage();
  std::vector<engine::Sprite*> cards;
  for (int slot = 0; slot < GameData::kResultMonsterCount; ++slot) {
    const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(page.monsters[slot]);
    const monData* row = monster ? monsterRow(monster->mon_id) : nullptr;
    if (!row) continue;
    const GameData::ExpSnapshot& before = data.resultMonsterExp[slot];
    engine::Sprite* card = engine::Sprite::create("monsterbox.png");
    card->setTag(slot);
    resultBox_->addChild(card);
    monsterCards_[slot] = card;
    const engine::Size cardSize = card->getContentSize();
    engine::Sprite* nameBox = engine::Sprite::create("namebox.png");
    nameBox->setAnchorPoint({0.5f, 1.0f});
    nameBox->setPosition(cardSize.width * 0.5f, cardSize.height - 4.0f);
    card->addChild(nameBox);
    // Decided by the level before the battle. A monster already at its maximum gets the mark and
    // no entry in expBars_, so dungeonClearMonExpUpAni leaves it alone; one that reaches the
    // maximum now starts with a bar and gets the mark later.
    if (before.lv == row->getMaxLevel()) {
      engine::Sprite* max = engine::Sprite::create("lvmax.png");
      max->setAnchorPoint({0.5f, 0.0f});
      max->setPosition(cardSize.width * 0.5f, 4.0f);
      card->addChild(max);
    } else {
      engine::Sprite* gauge = engine::Sprite::create("gauge_exp_bg.png");
      gauge->setAnchorPoint({0.5f, 0.0f});
      gauge->setPosition(cardSize.width * 0.5f, 4.0f);
      card->addChild(gauge);
      engine::ProgressTimer* bar = GaugeBar::create("gauge_exp.png");
      bar->setPosition(55.18f, 7.7f);
      bar->setPercentage(percentOf(before.exp, before.minExp, before.maxExp));
      card->addChild(bar);
      expBars_[slot] = bar;
    }
    // The card starts flat and unfolds to full height after 0.1 seconds, the same timing as the
    // reward rows in rewardDraw. It is complete after 0.6 seconds, well within the second before
    // the bars move.
    card->setScaleY(0.0f);
    card->runAction(engine::Sequence::create(
        engine::DelayTime::create(0.1f),
        engine::EaseIn::create(engine::ScaleTo::create(0.5f, 1.0f), 7.0f)));
    engine::SkeletonAnimation* animation = skeletonOf(row->skeleton, 0.3f);
    animation->setPosition(cardSize.width * 0.5f, 30.0f);
    animation->setAnimation(0, "idle1", true);
    animation->setTag(kAnimationTag);
    card->addChild(animation);
    monsterAnimations_[slot] = animation;
    const float middle = nameBox->getContentSize().height * 0.5f;
    engine::Label* name = label(row->getName(), 9.0f);
    name->setDimensions(66.0f, 0.0f);
    name->setPosition(33.0f, middle);
    nameBox->addChild(name);
    engine::Label* level = label(std::to_string(before.lv), 9.0f);
    level->setPosition(80.0f, middle);
    // The tag carries the new level while the text still shows the old one; monLevelupAni copies
    // it into the text when the burst plays.
    level->setTag(monster->mon_lv);
    nameBox->addChild(level);
    levelLabels_[slot] = level;
    cards.push_back(card);
  }
  // One row of cards across the window's middle.
  if (cards.empty()) return;
  const engine::Size size = window();
  // The row is centred over the cards that were made, so empty slots leave no gap. The last card
  // has no gap after it, hence the 20 taken off: three cards of width 100 in a window of 480 take
  // 3 * 120 - 20 = 340, and the first left edge is at 70, the next at 190 and 310.
  const float step = cards.front()->getContentSize().width + 20.0f;
  float x = (size.width - (step * static_cast<float>(cards.size()) - 20.0f)) / 2.0f;
  for (engine::Sprite* card : cards) {
    // With the anchor on the left edge, x can be used as it is. It is a window coordinate, and the
    // cards are children of resultBox_, which sits at the window's centre, so it has to be
    // converted.
    card->setAnchorPoint({0.0f, 0.5f});
    card->setPosition(resultBox_->convertToNodeSpace(engine::Vec2(x, size.height * 0.5f)));
    x += step;
  }
}

// Runs the bars from the old experience to the new. Everything is scheduled at once with delays
// that grow by slot, so the step returns immediately and setClearFrame's party phase has to cover
// the longest of them.
void ResultLayer::dungeonClearMonExpUpAni() {
  const GameData& data = *GameData::sharedDirector();
  const PartyData page = selectedPage();
  for (int slot = 0; slot < GameData::kResultMonsterCount; ++slot) {
    const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(page.monsters[slot]);
    auto card = monsterCards_.find(slot);
    if (!monster || card == monsterCards_.end()) continue;
    const GameData::ExpSnapshot& before = data.resultMonsterExp[slot];
    const bool levelled = monster->mon_lv != before.lv;
    // Slot 0 starts at 0.3 seconds, slot 1 at 0.6 and so on. The slot number counts, not the
    // number of cards, so an empty slot leaves a pause.
    const float wait = 0.3f * static_cast<float>(slot + 1);
    if (levelled) {
      engine::Sprite* shown = card->second.get();
      // One second after the bar starts is the moment it reaches 100, so burst and sound fall
      // together with the full bar.
      runAction(engine::Sequence::create(engine::DelayTime::create(wait + 1.0f),
                                         engine::CallFunc::create([this, shown, slot] {
                                           monLevelupAni(shown, slot);
                                           SoundManager::getInstance()->playSound(kLevelUpSound);
                                         })));
    }
    auto bar = expBars_.find(slot);
    if (bar == expBars_.end()) continue;
    // The sequence always holds at least this delay, so it is not empty even when neither fill
    // below applies.
    std::vector<engine::FiniteTimeAction*> fill{engine::DelayTime::create(wait)};
    float length = wait;
    // A rise of several levels is shown as one: the bar fills once, rests, and then goes to its
    // place in the final level.
    if (levelled) {
      fill.push_back(BarFillTo::create(1.0f, 100.0f));
      fill.push_back(engine::DelayTime::create(0.5f));
      length += 1.5f;
    }
    // A level without width has no place to show. percentOf would return 0 for it and the bar
    // would be sent to empty, so the second fill is left out and the bar keeps its last state.
    if (monster->mon_max_exp - monster->mon_min_exp >= 1) {
      fill.push_back(BarFillTo::create(
          1.0f, percentOf(monster->mon_exp, monster->mon_min_exp, monster->mon_max_exp)));
      length += 1.0f;
    }
    bar->second->runAction(engine::Sequence::create(fill));
    const monData* row = monsterRow(monster->mon_id);
    // Goes on only for a monster that reached its maximum in this battle.
    if (!levelled || !row || monster->mon_lv != row->getMaxLevel()) continue;
    // At the maximum level the bar gives way to the mark.
    engine::ProgressTimer* gauge = bar->second.get();
    engine::Sprite* shown = card->second.get();
    // Runs on the layer and not on the bar, since the bar is removed by it. The wait is the bar's
    // own running time plus 0.1: in slot 0 a level-up alone gives 0.3 + 1.5 + 0.1 = 1.9 seconds,
    // with a second fill 2.9.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(length + 0.1f), engine::CallFunc::create([gauge, shown] {
          gauge->removeFromParent();
          engine::Sprite* max = engine::Sprite::create("lvmax.png");
          max->setAnchorPoint({0.5f, 0.0f});
          max->setPosition(shown->getContentSize().width * 0.5f, 4.0f);
          max->setOpacity(0);
          shown->addChild(max);
          max->runAction(engine::FadeIn::create(0.1f));
        })));
  }
}

// Plays the burst over the card, lets the gains in attack and health rise from it, and switches
// the level text to the new level.
void ResultLayer::monLevelupAni(engine::Sprite* card, int slot) {
  const engine::Size cardSize = card->getContentSize();
  engine::SkeletonAnimation* burst = skeletonOf("result_levelup", 0.5f);
  burst->setBlendMode(0);
  burst->setPosition(cardSize.width * 0.5f, cardSize.height * 0.5f);
  burst->setAnimation(0, "animation", false);
  card->addChild(burst);

  const GameData& data = *GameData::sharedDirector();
  const UserMonster* monster =
      MonsterManager::sharedDirector()->getMonster(selectedPage().monsters[slot]);
  if (!monster) return;
  const int oldLevel = data.resultMonsterExp[slot].lv;
  const struct {
    const char* picture;
    eActorStat stat;
    // The health line starts 0.4 seconds after the attack line, so the two follow each other up
    // the same path without covering one another.
    float delay;
  } lines[] = {{"lvupst_atk.png", eActorStat_Attack, 0.1f}, {"lvupst_hp.png", eActorStat_Hp, 0.5f}};
  for (const auto& line : lines) {
    // Both values use the present enhancement level, so the difference is what the levels alone
    // brought. Over several levels it is the whole gain from the old level to the new.
    const int gain =
        GameUtil::statCalc(monster->mon_id, monster->mon_lv, line.stat, monster->enhance_lv) -
        GameUtil::statCalc(monster->mon_id, oldLevel, line.stat, monster->enhance_lv);
    engine::Node* row = engine::Node::create();
    // The row itself draws nothing; without cascading, the fade below would not reach the picture
    // and the number in it.
    row->setCascadeOpacityEnabled(true);
    engine::Sprite* name = engine::Sprite::create(line.picture);
    name->setAnchorPoint({0.0f, 0.5f});
    row->addChild(name);
    engine::LabelAtlas* number =
        engine::LabelAtlas::create(std::to_string(gain), "lvupst_num.png", 12.0f, 12.0f, '0');
    number->setAnchorPoint({0.0f, 0.5f});
    number->setPosition(name->getContentSize().width, 0.0f);
    row->addChild(number);
    // Picture and number are centred as one piece. A picture of 30 with two digits of 12 makes 54,
    // so on a card 100 wide the row starts at 50 - 27 = 23.
    const float width = name->getContentSize().width + number->getContentSize().width;
    row->setPosition(cardSize.width * 0.5f - width * 0.5f, 20.0f);
    row->setVisible(false);
    card->addChild(row);
    // Hidden until its delay has passed, then it climbs from height 20 to 50 while it fades, both
    // over one second.
    row->runAction(engine::Sequence::create(
        engine::DelayTime::create(line.delay), engine::Show::create(),
        engine::Spawn::create(engine::MoveTo::create(1.0f, {row->getPositionX(), 50.0f}),
                              engine::FadeOut::create(1.0f))));
  }
  auto level = levelLabels_.find(slot);
  // The tag was set to the new level when the card was built; a tag of 0 or less is not taken for
  // a level.
  if (level != levelLabels_.end() && level->second->getTag() > 0) {
    level->second->setString(std::to_string(level->second->getTag()));
  }
}

void ResultLayer::dungeonClearMonBoxCloseAni() {
  for (auto& [slot, card] : monsterCards_) {
    // Only the height goes to zero. The half second equals the wait that follows in setClearFrame,
    // so the cards are folded before the reward title appears.
    card->runAction(engine::EaseOut::create(engine::ScaleTo::create(0.5f, 1.0f, 0.0f), 7.0f));
  }
  resultBox_->setAnimation(0, "animation2", false);
}

// --- rewards ----------------------------------------------------------------------------------

void ResultLayer::dungeonClearRewardOpenAni() {
  float delay = 0.0f;
  std::set<int> seen;
  for (const auto& reward : rewards_) {
    if (reward->kind != RewardInfo::Monster) continue;
    RewardInfo* shown = reward.get();
    // Settled now and handed to the callback by value, because the delay of the next reveal
    // depends on it as well.
    const bool fresh = isNewMonster(reward->itemId, seen);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this, shown, fresh] {
                                         if (fresh) {
                                           showCapsule(shown);
                                         } else {
                                           showCapsule2(shown);
                                         }
                                       })));
    delay += fresh ? kNewMonsterSeconds : kKnownMonsterSeconds;
  }
}

// Swaps the rarity picture that rewardDraw laid out for the monster's card, after the given number
// of seconds. It must run after rewardDraw, as the card takes its position and its parent from the
// icon.
void ResultLayer::showMonsterCard(RewardInfo* reward, float after) {
  engine::Sprite* icon = reward->icon.get();
  engine::Sprite* card = rewardFrame();
  // The monster's card at its level, centred in the reward frame.
  if (MonsterBox* monster = MonsterBox::create()) {
    monster->setMonsterID(reward->itemId, reward->value, 0, 0, 0, 0, 0);
    monster->setScale(kRewardCardScale);
    monster->setPosition(card->getContentSize().width * 0.5f, card->getContentSize().height * 0.5f);
    monster->setTag(kRewardCardTag);
    card->addChild(monster);
  }
  card->setPosition(icon->getPosition());
  // The card waits invisibly and both actions use the same delay, so one picture goes as the other
  // comes and the place is not seen empty. The old icon is hidden, not removed.
  card->setVisible(false);
  if (icon->getParent()) icon->getParent()->addChild(card);
  icon->runAction(
      engine::Sequence::create(engine::DelayTime::create(after), engine::Hide::create()));
  card->runAction(
      engine::Sequence::create(engine::DelayTime::create(after), engine::Show::create()));
}

// The reveal of a new monster: a capsule opens on the overlay, the monster appears out of it at
// 1.6 seconds, and its sound follows at 2.2.
void ResultLayer::showCapsule(RewardInfo* reward) {
  const monData* row = monsterRow(reward->itemId);
  // Without a data row there is neither skeleton nor name to show, so the icon stays as it is; the
  // time set aside for the reveal still passes.
  if (!row) return;
  SoundManager::getInstance()->playSound(kCapsuleSound);
  // Clears away the previous monster's capsule, skeleton and name, which stay on the overlay after
  // their reveal.
  overlay_->removeAllChildren();
  overlay_->setVisible(true);
  const engine::Size size = window();
  engine::SkeletonAnimation* capsule = skeletonOf("gachaball01", 0.5f);
  capsule->setPosition(size.width * 0.5f, size.height * 0.5f);
  // The skin follows the rarity: a monster of rarity 3 uses "3star".
  capsule->setSkin(std::to_string(row->getRare()) + "star");
  capsule->setAnimation(0, "animation", false);
  overlay_->addChild(capsule, 1);
  engine::SkeletonAnimation* monster = skeletonOf(row->skeleton, 0.5f);
  // Parked outside the window until the capsule has opened. The callback below measures it and
  // moves it in.
  monster->setPosition(-size.width, -size.height);
  monster->setAnimation(0, "idle1", true);
  overlay_->addChild(monster, 2);
  engine::Label* name = label(row->getName(), 12.0f);
  name->setVisible(false);
  overlay_->addChild(name, 2);
  monster->runAction(engine::Sequence::create(
      engine::DelayTime::create(1.6f), engine::CallFunc::create([monster, name, size] {
        // monsterPositionCenter: the monster stands at the centre, its feet half its height below.
        const float height = monster->getSkeletonBoundingBox().size.height;
        // With a skeleton 80 high in a window 320 high the feet stand at 160 - 40 = 120, and the
        // name is placed 20 below them at 100.
        monster->setPosition(size.width * 0.5f, size.height * 0.5f - height * 0.5f);
        name->setPosition(monster->getPositionX(), monster->getPositionY() - 20.0f);
        name->setVisible(true);
      }),
      engine::DelayTime::create(0.6f),
      engine::CallFunc::create([] { SoundManager::getInstance()->playSound(kMonsterSound); })));
  // The same 1.6 seconds as above, so the card in the list changes as the monster appears.
  showMonsterCard(reward, 1.6f);
}

// The short form for a monster already owned, or for a further copy of a new one: no capsule, just
// the sound and the swap of the card, both after 0.2 seconds.
void ResultLayer::showCapsule2(RewardInfo* reward) {
  runAction(engine::Sequence::create(engine::DelayTime::create(0.2f), engine::CallFunc::create([] {
                                       SoundManager::getInstance()->playSound(kLevelUpSound);
                                     })));
  // A new monster revealed just before may still cover the window, and would hide the list where
  // the card now changes.
  overlay_->removeAllChildren();
  overlay_->setVisible(false);
  showMonsterCard(reward, 0.2f);
}

// --- the player ----------------------------------------------------------------------------------

void ResultLayer::dungeonClearUserExpUpAni() {
  overlay_->removeAllChildren();
  overlay_->setVisible(false);
  const GameData& data = *GameData::sharedDirector();
  const bool rose = data.userInfo.lv > data.resultUserExp.lv;
  std::vector<engine::FiniteTimeAction*> fill;
  if (rose) {
    fill.push_back(BarFillTo::create(1.0f, 100.0f));
    fill.push_back(engine::DelayTime::create(0.5f));
    // Timed to the end of the first fill, like the bursts on the party's cards.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([this] {
                                   userLevelupAni();
                                   SoundManager::getInstance()->playSound(kLevelUpSound);
                                 })));
  }
  const UserInfo& user = data.userInfo;
  if (user.max_exp - user.min_exp >= 1) {
    // A bar that filled up starts the new level from empty.
    if (rose) fill.push_back(engine::CallFunc::create([this] { rankBar_->setPercentage(0.0f); }));
    fill.push_back(BarFillTo::create(1.0f, percentOf(user.exp, user.min_exp, user.max_exp)));
  }
  // Without a rank-up and with a level of no width there is nothing to run. Unlike the party's
  // bars, this list does not begin with a delay, so it can be empty.
  if (!fill.empty()) rankBar_->runAction(engine::Sequence::create(fill));
}

void ResultLayer::userLevelupAni() {
  engine::SkeletonAnimation* burst = skeletonOf("gauge_rank_levelup", 0.5f);
  burst->setBlendMode(0);
  // Burst and bar are both children of this layer, so the bar's position can be used without
  // conversion.
  burst->setPosition(rankBar_->getPosition());
  burst->setAnimation(0, "animation", false);
  addChild(burst);
  rankLabel_->setString("Rank. " + std::to_string(GameData::sharedDirector()->userInfo.lv));
}

// The end of the timed sequence. From here on the steps call each other: with a rank-up the notice
// comes first and leads to the popup or the clear event, without one the clear event follows at
// once.
void ResultLayer::dungeonClearRewardEnd() {
  const GameData& data = *GameData::sharedDirector();
  if (data.userInfo.lv <= data.resultUserExp.lv) {
    dungeonClearEvent();
    return;
  }
  overlay_->setTouchEnabled(true);
  overlay_->removeAllChildren();
  overlay_->setVisible(true);
  const engine::Size size = window();
  engine::SkeletonAnimation* rankUp = skeletonOf("rankup01", 0.5f);
  rankUp->setPosition(size.width * 0.5f, size.height * 0.5f);
  rankUp->setAnimation(0, "stop", false);
  rankUp->setTag(kAnimationTag);
  overlay_->addChild(rankUp);
  // Changes to the looping animation at nine tenths of the first one, before it comes to rest: if
  // that lasts 2 seconds, the change comes at 1.8.
  overlay_->runAction(engine::Sequence::create(
      engine::DelayTime::create(0.9f * rankUp->getAnimationDuration("stop")),
      engine::CallFunc::create([this] { dungeonClearUserRankup2(); })));
  // A rank without a row shows the animation alone, and a missing text becomes an empty one before
  // it goes into rankUpText.
  if (const auto* rank = findTableRow(DataSheet::getInstance()->m_rankDataMap, data.userInfo.lv)) {
    const char* text = TextManager::sharedDirector()->getText(TextKind_Text, rank->rank_up_text);
    engine::Label* notice = label(rankUpText(text ? text : "", rank->rank_up_value), 13.0f);
    notice->setPosition(size.width * 0.5f, size.height * 0.3f);
    overlay_->addChild(notice);
  }
  // Reached by a tap or by the timer, whichever comes first. It takes away the touch handler and
  // stops the overlay's actions, so the other way can't run it a second time and start the clear
  // event twice.
  auto next = [this] {
    overlay_->setOnTouch(nullptr);
    overlay_->stopAllActions();
    overlay_->removeAllChildren();
    if (isUnlockLevel(GameData::sharedDirector()->userInfo.lv)) {
      dungeonClearNewContentOpen();
    } else {
      dungeonClearEvent();
    }
  };
  overlay_->setOnTouch(next);
  // Runs on the overlay and not on the layer, so that stopAllActions in the callback cancels it
  // after a tap.
  overlay_->runAction(engine::Sequence::create(engine::DelayTime::create(kRankUpHold),
                                               engine::CallFunc::create(next)));
}

void ResultLayer::dungeonClearUserRankup2() {
  // The cast relies on the rank-up skeleton being the overlay child with this tag. If the overlay
  // has been emptied already, nothing happens.
  if (engine::Node* rankUp = overlay_->getChildByTag(kAnimationTag)) {
    static_cast<engine::SkeletonAnimation*>(rankUp)->setAnimation(0, "repeat_screen", true);
  }
}

// Hands over to the popup and does not go on to the clear event itself. The overlay is empty by
// now but still visible, and it gives up touches before the popup comes up.
void ResultLayer::dungeonClearNewContentOpen() {
  overlay_->setTouchEnabled(false);
  PopupManager::sharedDirector()->pushPopup(this, PopupType_NewContentsOpen);
}

// Brings the overlay back to rest whatever was on it, so it may also be called when no rank-up was
// shown.
void ResultLayer::removeClearOverlay() {
  overlay_->setTouchEnabled(false);
  overlay_->setOnTouch(nullptr);
  overlay_->removeAllChildren();
  overlay_->setVisible(false);
}

void ResultLayer::dungeonClearEvent() {
  removeClearOverlay();
  const GameData& data = *GameData::sharedDirector();
  const auto* dungeon = findTableRow(DataSheet::getInstance()->m_dungeonDataMap, data.dungeonNo);
  // A dungeon without a row counts as one without an event.
  const int event = dungeon ? dungeon->clear_event : 0;
  CommonScene* scene = getRunningScene();
  // The order matters: setEventID is asked last, so the event layer is left untouched on repeated
  // clears and for dungeons without an event. If it declines, the sequence ends as if there were
  // no event.
  if (firstClear_ && event > 0 && scene && EventLayer::sharedDirector()->setEventID(event)) {
    // This layer is passed along with the scene, and the sequence rests until notifyEventEnd takes
    // it up again.
    EventLayer::sharedDirector()->addTo(scene, this, kEventZ);
    return;
  }
  dungeonClearEnd();
}

void ResultLayer::notifyEventEnd(int) { dungeonClearEnd(); }

// The common end of all paths, with or without an event: the window accepts touches, the visible
// buttons work and the currency bars appear.
void ResultLayer::dungeonClearEnd() {
  setTouchEnabled(true);
  for (int tag : {kCheck, kGoAgain}) {
    if (engine::MenuItemSprite* button = getButton(tag)) button->setEnabled(!firstClear_);
  }
  if (engine::MenuItemSprite* home = getButton(kHome)) home->setEnabled(true);
  addCurrencyBars();
}

// --- the currency bars ----------------------------------------------------------------------------

void ResultLayer::addCurrencyBars() {
  CommonScene* scene = hostScene();
  // The bars belong to the scene and not to this layer. Both are added in the same call, so
  // finding the gem bar is enough to know that they are there, and a second call adds no
  // duplicates.
  if (!scene || scene->getChildByTag(kGemBarTag)) return;
  const engine::Size size = window();
  const GameData& data = *GameData::sharedDirector();
  engine::Sprite* gems = engine::Sprite::create("main_gold_jewel_bar.png");
  gems->setAnchorPoint({1.0f, 1.0f});
  gems->setPosition(size.width - 90.0f, size.height - 5.0f);
  scene->addChild(gems, kCurrencyZ, kGemBarTag);
  // Both bars use the same picture, so this size serves for the stamina bar too.
  const engine::Size bar = gems->getContentSize();
  engine::Sprite* jewel = engine::Sprite::create("icon_jewelry.png");
  jewel->setPosition(0.0f, bar.height * 0.5f);
  gems->addChild(jewel);
  engine::Label* gemCount =
      engine::Label::createWithTTF(std::to_string(data.userInfo.gem), currentLanguageFont(), 9.0f);
  gemCount->setAnchorPoint({1.0f, 0.5f});
  gemCount->setPosition(bar.width - 8.0f, bar.height * 0.5f);
  gems->addChild(gemCount);

  engine::Sprite* stamina = engine::Sprite::create("main_gold_jewel_bar.png");
  stamina->setAnchorPoint({1.0f, 1.0f});
  stamina->setPosition(size.width - 2.0f, size.height - 5.0f);
  scene->addChild(stamina, kCurrencyZ, kStaminaBarTag);
  engine::Sprite* icon = engine::Sprite::create("main_icon_stamina.png");
  icon->setPosition(0.0f, bar.height * 0.5f);
  stamina->addChild(icon);
  engine::Label* count = engine::Label::createWithTTF("", currentLanguageFont(), 9.0f);
  count->setAnchorPoint({1.0f, 0.5f});
  count->setPosition(bar.width - 8.0f, bar.height * 0.5f);
  // refreshStamina finds the count by tag 0 and the timer by tag 1 and casts both to labels, so
  // these tags must not go to other children of the bar. The texts start empty and are filled by
  // the call at the end.
  stamina->addChild(count, 0, 0);
  engine::Label* timer = engine::Label::createWithTTF("", currentLanguageFont(), 9.0f);
  timer->setPosition(bar.width * 0.5f, -6.0f);
  stamina->addChild(timer, 0, 1);
  refreshStamina();
}

void ResultLayer::refreshStamina() {
  CommonScene* scene = hostScene();
  engine::Node* bar = scene ? scene->getChildByTag(kStaminaBarTag) : nullptr;
  // Does nothing before the bars exist or when there is no scene.
  if (!bar) return;
  const GameData& data = *GameData::sharedDirector();
  int stamina = 0;
  int seconds = 0;
  data.getStaminaCalc(stamina, seconds);
  static_cast<engine::Label*>(bar->getChildByTag(0))
      ->setString(std::to_string(stamina) + "/" + std::to_string(data.userInfo.max_stamina));
  auto* timer = static_cast<engine::Label*>(bar->getChildByTag(1));
  if (seconds > 0) {
    // The seconds count up within the period and the label counts down: 75 seconds give 300 - 75 =
    // 225, shown as 03:45. At 0 no countdown runs, and the label is hidden.
    const int left = kStaminaPeriod - seconds;
    char text[16];
    std::snprintf(text, sizeof(text), "%02d:%02d", left / 60, left % 60);
    timer->setString(text);
    timer->setVisible(true);
  } else {
    timer->setString("00:00");
    timer->setVisible(false);
  }
}

// --- notices ---------------------------------------------------------------------------------------

void ResultLayer::questAndAchieveNoticeShow() {
  GameData* data = GameData::sharedDirector();
  const DataSheet& sheet = *DataSheet::getInstance();
  // Counts the boxes over both lists, and entries without a data row don't use up a number. Two
  // quests and one achievement get 0, 1 and 2, so the boxes follow each other without a gap or an
  // overlap.
  int k = 0;
  for (const auto& [id, quest] : data->questInfo.updatedList) {
    const auto* row = findTableRow(sheet.m_questDataMap, id);
    if (!row) continue;
    createNoticeBox(row->getQuestName(),
                    row->getTargetSummary() + "(" + std::to_string(quest.progress_act_value) + "/" +
                        std::to_string(quest.act_value) + ")",
                    k++);
  }
  data->questInfo.updatedList.clear();
  TextManager* texts = TextManager::sharedDirector();
  for (const auto& [id, achievement] : data->achieveInfo.updatedList) {
    const auto* row = findTableRow(sheet.m_achievementDataMap, id);
    if (!row) continue;
    const char* title = texts->getText(TextKind_Text, row->quest_name);
    const char* summary = texts->getText(TextKind_Text, row->quest_summary);
    createNoticeBox(title ? title : "",
                    std::string(summary ? summary : "") + "(" +
                        std::to_string(achievement.progress_target_value_count) + "/" +
                        std::to_string(achievement.quest_target_value_count) + ")",
                    k++);
  }
  data->achieveInfo.updatedList.clear();
}

void ResultLayer::createNoticeBox(const std::string& title, const std::string& text, int k) {
  const engine::Size size = window();
  engine::Sprite* panel = engine::Sprite::create("quest_report_panel.png");
  panel->setAnchorPoint({0.5f, 0.0f});
  // Standing with its lower edge on the window's top, the panel is out of sight until it slides
  // down by its own height.
  panel->setPosition(size.width * 0.5f, size.height);
  addChild(panel, 2);
  engine::Label* heading = engine::Label::createWithTTF(title, currentLanguageFont(), 17.0f);
  heading->enableOutline(engine::Color4B(24, 34, 167, 255), 1);
  heading->setAnchorPoint({0.0f, 0.5f});
  heading->setPosition(5.0f, 61.0f);
  panel->addChild(heading);
  engine::Label* body =
      engine::Label::createWithTTF(text, currentLanguageFont(), 12.0f, engine::Size(258.0f, 42.0f),
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  body->setAnchorPoint({0.0f, 1.0f});
  body->setPosition(5.0f, 48.0f);
  panel->addChild(body);
  const float height = panel->getContentSize().height;
  // Each box takes 0.4 to come down, 2.4 to stay and 0.2 to go, 3.0 seconds together, which is the
  // factor of the delay. Box 2 therefore starts at 6 seconds, just as box 1 has gone; changing one
  // of these times means changing the factor as well.
  panel->runAction(engine::Sequence::create(
      engine::DelayTime::create(3.0f * static_cast<float>(k)),
      engine::EaseOut::create(engine::MoveBy::create(0.4f, {0.0f, -height}), 2.0f),
      engine::DelayTime::create(2.4f),
      engine::EaseExponentialIn::create(engine::MoveBy::create(0.2f, {0.0f, height})),
      engine::RemoveSelf::create()));
}
