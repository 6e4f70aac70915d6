// The viewer with the user's models: the slots, the digits that select
// them, the status line, Clear, the face styles and the moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "geometry/view.h"
#include "models/model.h"
#include "scene/store.h"
#include "viewer/key_loop.h"
#include "viewer/object_table.h"
#include "viewer_run.h"

namespace {

// An axis-aligned cube with one corner at the origin, so its centre lies at size / 2 on each axis.
// Points 0 to 3 lie at z = 0 and 4 to 7 above them at z = size; each face lists its corners
// anticlockwise as seen from outside.
Mesh Cube(Real size) {
  Mesh mesh;
  mesh.points = {{0, 0, 0},    {size, 0, 0},    {size, size, 0},    {0, size, 0},
                 {0, 0, size}, {size, 0, size}, {size, size, size}, {0, size, size}};
  for (const auto& face : std::vector<std::vector<std::uint32_t>>{
           {0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}})
    Add_Face(mesh, face);
  return mesh;
}

// Four corners, four triangles and six edges: the 6 in the stroke counts below, against the cube's
// 12. The triangles are wound like the cube's faces, so their normals point outward.
Mesh Tetrahedron() {
  Mesh mesh;
  mesh.points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const auto& face :
       std::vector<std::vector<std::uint32_t>>{{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}})
    Add_Face(mesh, face);
  return mesh;
}

class ModelSceneTest : public ViewerTest {
 protected:
  // The meshes as files named so, made ready as the programs make them.
  void Use(const std::vector<std::pair<std::string, Mesh>>& files) {
    // A second call in one test replaces the earlier models instead of adding to them.
    models_.clear();
    const int count = static_cast<int>(files.size());
    for (int i = 0; i < count; ++i) {
      Model model;
      std::string message;
      std::vector<std::string> warnings;
      // Models are numbered from 1, and each is told the total as well. ASSERT_TRUE returns from
      // the function it stands in, which therefore has to be void.
      ASSERT_TRUE(Prepare_Model(files[static_cast<std::size_t>(i)].second,
                                files[static_cast<std::size_t>(i)].first, i + 1, count, model,
                                message, warnings))
          << message;
      models_.push_back(std::move(model));
    }
  }
  RunEnd Run_Models(std::string_view keys, std::string_view adapter = "vga") {
    // models_ is assigned, not moved from, so one Use can serve several runs.
    models = models_;
    return Run(keys, adapter, true);
  }

  std::vector<Model> models_;
};

// The status line's second line: the mode and the name.
std::vector<std::string> Status_Texts(const std::vector<std::string>& calls) {
  std::vector<std::string> texts;
  for (const std::string& call : calls) {
    // The calls are kept whole, in drawing order, so the tests can check arguments and rely on the
    // summary coming first.
    if (Call_Name(call) == "OutTextXY" || Call_Name(call) == "OutText") texts.push_back(call);
  }
  return texts;
}

std::vector<const SceneObject*> Solids() {
  std::vector<const SceneObject*> solids;
  for (const auto& obj : Object_List()) {
    // The default object is told apart by its address. The pointers are borrowed from the list and
    // own nothing.
    if (obj.get() != &Default_Object()) solids.push_back(obj.get());
  }
  return solids;
}

TEST_F(ModelSceneTest, ModelsTakeTheSlotsInOrderWithTheirStemsAndCentres) {
  Use({{"dir/cube.off", Cube(2)}, {"tetra.stl", Tetrahedron()}, {"a_long_name.ply", Cube(1)}});
  const RunEnd end = Run_Models("");
  EXPECT_FALSE(end.ended);
  const auto& table = Object_Table();
  EXPECT_EQ(table[0].name, "Viewpoint");
  EXPECT_EQ(table[0].position, (Vec3{0, 0, 30}));
  // The directory and the extension are dropped and the rest is cut to ten characters:
  // "a_long_name" has eleven and loses its last.
  const char* names[] = {"cube", "tetra", "a_long_nam"};
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(table[i].name, names[i - 1]);
    // The span from -10 to 10 is shared equally and each model is centred in its part: with three,
    // x is -6.67, 0 and 6.67.
    EXPECT_NEAR(table[i].position.x, -10 + (2 * i - 1) * 10.0 / 3, 1e-12);
    EXPECT_NEAR(table[i].position.y, 0, 1e-12);
    ASSERT_NE(table[i].solid, nullptr);
  }
  EXPECT_EQ(table[4].solid, nullptr);
  EXPECT_EQ(table[5].solid, nullptr);
  // Newest first: model 3, 2, 1, then the default object.
  const std::vector<const SceneObject*> solids = Solids();
  // The count must hold before the elements are indexed.
  ASSERT_EQ(solids.size(), 3u);
  EXPECT_EQ(solids[0], table[3].solid);
  EXPECT_EQ(solids[2], table[1].solid);
  EXPECT_EQ(&Current_Object(), &Default_Object());
  EXPECT_EQ(View().Eye_Pos, (Vec3{0, 0, 30}));
}

// Five models fill all the slots and use styles 1 to 10; model 3, for instance, has style 5 on
// side 1 and style 6 on side 2.
TEST_F(ModelSceneTest, ModelKTakesFaceStylesTwoKMinusOneAndTwoK) {
  for (const char* adapter : {"vga", "ega", "cga", "herc"}) {
    SCOPED_TRACE(adapter);
    Use({{"a.off", Cube(1)},
         {"b.off", Cube(1)},
         {"c.off", Cube(1)},
         {"d.off", Cube(1)},
         {"e.off", Cube(1)}});
    Run_Models("", adapter);
    for (int k = 1; k <= 5; ++k) {
      for (const Polygon& q : Object_Table()[k].solid->polygons) {
        EXPECT_EQ(q.pattern1, Style_Table(2 * k - 1).pattern);
        EXPECT_EQ(q.colour1, Style_Table(2 * k - 1).colour);
        EXPECT_EQ(q.pattern2, Style_Table(2 * k).pattern);
        EXPECT_EQ(q.colour2, Style_Table(2 * k).colour);
      }
    }
  }
}

TEST_F(ModelSceneTest, DigitsSelectTheModelsAndTheOtherDigitsDoNothing) {
  Use({{"cube.off", Cube(1)}, {"tetra.off", Tetrahedron()}});
  Run_Models("2 3 9 0 1");
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  // Step 0 is the start and each key adds one, so five keys give six steps; the spaces only
  // separate keys.
  ASSERT_EQ(steps.size(), 6u);
  // Nothing but the tetrahedron is restroked, since the viewpoint selected before has no edges.
  EXPECT_EQ(Strokes(steps[1].calls), (std::vector<std::string>{"solid 6 black 6", "dashed 6"}));
  // Keys 3, 9 and 0 name no model here: no line is drawn, but the status is.
  for (const int unused : {2, 3, 4}) {
    SCOPED_TRACE(unused);
    EXPECT_EQ(Count_Calls(steps[static_cast<std::size_t>(unused)].calls, "Line"), 0);
    EXPECT_TRUE(Draws_Status(steps[static_cast<std::size_t>(unused)].calls));
  }
  // The tetrahedron's 6 edges become solid again before the cube's 12 are marked.
  EXPECT_EQ(Strokes(steps[5].calls),
            (std::vector<std::string>{"solid 6", "solid 12 black 12", "dashed 12"}));
}

TEST_F(ModelSceneTest, TheStatusLineNamesTheSelectedModelAndItsDigits) {
  Use({{"cube.off", Cube(1)}, {"tetra.off", Tetrahedron()}});
  Run_Models("2 r");
  const std::vector<KeyStep> steps = Key_Steps(Calls());
  const std::string help = "  Dir: <arrow keys> <page up>: add Z  <page down>: subtract Z";
  const std::string summary = " 1-2 object  Rotate  Move  Viewpoint  Hide edges  Clear  Quit";
  // Step 2 is the "r" key, with model 2 already selected.
  EXPECT_EQ(Status_Texts(steps[2].calls),
            (std::vector<std::string>{"OutTextXY 0 0 \"" + summary + "\"", "OutText \"Rotate \"",
                                      "OutText \"tetra\"", "OutText \"" + help + "\""}));

  // With a single model the summary shows "1" instead of a range.
  Use({{"cube.off", Cube(1)}});
  Run_Models("1");
  EXPECT_EQ(Status_Texts(Key_Steps(Calls())[1].calls)[0],
            "OutTextXY 0 0 \" 1 object  Rotate  Move  Viewpoint  Hide edges  Clear  Quit\"");
}

TEST_F(ModelSceneTest, ClearBuildsTheModelsStartAgain) {
  Use({{"cube.off", Cube(1)}, {"tetra.off", Tetrahedron()}});
  Run_Models("");
  const std::vector<std::uint8_t> start = Shown_Page();
  const Vec3 startPosition = Object_Table()[2].position;

  // The script moves and turns model 2, then moves the eye in rotate mode, so "c" has both a solid
  // and the view to restore.
  Run_Models("2 <Right>*3 r <Up> v <PgUp> c");
  EXPECT_EQ(Viewer_State().Current, 0);
  EXPECT_EQ(Object_Table()[2].position, startPosition);
  EXPECT_EQ(Solids().size(), 2u);
  EXPECT_EQ(View().Eye_Pos, (Vec3{0, 0, 30}));
  // The same picture as at the start, but drawn again in one full redraw.
  Run_Models("2 <Right>*3 r <Up> v <PgUp> c");
  const std::vector<std::uint8_t> after = Shown_Page();
  std::size_t differ = 0;
  // Each unequal byte adds one. The limit, 640 x 21 = 13440, is on how many differ, not on where
  // they lie.
  for (std::size_t i = 0; i < start.size(); ++i)
    differ += start[i] != after[i];
  // Only the status strip (the mode line) may differ.
  EXPECT_LT(differ, 640u * 21);
}

TEST_F(ModelSceneTest, MovesAndTurnsWorkOnTheSelectedModel) {
  Use({{"cube.off", Cube(1)}, {"tetra.off", Tetrahedron()}});
  Run_Models("1 <Right> <PgDn> r <Left>");
  // Two models halve the span, which puts the first at x = -5.
  const Vec3 start{-5, 0, 0};
  // Only <Right> changes x, giving -4: after "r", <Left> turns the cube and leaves its position
  // alone.
  EXPECT_NEAR(Object_Table()[1].position.x, start.x + 1, 1e-12);
  EXPECT_NEAR(Object_Table()[1].position.z, 1, 1e-12);
}

TEST_F(ModelSceneTest, RandomKeysKeepTheSelectionAmongTheModels) {
  // Fixed-seed keys of every kind over three models, the traps on: the run
  // must neither stop nor select a slot without a model, and C must bring
  // back three solids at their start.
  Use({{"cube.off", Cube(1)}, {"tetra.off", Tetrahedron()}, {"big.off", Cube(3)}});
  // The digits 4, 5, 9 and 0 are included because they have no model here.
  const std::string_view keys[] = {"1",      "2",      "3", "4",    "5",      "9",      "0",
                                   "v",      "r",      "m", "<Up>", "<Down>", "<Left>", "<Right>",
                                   "<PgUp>", "<PgDn>", "h", "c",    "x"};
  std::uint32_t state = 12345;
  std::string script;
  for (int i = 0; i < 1500; ++i) {
    // The unsigned product wraps at 2^32, so the sequence is the same on every run.
    state = state * 1664525U + 1013904223U;
    // The low eight bits are dropped because they repeat after short periods in such a generator.
    // The first state is 87628868; shifted it is 342300, and modulo the 19 keys that is 15,
    // <PgDn>.
    script += std::string(keys[(state >> 8) % std::size(keys)]) + " ";
  }
  // The script ends in a space, so the last "c" is a key of its own and the checks below see the
  // state just after it.
  const RunEnd end = Run_Models(script + "c");
  EXPECT_FALSE(end.ended) << "the program stopped with " << end.exitCode;
  EXPECT_EQ(Viewer_State().Current, 0);
  EXPECT_EQ(Solids().size(), 3u);
  for (int i = 1; i <= 3; ++i)
    EXPECT_NEAR(Object_Table()[static_cast<std::size_t>(i)].position.x,
                -10 + (2 * i - 1) * 10.0 / 3, 1e-9);
}

}  // namespace
