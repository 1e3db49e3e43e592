#pragma once
// The shared monster list in the right half of a two-half window that records what the
// list reports, with the list's pictures packaged at sizes that lay it out as on a
// device (cards 54.4 points wide at their scale).
#include <utility>
#include <vector>

#include "BasecampTest.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "framework/CommonTwoFrameLayer.h"

namespace basecamptest {

struct Report {
  int op;
  int value;
  engine::Node* node;
};

class ListOwner : public CommonTwoFrameLayer {
 public:
  explicit ListOwner(int panelType) : panelType_(panelType) {}
  bool init() override {
    return CommonTwoFrameLayer::init(nullptr, engine::Color3B(255, 255, 255), panelType_);
  }
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override {
    reports.push_back({op, value, node});
  }
  // As the list's owners do: replies of the list's own requests go on to it.
  void callback_network(int requestId, int subId) override {
    CommonTwoFrameLayer::callback_network(requestId, subId);
    MonsterInvenLayer::getInstance()->callback_network(requestId, subId);
  }
  std::vector<Report> reports;

 private:
  int panelType_;
};

// The list's pictures at their sizes.
void packageListPictures(const test::PackagedAssets& assets);
// The list in a new owner's right half, in `type`, with the slides done.
ListOwner* openList(int type, int subValue = 0, const Json::Value& extra = Json::Value(),
                    int panelType = 0);

class MonsterListTest : public BasecampTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The list in a new owner's right half, in `type`, with the slides done.
  void open(int type, int subValue = 0, const Json::Value& extra = Json::Value(),
            int panelType = 0);
  // The middle of a card (or any node of the grid) in the world.
  static engine::Vec2 centreOf(const engine::Node* node);
  // The middle of a point of the panel in the world.
  engine::Vec2 onPanel(float x, float y) const;
  std::vector<int> shown() const { return list_->getShownSeqs(); }
  std::vector<int> greyed() const;
  std::vector<int> teamMarked() const;

  MonsterInvenLayer* list_ = nullptr;
  ListOwner* owner_ = nullptr;
};

}  // namespace basecamptest
