// Frames, buttons, fitting helpers, rune pictures and skill icons that every screen
// builds from the same picture sets.
#include <algorithm>
#include <string>

#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace {

using engine::Vec2;

constexpr float kButtonTextMargin = 10.0f;
constexpr float kButtonFontSize = 16.0f;
constexpr float kInventoryInset = 15.0f;
constexpr float kSideBarInset = 2.0f;
// Added to a rune's grade to get its naming text: grade 3 reads text 29.
constexpr int kGradeNamingOffset = 26;
constexpr int kFirstRuneTile = 10001;
constexpr float kRuneSizeMarkScale = 0.5f;
const Vec2 kRuneSizeMarkPosition(38, 12);

// Both flags default to false, so callers pass a Mirror only for a piece that is flipped. The
// first flag swaps left and right, the second top and bottom.
struct Mirror {
  bool x = false;
  bool y = false;
};

// The factor that stretches `picture` points to `length`; a picture of no size stays.
float stretch(float length, float picture) {
  // A negative length counts as zero, so a frame too small for its end pieces gets a middle of
  // scale 0 instead of a mirrored one. A length of 100 over a 20 point picture gives 5.
  return picture > 0 ? std::max(length, 0.0f) / picture : 1.0f;
}

// The anchor is a fraction of the piece and `at` is a point in the parent's coordinates. The new
// sprite is already a child of `parent`; it is returned so the caller can stretch or turn it.
engine::Sprite* addPiece(engine::Node* parent, const std::string& picture, Vec2 anchor, Vec2 at,
                         Mirror mirror = {}) {
  engine::Sprite* piece = engine::Sprite::create(picture);
  piece->setAnchorPoint(anchor);
  piece->setPosition(at);
  piece->setFlippedX(mirror.x);
  piece->setFlippedY(mirror.y);
  parent->addChild(piece);
  return piece;
}

std::string pieceName(const std::string& name, const char* suffix) { return name + suffix; }

// Four copies of one corner picture, mirrored into the corners of the rectangle
// (-w/2, -h/2) .. (w/2, h/2); `outside` puts them beyond the rectangle's corners.
void addCorners(engine::Node* parent, const std::string& picture, float w, float h, bool outside) {
  // Used as an anchor fraction, this switches the side on which a piece hangs. For the top left
  // corner, inside gives anchor (0, 1), so the picture extends right and down into the rectangle;
  // outside gives (1, 0), so it extends left and up. The unflipped picture is the top left corner.
  const float in = outside ? 1.0f : 0.0f;
  addPiece(parent, picture, {in, 1 - in}, {-w / 2, h / 2});
  addPiece(parent, picture, {1 - in, 1 - in}, {w / 2, h / 2}, {true, false});
  addPiece(parent, picture, {in, in}, {-w / 2, -h / 2}, {false, true});
  addPiece(parent, picture, {1 - in, in}, {w / 2, -h / 2}, {true, true});
}

// The edges of a rectangle w by h: `across` along the top and bottom, `along` down
// the sides, each stretched to the length between the corners (cornerW, cornerH).
// `outside` puts them beyond the rectangle's sides.
void addEdges(engine::Node* parent, const std::string& across, const std::string& along, float w,
              float h, float cornerW, float cornerH, bool outside) {
  // The same switch as in addCorners, applied only to the axis that crosses the side; along the
  // side each edge is centred at 0.5.
  const float in = outside ? 1.0f : 0.0f;
  engine::Sprite* top = addPiece(parent, across, {0.5f, 1 - in}, {0, h / 2});
  engine::Sprite* bottom = addPiece(parent, across, {0.5f, in}, {0, -h / 2}, {false, true});
  // Top and bottom use the same picture, so one factor serves both. With w 200, corners 20 wide
  // and a picture 16 wide, it is 160 / 16 = 10.
  const float acrossScale = stretch(w - 2 * cornerW, top->getContentSize().width);
  top->setScaleX(acrossScale);
  bottom->setScaleX(acrossScale);
  engine::Sprite* left = addPiece(parent, along, {in, 0.5f}, {-w / 2, 0});
  engine::Sprite* right = addPiece(parent, along, {1 - in, 0.5f}, {w / 2, 0}, {true, false});
  // The sides work the same way, by height, between the upper and lower corners.
  const float alongScale = stretch(h - 2 * cornerH, left->getContentSize().height);
  left->setScaleY(alongScale);
  right->setScaleY(alongScale);
}

// Gives a picture's size without building a sprite, for layouts that need the size before placing
// the piece.
engine::Size pictureSize(const std::string& picture) {
  return engine::Director::getInstance()->getTextureCache()->getContentSize(picture);
}

// One look of a button: the picture with `text` centred on it, fitted to its width.
engine::Sprite* buttonLook(const std::string& picture, engine::Node* text, bool shaded) {
  engine::Sprite* image = engine::Sprite::create(picture);
  const engine::Size size = image->getContentSize();
  // `text` may be null, which leaves the bare picture. Otherwise the picture becomes its parent,
  // so a text node can serve one look only.
  if (text) {
    text->setPosition(size.width / 2, size.height / 2);
    // Text is only ever shrunk: on a picture 120 wide, anything wider than 110 is reduced to 110.
    GameUtil::setScale2Width(text, size.width - kButtonTextMargin);
    image->addChild(text);
  }
  if (shaded) {
    image->setColor(kPalette[0]);
    if (text) text->setColor(kPalette[0]);
  }
  return image;
}

// makeText runs once for each look requested, because a node can have only one parent. A null
// output pointer skips that look, and no text is made for it. Pressed and disabled are built
// alike, both shaded. The finished sprites have no parent yet; the caller has to place them.
template <class MakeText>
void buildButton(const std::string& picture, MakeText makeText, engine::Sprite** normal,
                 engine::Sprite** pressed, engine::Sprite** disabled) {
  if (normal) *normal = buttonLook(picture, makeText(), false);
  if (pressed) *pressed = buttonLook(picture, makeText(), true);
  if (disabled) *disabled = buttonLook(picture, makeText(), true);
}

// The picture of `index` among `stems` (1-based, by `first`), followed by the grade.
template <size_t N>
std::string gradedPicture(const char* const (&stems)[N], int value, int first, int grade) {
  // Rune id 3 with first 1 is index 2, so at grade 4 the option table gives "rune_icon_spd_4.png".
  // A value outside the table gives an empty name; the grade is not checked.
  const int index = value - first;
  if (index < 0 || index >= static_cast<int>(N)) return std::string();
  return std::string(stems[index]) + std::to_string(grade) + ".png";
}

// Indexed by rune_id - 1, so the order of the entries must follow the rune ids.
constexpr const char* kRuneOptionStems[] = {
    "rune_icon_atk_",  "rune_icon_hp_",    "rune_icon_spd_", "rune_icon_avd_",   "rune_icon_crt_",
    "rune_icon_fire_", "rune_icon_water_", "rune_icon_psy_", "rune_icon_light_", "rune_icon_dark_"};
// This table, kRuneSizeMarks and kRuneShapeMarks share one index, rune_tile - kFirstRuneTile, and
// must stay in step. Tile 10003 is index 2 in each: "rune_img_small_h_", "rune_size_03.png" and
// "rune_select_02.png" unturned.
constexpr const char* kRuneTileStems[] = {"rune_img_mini_",     "rune_img_small_v_",
                                          "rune_img_small_h_",  "rune_img_medium_v_",
                                          "rune_img_medium_h_", "rune_img_large_"};
constexpr const char* kRuneSizeMarks[] = {"rune_size_01.png", "rune_size_02.png",
                                          "rune_size_03.png", "rune_size_04.png",
                                          "rune_size_05.png", "rune_size_06.png"};
// The shape mark of each tile, and whether it stands turned.
struct ShapeMark {
  const char* picture;
  bool turned;
};
// The upright and the flat tile of one size share a picture: the "_v_" entries at index 1 and 3
// turn it, the "_h_" entries at 2 and 4 use it as it is.
constexpr ShapeMark kRuneShapeMarks[] = {
    {"rune_select_01.png", false}, {"rune_select_02.png", true},  {"rune_select_02.png", false},
    {"rune_select_03.png", true},  {"rune_select_03.png", false}, {"rune_select_04.png", false}};
constexpr float kTurnedMarkDegrees = 90.0f;

// Points into the constant table, so the result is never freed; null for a tile outside it.
const ShapeMark* shapeMark(const UserRune& rune) {
  const int index = rune.rune_tile - kFirstRuneTile;
  if (index < 0 || index >= static_cast<int>(std::size(kRuneShapeMarks))) return nullptr;
  return &kRuneShapeMarks[index];
}

void addCentred(engine::Sprite* base, const std::string& picture) {
  // An empty name is what the picture lookups return for an unknown rune value; the base is then
  // left without that layer.
  if (picture.empty()) return;
  const engine::Size size = base->getContentSize();
  addPiece(base, picture, {0.5f, 0.5f}, {size.width / 2, size.height / 2});
}

// The mark is anchored at its middle, so turning it leaves it centred on the base. Returns null,
// with nothing added, when the tile has no mark.
engine::Sprite* addShapeMark(engine::Sprite* base, const UserRune& rune) {
  const ShapeMark* mark = shapeMark(rune);
  if (!mark) return nullptr;
  const engine::Size size = base->getContentSize();
  engine::Sprite* sprite =
      addPiece(base, mark->picture, {0.5f, 0.5f}, {size.width / 2, size.height / 2});
  if (mark->turned) sprite->setRotation(kTurnedMarkDegrees);
  return sprite;
}

const UserRune* heldRune(int seq) { return GameData::sharedDirector()->getUserRune(seq); }

}  // namespace

// --- frames

engine::Node* GameUtil::makeFrame(const std::string& name, float width, bool ownRight) {
  // The frame's origin is the centre of the bar. Only the width is given; the height is whatever
  // the pictures have.
  engine::Node* frame = engine::Node::create();
  const std::string leftName = pieceName(name, "_a.png");
  engine::Sprite* left = addPiece(frame, leftName, {0, 0.5f}, {-width / 2, 0});
  // Without a right picture of its own, the frame reuses the left one mirrored.
  engine::Sprite* right =
      ownRight ? addPiece(frame, pieceName(name, "_c.png"), {1, 0.5f}, {width / 2, 0})
               : addPiece(frame, leftName, {1, 0.5f}, {width / 2, 0}, {true, false});
  const float leftWidth = left->getContentSize().width;
  const float rightWidth = right->getContentSize().width;
  // The middle fills the gap between the ends, which is off centre when they differ in width. With
  // width 200, left 30 and right 10, the gap runs from -70 to 90: its centre is 10 and its length
  // 160.
  engine::Sprite* middle =
      addPiece(frame, pieceName(name, "_b.png"), {0.5f, 0.5f}, {(leftWidth - rightWidth) / 2, 0});
  middle->setScaleX(stretch(width - leftWidth - rightWidth, middle->getContentSize().width));
  // Lines up the lower edges of the left end and the middle. A left end 40 high beside a middle 30
  // high moves up 5, so both start at -15.
  left->setPositionY((left->getContentSize().height - middle->getContentSize().height) / 2);
  return frame;
}

// A vertical frame whose width comes from the middle picture. Unlike the frames built around their
// centre, it has its origin at the lower left corner and a content size set, so callers can
// measure and anchor it.
engine::Node* GameUtil::makeFrame2(const std::string& name, float height) {
  engine::Node* frame = engine::Node::create();
  const std::string middleName = pieceName(name, "_02.png");
  const float width = pictureSize(middleName).width;
  frame->setContentSize({width, height});
  engine::Sprite* bottom = addPiece(frame, pieceName(name, "_03.png"), {0.5f, 0}, {width / 2, 0});
  engine::Sprite* top = addPiece(frame, pieceName(name, "_01.png"), {0.5f, 1}, {width / 2, height});
  const float bottomHeight = bottom->getContentSize().height;
  // The middle stands on the bottom piece and is stretched up to the top one: height 100 with ends
  // of 20 and 30 leaves 50. If the ends alone exceed the height, it shrinks to nothing.
  engine::Sprite* middle = addPiece(frame, middleName, {0.5f, 0}, {width / 2, bottomHeight});
  middle->setScaleY(stretch(height - bottomHeight - top->getContentSize().height,
                            middle->getContentSize().height));
  return frame;
}

// Draws an outline only, with no centre piece. Edges and corners lie inside the rectangle, so the
// outer size is exactly width by height, centred on the origin.
engine::Node* GameUtil::makeRectByThreePiece(const std::string& name, float width, float height) {
  engine::Node* frame = engine::Node::create();
  const std::string corner = pieceName(name, "_a.png");
  const engine::Size cornerSize = pictureSize(corner);
  addEdges(frame, pieceName(name, "_b.png"), pieceName(name, "_c.png"), width, height,
           cornerSize.width, cornerSize.height, false);
  addCorners(frame, corner, width, height, false);
  return frame;
}

engine::Node* GameUtil::makeFrameByFourPiece(const std::string& name, float width, float height,
                                             bool sideBar) {
  engine::Node* frame = engine::Node::create();
  const std::string corner = pieceName(name, "_01.png");
  const engine::Size cornerSize = pictureSize(corner);
  // The centre picture covers what the corners leave on both axes: 200 by 100 with corners of 20
  // leaves 160 by 60. These may go negative for a small frame; stretch then gives 0.
  const float innerWidth = width - 2 * cornerSize.width;
  const float innerHeight = height - 2 * cornerSize.height;
  engine::Sprite* centre = addPiece(frame, pieceName(name, "_04.png"), {0.5f, 0.5f}, {0, 0});
  centre->setScale(stretch(innerWidth, centre->getContentSize().width),
                   stretch(innerHeight, centre->getContentSize().height));
  addEdges(frame, pieceName(name, "_02.png"), pieceName(name, "_03.png"), width, height,
           cornerSize.width, cornerSize.height, false);
  addCorners(frame, corner, width, height, false);
  if (sideBar) {
    // The bar picture's width sets the position: a frame 300 wide and a bar 10 wide put x at 150 -
    // 5 - 2 = 143, just inside the right side.
    const engine::Size bar = pictureSize("sidebar02.png");
    const float x = width / 2 - bar.width / 2 - kSideBarInset;
    const float top = innerHeight / 2;
    // The caps sit at the two ends of the inner height, and the lower one is the same picture
    // flipped.
    engine::Sprite* topCap = addPiece(frame, "sidebar01.png", {0.5f, 1}, {x, top});
    addPiece(frame, "sidebar01.png", {0.5f, 0}, {x, -top}, {false, true});
    const float capHeight = topCap->getContentSize().height;
    // The body fills the space between the caps: inner height 180 with caps of 15 leaves 150.
    engine::Sprite* stretched = addPiece(frame, "sidebar02.png", {0.5f, 0.5f}, {x, 0});
    stretched->setScaleY(stretch(innerHeight - 2 * capHeight, bar.height));
  }
  return frame;
}

engine::Node* GameUtil::getInventoryFrameBox(float width, float height) {
  engine::Node* frame = engine::Node::create();
  // The inset is shared by both sides, 7.5 points each. The centre fills the inner rectangle, and
  // the edges and corners hang outside it, in that margin.
  const float innerWidth = width - kInventoryInset;
  const float innerHeight = height - kInventoryInset;
  engine::Sprite* centre = addPiece(frame, "inbox_center_side.png", {0.5f, 0.5f}, {0, 0});
  centre->setScale(stretch(innerWidth, centre->getContentSize().width),
                   stretch(innerHeight, centre->getContentSize().height));
  // The corner size is passed as 0 because outside corners take nothing from the length of the
  // edges, which run the full inner sides.
  addEdges(frame, "inbox_width_side.png", "inbox_high_side.png", innerWidth, innerHeight, 0, 0,
           true);
  addCorners(frame, "inbox_corner.png", innerWidth, innerHeight, true);
  return frame;
}

engine::Node* GameUtil::getInventoryFrameBack(float width, float height) {
  engine::Node* frame = engine::Node::create();
  engine::Sprite* back = addPiece(frame, "outbox.png", {0.5f, 0.5f}, {0, 0});
  back->setScale(stretch(width, back->getContentSize().width),
                 stretch(height, back->getContentSize().height));
  return frame;
}

// --- buttons

void GameUtil::createButton(const std::string& picture, const std::string& textPicture,
                            engine::Sprite** normal, engine::Sprite** pressed,
                            engine::Sprite** disabled) {
  buildButton(
      picture,
      [&textPicture]() -> engine::Node* {
        // An empty picture name means a button without text; buttonLook accepts the null.
        return textPicture.empty() ? nullptr : engine::Sprite::create(textPicture);
      },
      normal, pressed, disabled);
}

// The label is only a source: each look gets a new sprite made from it, and the label itself is
// not added to any of them.
void GameUtil::createButtonWithLabel(const std::string& picture, const engine::Label* label,
                                     engine::Sprite** normal, engine::Sprite** pressed,
                                     engine::Sprite** disabled) {
  buildButton(
      picture, [label]() -> engine::Node* { return engine::Sprite::createWithLabel(label); },
      normal, pressed, disabled);
}

void GameUtil::createButtonWithText(const std::string& picture, const std::string& text,
                                    engine::Sprite** normal, engine::Sprite** pressed,
                                    engine::Sprite** disabled) {
  buildButton(
      picture,
      [&text]() -> engine::Node* {
        // A new label is made for each look in the font of the current language, so
        // kFontByLanguage needs an entry for every value getLanguage can return. buttonLook may
        // reduce the size afterwards.
        return engine::Label::createWithTTF(text, kFontByLanguage[getLanguage()], kButtonFontSize);
      },
      normal, pressed, disabled);
}

// --- fitting

void GameUtil::setScale2Lang(engine::Node* node, int language, float factor) {
  // Does nothing unless `language` is the current one, so a screen can list one call per language.
  // The factor multiplies what is there: applying 0.9 twice gives 0.81.
  if (!node || getLanguage() != language) return;
  // A label gets a new font size and keeps its scale; any other node is scaled, with the ratio of
  // its two axes kept.
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    label->setFontSize(label->getFontSize() * factor);
  } else {
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
  }
}

void GameUtil::setScale2Width(engine::Node* node, float width) {
  if (!node) return;
  const float current = node->getBoundingBox().size.width;
  // A node that already fits is never enlarged. The second test keeps a node of almost no width
  // out of the division below.
  if (current <= width || current < 1) return;
  if (auto* label = dynamic_cast<engine::Label*>(node)) {
    // Font size 16 at 200 points wide, fitted to 100, becomes 8. The width follows the font size
    // only roughly, so the result can differ slightly from the limit.
    label->setFontSize(label->getFontSize() * width / current);
  } else {
    const float factor = width / current;
    node->setScale(node->getScaleX() * factor, node->getScaleY() * factor);
  }
}

void GameUtil::changeAnchorPoint(engine::Node* layer, const engine::Vec2& point) {
  if (!layer) return;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (window.width <= 0 || window.height <= 0) return;
  // Turns a window point into fractions: (240, 80) in a 480 by 320 window gives (0.5, 0.25). The
  // fractions are of the window, so they mark that point only on a layer of the same size.
  layer->setAnchorPoint({point.x / window.width, point.y / window.height});
}

void GameUtil::setBlendFunc(BlendType blend, engine::Node* node) {
  // The cast gives null for a null node and for anything that is not a sprite; both are left
  // alone.
  auto* sprite = dynamic_cast<engine::Sprite*>(node);
  if (!sprite) return;
  using namespace engine;
  // There is no default, so a blend type not listed keeps the sprite's present blend function.
  switch (blend) {
    // Screen gives source * (1 - destination) + destination: 0.5 over 0.5 becomes 0.75, so it
    // brightens without passing full white.
    case BlendType_Screen:
      sprite->setBlendFunc({GL_ONE_MINUS_DST_COLOR, GL_ONE});
      break;
    case BlendType_Additive:
      sprite->setBlendFunc({GL_ONE, GL_ONE});
      break;
    case BlendType_Alpha:
    case BlendType_AlphaAlso:
      sprite->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
      break;
    // An opaque source gives the plain product, 0.5 over 0.5 becoming 0.25; the second factor lets
    // more of the background through as alpha falls.
    case BlendType_Multiply:
      sprite->setBlendFunc({GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA});
      break;
    // The source is multiplied by itself before being added, so dark parts add little: 0.5 over
    // 0.25 gives 0.5.
    case BlendType_Lighten:
      sprite->setBlendFunc({GL_SRC_COLOR, GL_ONE});
      break;
  }
}

// --- runes and skills

std::string GameUtil::getRuneIcon(const UserRune* rune) {
  return rune ? gradedPicture(kRuneOptionStems, rune->rune_id, 1, rune->rune_grade) : std::string();
}

// Chosen by tile and grade, while getRuneIcon goes by rune id and grade; getRuneIconSprite lays
// one over the other.
std::string GameUtil::getRuneTileIcon(const UserRune* rune) {
  return rune ? gradedPicture(kRuneTileStems, rune->rune_tile, kFirstRuneTile, rune->rune_grade)
              : std::string();
}

std::string GameUtil::getRuneMiniTileIcon(const UserRune* rune) {
  // Passing the first tile as the value fixes the index at 0, so the mini picture is used whatever
  // the rune's own tile; only the grade varies.
  return rune ? gradedPicture(kRuneTileStems, kFirstRuneTile, kFirstRuneTile, rune->rune_grade)
              : std::string();
}

std::string GameUtil::getRuneSizeIcon(const UserRune* rune) {
  if (!rune) return std::string();
  // Depends on the tile alone, not on the grade; a tile outside the table gives an empty name.
  const int index = rune->rune_tile - kFirstRuneTile;
  if (index < 0 || index >= static_cast<int>(std::size(kRuneSizeMarks))) return std::string();
  return kRuneSizeMarks[index];
}

// Layers the tile picture, the option icon and, if asked, the shape mark, all centred. Returns
// null when the player holds no rune under `seq`, so callers must check before adding it.
engine::Sprite* GameUtil::getRuneIconSprite(int seq, bool withMark) {
  const UserRune* rune = heldRune(seq);
  if (!rune) return nullptr;
  engine::Sprite* icon = engine::Sprite::create(getRuneTileIcon(rune));
  addCentred(icon, getRuneIcon(rune));
  if (withMark) addShapeMark(icon, *rune);
  return icon;
}

engine::Sprite* GameUtil::getRuneIconSpriteGlow(int seq) {
  const UserRune* rune = heldRune(seq);
  // A missing rune and a tile without a mark both end in null.
  const ShapeMark* mark = rune ? shapeMark(*rune) : nullptr;
  if (!mark) return nullptr;
  engine::Sprite* glow = engine::Sprite::create(mark->picture);
  // Turned as addShapeMark turns it, so the glow matches the mark on the icon when laid over it.
  if (mark->turned) glow->setRotation(kTurnedMarkDegrees);
  return glow;
}

engine::Sprite* GameUtil::getRuneMiniIconSprite(int seq, bool withMark) {
  const UserRune* rune = heldRune(seq);
  if (!rune) return nullptr;
  engine::Sprite* icon = engine::Sprite::create(getRuneMiniTileIcon(rune));
  addCentred(icon, getRuneIcon(rune));
  // All mini icons share one tile picture, so this small mark is what tells the rune's size.
  const std::string sizeMark = getRuneSizeIcon(rune);
  if (!sizeMark.empty()) {
    addPiece(icon, sizeMark, {0.5f, 0.5f}, kRuneSizeMarkPosition)->setScale(kRuneSizeMarkScale);
  }
  // The mark of the first tile is used for every rune, matching the first tile's picture
  // underneath.
  if (withMark) addCentred(icon, kRuneShapeMarks[0].picture);
  return icon;
}

// Builds the rune's name followed by its grade text in brackets. Null and a rune id missing from
// the table give an empty string.
std::string GameUtil::getRuneName(const UserRune* rune) {
  const RuneData* row =
      rune ? findTableRow(DataSheet::getInstance()->m_runeDataMap, rune->rune_id) : nullptr;
  if (!row) return std::string();
  TextManager* texts = TextManager::sharedDirector();
  std::string name = texts->getText(TextKind_Text, row->rune_nm);
  name += "(";
  name += texts->getText(TextKind_Naming, rune->rune_grade + kGradeNamingOffset);
  name += ")";
  return name;
}

// Returns the skill's icon with a frame centred on it, or null when the skill has no row.
engine::Sprite* GameUtil::getSkillIconWithFrame(int skillId) {
  const skillData* skill = findSkillRow(skillId);
  if (!skill) return nullptr;
  engine::Sprite* icon = engine::Sprite::create(skill->icon + ".png");
  const char* frame = nullptr;
  // Grades 2 and 3 fix the frame by themselves; grade 1 goes on to the target. Any other grade
  // leaves the icon unframed.
  switch (skill->grade) {
    case 2:
      frame = "skill_frame_passive.png";
      break;
    case 3:
      frame = "skill_frame_leader.png";
      break;
    case 1:
      // Targets 4, 2 and 0 are picked out, and every other value falls to the single buff frame,
      // so a new target value needs its own case here.
      frame = skill->target == 4   ? "skill_frame_whole_attack.png"
              : skill->target == 2 ? "skill_frame_whole_buff.png"
              : skill->target == 0 ? "skill_frame_single_attack.png"
                                   : "skill_frame_single_buff.png";
      break;
    default:
      break;
  }
  if (frame) addCentred(icon, frame);
  return icon;
}
