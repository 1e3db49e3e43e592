/*
 * Builds and reads the pieces that list windows and boards have in common. buildListWindow comes
 * first, then placeRows fills its scroll list and tags the rows by index; on a touch, ListTouch
 * tells a tap from a drag and rowAt turns the point back into a row whose tag indexes the record
 * array. JSON records pass through text and number, which answer empty or 0 for members they can't
 * read. The add functions hand their new nodes to the parent at once, while makeButton and
 * makeTitleBar leave that to the caller.
 */
#include "modes/GuildScreen.h"

#include <algorithm>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonScene.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "network/NetworkManager.h"
#include "framework/LanguageFont.h"

namespace GuildScreen {

namespace {
// Used twice: as the height of the list's view and, in placeRows, as the least height of its
// content. The two must agree, or a short list would no longer start at the top of the view.
constexpr float kListViewHeight = 242.0f;
// The close area of the list panel, in the panel's space.
const engine::Rect kListCloseSquare(300.0f, 305.0f, 50.0f, 50.0f);
constexpr float kTopStrip = 31.0f;
constexpr float kBoardDesignWidth = 1280.0f;

// "inventory_panel_2.png" against the right edge of a `designSize` layer, with its
// inner frame.
engine::Sprite* addListPanel(engine::Node* layer, const engine::Size& designSize) {
  engine::Sprite* panel = engine::Sprite::create("inventory_panel_2.png");
  const engine::Size size = panel->getContentSize();
  // The position is the panel's centre, so half its width plus 10 keeps its right edge 10 short of
  // the layer's. A panel 340 wide on a 640 layer stands at x 460 and ends at 630.
  panel->setPosition(designSize.width - size.width / 2.0f - 10.0f, designSize.height / 2.0f);
  layer->addChild(panel);
  engine::Node* inner = GameUtil::makeFrame("inventory_in_panel", 316.0f, false);
  inner->setPosition(size.width / 2.0f, size.height / 2.0f + 13.0f);
  panel->addChild(inner);
  return panel;
}

// The vertical list (317 x 242) over the list panel, its content white and transparent.
ScrollLayer* addList(engine::Node* layer, const engine::Sprite* panel) {
  ScrollLayer* list = ScrollLayer::scrollViewWithRect(
      engine::Rect(0.0f, 0.0f, 317.0f, kListViewHeight), ScrollLayer::kVertical);
  // The offset counts from the panel's centre, because the list is the panel's sibling on the
  // layer and not its child. Moving the panel later would therefore leave the list behind. Its z
  // order of 1 puts it over the panel.
  list->setPosition(panel->getPosition() + engine::Vec2(-160.0f, -108.0f));
  list->setContentLayerColor(engine::Color4B(255, 255, 255, 0));
  layer->addChild(list, 1);
  return list;
}

}  // namespace

std::string ui(int id, const std::string& fill) {
  // An empty fill is passed on as null, so a caller can't ask for "%1" to be replaced by an empty
  // text.
  return TextManager::sharedDirector()->getText(TextKind_UI, id,
                                                fill.empty() ? nullptr : fill.c_str());
}

std::string gameText(int id, const std::string& fill) {
  return TextManager::sharedDirector()->getText(TextKind_Text, id,
                                                fill.empty() ? nullptr : fill.c_str());
}

// Integers are tried before doubles so that large ids keep all their digits. The unsigned test
// matters for values above the signed 64-bit range, and a fraction is cut: 2.7 gives "2".
// Booleans, null, arrays and objects give an empty text.
std::string text(const Json::Value& member) {
  if (member.isString()) return member.asString();
  if (member.isInt64()) return std::to_string(member.asInt64());
  if (member.isUInt64()) return std::to_string(member.asUInt64());
  if (member.isDouble()) return std::to_string(static_cast<long long>(member.asDouble()));
  return std::string();
}

// Stricter than text with numbers: a fraction such as 2.5 or a value beyond the range of int gives
// 0. A numeric text is read from its start, so "12" and "12x" both give 12, while "x" or a text
// too large for int throws inside stoi and ends as 0.
int number(const Json::Value& member) {
  if (member.isInt()) return member.asInt();
  if (member.isString()) {
    try {
      return std::stoi(member.asString());
    } catch (const std::exception&) {
      return 0;
    }
  }
  return 0;
}

engine::Sprite* addPicture(engine::Node* parent, const std::string& picture,
                           const engine::Vec2& position) {
  engine::Sprite* sprite = engine::Sprite::create(picture);
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

engine::Label* addLabel(engine::Node* parent, const std::string& text, float fontSize,
                        const engine::Vec2& position, const engine::Vec2& anchor,
                        const engine::Color3B& color) {
  engine::Label* label = engine::Label::createWithTTF(text, currentLanguageFont(), fontSize);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  label->setColor(color);
  parent->addChild(label);
  return label;
}

engine::MenuItemSprite* makeButton(const std::string& picture, const std::string& textPicture,
                                   int tag, const std::function<void(engine::Ref*)>& pressed) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* selected = nullptr;
  engine::Sprite* disabled = nullptr;
  // An empty text picture skips the language lookup and goes on as an empty name. createButton
  // hands the three state sprites back through the pointers, which is why they are declared
  // beforehand.
  GameUtil::createButton(
      picture,
      textPicture.empty() ? std::string()
                          : std::string(GameUtil::getFileName2MultiLanguage(textPicture.c_str())),
      &normal, &selected, &disabled);
  engine::MenuItemSprite* item =
      engine::MenuItemSprite::create(normal, selected, disabled, pressed);
  item->setTag(tag);
  return item;
}

bool playerIsMaster() {
  const GameData& data = *GameData::sharedDirector();
  const Json::Value& master = data.guildMaster;
  // The isObject test comes first because isMember may be asked of an object or null only. The
  // isMember test is needed too: a missing "g_master" would read as 0 and match an account of 0.
  return master.isObject() && master.isMember("g_master") &&
         number(master["g_master"]) == data.userInfo.account;
}

std::string rankIcon(int rankId) {
  const auto& table = DataSheet::getInstance()->m_guildMatchRewardMap;
  const auto row = table.find(rankId);
  if (row == table.end()) return std::string();
  const std::string icon = text(row->second["rank_icon"]);
  // The suffix is added to a non-empty name only, so a row without an icon answers empty like a
  // missing row, and not ".png".
  return icon.empty() ? std::string() : icon + ".png";
}

void showMessage(CommonPopupCallLayer* caller, int textId) {
  PopupManager::sharedDirector()->pushPopup(caller, PopupType_Message, ui(textId));
}

engine::LayerColor* addDimLayer(engine::Node* window, engine::Size& designSize) {
  constexpr float kDesignWidth = 640.0f;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The design width is fixed and the height follows the window's shape: a 1280 x 720 window gives
  // 640 x 360 and a scale of 2. Children placed in these units keep their proportions on other
  // window sizes.
  designSize = engine::Size(kDesignWidth, kDesignWidth * win.height / win.width);
  engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128),
                                                       designSize.width, designSize.height);
  dim->setScale(win.width / kDesignWidth);
  // Scaling works about the anchor, so the lower left corner is pinned to the window's origin.
  // With a centred anchor the enlarged layer would spill over the left and lower edges.
  dim->setAnchorPoint({0.0f, 0.0f});
  dim->setPosition(0.0f, 0.0f);
  window->addChild(dim);
  return dim;
}

void showServerMessage() {
  // Without a running scene there is nobody to own the popup, and the message is dropped.
  if (CommonScene* scene = CommonLayer::getRunningScene()) {
    PopupManager::sharedDirector()->pushPopup(scene, PopupType_Message,
                                              NetworkManager::sharedDirector()->lastNetworkErrMsg);
  }
}

void fitToParent(engine::Label* label) {
  // The label must already be in its parent, since the width is taken from there; a label without
  // one is left as it is.
  if (label->getParent())
    GameUtil::setScale2Width(label, label->getParent()->getContentSize().width - 10.0f);
}

bool inList(const ScrollLayer* list, const engine::Vec2& worldPoint) {
  // Accepts a null list, and a hidden one takes no touches. The scissor rectangle is compared with
  // the world point directly, without conversion.
  return list && list->isVisible() && list->getScissorRect().containsPoint(worldPoint);
}

engine::Node* childAt(engine::Node* parent, const engine::Vec2& worldPoint) {
  if (!parent) return nullptr;
  const engine::Vec2 local = parent->convertToNodeSpace(worldPoint);
  const auto& children = parent->getChildren();
  // Bounding boxes are in the parent's space, hence the conversion above. The walk runs from the
  // last child back, so where two boxes overlap the later child wins.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if ((*child)->isVisible() && (*child)->getBoundingBox().containsPoint(local)) return *child;
  }
  return nullptr;
}

engine::Node* rowAt(ScrollLayer* list, const Json::Value& rows, const engine::Vec2& worldPoint) {
  engine::Node* row = list ? childAt(list->getContentLayer(), worldPoint) : nullptr;
  const int count = rows.isArray() ? static_cast<int>(rows.size()) : 0;
  // The tag is checked against the current record count, because the result's tag is meant as an
  // index into `rows`. Children without a row tag, and rows left over from a longer array, answer
  // null; so does everything when `rows` is no array.
  return row && row->getTag() >= 0 && row->getTag() < count ? row : nullptr;
}

// The list is remembered only if the touch starts inside its view; otherwise moved and ended find
// null and do nothing. The pointer is borrowed, so the list has to live until the touch ends.
void ListTouch::began(ScrollLayer* list, const engine::Touch* touch) {
  m_dragged = false;
  m_list = inList(list, touch->getLocation()) ? list : nullptr;
  if (m_list) m_list->touchBegan(touch->getLocation());
}

void ListTouch::moved(const engine::Touch* touch) {
  // A false answer from touchMoved marks a drag. The mark stays until the next began, so a finger
  // that returns to its starting point still doesn't count as a tap.
  if (m_list && !m_list->touchMoved(touch->getLocation(), touch->getPreviousLocation()))
    m_dragged = true;
}

bool ListTouch::ended(const engine::Touch* touch) {
  ScrollLayer* list = m_list;
  // The pointer is cleared before anything else, so the finished touch leaves no list behind. The
  // list is still told of the end below, even after a drag; its answer is true for a move, the
  // opposite sense of touchMoved's.
  m_list = nullptr;
  if (!list) return false;
  const bool moved = list->touchEnded(touch->getLocation(), touch->getPreviousLocation());
  return !moved && !m_dragged;
}

ListWindow buildListWindow(engine::Node* leftPanel, engine::Node* rightPanel,
                           const engine::Size& designSize, InfoLayerScale infoScale) {
  // The factor from design units to window units, for example 2 for a 1280 window and a 640 design
  // width.
  const float scale = engine::Director::getInstance()->getWinSize().width / designSize.width;
  auto addHalf = [&designSize, scale](engine::Node* panel, bool scaled) {
    engine::LayerColor* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0),
                                                           designSize.width, designSize.height);
    if (scaled) {
      layer->setScale(scale);
      layer->setAnchorPoint({0.0f, 0.0f});
    }
    panel->addChild(layer);
    return layer;
  };
  ListWindow window;
  window.listLayer = addHalf(rightPanel, true);
  window.infoLayer = addHalf(leftPanel, infoScale == InfoLayerScale::ToWindow);
  window.listPanel = addListPanel(window.listLayer, designSize);
  // The panel has to be placed by now, because addList takes the list's position from it.
  window.scrollList = addList(window.listLayer, window.listPanel);
  return window;
}

bool closeAt(CommonTwoFrameLayer* screen, const ListWindow& window,
             const engine::Vec2& worldPoint) {
  // The point is converted into the panel's own space, so the close area follows the panel while
  // its half slides and whatever the layer's scale.
  if (!kListCloseSquare.containsPoint(window.listPanel->convertToNodeSpace(worldPoint)))
    return false;
  SoundManager::getInstance()->playSound(kButtonSound);
  screen->close();
  return true;
}

void placeRows(ScrollLayer* list, const std::vector<engine::Node*>& rows, float rowHeight) {
  // The content's origin is at the bottom, so positions are counted down from its height. Two rows
  // of 80 need 160, the height stays 242 and they stand at 162 and 82; five rows make it 400 and
  // the first stands at 320. Existing children of the content layer are not removed here.
  const float height = std::max(kListViewHeight, static_cast<float>(rows.size()) * rowHeight);
  for (size_t k = 0; k < rows.size(); ++k) {
    rows[k]->setAnchorPoint({0.0f, 0.0f});
    rows[k]->setPosition(4.0f, height - (k + 1) * rowHeight);
    list->getContentLayer()->addChild(rows[k], 0, static_cast<int>(k));
  }
  list->setContentLayerSize(engine::Size(390.0f, height));
}

// The bar's origin is its middle: it reaches from -width / 2 to width / 2, and captions inside are
// placed from there.
engine::Node* makeTitleBar(float width) {
  engine::Node* bar = engine::Node::create();
  engine::Sprite* left = engine::Sprite::create("arena_ranking_record_box_line_01.png");
  left->setAnchorPoint({0.0f, 0.5f});
  left->setPosition(-width / 2.0f, 0.0f);
  bar->addChild(left);
  engine::Sprite* second = engine::Sprite::create("arena_ranking_record_box_line_02.png");
  second->setAnchorPoint({0.0f, 0.5f});
  second->setPosition(left->getPositionX() + left->getContentSize().width, 0.0f);
  bar->addChild(second);
  engine::Sprite* right = engine::Sprite::create("arena_ranking_record_box_line_04.png");
  right->setAnchorPoint({1.0f, 0.5f});
  right->setPosition(width / 2.0f, 0.0f);
  bar->addChild(right);
  engine::Sprite* middle = engine::Sprite::create("arena_ranking_record_box_line_03.png");
  middle->setAnchorPoint({0.0f, 0.5f});
  const float start = second->getPositionX() + second->getContentSize().width;
  // What is left between the fixed pieces. For a width of 260 with pieces of 20 and 10 at the left
  // and 20 at the right, `start` is -100 and `rest` is 130 - 20 + 100 = 210.
  const float rest = width / 2.0f - right->getContentSize().width - start;
  const float piece = middle->getContentSize().width;
  // A picture without width would divide by zero. A bar narrower than its fixed pieces gives a
  // negative rest, which is held at 0 because a negative scale would mirror the piece.
  if (piece > 0.0f) middle->setScaleX(std::max(0.0f, rest) / piece);
  middle->setPosition(start, 0.0f);
  bar->addChild(middle);
  return bar;
}

int winRate(int wins, int losses, int draws) {
  const int games = wins + losses + draws;
  // Draws count as games and the division cuts the fraction: one win, one loss and one draw give
  // 33.
  return games > 0 ? wins * 100 / games : 0;
}

void addSeasonRecordBox(engine::Node* parent, const engine::Vec2& position,
                        const Json::Value& record) {
  engine::Node* box = GameUtil::makeFrameByFourPiece("box_moninfo", 270.0f, 100.0f, false);
  box->setPosition(position);
  parent->addChild(box);
  engine::Node* bar = makeTitleBar(260.0f);
  bar->setPosition(0.0f, 30.0f);
  box->addChild(bar);
  addLabel(bar, ui(87), 15.0f, {-115.0f, 0.0f}, {0.0f, 0.5f}, kCaptionColor);
  // A member missing from the record counts as 0, so an empty record shows zeros and 0%.
  const int wins = number(record["g_match_win"]);
  const int losses = number(record["g_match_lose"]);
  const int draws = number(record["g_match_draw"]);
  // Two columns of two lines: captions are anchored at their left edge and values at their right,
  // so longer numbers grow towards the caption.
  const struct {
    int text;
    engine::Vec2 at;
    std::string value;
    engine::Vec2 valueAt;
  } rows[] = {{88, {-120, 0}, std::to_string(wins), {-20, 0}},
              {89, {-120, -30}, std::to_string(losses), {-20, -30}},
              {279, {10, 0}, std::to_string(draws), {120, 0}},
              {90, {10, -30}, std::to_string(winRate(wins, losses, draws)) + "%", {120, -30}}};
  for (const auto& row : rows) {
    addLabel(box, ui(row.text), 12.0f, row.at, {0.0f, 0.5f});
    addLabel(box, row.value, 12.0f, row.valueAt, {1.0f, 0.5f});
  }
}

void placeBoard(CommonFrame2Layer* board) {
  engine::Director* director = engine::Director::getInstance();
  const engine::Size win = director->getWinSize();
  const float boardHeight = board->getBoard()->getContentSize().height;
  // The board's height in window units, from its 1280-wide design space and the content scale
  // factor.
  const float shown =
      boardHeight * win.width / kBoardDesignWidth * director->getContentScaleFactor();
  // A centred board leaves half the spare height above it, and only what that lacks of the strip
  // is lowered. With a window 320 high and a board shown 280 high the gap is 20, so it drops by 11
  // and its top is at 289, 31 below the window's. A board with enough room stays centred.
  const float drop = std::max(0.0f, kTopStrip - (win.height - shown) / 2.0f);
  board->getBoard()->setPosition(win.width / 2.0f, win.height / 2.0f - drop);
  board->getBoard()->setLocalZOrder(1);
}

}  // namespace GuildScreen
