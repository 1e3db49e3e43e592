#pragma once
// The window that closes a fight of a dungeon or a special dungeon, shown on top of
// the battle. Win (a normal encounter): the clear sound, then back to the dungeon
// walk after 2 s. Lose: the defeat caption, the rewards found so far and the buttons
// continue (for gems) and give up. Clear (the dungeon clear request succeeded): the
// long sequence of the party's experience and level-ups, the rewards with their new
// monsters, the player's experience and rank-up, the dungeon's clear event, then the
// buttons world map, home and go again (ResultLayerClear.cpp). The reward list and
// its icons are in ResultLayerRewards.cpp.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "battle/ResultBlackAlphaLayer.h"
#include "battle/RewardInfo.h"
#include "core/SoundId.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonScene.h"
#include "world/EventLayerDelegate.h"

class ResultLayer : public CommonLayer, public EventLayerDelegate, public CommonPopupCallLayer {
 public:
  enum Type { kWin = 0, kLose = 1, kClear = 2 };
  // Buttons by tag.
  enum Button { kGiveUp = 0, kContinue = 1, kCheck = 2, kHome = 3, kGoAgain = 4 };
  static constexpr int kGemBarTag = 101;
  static constexpr int kStaminaBarTag = 102;
  static constexpr size_t kMaxRewards = 15;
  static constexpr float kWinWait = 2.0f;
  static constexpr float kNewMonsterSeconds = 4.6f;
  static constexpr float kKnownMonsterSeconds = 0.5f;
  // A reward monster's card in its frame.
  static constexpr int kRewardCardTag = 1;
  static constexpr float kRewardCardScale = 0.5f;
  static constexpr int kClearSound = SoundId_DungeonClear;
  // How far the lose frame's two buttons stand from the middle.
  static constexpr float kLoseButtonGap = 70.0f;

  // Null when the set-up fails.
  static ResultLayer* create(int type, bool firstClear);
  bool initWithType(int type, bool firstClear);

  // "@" followed by one or two digits: "@1" becomes `value`, any other number goes.
  static std::string rankUpText(const std::string& text, int value);

  void onEnter() override;
  void onExit() override;
  void update(float dt) override;
  bool keyBackClicked() override;
  void setTouchEnabled(bool enabled) override;
  // Back from the shop opened from the gem shortage: the continue question again.
  void reActivity() override;

  void notifyEventEnd(int eventId) override;
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  virtual void setWinFrame();
  virtual void setLoseFrame();
  virtual void setClearFrame();
  virtual void menuButtonClicked(engine::Ref* sender);
  virtual void goHome(bool afterWin);
  virtual void goWorldMap(bool afterWin);
  virtual void dungeonClearEvent();
  virtual void dungeonClearEnd();

  // --- rewards (ResultLayerRewards.cpp) -------------------------------------------------
  void rewardOrganize();
  void rewardDraw();
  void drawRewardGoldGem(engine::Sprite* frame, int gold, int gems);
  void drawRewardHoner(engine::Sprite* frame, int amount);
  void drawRewardMon(engine::Sprite* frame, int monId, int level);
  void drawRewardPart(engine::Sprite* frame, int itemId, int count);
  void drawRewardRune(engine::Sprite* frame, int runeId, int count);
  void drawRewardStamina(engine::Sprite* frame, int amount);

  // --- what tests read ------------------------------------------------------------------
  int getType() const { return type_; }
  const std::vector<engine::RefPtr<RewardInfo>>& getRewards() const { return rewards_; }
  engine::Menu* getButtonMenu() const { return menu_; }
  engine::MenuItemSprite* getButton(int tag) const;
  ResultBlackAlphaLayer* getOverlay() const { return overlay_; }
  engine::ProgressTimer* getRankBar() const { return rankBar_; }
  engine::Label* getRankLabel() const { return rankLabel_; }
  engine::SkeletonAnimation* getResultBox() const { return resultBox_; }
  // Seconds of the timed phases of the clear sequence.
  float getPartyPhase() const { return partyPhase_; }
  float getRewardPhase() const { return rewardPhase_; }
  float getPlayerPhase() const { return playerPhase_; }

 protected:
  ResultLayer() = default;
  // The win frame's sound and wait, then the change to `walkScene`.
  void showWinFrame(int walkScene);
  void showLoseFrame(float buttonGap);
  // Takes the clear animation and its touch catcher away.
  void removeClearOverlay();

 private:
  engine::MenuItemSprite* addButton(const char* base, const char* picture, int tag,
                                    engine::Vec2 at);
  void setMenuTouchEnable();
  void playResultText(const char* skin);
  void reEnter();
  // Monster ids of rewards that are new to the collection, in list order.
  bool isNewMonster(int monId, std::set<int>& seen) const;
  // --- the clear sequence (ResultLayerClear.cpp)
  void dungeonClearMonBoxOpenAni();
  void dungeonClearMonExpUpAni();
  void monLevelupAni(engine::Sprite* card, int slot);
  void dungeonClearMonBoxCloseAni();
  void dungeonClearRewardOpenAni();
  void showCapsule(RewardInfo* reward);
  void showCapsule2(RewardInfo* reward);
  void showMonsterCard(RewardInfo* reward, float after);
  void dungeonClearUserExpUpAni();
  void userLevelupAni();
  void dungeonClearRewardEnd();
  void dungeonClearUserRankup2();
  void dungeonClearNewContentOpen();
  void questAndAchieveNoticeShow();
  void createNoticeBox(const std::string& title, const std::string& text, int k);
  // The scene the window stands on, which holds its currency bars.
  CommonScene* hostScene() const;
  void addCurrencyBars();
  void refreshStamina();
  // --- reward icons (ResultLayerRewards.cpp)
  engine::Sprite* rewardFrame() const;
  void addRewardNumber(engine::Sprite* frame, int amount);

  int type_ = kWin;
  bool firstClear_ = false;
  // The shop was opened from the gem-shortage question: when it has gone, ask again.
  bool shopOpened_ = false;
  CommonLayer* layerBelow_ = nullptr;
  engine::Layer* background_ = nullptr;
  engine::Menu* menu_ = nullptr;
  ResultBlackAlphaLayer* overlay_ = nullptr;
  engine::SkeletonAnimation* resultTexts_[2] = {};
  engine::SkeletonAnimation* resultBox_ = nullptr;
  std::string rewardFramePicture_;
  // The five collections of the clear frame, by team slot; and the rewards in order.
  std::map<int, engine::RefPtr<engine::SkeletonAnimation>> monsterAnimations_;
  std::map<int, engine::RefPtr<engine::Sprite>> monsterCards_;
  std::map<int, engine::RefPtr<engine::ProgressTimer>> expBars_;
  std::map<int, engine::RefPtr<engine::Label>> levelLabels_;
  std::vector<engine::RefPtr<RewardInfo>> rewards_;
  engine::ProgressTimer* rankBar_ = nullptr;
  engine::Label* rankLabel_ = nullptr;
  float partyPhase_ = 0.0f;
  float rewardPhase_ = 0.0f;
  float playerPhase_ = 0.0f;
};
