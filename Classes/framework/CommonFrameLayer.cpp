/*
 * Builds the scaled frame and runs the quest flow on it. updateQuest fills the mark layer from the
 * player's quest list whenever touch is switched. A tap goes through questButtonTouch, which sends
 * a request or opens the details; on the reply callback_network starts the quest's script, and
 * afterQuestScript, called directly or by notifyEventEnd, shows the marks again and opens what is
 * pending. m_selectedQuestId and m_finishedQuestId carry the quest through these steps, so the
 * order in which they are set and cleared matters.
 */
#include "framework/CommonFrameLayer.h"

#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonScene.h"
#include "network/NetworkManager.h"
#include "world/EnterEventLayer.h"
#include "world/EventLayer.h"
#include "world/QuestCompleteLayer.h"
#include "world/QuestDetailBox.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kMenuZOrder = 10;
constexpr int kEventZOrder = 20;
constexpr int kQuestCompleteZOrder = 11;
constexpr float kCloseButtonScale = 0.9f;
constexpr float kBackBoxTopBar = 38.0f;
constexpr float kBackBoxDrop = -16.0f;
const engine::Color3B kPressedTint(100, 100, 100);

// Compared directly with the progress number in the quest list, so the values are fixed by that
// data.
enum QuestProgress { Quest_Offered = 0, Quest_Running = 1, Quest_Done = 2 };

// The quest mark's animation by progress; empty for a quest the giver does not mark.
std::string markAnimation(int progress, int questType) {
  switch (progress) {
    case Quest_Offered:
      return questType == 1 ? "npc_exon" : "npc_exon_day";
    case Quest_Running:
      return "npc_qoff";
    case Quest_Done:
      return questType == 1 ? "npc_qon" : "npc_qon_day";
    default:
      return std::string();
  }
}

}  // namespace

bool CommonFrameLayer::init(const char* picture, const engine::Color3B& tint) {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_scale = win.width / kDesignWidth;
  // The width is fixed and the height follows the window's shape: 1280 x 720 gives scale 2 and a
  // design space of 640 x 360.
  m_designSize = engine::Size(kDesignWidth, kDesignWidth * win.height / win.width);
  const engine::Vec2 centre(m_designSize.width / 2.0f, m_designSize.height / 2.0f);

  // Scaling from the bottom-left corner lets children of both layers use design points with the
  // origin at the window's corner.
  for (engine::Layer** layer : {&m_backgroundLayer, &m_contentLayer}) {
    *layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), m_designSize.width,
                                        m_designSize.height);
    (*layer)->setScale(m_scale);
    (*layer)->setAnchorPoint({0.0f, 0.0f});
    (*layer)->setPosition(0.0f, 0.0f);
    addChild(*layer);
  }

  if (picture) {
    m_background = engine::Sprite::create(picture);
    m_background->setColor(tint);
  } else {
    m_background = engine::Sprite::create("frame_bg.png");
    const float height = m_background->getContentSize().height;
    // Only the height is stretched: a picture 300 high in a space 360 high gets 1.2. The test
    // avoids a division by zero.
    if (height > 0.0f) m_background->setScaleY(m_designSize.height / height);
  }
  m_background->setPosition(centre);
  m_backgroundLayer->addChild(m_background);

  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_contentLayer->addChild(m_menu, kMenuZOrder);
  engine::Sprite* pressed = engine::Sprite::create("closing_button.png");
  pressed->setColor(kPressedTint);
  m_closeButton =
      engine::MenuItemSprite::create(engine::Sprite::create("closing_button.png"), pressed, nullptr,
                                     [this](engine::Ref* sender) { closeButtonClick(sender); });
  m_closeButton->setAnchorPoint({0.0f, 1.0f});
  m_closeButton->setPosition(0.0f, m_designSize.height);
  m_closeButton->setScale(kCloseButtonScale);
  // Stays hidden until setCommonCloseButton asks for it.
  m_closeButton->setVisible(false);
  m_menu->addChild(m_closeButton);

  m_enterEvent = EnterEventLayer::create();
  addChild(m_enterEvent);

  // A layer of their own lets updateQuest clear the marks with removeAllChildren and leave the
  // other content alone.
  m_questMarkLayer = engine::Layer::create();
  m_questMarkLayer->setPosition(0.0f, 0.0f);
  m_contentLayer->addChild(m_questMarkLayer, kMenuZOrder);
  return true;
}

void CommonFrameLayer::setCommonCloseButton(bool visible) { m_closeButton->setVisible(visible); }

void CommonFrameLayer::setEnterEventVisible(bool visible) {
  m_enterEvent->setVisible(visible);
  m_questMarkLayer->setVisible(visible);
}

void CommonFrameLayer::slideAside(engine::Node* toRight, engine::Node* toLeft, bool out,
                                  float seconds) {
  // Half the design width is 320 points, so `out` moves toRight by +320 and the other two by -320.
  // The moves are relative: each slide out needs one slide back with the same nodes, or they end
  // up displaced.
  const float dx = (out ? 1.0f : -1.0f) * m_designSize.width / 2.0f;
  auto slide = [out, seconds](engine::Node* node, float by) {
    engine::MoveBy* move = engine::MoveBy::create(seconds, engine::Vec2(by, 0.0f));
    node->runAction(out ? static_cast<engine::ActionInterval*>(engine::EaseSineOut::create(move))
                        : engine::EaseSineIn::create(move));
  };
  slide(toRight, dx);
  slide(toLeft, -dx);
  slide(m_enterEvent, -dx);
}

// In a space of 640 x 960 the panel is asked for at 640 x 922 and centred at y = 464, 16 below the
// middle.
void CommonFrameLayer::addBackBox(int /*unused*/) {
  engine::Node* back =
      GameUtil::getInventoryFrameBack(m_designSize.width, m_designSize.height - kBackBoxTopBar);
  back->setPosition(m_designSize.width / 2.0f, m_designSize.height / 2.0f + kBackBoxDrop);
  m_contentLayer->addChild(back);
}

void CommonFrameLayer::closeButtonClick(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  // The chain is read before closing: a closed window forgets what it covered.
  std::vector<engine::RefPtr<CommonLayer>> below;
  for (CommonLayer* layer = getPreviousLayer(); layer; layer = layer->getPreviousLayer())
    below.emplace_back(layer);
  // Leaving the stage makes the next window current and calls its reActivity; the loop then
  // removes that one too, and so on down the chain. The references in `below` keep the windows
  // alive meanwhile.
  close();
  for (const auto& layer : below) layer->removeFromParent();
}

void CommonFrameLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // Touch may be switched before init has made the mark layer; there is nothing to refresh then.
  if (m_questMarkLayer) updateQuest();
}

// --- quest marks -----------------------------------------------------------------------------------

void CommonFrameLayer::questMarkPos(const engine::Vec2& p1, const engine::Vec2& p2,
                                    const engine::Vec2& p3, const engine::Vec2& p4) {
  // The marks live in the scaled content layer, so the window scale is taken out: in a 1280-wide
  // window (200, 100) is stored as (100, 50). Marks already standing move only at the next
  // updateQuest.
  const float toDesign = kDesignWidth / engine::Director::getInstance()->getWinSize().width;
  const engine::Vec2 points[kQuestMarkCount] = {p1, p2, p3, p4};
  for (int n = 0; n < kQuestMarkCount; ++n) m_questMarkPos[n] = points[n] * toDesign;
}

void CommonFrameLayer::updateQuest() {
  // The flag is used up by one call, so one refresh is skipped and the next runs again.
  if (m_skipQuestRefresh) {
    m_skipQuestRefresh = false;
    return;
  }
  m_questMarkLayer->removeAllChildren();
  const auto& table = DataSheet::getInstance()->m_questDataMap;
  int n = 0;
  for (const auto& [questId, quest] : GameData::sharedDirector()->questInfo.questList) {
    auto row = table.find(questId);
    if (row == table.end()) continue;
    const std::string animation = markAnimation(quest.progress, row->second.quest_type);
    if (animation.empty()) continue;
    // An offered quest is marked where it starts, a running or done one where it ends.
    const int place =
        quest.progress == Quest_Offered ? row->second.start_locate : row->second.finish_locate;
    if (place != m_questLocation) continue;
    engine::SkeletonAnimation* mark =
        engine::SkeletonAnimation::createWithFile("qmark.json", "qmark.atlas", 0.5f);
    // A mark whose animation cannot be set is dropped before it takes a place, so n counts only
    // the marks shown.
    if (!mark->setAnimation(0, animation, true)) continue;
    // Marks fill the four places in turn, and each further round stands 60 points more to the
    // right: n = 5 gives place 1 plus 60, n = 8 gives place 0 plus 120.
    mark->setPosition(m_questMarkPos[n % kQuestMarkCount] +
                      engine::Vec2(kQuestMarkStep * (n / kQuestMarkCount), 0.0f));
    // The tag carries the quest id to questButtonTouch.
    m_questMarkLayer->addChild(mark, 0, questId);
    ++n;
  }
}

void CommonFrameLayer::questButtonTouch(const engine::Vec2& point) {
  // The marks' boxes are tested in the mark layer's own space. Where two overlap, the first child
  // hit wins.
  const engine::Vec2 local = m_questMarkLayer->convertToNodeSpace(point);
  int questId = -1;
  for (engine::Node* child : m_questMarkLayer->getChildren()) {
    auto* mark = dynamic_cast<engine::SkeletonAnimation*>(child);
    if (!mark || !mark->getSkeletonBoundingBox().containsPoint(local)) continue;
    questId = mark->getTag();
    mark->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.2f),
        engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.0f)));
    break;
  }
  const auto& quests = GameData::sharedDirector()->questInfo.questList;
  // After a miss questId is still -1, so the lookup finds nothing and the tap ends without a
  // sound.
  auto quest = quests.find(questId);
  if (quest == quests.end()) return;
  SoundManager::getInstance()->playSound(kButtonSound);
  // Set before sending, because the reply handler picks the script by this id and not by anything
  // in the reply.
  m_selectedQuestId = questId;
  Json::Value body(Json::objectValue);
  body["quest_id"] = questId;
  switch (quest->second.progress) {
    case Quest_Offered:
      send_network(kQuestAcceptRequest, 0, body);
      break;
    case Quest_Running:
      openQuestDetail(questId);
      break;
    case Quest_Done:
      send_network(kQuestRewardRequest, 0, body);
      break;
    default:
      break;
  }
}

void CommonFrameLayer::openQuestDetail(int questId) {
  // The marks stay as they are until the next touch switch after the box.
  m_skipQuestRefresh = true;
  if (QuestDetailBox* box = QuestDetailBox::create(questId, nullptr)) box->activity(0);
}

void CommonFrameLayer::callback_network(int requestId, int subId) {
  // The base may switch touch on again, which already refreshes the marks. This happens for a
  // failed request too, which then goes no further.
  CommonLayer::callback_network(requestId, subId);
  if (NetworkManager::sharedDirector()->lastNetworkResult != 0) return;
  // While a start script plays, the selected id stays set so that afterQuestScript can open the
  // quest's details at its end. Without a script it is cleared first, and no details open.
  if (requestId == kQuestAcceptRequest) {
    const bool playing = playQuestScript(false);
    m_finishedQuestId = 0;
    // A quest without a start script opens nothing; its marks come back at once.
    if (!playing) {
      m_selectedQuestId = 0;
      afterQuestScript();
    }
  } else if (requestId == kQuestRewardRequest) {
    const bool playing = playQuestScript(true);
    // The id moves over only after playQuestScript has read it. For quest 12 this leaves selected
    // 0 and finished 12, so afterQuestScript shows the banner and not the details.
    m_finishedQuestId = m_selectedQuestId;
    m_selectedQuestId = 0;
    // Without a finish script the banner follows the reply itself.
    if (!playing) afterQuestScript();
  }
}

bool CommonFrameLayer::playQuestScript(bool finish) {
  updateQuest();
  // Hidden whether or not a script starts; afterQuestScript shows them again.
  setEnterEventVisible(false);
  EventLayer* events = EventLayer::sharedDirector();
  const bool playing = finish ? events->setQuestIDFinish(m_selectedQuestId)
                              : events->setQuestIDStart(m_selectedQuestId, true);
  // Passing this window as the delegate brings the script's end back through notifyEventEnd.
  if (playing) events->addTo(getRunningScene(), this, kEventZOrder);
  return playing;
}

void CommonFrameLayer::notifyEventEnd(int /*eventId*/) { afterQuestScript(); }

void CommonFrameLayer::afterQuestScript() {
  // The default location of -1 ends here; a window must set a location of 1 or more for the rest
  // to run.
  if (m_questLocation < 1) return;
  setEnterEventVisible(true);
  m_enterEvent->drawEvent();
  // Each pending id is cleared once used, so a later script end does not open the same banner or
  // details again.
  if (m_finishedQuestId > 0) {
    QuestCompleteLayer* banner = QuestCompleteLayer::create();
    if (banner && banner->setQuestID(m_finishedQuestId)) banner->activity(kQuestCompleteZOrder);
    m_finishedQuestId = 0;
  }
  if (m_selectedQuestId >= 1) {
    openQuestDetail(m_selectedQuestId);
    m_selectedQuestId = 0;
  }
}
