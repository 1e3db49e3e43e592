// The battle HUD's popups: a pressed skill button shows its skill's popup and a
// pressed leader-skill icon its skill's, both until the touch ends.
#include "SceneTest.h"
#include "battle/ActorManager.h"
#include "battle/SkillInfoPopup.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"

namespace scenetest {
namespace {

class SceneHudTest : public SceneTest {};

// Returns the text of the first label among the direct children, which is where the popups have
// their title. Without a label it returns an empty string, so a comparison fails instead of the
// test crashing.
std::string firstLineOf(const engine::Node* popup) {
  for (const engine::Node* child : popup->getChildren()) {
    if (const auto* label = dynamic_cast<const engine::Label*>(child)) return label->getString();
  }
  return {};
}

TEST_F(SceneHudTest, APressedSkillButtonOrLeaderIconShowsItsPopupUntilTheTouchEnds) {
  // The party is read when the battle starts, so the skill has to be entered before that. Without
  // it there might be no leader icon to press.
  GameData::sharedDirector()->enterParty.members[0].skills[3] = {3001, 1};  // the leader's skill
  Scene_Game* scene = startBattle(false);
  ASSERT_TRUE(runUntil([scene] { return scene->isSkillBoxShown(); }, 900.0));
  engine::runFor(0.3, kFrame);
  const Actor* active = ActorManager::getInstance()->getActiveActor();
  ASSERT_NE(active, nullptr);
  // The popup must describe the fighter whose turn it is, so the expected skill comes from that
  // fighter's stat block and not from the party's data.
  const SkillSlot skill = active->getStatBlock().getSkill(0);
  const skillData& row = DataSheet::getInstance()->m_skillDataMap.at(skill.id);
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  // A point 20 in from the box's corner falls on the left button, which stands for skill 0.
  const engine::Vec2 onLeftButton =
      scene->getSkillBox()->getBoundingBox().origin + engine::Vec2(20.0f, 20.0f);

  touches->touchBegan(1, onLeftButton);
  engine::runFrames(1, kFrame);
  const engine::Node* popup = scene->getSkillPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->getParent(), scene->getHudLayer());
  // The popup is placed from the middle of the window: a width of 480 would give 240 - 44 = 196.
  EXPECT_FLOAT_EQ(popup->getPosition().x,
                  engine::Director::getInstance()->getWinSize().width * 0.5f - 44.0f);
  EXPECT_FLOAT_EQ(popup->getPosition().y, 80.0f);
  // A skill slot with level 0 is shown as level 1, hence the lower limit.
  EXPECT_EQ(firstLineOf(popup), SkillInfoPopup::titleOf(row, std::max(skill.level, 1)));
  // The end must carry the same touch id as the beginning, because it is this touch that holds the
  // popup open.
  touches->touchEnded(1, onLeftButton);
  engine::runFrames(1, kFrame);
  EXPECT_EQ(scene->getSkillPopup(), nullptr);
  EXPECT_TRUE(scene->isSkillBoxShown()) << "a touch on the box chooses no target";

  engine::Layer* leaders = scene->getLeaderSkillLayer();
  ASSERT_FALSE(leaders->getChildren().empty());
  const engine::Node* icon = leaders->getChildren().front();
  // The icon's box is given in the coordinates of its layer, while touches come in window
  // coordinates.
  const engine::Vec2 onIcon =
      leaders->convertToWorldSpace(icon->getBoundingBox().origin + engine::Vec2(3.0f, 3.0f));
  touches->touchBegan(2, onIcon);
  engine::runFrames(1, kFrame);
  const engine::Node* leaderPopup = scene->getLeaderSkillPopup();
  ASSERT_NE(leaderPopup, nullptr);
  EXPECT_EQ(firstLineOf(leaderPopup),
            SkillInfoPopup::titleOf(*static_cast<const skillData*>(icon->getUserData()), 1));
  touches->touchEnded(2, onIcon);
  engine::runFrames(1, kFrame);
  EXPECT_EQ(scene->getLeaderSkillPopup(), nullptr);
}

TEST_F(SceneHudTest, ThePopupTitleCarriesTheLevelUnlessALeaderSkill) {
  skillData skill;
  skill.MaxLevel = 5;
  struct Case {
    int grade;
    int level;
    const char* suffix;
  };
  // With a maximum of 5, level 2 is written out, level 5 becomes MAX, and 7, above the maximum, is
  // MAX too and not a number. Grade 3 is a leader skill and gets no suffix, whatever its level.
  const Case cases[] = {{1, 2, "(LV.2)"}, {1, 5, "(LV.MAX)"}, {2, 7, "(LV.MAX)"}, {3, 2, ""}};
  for (const Case& c : cases) {
    skill.grade = c.grade;
    EXPECT_EQ(SkillInfoPopup::titleOf(skill, c.level), skill.getName() + c.suffix)
        << c.grade << " " << c.level;
  }
}

}  // namespace
}  // namespace scenetest
