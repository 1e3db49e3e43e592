/*
 * Gives popup callers a default answer to a button and a link that popups can hold without keeping
 * the caller alive. Each caller owns one shared pointer to itself; handles watch it weakly, so
 * they read null once the caller is destroyed.
 */
#include "framework/CommonPopupCallLayer.h"

#include "core/GameUtil.h"
#include "engine/scene/Node.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/RequestChannel.h"
#include "framework/SceneId.h"

namespace {

void backToTitle() {
  if (CommonScene* scene = CommonLayer::getRunningScene()) {
    GameUtil::gameLoadingDataClear();
    scene->replaceScene(SceneId_Title);
  }
}

}  // namespace

CommonPopupCallLayer* CommonPopupCallLayer::Handle::get() const {
  std::shared_ptr<CommonPopupCallLayer*> link = link_.lock();
  if (!link || !*link) return nullptr;
  CommonPopupCallLayer* caller = *link;
  // A caller that is not a node passes this test; only a node off the stage is refused.
  if (auto* node = dynamic_cast<const engine::Node*>(caller); node && !node->isRunning()) {
    return nullptr;
  }
  return caller;
}

CommonPopupCallLayer::CommonPopupCallLayer()
    : link_(std::make_shared<CommonPopupCallLayer*>(this)) {}

CommonPopupCallLayer::~CommonPopupCallLayer() { *link_ = nullptr; }

void CommonPopupCallLayer::callback_PopupButton(int kind, int tag) {
  // The popup goes first, so the scene change or retry below starts without it.
  PopupManager::sharedDirector()->popPopup(true);
  switch (kind) {
    case PopupType_NetworkErrorToTitle:
    case PopupType_MessageToTitle:
      backToTitle();
      break;
    case PopupType_NetworkErrorRetry:
      if (tag == kPopupTagYes) {
        RequestChannel::retry();
      } else {
        backToTitle();
      }
      break;
    case PopupType_MessageToHub40:
    case PopupType_MessageToHub41:
      if (CommonScene* scene = CommonLayer::getRunningScene()) scene->replaceScene(SceneId_Hub);
      break;
    default:
      break;
  }
}
