// One mesh in every form a file can give it draws the same pictures: the
// written fixtures' triangles as OFF, as glTF with its .bin beside it, as
// glTF with its buffer in a data URI, as GLB and as 3MF, in both views.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/load_models.h"
#include "viewer_run.h"

namespace {

class ModelFormsTest : public ViewerTest {
 protected:
  // The visual page after keys, with the file at path as the scene.
  std::vector<std::uint8_t> Picture(const std::string& path, std::string_view keys) {
    std::vector<Model> loaded;
    std::string message;
    std::vector<std::string> warnings;
    EXPECT_TRUE(Load_Model_Files(std::vector<std::string>{path}, loaded, message, warnings))
        << message;
    EXPECT_TRUE(warnings.empty());
    models = loaded;
    Run(keys);
    std::vector<std::uint8_t> page = Shown_Page();
    TearDown();
    return page;
  }
};

TEST_F(ModelFormsTest, EveryFormGivesTheSamePictureInBothViews) {
  const std::string folder = std::string(SOLIDS_WRITTEN_FIXTURES) + "/";
  for (const std::string stem : {"cube", "l_prism"}) {
    for (const std::string keys : {"r <Up> <Left>", "r <Up> <Left> h"}) {
      const std::vector<std::uint8_t> off = Picture(folder + stem + "_triangles.off", keys);
      for (const std::string form : {".gltf", "_embedded.gltf", ".glb", ".3mf"}) {
        std::string path = folder;
        path.append(stem).append(form);
        EXPECT_EQ(Picture(path, keys), off) << path << " keys " << keys;
      }
    }
  }
}

}  // namespace
