/*
 * Registers answers for the platform calls and posts each result to the main thread queue, so no
 * caller gets its answer before its own call returns.
 */
#include "HostActivity.h"

#include "core/PlatformEntry.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/StandInActivity.h"

void installHostActivity(const HostActivitySettings& settings) {
  auto* activity = engine::StandInActivity::getInstance();
  activity->reset();
  activity->setStringAnswer("getGPGSID", settings.platformAccount);
  // Like the Java side, answers arrive later on the main thread.
  activity->setReaction("signIn", [](const std::vector<std::string>&) {
    engine::MainThreadQueue::getInstance()->post([] { PlatformEntry::gpgsLogin(); });
  });
  // Copied out because the reaction outlives this call, and `settings` is only a reference.
  bool succeed = settings.purchasesSucceed;
  activity->setReaction("buyInApp", [succeed](const std::vector<std::string>& args) {
    // Also held by value, since the posted task runs after `args` may be gone; no argument gives
    // an empty id.
    std::string productId = args.empty() ? std::string() : args[0];
    engine::MainThreadQueue::getInstance()->post([succeed, productId] {
      if (succeed) {
        PlatformEntry::successBuyInapp(productId, "host-receipt-" + productId);
      } else {
        PlatformEntry::failBuyInapp("purchase refused by the host");
      }
    });
  });
}

void answerLaunchSignIn() {
  engine::MainThreadQueue::getInstance()->post([] { PlatformEntry::gpgsLogin(); });
}
