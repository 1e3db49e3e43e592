#pragma once
// The guild screens as a player reaches them: the hub entered after a login through
// the local game server (basecamp/HubTest.h), the guild building tapped, and every
// request answered by that server's guild. UI texts read "T<id>" ("T<id> <fill>" for
// those that take one); the boards' pictures are packaged at sizes of their own so
// that rows and buttons can be hit where they are drawn.
#include <json/value.h>

#include <string>
#include <vector>

#include "basecamp/HubTest.h"
#include "support/PackagedAssets.h"

class Basecamp_guild;
class CommonLayer;
class Scene_Game;
namespace engine {
class Node;
}

namespace guildtest {

// The sample guild: its master is the sample player.
constexpr int kSampleGuild = 501;
constexpr int kMasterAccount = 10001;
constexpr int kMateAccount = 30003;

class GuildTest : public hubtest::HubTest {
 protected:
  void SetUp() override;

  // The sample login with the player's account and guild id changed.
  Json::Value loginAs(int account, int guildId) const;
  // Logs in (the sample player when `login` is null), enters the hub and taps its
  // guild building; the guild window is then the current layer.
  Basecamp_guild* openGuild(const Json::Value& login = Json::Value());
  // Taps the guild window's button and waits until every request it leads to has
  // been answered.
  void pressGuildButton(int tag);
  // Creates a guild of that name through the creation form and waits for the replies.
  void createGuild(const std::string& name);
  // Frames until the server has received `path` `count` times and no reply is due.
  bool answered(const std::string& path, int count = 1);
  // Frames enough for boards and popups to finish scaling in or out.
  static void settle();

  static CommonLayer* currentLayer();
  Basecamp_guild* guild() const { return guild_.get(); }
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> bodiesOf(const std::string& path) const;
  // The top popup's texts as "[text]..."; empty without a popup.
  static std::string popupTexts();
  // Taps the top popup's button of that tag.
  static void tapPopupButton(int tag);
  // Every label text under `node`, each as "[text]".
  static std::string textsIn(const engine::Node* node);
  // Battles to come: the battle scenes registered with a fixed seed, the battle's
  // settings box drawn as it is, and auto off.
  void prepareBattle();
  // Frames until the battle scene runs, then switches auto on in its settings box once
  // the box has slid in, as a player does; null when no battle came.
  static Scene_Game* battleOnAuto();

  test::PackagedAssets assets_;
  engine::RefPtr<Basecamp_guild> guild_;
};

}  // namespace guildtest
