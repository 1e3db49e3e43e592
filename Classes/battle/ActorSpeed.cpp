// A fighter's speed stat and the current speed rolled from it at each of its turns.
#include <cmath>

#include "battle/Actor.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"

namespace {

constexpr int kMaxCurrentSpeed = 5000;
constexpr double kLn10 = 2.302585092994046;

}  // namespace

int Actor::getSpd() const {
  float s = static_cast<float>(statBlock_.getSpd() + statBlock_.getSpdBonus());
  for (const Buff* buff :
       buffs_.getBuff({BuffId::SpeedUp, BuffId::SpeedUpUnderHp, BuffId::SpeedUpByAttack,
                       BuffId::Bless, BuffId::SpeedDown})) {
    const double value = buff->effectValue;
    switch (buff->buffId) {
      case BuffId::SpeedUp:
      case BuffId::Bless:
        s = s + s * value * 0.01;
        break;
      case BuffId::SpeedUpUnderHp:
        if (hp_ < getMaxHp() * buff->effectCorrect * 0.01) s = s + s * value * 0.01;
        break;
      case BuffId::SpeedUpByAttack:
        // A fixed 5 percent for every effectCorrect points of attack.
        if (buff->effectCorrect >= 1)
          s = s + s * 5 * 0.01 * (getAtk(nullptr) / buff->effectCorrect);
        break;
      case BuffId::SpeedDown:
        s = s - s * value * 0.01;
        break;
    }
  }
  if (s < 1.0f) s = 1.0f;
  return static_cast<int>(s);
}

int Actor::speedBase(int speedStat) {
  const double x = (speedStat - 70) / 10.0 + 11.0;
  return static_cast<int>(std::floor(1000.0 * (std::log(x) - kLn10) + 0.5) + 905.0);
}

void Actor::setCurrentSpd() {
  const int base = speedBase(getSpd());
  // The base is at least 13, so the spread is at least 8.
  const int spread = base * 66 / 100;
  const long draw = context_.rolls().next();
  int current = base * 67 / 100 + static_cast<int>(draw % spread);
  if (current < 1) current = 1;
  if (current > kMaxCurrentSpeed) current = kMaxCurrentSpeed;
  currentSpd_ = current;
}
