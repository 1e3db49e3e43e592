#pragma once
// The window that closes a deck battle, over the battle scene: after a win its button
// raises the win streak and opens the deck-battle window on its start screen for the
// next fight with the same deck; after a loss (or a battle left) it resets the streak
// and returns to the hub.
#include <string>

#include "battle/ModeResultLayer.h"

namespace engine {
class SkeletonAnimation;
}

class Basecamp_DeckBattleResult : public ModeResultLayer {
 public:
  enum Kind { Kind_Win = 0, Kind_Loss = 1 };
  static constexpr int kLossSound = 13;
  static constexpr int kLossText = 29;

  // 0 after a win, 1 after a loss.
  static Basecamp_DeckBattleResult* create(int kind);

  void menuButtonClicked(engine::Ref* sender) override;

  engine::SkeletonAnimation* getResultBox() const { return m_resultBox; }
  const std::string& getItemBoxPicture() const { return m_itemBoxPicture; }

 private:
  void drawFrame() override;
  int openingSound() const override { return type_ == Kind_Win ? kClearSound : kLossSound; }
  void setWinFrame();
  void setLoseFrame();
  // The result box centred on the window in `skin`.
  void addResultBox(const char* skin);

  engine::SkeletonAnimation* m_resultBox = nullptr;
  std::string m_itemBoxPicture;
};
