// Model files read again while the program waits (solids --watch), on the
// memory display: the script's Look steps are the display's looks at the
// files, and the files change between the start and the run.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "models/load_models.h"
#include "scene/store.h"
#include "tools/key_script.h"
#include "viewer/key_loop.h"
#include "viewer/object_table.h"
#include "viewer/watched_files.h"
#include "viewer_run.h"

namespace {

namespace fs = std::filesystem;

// Three shapes in one box, [-1, 1] on every axis, with corners of the box
// farthest from its centre: a version of one is placed as a file of the
// other would be on its own.
constexpr std::string_view cube =
    "OFF\n8 6 0\n-1 -1 -1\n1 -1 -1\n1 1 -1\n-1 1 -1\n-1 -1 1\n1 -1 1\n1 1 1\n-1 1 1\n"
    "4 0 3 2 1\n4 4 5 6 7\n4 0 1 5 4\n4 1 2 6 5\n4 2 3 7 6\n4 3 0 4 7\n";
constexpr std::string_view pyramid =
    "OFF\n5 5 0\n-1 -1 -1\n1 -1 -1\n1 -1 1\n-1 -1 1\n0 1 0\n"
    "4 0 1 2 3\n3 0 4 1\n3 1 4 2\n3 2 4 3\n3 3 4 0\n";
constexpr std::string_view broken = "OFF\n3 1 0\n0 0 0\n1 0 0\n";

// Where obj lies in Object_List, newest first.
std::size_t Place_In_List(const SceneObject* obj) {
  std::size_t place = 0;
  for (const auto& listed : Object_List()) {
    if (listed.get() == obj) return place;
    ++place;
  }
  return place;
}

class ModelWatchTest : public ViewerTest {
 protected:
  void SetUp() override {
    folder_ = fs::path(testing::TempDir()) /
              ("model_watch_" +
               std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::create_directories(folder_);
  }
  void TearDown() override {
    ViewerTest::TearDown();
    fs::remove_all(folder_);
  }

  std::string Write(const std::string& name, std::string_view text) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Reads the files as the program does at start, watching them.
  void Start(const std::vector<std::string>& paths) {
    watch_.emplace(paths, models_, [this](std::string_view line) { told_.emplace_back(line); });
    std::string message;
    std::vector<std::string> warnings;
    ASSERT_TRUE(Load_Model_Files(paths, models_, message, warnings)) << message;
    models = models_;
    watch = &*watch_;
  }

  // The picture of the same keys with the file as it is now read at start.
  std::vector<std::uint8_t> Fresh_Picture(const std::vector<std::string>& paths,
                                          std::string_view keys) {
    std::vector<Model> fresh;
    std::string message;
    std::vector<std::string> warnings;
    EXPECT_TRUE(Load_Model_Files(paths, fresh, message, warnings)) << message;
    ModelWatch* const watching = watch;
    models = fresh;
    watch = nullptr;
    Run(keys);
    models = models_;
    watch = watching;
    return Shown_Page();
  }

  // Runs the keys, then the looks.
  void Run_With_Looks(std::string_view keys, int looks) {
    KeyScript script = Parse_Key_Script(keys);
    ASSERT_TRUE(script.ok) << script.error;
    script.inputs.insert(script.inputs.end(), static_cast<std::size_t>(looks),
                         ScriptInput{ScriptInput::Kind::Look});
    Run_Inputs(script.inputs, "vga", true);
  }

  fs::path folder_;
  std::vector<Model> models_;
  std::optional<WatchedFiles> watch_;
  std::vector<std::string> told_;
};

// A save is read at the second look that finds it, and the model is built
// again where it was: the eye, the selection and the mode stay, and the
// picture is the one the new file would give from the start.
TEST_F(ModelWatchTest, AChangedFileIsRebuiltInPlace) {
  const std::vector<std::string> paths = {Write("a.off", cube), Write("b.off", cube)};
  Start(paths);
  const std::string keys = "<PgUp> <Left> 1 r";
  // The first model: behind the second in the list, which runs newest first.
  Write("a.off", pyramid);
  Run_With_Looks(keys, 1);
  EXPECT_EQ(Count_Calls(After_Last(Calls(), "ReadKey"), "Line"), 0) << "one look reads nothing";
  EXPECT_EQ(Place_In_List(Object_Table()[1].solid), 1U);
  Run_With_Looks(keys, 2);
  EXPECT_GT(Count_Calls(After_Last(Calls(), "ReadKey"), "Line"), 0);
  EXPECT_EQ(Place_In_List(Object_Table()[1].solid), 1U);
  EXPECT_EQ(Viewer_State().Current, 1);
  EXPECT_TRUE(Viewer_State().Rotate_Mode);
  EXPECT_TRUE(told_.empty());
  EXPECT_EQ(Display().Note(), "");
  const std::vector<std::uint8_t> reloaded = Shown_Page();
  EXPECT_EQ(reloaded, Fresh_Picture(paths, keys));
}

// A version that cannot be shown is told, noted beside the picture, and
// leaves the picture untouched; the next good one clears the note.
TEST_F(ModelWatchTest, ABadVersionKeepsTheLastGoodModel) {
  const std::vector<std::string> paths = {Write("m.off", cube)};
  Start(paths);
  Run("1", "vga", true);
  const std::vector<std::uint8_t> before = Shown_Page();
  const std::vector<std::string> calls = Calls();
  Write("m.off", broken);
  Run_With_Looks("1", 2);
  ASSERT_EQ(told_.size(), 1U);
  EXPECT_NE(told_[0].find("m.off:"), std::string::npos) << told_[0];
  EXPECT_EQ(Display().Note(), told_[0]);
  EXPECT_EQ(Shown_Page(), before);
  EXPECT_EQ(Calls(), calls) << "nothing drawn for it";
  // Good again: read once it has settled, the note goes.
  Write("m.off", pyramid);
  Run_With_Looks("1", 2);
  EXPECT_EQ(Display().Note(), "");
  EXPECT_EQ(told_.size(), 1U);
}

// A file removed is a change too: its absence is told, and the file written
// again is read as any other version.
TEST_F(ModelWatchTest, AFileRemovedAndWrittenAgainIsFollowed) {
  const std::vector<std::string> paths = {Write("m.off", cube)};
  Start(paths);
  fs::remove(paths[0]);
  Run_With_Looks("", 2);
  ASSERT_EQ(told_.size(), 1U);
  EXPECT_NE(Display().Note(), "");
  Write("m.off", pyramid);
  Run_With_Looks("", 2);
  EXPECT_EQ(Display().Note(), "");
  EXPECT_EQ(Shown_Page(), Fresh_Picture(paths, ""));
}

// The hidden-line view waits for files too: a bad version leaves it on the
// screen, a good one ends it as a key would, with the new model drawn.
TEST_F(ModelWatchTest, AGoodVersionEndsTheHiddenLineView) {
  const std::vector<std::string> paths = {Write("m.off", cube)};
  Start(paths);
  Run("h");
  const std::vector<std::uint8_t> hidden = Shown_Page();
  Write("m.off", broken);
  Run_With_Looks("h", 2);
  EXPECT_EQ(Shown_Page(), hidden);
  EXPECT_NE(Display().Note(), "");
  Write("m.off", pyramid);
  Run_With_Looks("h", 2);
  EXPECT_EQ(Display().Note(), "");
  EXPECT_EQ(Shown_Page(), Fresh_Picture(paths, "h x"));
}

// Clear builds the models from their last good versions.
TEST_F(ModelWatchTest, ClearBuildsTheLastVersion) {
  const std::vector<std::string> paths = {Write("m.off", cube)};
  Start(paths);
  Write("m.off", pyramid);
  KeyScript script = Parse_Key_Script("1 <Right>");
  script.inputs.insert(script.inputs.end(), 2, ScriptInput{ScriptInput::Kind::Look});
  const KeyScript clear = Parse_Key_Script("c");
  script.inputs.insert(script.inputs.end(), clear.inputs.begin(), clear.inputs.end());
  Run_Inputs(script.inputs);
  EXPECT_EQ(Shown_Page(), Fresh_Picture(paths, "1 <Right> c"));
}

}  // namespace
