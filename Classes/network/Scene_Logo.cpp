/*
 * Shows the logo and polls until the platform login has either produced an account or been
 * refused, then fades to the title. Entering the scene starts both the login and the poll; the
 * poll stops itself and calls callback_account, which queues the scene change once and remembers a
 * refusal in the stored settings.
 */
#include "network/Scene_Logo.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/storage/UserDefault.h"
#include "network/Scene_Title.h"

namespace {

const char* const kLoginCheckTimer = "loginCheck";

std::string rejectKey() { return GameData::getDataKey(UserDefaultKey_GpgsLoginUserReject); }

}  // namespace

Scene_Logo* Scene_Logo::scene() { return create(); }

Scene_Logo* Scene_Logo::create() {
  auto* logo = new Scene_Logo();
  return engine::autoreleasedOrNull(logo, logo->init());
}

void Scene_Logo::onEnter() {
  CommonScene::onEnter();
  leaving = false;
  GameUtil::authenticateLocalUser();
  engine::Size win = engine::Director::getInstance()->getWinSize();
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), win.width, win.height));
  auto* white =
      engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), win.width, win.height);
  addChild(white);
  auto* logo = engine::Sprite::create("zund_logo.png");
  logo->setPosition(win.width / 2, win.height / 2);
  white->addChild(logo);
  schedule([this](float dt) { loginCheck(dt); }, kLoginCheckInterval, kLoginCheckTimer);
}

void Scene_Logo::onExit() {
  unschedule(kLoginCheckTimer);
  GameUtil::callLoginPlatform = false;
  CommonScene::onExit();
}

void Scene_Logo::loginCheck(float /*dt*/) {
  bool known = !GameUtil::getPlatformAccount().empty();
  bool refused = engine::UserDefault::getInstance()->getIntegerForKey(rejectKey(), 0) == 1;
  // A refusal stored by an earlier launch ends the wait at the first poll, even though no account
  // is known.
  if (!known && !refused) return;
  unschedule(kLoginCheckTimer);
  callback_account();
}

void Scene_Logo::callback_account() {
  // Without this guard a second report of the outcome would queue a second scene change.
  if (leaving) return;
  runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveDelay),
                                     engine::CallFunc::create([this] { replaceScene(); })));
  // An outcome without an account counts as a refusal.
  if (GameUtil::getPlatformAccount().empty()) {
    // Later launches do not wait for a login the player refused.
    auto* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(rejectKey(), 1);
    // Flushed at once so the refusal is on disk before the scene changes.
    store->flush();
  }
  leaving = true;
}

void Scene_Logo::replaceScene() {
  engine::Director::getInstance()->replaceScene(
      engine::TransitionFade::create(kFadeSeconds, Scene_Title::scene()));
}
