/*
 * Sizes a speech box from an estimate of how many lines the description will take, then draws it
 * from three stacked pictures. init measures and builds everything around the layer's origin, and
 * activity later puts that origin at the tapped point and sets the dimming. getMainFrame relies on
 * the height init has worked out from the same top and bottom pictures.
 */
#include "basecamp/MaterialInfoLayer.h"

#include <string>

#include "core/DataSheet.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"

namespace {

const char* const kTopPiece = "popup_mini_01.png";
const char* const kMiddlePiece = "popup_mini_02.png";
const char* const kBottomPiece = "popup_mini_03.png";
// The widest character of the language fonts, measured for the line estimate.
const char* const kMeasureCharacter = "가";
constexpr float kTextMargin = 10.0f;
constexpr float kTextBoxHeight = 250.0f;
constexpr float kNameDrop = 5.0f;
const engine::Color3B kNameColour(255, 232, 35);

// Makes a throwaway sprite just to read the picture's size.
engine::Size pictureSize(const char* name) {
  return engine::Sprite::create(name)->getContentSize();
}

}  // namespace

MaterialInfoLayer* MaterialInfoLayer::create(int partId) {
  auto* popup = new MaterialInfoLayer();
  return engine::autoreleasedOrNull(popup, popup->init(partId));
}

bool MaterialInfoLayer::init(int partId) {
  if (!CommonLayer::init()) return false;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Starts fully transparent; activity sets the opacity.
  m_dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height);
  addChild(m_dim);

  const PartData* part = findTableRow(DataSheet::getInstance()->m_partDataMap, partId);
  TextManager* texts = TextManager::sharedDirector();
  const std::string description = texts->getText(TextKind_Text, kDescriptionTextBase + partId);

  const float characterWidth =
      engine::Label::createWithTTF(kMeasureCharacter, currentLanguageFont(), kFontSize)
          ->getContentSize()
          .width;
  // Bytes of one measured character, three in UTF-8, which turn the description's byte length into
  // a character count.
  const size_t characterBytes = std::char_traits<char>::length(kMeasureCharacter);
  const float width = pictureSize(kTopPiece).width;
  const float textWidth = width - kTextMargin;
  const float characters = static_cast<float>(description.size() / characterBytes);
  // With characters 12 wide, 90 bytes make 30 characters or 360 points; over a text width of 150
  // that is 2.4, cut to 2, plus 2 spare lines, so 4. A width of zero or less skips the division
  // and gives 2.
  const int lines =
      textWidth > 0.0f ? static_cast<int>(characters * characterWidth / textWidth) + 2 : 2;
  m_width = width;
  m_height = static_cast<float>(lines) * kLineHeight + pictureSize(kTopPiece).height +
             pictureSize(kBottomPiece).height;

  m_frame = getMainFrame(m_height);
  addChild(m_frame);
  // The text box has a fixed height and centres its text on the origin, so the text stays in the
  // middle of the frame whatever height was estimated.
  engine::Label* text = engine::Label::createWithTTF(
      description, currentLanguageFont(), kFontSize, {textWidth, kTextBoxHeight},
      engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  text->setPosition(0.0f, 0.0f);
  m_frame->addChild(text);
  // A part the table does not hold goes unnamed.
  const std::string name = part ? texts->getText(TextKind_Text, part->part_nm) : "";
  engine::Label* title = engine::Label::createWithTTF(name, currentLanguageFont(), kFontSize);
  title->setColor(kNameColour);
  title->setPosition(0.0f, m_height / 2.0f - kNameDrop);
  m_frame->addChild(title);
  return true;
}

engine::Node* MaterialInfoLayer::getMainFrame(float height) {
  engine::Node* frame = engine::Node::create();
  engine::Sprite* top = engine::Sprite::create(kTopPiece);
  engine::Sprite* bottom = engine::Sprite::create(kBottomPiece);
  engine::Sprite* middle = engine::Sprite::create(kMiddlePiece);
  // What the middle must fill: a height of 100 with caps of 20 each leaves 60, so a middle picture
  // 30 high is scaled by 2.
  const float stretch = height - top->getContentSize().height - bottom->getContentSize().height;
  const float middleHeight = middle->getContentSize().height;
  if (middleHeight > 0.0f) middle->setScaleY(stretch / middleHeight);
  middle->setPosition(0.0f, 0.0f);
  // Anchored at its lower edge, the top cap sits on the stretched middle; the bottom cap hangs
  // from its upper edge in the same way.
  top->setAnchorPoint({0.5f, 0.0f});
  top->setPosition(0.0f, stretch / 2.0f);
  bottom->setAnchorPoint({0.5f, 1.0f});
  bottom->setPosition(0.0f, -stretch / 2.0f);
  for (engine::Sprite* piece : {middle, top, bottom}) frame->addChild(piece);
  return frame;
}

void MaterialInfoLayer::activity(const engine::Vec2& point, bool dim, int zOrder) {
  CommonLayer::activity(zOrder);
  const float half = m_width / 2.0f;
  const float winWidth = engine::Director::getInstance()->getWinSize().width;
  engine::Vec2 place = point;
  // Keeps both sides inside the window: a box 200 wide tapped at x 450 in a window 480 wide moves
  // to 380. The height of the point is left as given.
  if (place.x - half < 0.0f) {
    place.x = half;
  } else if (place.x + half > winWidth) {
    place.x = winWidth - half;
  }
  setPosition(place);
  m_dim->setOpacity(dim ? kDimOpacity : 0);
}

// Beside the window under it: no part in the current-layer chain.
void MaterialInfoLayer::onEnter() {
  engine::Layer::onEnter();
  setTouchEnabled(true);
}

// Skips CommonLayer's exit just as onEnter skips its entry, so the two stay paired.
void MaterialInfoLayer::onExit() { engine::Layer::onExit(); }
