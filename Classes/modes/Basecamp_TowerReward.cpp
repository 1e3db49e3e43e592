// The tower screen's reward claim: the reward box opens over a dim layer, the reward
// shows with its amount, and the next floor of the section loses its lock.
#include <json/value.h>

#include <string>

#include "core/GameData.h"
#include "engine/actions/Actions.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "modes/Basecamp_Tower.h"
#include "modes/TowerFloors.h"
#include "modes/TowerRewardLook.h"
#include "world/RewardIcon.h"

namespace {

// Seconds on the picture's own timeline: hidden for 1.0, shown for 2.0, faded over 0.5, so it
// needs 3.5 in all. The dim layer that holds it is removed after kRewardEffectSeconds, which cuts
// off whatever is still running.
constexpr float kRewardShowsAfter = 1.0f;
constexpr float kRewardStays = 2.0f;
constexpr float kRewardFades = 0.5f;
constexpr int kDimOpacity = 128;

// The claimed reward: the reply's object, or the first of its list.
const Json::Value& claimedReward(const Json::Value& stored) {
  // Static because a reference is returned. It also serves an empty list, which stays as `stored`
  // and is no object.
  static const Json::Value none(Json::objectValue);
  const Json::Value& reward = stored.isArray() && !stored.empty() ? stored[0u] : stored;
  return reward.isObject() ? reward : none;
}

// Gives 0 for a missing or non-integer entry. `reward` must be an object, which claimedReward()
// ensures, as JsonCpp rejects a lookup by name on a number or string.
int field(const Json::Value& reward, const char* name) {
  const Json::Value& value = reward[name];
  return value.isInt() ? value.asInt() : 0;
}

}  // namespace

void Basecamp_Tower::startRaidRewardEffect() {
  setTouchEnabled(false);
  const int floor = m_pGameData->towerSelectNo;
  // Floors count from 1 and icons from 0: floor 1 gives 0, and a floor that divides evenly gives
  // the section's last icon instead of -1.
  const int index = floor % TowerFloors::kFloorsPerSection == 0
                        ? TowerFloors::kFloorsPerSection - 1
                        : floor % TowerFloors::kFloorsPerSection - 1;
  if (engine::Node* icon = getFloorIcon(index)) {
    icon->addChild(makeClearMark(icon), 1);
    icon->removeChildByTag(Icon_RewardBox);
  }

  engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity),
                                                       m_designSize.width, m_designSize.height);
  dim->setScale(m_scale);
  dim->setAnchorPoint({0.0f, 0.0f});
  addChild(dim, 1, kRewardEffectTag);
  const engine::Vec2 centre(m_designSize.width / 2.0f, m_designSize.height / 2.0f);
  engine::SkeletonAnimation* box =
      engine::SkeletonAnimation::createWithFile("boxopen.json", "boxopen.atlas", 0.5f);
  box->setSkin("superbox");
  box->setAnimation(0, "boxani", false);
  box->setPosition(centre);
  dim->addChild(box);
  // Removed by the scheduler, not by an action of the layer: its children's running
  // actions then go with it safely.
  scheduleOnce(
      [this](float) {
        // The timer is set before the picture is made, so the next floor opens and touches return
        // even when the reward has no picture.
        endRaidRewardEffect();
        removeChildByTag(kRewardEffectTag);
      },
      kRewardEffectSeconds, "Basecamp_Tower::rewardEnd");

  const Json::Value& reward = claimedReward(m_pGameData->raidBoxReward);
  const int type = field(reward, "reward_type");
  engine::Node* picture =
      TowerRewardLook::picture(type, field(reward, "reward_item"), field(reward, "reward_grade"),
                               TowerRewardLook::Place::Effect);
  if (!picture) return;
  picture->setPosition(centre);
  picture->setVisible(false);
  dim->addChild(picture, 1);
  const std::string amount =
      RewardIcon::showsValue(type) ? std::to_string(field(reward, "reward_value")) : "";
  engine::LabelAtlas* digits =
      engine::LabelAtlas::create(amount, "numberset_a.png", 9.0f, 21.0f, '+');
  digits->setAnchorPoint({0.5f, 1.0f});
  digits->setPosition(picture->getContentSize().width / 2.0f, 4.0f);
  picture->addChild(digits);
  // Without this the fade would act on the picture alone and leave the digits at full strength.
  picture->setCascadeOpacityEnabled(true);
  picture->runAction(engine::Sequence::create(
      engine::DelayTime::create(kRewardShowsAfter), engine::Show::create(),
      engine::DelayTime::create(kRewardStays), engine::FadeOut::create(kRewardFades)));
}

void Basecamp_Tower::endRaidRewardEffect() {
  // The remainder is already the next floor's icon index: floor 1 gives 1, the second icon. The
  // section's last floor gives 0, which openTowerLayer() turns away.
  openTowerLayer(m_pGameData->towerSelectNo % TowerFloors::kFloorsPerSection);
  setTouchEnabled(true);
}

void Basecamp_Tower::openTowerLayer(int index) {
  if (index <= 0 || index >= TowerFloors::kFloorsPerSection) return;
  engine::Node* icon = getFloorIcon(index);
  if (!icon) return;
  if (engine::Node* lock = icon->getChildByTag(Icon_Lock)) lock->setVisible(false);
  engine::SkeletonAnimation* opening =
      engine::SkeletonAnimation::createWithFile("stage_open.json", "stage_open.atlas", 0.5f);
  opening->setPosition(icon->getPosition());
  // Added to the icon's own parent, so that the icon's position can be used unchanged.
  icon->getParent()->addChild(opening, 1);
  // An animation that did not start would never report its end, so the closing part is played at
  // once.
  if (!opening->setAnimation(0, "animation1", false)) {
    endStageOpenEffect(opening);
    return;
  }
  // The listener also hears the end of "animation2"; the name test keeps that from starting the
  // closing part again.
  opening->getState().setCompleteListener([this, opening](int, const std::string& name) {
    if (name == "animation1") endStageOpenEffect(opening);
  });
}

// Plays the second half and removes the node after exactly that animation's length.
void Basecamp_Tower::endStageOpenEffect(engine::SkeletonAnimation* animation) {
  animation->setAnimation(0, "animation2", false);
  animation->runAction(engine::Sequence::create(
      engine::DelayTime::create(animation->getAnimationDuration("animation2")),
      engine::RemoveSelf::create()));
}
