#pragma once
// The scene of every battle (scene id 4; the tutorial battle, id 8, is built on it).
// Entering the stage it builds the field for the battle type of the game state: the
// layers, the background, both sides' fighters and the heads-up display; it plays
// the intro and then runs the battle's turn loop on its clock, the player choosing
// each ready active skill unless auto mode is on. It offers the camera effects that
// skills and deaths call, handles the back key and trips to the background, and at
// the end reports the result and shows the result screen (Scene_GameEnd.cpp). The
// display and the touches of the HUD are in Scene_GameHud.cpp.
#include <map>
#include <vector>
#include <memory>

#include "battle/BattleCamera.h"
#include "battle/BattleContext.h"
#include "battle/BattlePresentation.h"
#include "battle/FighterView.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/LongTouchCheckerDelegate.h"

class Actor;
class EnterBattleLayer;
class EnterMenuLayer;
class GameBackGround;
class MonsterOrderLayer;
class RaidBossGaugeLayer;
class SceneBattleClock;
class SceneBattlePresentation;
class TurnLoop;

class Scene_Game : public CommonScene, public LongTouchCheckerDelegate {
 public:
  static constexpr int kOutcomeWin = 0;
  static constexpr int kOutcomeLose = 1;
  static constexpr int kOutcomeLeft = 2;
  static constexpr float kSkillIconScale = 0.7f;

  static Scene_Game* scene();
  static Scene_Game* create();
  static constexpr int kChatWindowZ = 11;
  // The summary popup of a fighter or of the ticker's monster.
  static constexpr int kMonsterPopupZ = 10;
  // Registers this scene for scene id 4 of the scene changes.
  static void registerScenes();
  // The seed of the next battle's rolls; without one it comes from the time.
  static void setNextBattleSeed(long seed);
  // Every battle from now on rolls from a seed of its own: `seed`, then one more each
  // battle, so that a scripted run fights the same fights each time.
  static void seedBattlesFrom(long seed);
  // Back to seeds from the time.
  static void clearBattleSeeds();

  ~Scene_Game() override;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override;
  void applicationDidEnterBackground() override;
  void setTouchEnabled(bool enabled) override;
  void callback_network(int requestId, int subId) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  // A fighter was held long enough: its summary popup opens.
  void touchCheckDetect() override;

  // --- the battle ---------------------------------------------------------------------
  // The intro's ready-and-go has ended: the HUD slides in and the turn loop starts.
  virtual void ready();
  // An action ended: the turn loop may go on.
  virtual void setTickOn();
  // The battle ended: 0 won, 1 lost, 2 left from the pause menu (Scene_GameEnd.cpp).
  virtual void gameOver(int outcome);
  virtual void createFriend();
  virtual void createEnemy();
  virtual void menuButtonClicked(engine::Ref* item);
  // After "/battleContinue": the party stands again and the battle goes on.
  void gameContinue();

  // --- camera effects -----------------------------------------------------------------
  void shake(float seconds, float strength);
  // Zooms on a fighter (follows it); null zooms back out.
  void skillSFX(const Actor* actor);
  void backGroundBlackEffect(float fadeOut, float hold, float fadeIn);
  void playFocusLine(int roll);
  // The time scale becomes `factor` times the base speed (1, or the fast speed).
  void gameSpeedChange(float factor);

  // --- the heads-up display (Scene_GameHud.cpp) -------------------------------------------
  void regActiveSkill(int skill1, int skill2);
  void regLeaderSkill(int skillId, bool second);
  void showActiveSkill(const Actor& actor, const BattlePresentation::ActiveSkillOffer& skill1,
                       const BattlePresentation::ActiveSkillOffer& skill2);
  void hideActiveSkill();
  void selectActiveSkill(int index);
  // The detail popup of the left (true) or right skill button, until the touch ends.
  void showTouchSkillInformation(bool left);
  void setElement(bool shown);
  bool getElement() const;
  // The turn loop computed a new order: the strip shows it.
  void showTurnOrder(const std::vector<MonsterOrderSort>& order);

  // --- what tests and the result screen read --------------------------------------------
  BattleContext* getBattleContext() const { return context_.get(); }
  SceneBattlePresentation* getPresentation() const { return presentation_.get(); }
  int getOutcome() const { return outcome_; }
  bool isFirstClear() const { return firstClear_; }
  CommonLayer* getResultLayer() const { return resultLayer_.get(); }
  engine::Layer* getHudLayer() const { return hudLayer_; }
  engine::Layer* getBattleLayer() const { return battleLayer_; }
  engine::Sprite* getSkillBox() const { return skillBox_; }
  bool isSkillBoxShown() const { return skillBoxShown_; }
  bool isEnded() const { return ended_; }
  engine::Sprite* getSkillLight(int index) const { return index == 0 ? leftLight_ : rightLight_; }
  engine::Sprite* getSettingsBox() const { return settingsBox_; }
  engine::Node* getSkillPopup() const { return skillPopup_; }
  engine::Node* getLeaderSkillPopup() const { return leaderPopup_; }
  engine::Layer* getLeaderSkillLayer() const { return leaderSkillLayer_; }
  engine::Menu* getMenu() const { return menu_; }
  EnterMenuLayer* getPauseMenu() const { return pauseMenu_; }
  const BattleCamera* getCamera() const { return camera_.get(); }
  MonsterOrderLayer* getOrderStrip() const { return orderStrip_; }
  // Raids only, until the raid result window takes it over.
  RaidBossGaugeLayer* getRaidGauge() const { return raidGauge_.get(); }

 protected:
  Scene_Game();
  void drawBackground();
  void drawUI();
  // The battle starts at once, without the intro.
  void skipIntro();
  // The end's first steps: the outcome kept, the turn loop stopped, touch off.
  void stopForEnd(int outcome);
  // The window of a dungeon fight's end: ResultLayer's `type` (win, lose, clear).
  virtual CommonLayer* createDungeonResult(int type);
  // Where a dungeon fight left from the pause menu goes.
  virtual int sceneAfterLeavingDungeon() const;
  EnterBattleLayer* getIntro() const { return intro_; }
  engine::Sprite* getElementChart() const { return attributeChart_; }

 private:
  static constexpr int kSideCount = 2;

  void buildLayers();
  void startBattleClock();
  void stopBattle();
  void showResultLayer(CommonLayer* layer);
  // --- HUD (Scene_GameHud.cpp)
  void buildSettingsBox();
  void buildSkillBox();
  void buildRaidGauge();
  void removeSkillPopups();
  void startLongPress(engine::Touch* touch);
  void showTickerMonster();
  engine::Sprite* light(int side) const { return side == 0 ? leftLight_ : rightLight_; }
  bool anyLightReady() const;
  void chooseSkillAt(engine::Vec2 designPoint);
  void turnOnAuto();
  void failedChoice();
  // --- the end (Scene_GameEnd.cpp)
  void carryPartyHp(int outcome);
  void sendDungeonClear();
  void sendBattleResult(int battleType, int outcome);
  void showRaidResult();

  // Layers (the scene graph owns them).
  engine::Layer* rootLayer_ = nullptr;
  engine::Layer* battleLayer_ = nullptr;
  engine::Layer* hudLayer_ = nullptr;
  BattleLayers fighterLayers_;
  engine::Layer* backBackgroundLayer_ = nullptr;
  engine::Layer* frontBackgroundLayer_ = nullptr;
  EnterBattleLayer* intro_ = nullptr;
  engine::RefPtr<CommonLayer> resultLayer_;
  engine::RefPtr<GameBackGround> background_;

  // HUD pieces.
  engine::Sprite* settingsBox_ = nullptr;
  engine::Menu* menu_ = nullptr;
  engine::MenuItem* autoItem_ = nullptr;
  engine::MenuItem* speedItems_[2] = {};
  engine::Sprite* skillBox_ = nullptr;
  EnterMenuLayer* pauseMenu_ = nullptr;
  engine::Sprite* attributeChart_ = nullptr;
  engine::Layer* leaderSkillLayer_ = nullptr;
  MonsterOrderLayer* orderStrip_ = nullptr;
  engine::Node* skillPopup_ = nullptr;
  engine::Node* leaderPopup_ = nullptr;
  engine::RefPtr<RaidBossGaugeLayer> raidGauge_;
  int leaderSkillIcons_ = 0;
  // Icons and progress timers of the two skill buttons, by skill id.
  std::map<int, engine::RefPtr<engine::Sprite>> icons_[kSideCount];
  std::map<int, engine::RefPtr<engine::ProgressTimer>> timers_[kSideCount];
  engine::Sprite* leftLight_ = nullptr;
  engine::Sprite* rightLight_ = nullptr;
  bool skillBoxShown_ = false;
  // The summary popup opened during the running touch: its end chooses nothing.
  bool longPressShown_ = false;

  // The battle (destroyed in this order: the loop, the battle, what it runs on).
  std::unique_ptr<SceneBattleClock> clock_;
  std::unique_ptr<SceneBattlePresentation> presentation_;
  std::unique_ptr<BattleContext> context_;
  std::unique_ptr<TurnLoop> loop_;
  std::unique_ptr<BattleCamera> camera_;
  const Actor* zoomTarget_ = nullptr;

  int outcome_ = kOutcomeWin;
  bool firstClear_ = false;
  bool ended_ = false;
};
