#pragma once
// What the guild screens share: the UI texts they show, labels and picture buttons
// built the same way, the player's role read from the stored guild record, the rank
// icons of the guild-match reward table, and the placing of the guild boards.
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Label;
class Layer;
class LayerColor;
class Touch;
class MenuItemSprite;
class Node;
class Ref;
class Sprite;
}  // namespace engine
class CommonFrame2Layer;
class CommonTwoFrameLayer;
class CommonPopupCallLayer;
class ScrollLayer;

namespace GuildScreen {

constexpr int kButtonSound = 20;
const engine::Color3B kCaptionColor(49, 219, 230);

// The UI text of `id` with "%1" filled when given.
std::string ui(int id, const std::string& fill = std::string());
// The game text ("DT_TEXT") of `id` with "%1" filled when given.
std::string gameText(int id, const std::string& fill = std::string());
// The member as text: numbers as written, texts as they are, anything else empty.
std::string text(const Json::Value& member);
// The member as a number; 0 when it is none.
int number(const Json::Value& member);

// A label in the current language's font at `position` with its anchor.
engine::Label* addLabel(engine::Node* parent, const std::string& text, float fontSize,
                        const engine::Vec2& position, const engine::Vec2& anchor,
                        const engine::Color3B& color = engine::Color3B(255, 255, 255));
// A sprite of `picture` at `position` in `parent`.
engine::Sprite* addPicture(engine::Node* parent, const std::string& picture,
                           const engine::Vec2& position);
// A menu item from a button picture and its text picture (for the current language).
engine::MenuItemSprite* makeButton(const std::string& picture, const std::string& textPicture,
                                   int tag, const std::function<void(engine::Ref*)>& pressed);

// The player's account equals the stored guild record's "g_master".
bool playerIsMaster();
// The "rank_icon" picture of the reward table's row for `rankId`; empty without a row.
std::string rankIcon(int rankId);
// The guild window's own message: popup kind 0 with the UI text of `textId`.
void showMessage(CommonPopupCallLayer* caller, int textId);
// A dim layer (0, 0, 0, 128) over the whole window, sized in the 640-wide design
// space (returned in `designSize`) and scaled to the window, added to `window`.
engine::LayerColor* addDimLayer(engine::Node* window, engine::Size& designSize);
// A message of the server's own words (the last reply's "err_msg") for the running
// scene: it outlives a board that closes on the refusal.
void showServerMessage();
// A label shrunk to its parent's width less 10.
void fitToParent(engine::Label* label);
// Whether a world point lies in the list's view.
bool inList(const ScrollLayer* list, const engine::Vec2& worldPoint);
// The topmost visible child of `parent` whose box holds the world point; null for none.
engine::Node* childAt(engine::Node* parent, const engine::Vec2& worldPoint);
// The list's row (tagged with its index below `rowCount`) under the world point.
engine::Node* rowAt(ScrollLayer* list, const Json::Value& rows, const engine::Vec2& worldPoint);
// A touch on a scroll list: a drag moves the list; a touch that ends without moving
// is a tap on the list.
class ListTouch {
 public:
  void began(ScrollLayer* list, const engine::Touch* touch);
  void moved(const engine::Touch* touch);
  // True for a tap on the list.
  bool ended(const engine::Touch* touch);

 private:
  ScrollLayer* m_list = nullptr;
  bool m_dragged = false;
};

// The halves of a two-panel list window: a transparent design-sized layer on each
// sliding panel (the right one scaled to the window), the list panel
// "inventory_panel_2.png" with its inner frame at the right, and the vertical list
// (317 x 242) over it.
struct ListWindow {
  engine::Layer* listLayer = nullptr;
  engine::Layer* infoLayer = nullptr;
  engine::Sprite* listPanel = nullptr;
  ScrollLayer* scrollList = nullptr;
};
// The guild windows leave the left half's layer as it is; the arena's scales it to the
// window like the right one.
enum class InfoLayerScale { Unscaled, ToWindow };
ListWindow buildListWindow(engine::Node* leftPanel, engine::Node* rightPanel,
                           const engine::Size& designSize,
                           InfoLayerScale infoScale = InfoLayerScale::Unscaled);
// A touch at the world point in the list panel's close area plays the button sound and
// closes `screen`; elsewhere nothing happens and the answer is false.
bool closeAt(CommonTwoFrameLayer* screen, const ListWindow& window, const engine::Vec2& worldPoint);
// Puts the rows into the list from the top down, each `rowHeight` high and tagged with
// its index; the content is as high as the rows or the view, whichever is more.
void placeRows(ScrollLayer* list, const std::vector<engine::Node*>& rows, float rowHeight);
// A horizontal title bar of that width: left and right caps around a stretched middle.
engine::Node* makeTitleBar(float width);
// The guild's season record box (wins, losses, draws and the win rate) from a record
// with "g_match_win", "g_match_lose" and "g_match_draw", at `position` of `parent`.
void addSeasonRecordBox(engine::Node* parent, const engine::Vec2& position,
                        const Json::Value& record);
// Whole per cent of wins among all games; 0 without games.
int winRate(int wins, int losses, int draws);

// Centres a guild board horizontally and lowers a tall one so that the window's top
// strip stays free.
void placeBoard(CommonFrame2Layer* board);

}  // namespace GuildScreen
