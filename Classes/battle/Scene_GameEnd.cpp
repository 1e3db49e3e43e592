// The end of a battle: what gameOver records and sends for each battle type, the
// replies the battle scene handles, and the continue after a lost dungeon fight.
#include <cmath>

#include "basecamp/Basecamp_Shop.h"
#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/ArenaResultLayer.h"
#include "battle/BattleResultHash.h"
#include "battle/RaidResultLayer.h"
#include "battle/ResultLayer.h"
#include "battle/SceneBattlePresentation.h"
#include "battle/Scene_Game.h"
#include "battle/TowerResultLayer.h"
#include "battle/TurnLoop.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_DeckBattleResult.h"
#include "modes/ChatLayer.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

// Wait before the coin animation of fallen enemies, counted from the end of the battle.
constexpr float kCoinDelay = 0.1f;
// Share of a fighter's maximum HP that each surviving party member regains after a won dungeon
// fight.
constexpr double kWinRecovery = 0.15;
constexpr int kBossGrade = DungeonMonsterData::kBossGrade;
constexpr int kContinueFailedText = 257;
// With this result code callback_network only shows a message; neither the battle nor a result
// window moves on.
constexpr int kResultStateEnded = -4;
constexpr int kResultStateRaidEnded = 3;

// Request ids the battle scene sends or answers.
enum Request {
  kDungeonEnter = 7,
  kDungeonClear = 8,
  kBattleContinue = 14,
  kFriendRequest = 21,
  kArenaResult = 40,
  kArenaRevengeResult = 44,
  kSpecialDungeonEnter = 59,
  kSpecialDungeonClear = 60,
  kDeckBattleParty = 62,
  kDeckBattleEnter = 63,
  kDeckBattleClear = 64,
  kTowerClear = 68,
  kRaidResult = 79,
  kGuildMatchResult = 109,
};

// The first append turns a null member into an array, so a list that never gets an entry stays
// null.
void append(Json::Value& body, const char* member, const Json::Value& value) {
  body[member].append(value);
}

GameData::ExpSnapshot snapshotOf(const UserMonster& monster) {
  return {monster.mon_exp, monster.mon_lv, monster.mon_min_exp, monster.mon_max_exp};
}

}  // namespace

// Every end of a battle starts here. The outcome is stored first because the replies arriving
// later read outcome_ to choose between the winning and losing window. gameContinue undoes the
// other steps. The loop is checked because it may not exist yet.
void Scene_Game::stopForEnd(int outcome) {
  outcome_ = outcome;
  ended_ = true;
  context_->setTickOff();
  if (loop_) loop_->stop();
  setTouchEnabled(false);
}

// Two paths lead to the result window. A dungeon fight that is lost, or won against a group below
// boss grade, shows it at once. A dungeon boss win and the other battle types that report a result
// send a request first, and callback_network opens the window on the reply. Leaving a dungeon
// fight changes the scene without a window.
void Scene_Game::gameOver(int outcome) {
  stopForEnd(outcome);
  hudLayer_->setVisible(false);

  SceneBattlePresentation* presentation = presentation_.get();
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    // Only fallen enemies drop a coin; the player's side and the living are passed over.
    if (actor->getCamp() == eActorCamp_Friend || actor->getHp() > 0) continue;
    const Actor* fallen = actor.get();
    // The view is looked up when the delay ends, not now, so a fighter without a view by then is
    // skipped.
    runAction(engine::Sequence::create(
        engine::DelayTime::create(kCoinDelay), engine::CallFunc::create([presentation, fallen] {
          if (FighterView* view = presentation->getFighterView(*fallen)) {
            view->playCoin();
          }
        })));
  }

  GameData* data = GameData::sharedDirector();
  const int type = data->battleType;
  if (type != eBattleType_Dungeon && type != eBattleType_SpecialDungeon) {
    sendBattleResult(type, outcome);
    return;
  }
  // Runs for all three outcomes and before any window or scene change, so that enterParty already
  // holds the HP and skill turns of this fight.
  carryPartyHp(outcome);
  if (outcome == kOutcomeLose) {
    showResultLayer(createDungeonResult(ResultLayer::kLose));
  } else if (outcome == kOutcomeLeft) {
    data->setDungeonEnterState(TileMapEnterState_AfterLeave);
    replaceScene(sceneAfterLeavingDungeon());
  } else {
    // Kind 0 marks a beaten monster group. A group below boss grade is only noted here; the whole
    // list goes out with the clear request once the boss falls.
    data->foundList.push_back({0, data->appearMonIndex});
    if (data->appearMonKind != kBossGrade) {
      showResultLayer(createDungeonResult(ResultLayer::kWin));
    } else {
      sendDungeonClear();
    }
  }
}

CommonLayer* Scene_Game::createDungeonResult(int type) {
  return ResultLayer::create(type, firstClear_);
}

int Scene_Game::sceneAfterLeavingDungeon() const { return SceneId_WorldMap; }

// Writes the HP and the remaining turns of both active skills into enterParty. With 1000 maximum
// HP after a win, 400 HP becomes 550, 950 would become 1100 and is capped at 1000, and a fallen
// fighter stays at 0. After a loss or a retreat nothing is added.
void Scene_Game::carryPartyHp(int outcome) {
  EnterDungeonPartyInfo& party = GameData::sharedDirector()->enterParty;
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    if (actor->getCamp() != eActorCamp_Friend) continue;
    int hp = actor->getHp();
    if (outcome == kOutcomeWin && hp > 0)
      hp = static_cast<int>(hp + actor->getMaxHp() * kWinRecovery);
    hp = std::min(hp, actor->getMaxHp());
    // The party position is the key, since the order in the actor list need not match the order in
    // the party.
    const int position = actor->getStatBlock().getPartyPosition();
    party.setHp(position, hp);
    party.setSkillTurn(position, 0, actor->getActive1SkillRemainTurn());
    party.setSkillTurn(position, 1, actor->getActive2SkillRemainTurn());
  }
}

// Turns the finds of the dungeon run into lists of ids: kind 0 gives enemy sets, kind 1 treasures
// and kind 2 events. A find whose index is no longer known is left out.
void Scene_Game::sendDungeonClear() {
  GameData* data = GameData::sharedDirector();
  Json::Value body(Json::objectValue);
  body["enemy_set"] = Json::Value();
  body["treasure"] = Json::Value();
  body["part"] = Json::Value();
  for (const auto& [kind, index] : data->foundList) {
    if (kind == 0) {
      if (const DungeonMonsterData* group = data->getDungeonMonsterWithIndex(index)) {
        append(body, "enemy_set", group->enemy_set);
      }
    } else if (kind == 1) {
      auto treasure = data->dungeonTreasures.find(index);
      if (treasure != data->dungeonTreasures.end()) append(body, "treasure", treasure->second.seq);
    } else if (kind == 2) {
      auto event = data->dungeonEvents.find(index);
      if (event != data->dungeonEvents.end()) append(body, "event", event->second.seq);
    }
  }
  // A run without treasure or events sends a list holding one null, [null], instead of a bare
  // null. The enemy list gets no such filler.
  if (body["treasure"].isNull()) append(body, "treasure", Json::Value());
  if (body["event"].isNull()) append(body, "event", Json::Value());

  // What the result screen compares the rewards with.
  PartyData page;
  data->partyInfo.getParty(data->userInfo.select_party, page);
  // The snapshots are taken before the request leaves, so they show the state before the rewards.
  // An empty party slot gets a blank snapshot, which also wipes the values of an earlier run.
  for (int i = 0; i < GameData::kResultMonsterCount; ++i) {
    const UserMonster* monster = MonsterManager::sharedDirector()->getMonster(page.monsters[i]);
    data->resultMonsterExp[i] = monster ? snapshotOf(*monster) : GameData::ExpSnapshot();
  }
  const UserInfo& user = data->userInfo;
  data->resultUserExp = {user.exp, user.lv, user.min_exp, user.max_exp};

  body["skill_cnt"] = context_->getSkillCount();
  body["skill_tot_cnt"] = context_->getSkillTotalCount();
  // Comes after all the other fields are in the body, as in sendBattleResult; a new field belongs
  // above this call.
  BattleResultHash::insertHash2packet(body, data->battleType);
  data->collecteMonInfoAtBattleStart = data->collecteMonInfo;
  send_network(data->battleType == eBattleType_Dungeon ? kDungeonClear : kSpecialDungeonClear, 0,
               body);
}

// Picks the request and its fields by battle type. Leaving counts like losing, so clear_yn is 1
// only for a win. A type not listed sends nothing, and then no result window follows either.
void Scene_Game::sendBattleResult(int battleType, int outcome) {
  GameData* data = GameData::sharedDirector();
  Json::Value body(Json::objectValue);
  const int cleared = outcome == kOutcomeWin ? 1 : 0;
  int request = -1;
  switch (battleType) {
    case eBattleType_Arena:
      body["clear_yn"] = cleared;
      request = data->arenaRevenge ? kArenaRevengeResult : kArenaResult;
      break;
    case eBattleType_GuildBattle: {
      body["clear_yn"] = cleared;
      std::vector<Actor*> standing;
      ActorManager::getInstance()->findActor(eActorCamp_Friend, true, standing);
      body["mon_cnt"] = static_cast<int>(standing.size());
      request = kGuildMatchResult;
      break;
    }
    case eBattleType_DeckBattle:
      body["clear_yn"] = cleared;
      request = kDeckBattleClear;
      break;
    case eBattleType_Tower:
      body["clear_yn"] = cleared;
      body["tower_no"] = data->towerSelectNo;
      request = kTowerClear;
      break;
    case eBattleType_Raid: {
      body["owner"] = data->raidBattleInfo.owner;
      body["seq"] = data->raidBattleInfo.seq;
      const Actor* boss = ActorManager::getInstance()->findLeader(eActorCamp_Enemy);
      // A boss that starts at 50000 HP and ends at 32000 gives 18000 damage. If no enemy leader is
      // found, its HP counts as 0 and the full starting HP is reported.
      body["damage"] = data->raidBossStartHp - (boss ? boss->getHp() : 0);
      request = kRaidResult;
      break;
    }
    default:
      return;
  }
  body["skill_cnt"] = context_->getSkillCount();
  body["skill_tot_cnt"] = context_->getSkillTotalCount();
  BattleResultHash::insertHash2packet(body, battleType);
  send_network(request, 0, body);
}

// Keeps a reference to the window so that gameContinue can take it down again. A null layer is
// ignored and leaves the present window as it was.
void Scene_Game::showResultLayer(CommonLayer* layer) {
  if (!layer) return;
  resultLayer_ = layer;
  layer->activity(0);
}

// --- replies ---------------------------------------------------------------------------------

void Scene_Game::callback_network(int requestId, int subId) {
  // The shop opened over the result takes every reply while it is the current layer.
  if (auto* shop = dynamic_cast<Basecamp_Shop*>(getCurrentLayer())) {
    shop->callback_network(requestId, subId);
    return;
  }
  // A friend request concerns the open layer, so that layer gets the reply and the chat and popups
  // below are left alone.
  if (requestId == kFriendRequest && getCurrentLayer()) {
    getCurrentLayer()->callback_network(requestId, subId);
    return;
  }
  // The chat window and open popups are closed before the reply acts, so they don't stay above a
  // result window or a new scene.
  if (ChatLayer::pSingleton) ChatLayer::pSingleton->removeFromParent();
  PopupManager::sharedDirector()->clearAllPopup();
  CommonScene::callback_network(requestId, subId);

  GameData* data = GameData::sharedDirector();
  const int state = NetworkManager::sharedDirector()->lastNetworkResult;
  if (state == kResultStateEnded) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message,
        TextManager::sharedDirector()->getText(TextKind_UI, kContinueFailedText));
    return;
  }
  // The raid may have ended while the player fought: its result still shows.
  if (state == kResultStateRaidEnded && requestId == kRaidResult) {
    showRaidResult();
    return;
  }
  // Other failures end here: the common handling has already run, and no window or scene change
  // follows.
  if (state != 0) return;
  // A battle that was left counts as lost: outcomes 1 and 2 both give 1.
  const int lost = outcome_ != kOutcomeWin ? 1 : 0;
  switch (requestId) {
    case kArenaResult:
    case kArenaRevengeResult:
      showResultLayer(ArenaResultLayer::create(lost ? ArenaResultLayer::kArenaLose
                                                    : ArenaResultLayer::kArenaWin));
      break;
    case kGuildMatchResult:
      showResultLayer(ArenaResultLayer::create(lost ? ArenaResultLayer::kGuildLose
                                                    : ArenaResultLayer::kGuildWin));
      break;
    case kTowerClear:
      showResultLayer(TowerResultLayer::create(lost));
      break;
    case kDeckBattleClear:
      showResultLayer(Basecamp_DeckBattleResult::create(lost));
      break;
    case kRaidResult:
      showRaidResult();
      break;
    case kDungeonEnter:
    case kSpecialDungeonEnter:
      data->setJoinFriendMonster();
      replaceScene(SceneId_Dungeon);
      break;
    case kDungeonClear:
    case kSpecialDungeonClear:
      showResultLayer(createDungeonResult(ResultLayer::kClear));
      break;
    case kBattleContinue:
      gameContinue();
      // The music is started again for the resumed fight, the boss track for a boss and otherwise
      // the track of the map.
      SoundManager::getInstance()->playSound(
          data->appearMonKind == kBossGrade ? SoundId_BossMusic : fieldMusicOf(data->mapSound));
      break;
    case kDeckBattleParty:
      // A deck battle rematch takes two round trips: the party reply sends the enter request, and
      // the enter reply below starts the battle scene.
      NetworkManager::sharedDirector()->Send_Data(kDeckBattleEnter, 0, Json::Value());
      break;
    case kDeckBattleEnter:
      // The type has to be set before the scene change, because the new battle scene builds its
      // field from it.
      data->setBattleType(eBattleType_DeckBattle);
      replaceScene(SceneId_Battle);
      break;
    default:
      break;
  }
}

void Scene_Game::showRaidResult() {
  // The window takes the gauge over from the HUD.
  RaidBossGaugeLayer* gauge = raidGauge_.get();
  // The gauge is handed over while raidGauge_ still holds it; the reference is dropped only
  // afterwards. From then on getRaidGauge returns null.
  showResultLayer(RaidResultLayer::create(outcome_ != kOutcomeWin ? 1 : 0, gauge));
  raidGauge_ = nullptr;
}

// Reverses stopForEnd and the hiding of the HUD. Everyone outside the enemy camp is revived, the
// living included, while the enemies keep their HP. outcome_ is not reset and keeps the old result
// until the next end.
void Scene_Game::gameContinue() {
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    if (actor->getCamp() != eActorCamp_Enemy) actor->revival(100, 100, true);
  }
  ended_ = false;
  setTickOn();
  if (loop_) loop_->resume();
  setTouchEnabled(true);
  if (resultLayer_) {
    // The window leaves the scene before the reference is dropped, as the pointer is needed for
    // the removal.
    resultLayer_->removeFromParent();
    resultLayer_ = nullptr;
  }
  hudLayer_->setVisible(true);
  fighterLayers_.ui->setVisible(true);
  fighterLayers_.effect->setVisible(true);
}
