// The common text button: the base picture, the caption in the player's language and
// the three looks, wired to the given callback.
#include <gtest/gtest.h>

#include "RunningSceneTest.h"
#include "core/Language.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/TextButton.h"
#include "support/PackagedAssets.h"

namespace frameworktest {
namespace {

class TextButtonTest : public RunningSceneTest {
 protected:
  // A member, so that the pictures a test writes stay available for the whole of its body.
  test::PackagedAssets assets_;
};

// Each look is the base picture with the caption as its first child. The cast is unchecked, so
// this fits only looks built that way. The string belongs to the sprite and is returned by
// reference.
const std::string& captionOf(engine::Node* look) {
  return static_cast<engine::Sprite*>(look->getChildren().at(0))->getTextureName();
}

TEST_F(TextButtonTest, ShowsTheCaptionInThePlayersLanguageInEveryLook) {
  // The picture has to exist and the language be set before make() is called, which turns
  // text_check.png into text_check_en.png.
  assets_.writePicture("text_check_en.png", 40, 20);
  setLanguage(Language_English);
  int presses = 0;
  engine::MenuItemSprite* button =
      TextButton::make("text_check.png", [&presses](engine::Ref*) { ++presses; });
  ASSERT_NE(button, nullptr);
  for (engine::Node* look :
       {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(static_cast<engine::Sprite*>(look)->getTextureName(), "common_button.png");
    EXPECT_EQ(captionOf(look), "text_check_en.png");
  }
  button->setEnabled(false);
  EXPECT_EQ(button->getShownImage(), button->getDisabledImage()) << "a disabled look of its own";
  // Enabled again first, so that the press goes through an active button, and the count of 1 shows
  // that disabling and enabling did not call back.
  button->setEnabled(true);
  button->activate();
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace frameworktest
