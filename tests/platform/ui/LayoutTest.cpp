/*
 * Checks where LayoutSystem::Apply puts the children of grid and vertical groups. Each test sets
 * the canvas scale, configures a group, adds children and only then calls Apply, since the results
 * are read from the children's transforms afterwards. Group settings are given in design units and
 * multiplied by the canvas scale, while the rects themselves are already in scaled units. Most
 * expectations compare world corners against the parent's upper-left corner, so they hold whatever
 * pivot or anchors a child has.
 */
#include <gtest/gtest.h>

#include "platform/scene/Scene.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// The corners run from lower left by way of lower right and upper right, which puts the upper left
// at index 3. Offsets down from it are negative, since y grows upwards.
Vector2 UpperLeft(const RectTransform& rect) {
    Vector2 corners[4];
    rect.WorldCorners(corners);
    return corners[3];
}

// Subtracts opposite corners, so the result is the size actually laid out, including what
// stretched anchors add, and not just the size delta.
Vector2 Size(const RectTransform& rect) {
    Vector2 corners[4];
    rect.WorldCorners(corners);
    return corners[2] - corners[0];
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 900-unit-wide row across the screen, 400 units tall, as the play field's rows are.
struct Row {
    explicit Row(Vector2 screen) : scene(screen) {
        // Gives 1 for a 900-wide screen and 1.2 for a 1080-wide one. It has to come before the
        // size delta below, which reads it back to make the row as wide as the screen.
        scene.SetCanvasScale(screen.x / 900.0f);
        row = &scene.CreateObject("Row");
        row->transform().SetSizeDelta(Vector2{900.0f, 400.0f} * scene.canvasScale());
        grid = &row->AddComponent<GridLayoutGroup>();
    }
    GameObject& AddCell(const char* name, Vector2 pivot = {0.5f, 0.5f}) {
        GameObject& cell = scene.CreateObject(name, row);
        cell.transform().SetPivot(pivot);
        cell.transform().SetAnchoredPosition({333.0f, -77.0f});  // wherever the pool left it
        return cell;
    }
    Scene scene;
    GameObject* row;
    GridLayoutGroup* grid;
};

class GridAtScale : public ::testing::TestWithParam<Vector2> {};

// The inactive cell must take no slot, so "c" moves up into the third column and "d" wraps to the
// second row. The corner pivots of "b" and "d" show that the layout allows for the pivot when it
// places a cell.
TEST_P(GridAtScale, FixedColumnsPlaceActiveChildrenRowByRowInScaledCells) {
    Row r(GetParam());
    const float s = r.scene.canvasScale();
    r.grid->SetCellSize({200.0f, 100.0f});
    r.grid->SetSpacing({10.0f, 20.0f});
    // The first value moves cells right and the third moves them down, as the 5 and the 7 in the
    // expected positions show.
    r.grid->SetPadding({5.0f, 0.0f, 7.0f, 0.0f});
    r.grid->SetFixedColumnCount(3);
    GameObject* cells[5] = {&r.AddCell("a"), &r.AddCell("b", {0.0f, 0.0f}), &r.AddCell("hidden"), &r.AddCell("c"),
                            &r.AddCell("d", {1.0f, 1.0f})};
    cells[2]->SetActive(false);

    LayoutSystem layout;
    layout.Apply(r.scene);

    const Vector2 origin = UpperLeft(r.row->transform());
    const GameObject* placed[4] = {cells[0], cells[1], cells[3], cells[4]};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(placed[i]->name());
        const int col = i % 3;
        const int row = i / 3;
        // A column step is 200 + 10 and a row step 100 + 20. The last cell has i = 3, so column 0
        // and row 1, and sits at (5, -127) in design units, or (6, -152.4) at scale 1.2.
        ExpectNear(UpperLeft(placed[i]->transform()),
                   origin + Vector2{(5.0f + col * 210.0f) * s, -(7.0f + row * 120.0f) * s});
        ExpectNear(Size(placed[i]->transform()), Vector2{200.0f, 100.0f} * s);
    }
}

TEST_P(GridAtScale, CentredAlignmentCentresTheUsedCells) {
    Row r(GetParam());
    const float s = r.scene.canvasScale();
    r.grid->SetCellSize({180.0f, 100.0f});
    // Five columns of 180 would fill the 900 units and leave nothing to centre. The expected 270
    // is (900 - 2 x 180) / 2, so only the columns in use may count.
    r.grid->SetFixedColumnCount(5);
    r.grid->SetChildAlignment(Alignment::MiddleCenter);
    GameObject& a = r.AddCell("a");
    GameObject& b = r.AddCell("b");

    LayoutSystem layout;
    layout.Apply(r.scene);

    // Two cells of 180 in a 900-wide, 400-tall row: 270 free on each side, 150 above.
    const Vector2 origin = UpperLeft(r.row->transform());
    ExpectNear(UpperLeft(a.transform()), origin + Vector2{270.0f * s, -150.0f * s});
    ExpectNear(UpperLeft(b.transform()), origin + Vector2{450.0f * s, -150.0f * s});
}

// The width is an exact fit, so a column count that rounds down after scaling must not lose the
// third column to float error. The third cell therefore starts at 600, and the fourth wraps to the
// start of the next row, 50 lower.
TEST_P(GridAtScale, FlexibleFitsAsManyColumnsAsTheWidthHolds) {
    Row r(GetParam());
    const float s = r.scene.canvasScale();
    r.grid->SetCellSize({300.0f, 50.0f});  // exactly three fit the 900 units
    r.grid->SetFlexible();
    GameObject* cells[4] = {&r.AddCell("a"), &r.AddCell("b"), &r.AddCell("c"), &r.AddCell("d")};

    LayoutSystem layout;
    layout.Apply(r.scene);

    const Vector2 origin = UpperLeft(r.row->transform());
    ExpectNear(UpperLeft(cells[2]->transform()), origin + Vector2{600.0f * s, 0.0f});
    ExpectNear(UpperLeft(cells[3]->transform()), origin + Vector2{0.0f, -50.0f * s});
}

// Scale 1 alone would hide a setting that is not multiplied; the 1080-wide screen repeats each
// test at 1.2.
INSTANTIATE_TEST_SUITE_P(Screens, GridAtScale, ::testing::Values(Vector2{900.0f, 1600.0f}, Vector2{1080.0f, 1920.0f}));

// Switches off one condition at a time: first the component on an active object, then the object
// with its component enabled again. The cell starts at an odd position that no layout would give
// it, so an exact match proves it was not touched.
TEST(LayoutSystem, SkipsInactiveAndDisabledGroups) {
    Row r({900.0f, 1600.0f});
    r.grid->SetCellSize({100.0f, 100.0f});
    GameObject& cell = r.AddCell("a");
    const Vector2 before = cell.transform().anchoredPosition();

    LayoutSystem layout;
    r.grid->SetEnabled(false);
    layout.Apply(r.scene);
    EXPECT_EQ(cell.transform().anchoredPosition(), before);

    r.grid->SetEnabled(true);
    r.row->SetActive(false);
    layout.Apply(r.scene);
    EXPECT_EQ(cell.transform().anchoredPosition(), before);
}

TEST(VerticalLayout, StacksChildrenWithScaledPaddingAndNegativeSpacing) {
    Scene scene({720.0f, 1280.0f});
    scene.SetCanvasScale(0.8f);
    GameObject& node = scene.CreateObject("node");
    node.transform().SetSizeDelta({200.0f, 300.0f});
    auto& vertical = node.AddComponent<VerticalLayoutGroup>();
    vertical.SetChildAlignment(Alignment::UpperCenter);
    GameObject& text = scene.CreateObject("Text", &node);
    text.transform().SetSizeDelta({120.0f, 50.0f});
    GameObject& star = scene.CreateObject("Star", &node);
    star.transform().SetSizeDelta({40.0f, 40.0f});

    // What the block does on a narrow screen, at run time.
    RectOffset padding = vertical.padding();
    padding.top = 30.0f;
    vertical.SetPadding(padding);
    vertical.SetSpacing(-10.0f);

    LayoutSystem layout;
    layout.Apply(scene);

    const Vector2 top = UpperLeft(node.transform());
    // Padding and spacing are scaled, the children's own sizes are not: 30 x 0.8 = 24 down, and
    // (200 - 120) / 2 = 40 across. The star follows the 50-high text with a spacing of -10 x 0.8 =
    // -8, so it overlaps the text by 8 and starts at -66.
    ExpectNear(UpperLeft(text.transform()), top + Vector2{40.0f, -24.0f});
    ExpectNear(UpperLeft(star.transform()), top + Vector2{80.0f, -24.0f - 50.0f + 8.0f});
    ExpectNear(Size(star.transform()), {40.0f, 40.0f});
}

TEST(VerticalLayout, KeepsTheSizeOfAStretchedChild) {
    Scene scene({900.0f, 1600.0f});
    GameObject& node = scene.CreateObject("node");
    node.transform().SetSizeDelta({200.0f, 300.0f});
    node.AddComponent<VerticalLayoutGroup>();
    GameObject& fill = scene.CreateObject("fill", &node);
    // Stretched across the parent, so its width is the parent's 200 plus a size delta of 0. A
    // layout that read the size delta as the width would collapse it to nothing.
    fill.transform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    fill.transform().SetSizeDelta({0.0f, 60.0f});

    LayoutSystem layout;
    layout.Apply(scene);
    // The second pass starts from what the first one wrote, so a size that shrinks or grows with
    // each frame would show here.
    layout.Apply(scene);

    ExpectNear(Size(fill.transform()), {200.0f, 60.0f});
    ExpectNear(UpperLeft(fill.transform()), UpperLeft(node.transform()));
}

}  // namespace
