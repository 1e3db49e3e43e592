/*
 * Turns a map name into a theme and fills two layers supplied by the caller with that theme's
 * scenery. themeOf makes the choice; create then builds the object, whose initWithLayers either
 * adds the two training pictures or looks up the animation lists for front and back. The scenery
 * becomes children of the supplied layers, not of the GameBackGround itself, which keeps only the
 * theme.
 */
#include "battle/GameBackGround.h"

#include <initializer_list>

#include "core/GameConstants.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr float kLayoutWidth = kDesignWidth;
constexpr int kScreenBlend = 0;

struct ThemeName {
  const char* mapFile;
  GameBackGround::Theme theme;
};
const ThemeName kThemeNames[] = {
    {"battle_grass", GameBackGround::Grass},    {"battle_jungle", GameBackGround::Jungle},
    {"battle_cave", GameBackGround::Cave},      {"battle_machine", GameBackGround::Machine},
    {"battle_desert", GameBackGround::Dessert}, {"battle_volcano", GameBackGround::Volcano},
    {"battle_frozen", GameBackGround::Ice},     {"battle_temple", GameBackGround::Temple},
};

// File names follow neither the map names nor the enum: "battle_grass" gives Grass, whose files
// are called "glassland".
struct ThemeFiles {
  GameBackGround::Theme theme;
  const char* file;
  std::initializer_list<const char*> front;
  std::initializer_list<const char*> back;
};
const ThemeFiles kThemeFiles[] = {
    {GameBackGround::Cave, "cave", {"front_1"}, {"back_1", "middle_2", "middle_1_screen"}},
    {GameBackGround::Dessert, "desert", {"front_1"}, {"back_1", "middle_1"}},
    {GameBackGround::Grass, "glassland", {"front_1"}, {"back_1", "middle_1"}},
    {GameBackGround::Ice,
     "ice",
     {"front_2", "front_1_screen"},
     {"back_2", "back_1_screen", "middle_1"}},
    {GameBackGround::Jungle, "jungle01", {"front"}, {"back_1", "middle_2", "middle_1_screen"}},
    {GameBackGround::Machine, "machine", {"front"}, {"back_1", "middle_1"}},
    {GameBackGround::Temple, "temple", {"front_2", "front_1_screen"}, {"back_1", "middle_1"}},
    {GameBackGround::Volcano,
     "volcano",
     {"front_2", "front_1_screen"},
     {"back_2", "back_1_screen", "middle_2", "middle_1_screen"}},
};

bool endsWith(const std::string& text, const std::string& tail) {
  // The size test must come first: for "front" and "_screen" the unsigned subtraction 5 - 7 would
  // wrap round to a huge start position.
  return text.size() >= tail.size() &&
         text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Each animation is an instance of its own at the layout's bottom centre, looping.
void addAnimations(engine::Layer* layer, const std::string& file,
                   std::initializer_list<const char*> animations) {
  for (const char* name : animations) {
    engine::SkeletonAnimation* scenery =
        engine::SkeletonAnimation::createWithFile(file + ".json", file + ".atlas", 0.5f);
    scenery->setPosition(240.0f, 0.0f);
    scenery->setAnimation(0, name, true);
    // The name alone decides the blend mode: "front_1_screen" gets it, "front_1" does not.
    if (endsWith(name, "_screen")) scenery->setBlendMode(kScreenBlend);
    layer->addChild(scenery);
  }
}

}  // namespace

// The match is exact and case-sensitive.
GameBackGround::Theme GameBackGround::themeOf(const std::string& mapFile) {
  for (const ThemeName& entry : kThemeNames) {
    if (mapFile == entry.mapFile) return entry.theme;
  }
  return Traning;
}

GameBackGround* GameBackGround::create(Theme theme, engine::Layer* back, engine::Layer* front) {
  auto* background = new GameBackGround();
  return engine::autoreleasedOrNull(background, background->initWithLayers(theme, back, front));
}

bool GameBackGround::initWithLayers(Theme theme, engine::Layer* back, engine::Layer* front) {
  // Both layers are required; if either is null, nothing is added.
  if (!init() || !back || !front) return false;
  theme_ = theme;
  if (theme == Traning) {
    const float scale = engine::Director::getInstance()->getWinSize().width / kLayoutWidth;
    // The layers themselves are scaled, so anything else put in them is scaled too.
    back->setScale(scale);
    front->setScale(scale);
    for (const char* picture : {"ct_base.png", "ct_front1.png"}) {
      engine::Sprite* ground = engine::Sprite::create(picture);
      // With the anchor at the bottom centre, the position below sets the middle of the picture's
      // lower edge.
      ground->setAnchorPoint({0.5f, 0.0f});
      ground->setPosition(240.0f, 0.0f);
      back->addChild(ground);
    }
    return true;
  }
  for (const ThemeFiles& files : kThemeFiles) {
    // A theme with no row in the table would add no scenery and still succeed.
    if (files.theme != theme) continue;
    addAnimations(front, files.file, files.front);
    addAnimations(back, files.file, files.back);
  }
  return true;
}
