/*
 * Builds small trees of groups and rectangles and checks child order, ownership, coordinate
 * conversion and the dumped form. Groups share ownership of their children, so the tests watch who
 * still holds an object as well as where it sits. Positions pass through the object's own
 * transform and then its parents' to reach content coordinates.
 */
#include <gtest/gtest.h>

#include "engine/display/Group.h"
#include "engine/display/Shapes.h"
#include "engine/display/Stage.h"

namespace engine {
namespace {

std::vector<std::string> names(const Group& g) {
  std::vector<std::string> out;
  for (const auto& c : g.children()) out.push_back(c->name);
  return out;
}

GroupPtr abc() {
  auto g = Group::create();
  for (const char* n : {"a", "b", "c"}) make<Rect>(g, 10, 10)->name = n;
  return g;
}

// The child list is the drawing order, with the front at its end, and indices start at 0. After
// the first move the list is b, c, a, so child(2) is "a" again and toBack restores the start.
TEST(Group, ZOrderOperations) {
  auto g = abc();
  g->toFront(g->child(0));
  EXPECT_EQ(names(*g), (std::vector<std::string>{"b", "c", "a"}));
  g->toBack(g->child(2));
  EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "b", "c"}));
  auto d = std::make_shared<Rect>(1, 1);
  d->name = "d";
  g->insert(1, d);
  EXPECT_EQ(names(*g), (std::vector<std::string>{"a", "d", "b", "c"}));
  // An index past the end is accepted and the object still goes in, making five children.
  g->insert(99, std::make_shared<Rect>(1, 1));
  EXPECT_EQ(g->numChildren(), 5u);
}

// A move takes the object out of its old group without marking it removed, unlike remove().
TEST(Group, InsertingIntoAnotherGroupMovesTheObject) {
  auto g1 = abc(), g2 = Group::create();
  auto b = g1->child(1);
  g2->insert(b);
  EXPECT_EQ(names(*g1), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(b->parent(), g2);
  EXPECT_FALSE(b->isRemoved());
}

TEST(Group, RemovingAGroupMarksEverythingInsideRemovedAndReleasesIt) {
  auto root = Group::create();
  auto inner = Group::create(root);
  // A weak pointer, so the test itself does not keep the leaf alive and can see when its last
  // owner lets go.
  std::weak_ptr<DisplayObject> leaf = make<Rect>(inner, 1, 1);
  const auto generation = leaf.lock()->removalGeneration();
  root->remove(inner);
  ASSERT_FALSE(leaf.expired());  // `inner` still holds it
  EXPECT_TRUE(leaf.lock()->isRemoved());
  // The number changes on removal, so one noted earlier no longer matches.
  EXPECT_NE(leaf.lock()->removalGeneration(), generation);
  inner.reset();
  EXPECT_TRUE(leaf.expired());
  EXPECT_EQ(root->numChildren(), 0u);
}

// Either insert would close a loop of parents, so both are ignored and the tree stays as it was.
TEST(Group, CannotContainItself) {
  auto outer = Group::create();
  auto inner = Group::create(outer);
  inner->insert(outer);
  inner->insert(inner);
  EXPECT_EQ(inner->numChildren(), 0u);
  EXPECT_EQ(outer->parent(), nullptr);
}

TEST(Group, FindsByNameDepthFirst) {
  auto root = Group::create();
  auto inner = Group::create(root);
  make<Rect>(inner, 1, 1)->name = "deep";
  EXPECT_NE(root->findByName("deep"), nullptr);
  EXPECT_EQ(root->findByName("none"), nullptr);
}

TEST(DisplayObject, ContentBoundsFollowAnchorScaleAndParents) {
  auto root = Group::create();
  root->x = 100;
  root->y = 50;
  auto r = make<Rect>(root, 20, 10);
  r->anchorX = 0;
  r->anchorY = 0;
  r->xScale = 2;
  const Bounds b = r->contentBounds();
  EXPECT_DOUBLE_EQ(b.xMin, 100);
  EXPECT_DOUBLE_EQ(b.yMin, 50);
  // Width 20 scaled by 2 is 40, starting at the parent's 100 because the anchor is the left edge.
  EXPECT_DOUBLE_EQ(b.xMax, 140);
  EXPECT_DOUBLE_EQ(b.yMax, 60);
  const Bounds gb = root->contentBounds();
  EXPECT_DOUBLE_EQ(gb.width(), 40);
}

TEST(DisplayObject, ContentToLocalInvertsRotationAndScale) {
  auto g = Group::create();
  g->x = 10;
  g->rotation = 90;
  g->xScale = g->yScale = 2;
  auto r = make<Rect>(g, 4, 4);
  const Point local{1.5, -0.5};
  const Point content = r->localToContent(local);
  const Point back = r->contentToLocal(content);
  EXPECT_NEAR(back.x, local.x, 1e-9);
  EXPECT_NEAR(back.y, local.y, 1e-9);
  // Rotated 90 degrees clockwise on screen: local +x points down.
  const Point px = r->localToContent({1, 0});
  // (1, 0) doubles to (2, 0), turns to (0, 2) and shifts by the group's x of 10, giving (10, 2).
  // The tolerance allows for rounding in the rotation.
  EXPECT_NEAR(px.x, 10, 1e-9);
  EXPECT_NEAR(px.y, 2, 1e-9);
}

TEST(Stage, DumpRecordsGeometryAndChildren) {
  Stage stage;
  auto r = make<Rect>(stage.overlay(), 30, 20);
  r->name = "box";
  r->x = 12.5;
  r->alpha = 0.25;
  const auto d = dumpTree(*stage.root());
  EXPECT_EQ(d["type"], "group");
  // The overlay is the root's second child, so the box is reached through index 1 and then 0.
  const auto& overlay = d["children"][1];
  EXPECT_EQ(overlay["name"], "overlay");
  const auto& box = overlay["children"][0];
  EXPECT_EQ(box["type"], "rect");
  EXPECT_EQ(box["name"], "box");
  EXPECT_DOUBLE_EQ(box["x"].get<double>(), 12.5);
  EXPECT_EQ(box["width"], 30);
  EXPECT_DOUBLE_EQ(box["alpha"].get<double>(), 0.25);
  EXPECT_EQ(box["visible"], true);
}

}  // namespace
}  // namespace engine
