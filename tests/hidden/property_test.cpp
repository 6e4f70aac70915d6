// The painter's picture against an independent depth buffer of the same
// faces, over many random scenes. Away from the outlines that FillPoly draws,
// every pixel must show the nearest face: always for faces that neither
// pierce each other nor overlap in a cycle; for piercing and cyclic scenes
// the agreement is measured and reported.
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "geometry/view.h"
#include "hidden/painter.h"
#include "platform/graphics.h"
#include "tests/hidden/support.h"
#include "tests/support/depth_buffer.h"
#include "tests/support/random_scenes.h"

namespace {

// Pairs seen in both orders on fewer pixels than this only touch.
constexpr long piercePixels = 3;

enum class Kind { clean, cyclic, piercing };

struct Tally {
  int scenes = 0;
  int perfectScenes = 0;
  Agreement pixels;
  PaintCounts counts;
  long overlappingPairs = 0;
  long misorderedPairs = 0;  // the nearer face has the larger maxZ
  Real worstPercent = 100.0;
};

Real Max_Depth(const std::vector<Vec3>& face) {
  Real deepest = -1e30;
  for (Vec3 p : face) {
    Project_Point(p);
    if (p.z > deepest) deepest = p.z;
  }
  return deepest;
}

// Whether the "drawn before" relation of the pairs that do not pierce has a
// cycle: face j must be drawn before face i when i hides part of j.
bool Has_Cycle(const std::vector<std::vector<long>>& inFront) {
  const std::size_t n = inFront.size();
  std::vector<int> state(n, 0);  // 0 unseen, 1 on the path, 2 done
  std::function<bool(std::size_t)> visit = [&](std::size_t i) {
    state[i] = 1;
    for (std::size_t j = 0; j < n; ++j) {
      if (inFront[i][j] == 0 || inFront[j][i] >= piercePixels) continue;
      if (state[j] == 1) return true;
      if (state[j] == 0 && visit(j)) return true;
    }
    state[i] = 2;
    return false;
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (state[i] == 0 && visit(i)) return true;
  }
  return false;
}

class PainterAgainstDepthBuffer : public GraphicsTest {
 protected:
  // Paints the faces with Draw_Hidden, renders them with the depth buffer,
  // and adds the comparison to the tally of the scene's kind.
  Kind Paint_And_Compare(const std::vector<std::vector<Vec3>>& faces, Tally (&tallies)[3]) {
    SceneObject obj;
    for (std::size_t i = 0; i < faces.size(); ++i) {
      const auto colour = static_cast<std::uint8_t>(i % 15 + 1);
      Add_Face(obj, faces[i], colour, colour);
    }
    ClearDevice();
    display.Clear_Calls();
    FaceList list;
    Collect_Faces(list, obj);
    PaintCounts counts;
    Draw_Hidden(std::move(list), counts);

    const Picture painted = Painted_Picture();
    SceneObject* const objects[] = {&obj};
    const std::vector<const Polygon*> polygons = All_Faces(objects);
    const DepthPicture expected = Render_Depth_Buffer(polygons, painted.width, painted.height);
    const Agreement agreement = Compare(
        painted, expected.picture, Outline_Mask(display.Calls(), painted.width, painted.height));

    // Polygons run newest first: face i is polygon n - 1 - i.
    const std::size_t n = faces.size();
    bool pierce = false;
    long overlapping = 0;
    long misordered = 0;
    for (std::size_t i = 0; i < n; ++i) {
      for (std::size_t j = 0; j < n; ++j) {
        const long front = expected.inFront[i][j];
        const long back = expected.inFront[j][i];
        if (front >= piercePixels && back >= piercePixels) pierce = true;
        if (i < j && (front > 0 || back > 0)) ++overlapping;
        if (front > 0 && back == 0 && Max_Depth(faces[n - 1 - i]) > Max_Depth(faces[n - 1 - j])) {
          ++misordered;
        }
      }
    }
    const Kind kind =
        pierce ? Kind::piercing : (Has_Cycle(expected.inFront) ? Kind::cyclic : Kind::clean);
    Tally& t = tallies[static_cast<int>(kind)];
    ++t.scenes;
    if (agreement.agreed == agreement.compared) ++t.perfectScenes;
    t.pixels.compared += agreement.compared;
    t.pixels.agreed += agreement.agreed;
    t.worstPercent = std::min(t.worstPercent, agreement.Percent());
    t.counts.comparisons += counts.comparisons;
    t.counts.overlapTests += counts.overlapTests;
    t.counts.moves += counts.moves;
    t.counts.splitsOfQ += counts.splitsOfQ;
    t.counts.splitsOfP += counts.splitsOfP;
    t.counts.forcedPaints += counts.forcedPaints;
    t.overlappingPairs += overlapping;
    t.misorderedPairs += misordered;
    return kind;
  }

  static void Report(const char* title, const Tally& t) {
    std::printf(
        "%-9s scenes %4d, all pixels right in %4d; pixels %.4f%% of %ld (worst scene %.2f%%); "
        "pairs overlapping %ld, out of maxZ order %ld; moves %ld, splits of Q %ld, of P %ld, "
        "forced paints %ld\n",
        title, t.scenes, t.perfectScenes, t.pixels.Percent(), t.pixels.compared, t.worstPercent,
        t.overlappingPairs, t.misorderedPairs, t.counts.moves, t.counts.splitsOfQ,
        t.counts.splitsOfP, t.counts.forcedPaints);
  }
};

TEST_F(PainterAgainstDepthBuffer, SeparateFacesAgreeEverywhereUnlessCyclic) {
  Tally tallies[3];
  for (std::uint32_t seed = 1; seed <= separateScenes; ++seed) {
    Random random(seed);
    const Kind kind = Paint_And_Compare(Separate_Faces(random), tallies);
    if (kind == Kind::clean) {
      ASSERT_EQ(tallies[0].perfectScenes, tallies[0].scenes) << "seed " << seed;
    }
  }
  Report("separate", tallies[0]);
  Report("cyclic", tallies[1]);
  Report("piercing", tallies[2]);
  const Tally& clean = tallies[0];
  EXPECT_EQ(clean.pixels.agreed, clean.pixels.compared);
  // The scenes must need more than a sort: faces out of maxZ order, and moves.
  EXPECT_GT(clean.scenes, 150);
  EXPECT_GT(clean.misorderedPairs, clean.overlappingPairs / 20);
  EXPECT_GT(clean.counts.moves, 100);
}

TEST_F(PainterAgainstDepthBuffer, PiercingFacesAreSplitUntilTheyAgree) {
  Tally tallies[3];
  for (std::uint32_t seed = 1; seed <= piercingScenes; ++seed) {
    Random random(seed + piercingSeeds);
    Paint_And_Compare(Piercing_Faces(random), tallies);
  }
  Report("separate", tallies[0]);
  Report("cyclic", tallies[1]);
  Report("piercing", tallies[2]);
  const Tally& piercing = tallies[2];
  EXPECT_GT(piercing.scenes, 80);
  EXPECT_GT(piercing.counts.splitsOfQ + piercing.counts.splitsOfP, 100);
  EXPECT_EQ(tallies[0].pixels.agreed, tallies[0].pixels.compared);
}

// Strips that cross each other's planes are split until every pair is in
// order; strips whose depths differ by about the tolerance are not split, and
// their cycle is broken by drawing a head after 101 scans.
TEST_F(PainterAgainstDepthBuffer, CyclicStrips) {
  for (const StripRise& run : stripRises) {
    Tally tallies[3];
    for (std::uint32_t seed = 1; seed <= stripScenes; ++seed) {
      Random random(seed + stripSeeds);
      Paint_And_Compare(Cyclic_Strips(random, random.Uniform(run.riseFrom, run.riseTo)), tallies);
    }
    std::printf("%s strips:\n", run.title);
    Report("separate", tallies[0]);
    Report("cyclic", tallies[1]);
    Report("piercing", tallies[2]);
    const Tally& cyclic = tallies[static_cast<int>(Kind::cyclic)];
    EXPECT_EQ(cyclic.scenes, stripScenes) << run.title;
    RecordProperty(std::string(run.title) + "CyclicAgreementPercent",
                   std::to_string(cyclic.pixels.Percent()));
    if (run.riseFrom > 1) {
      EXPECT_GT(cyclic.counts.splitsOfQ + cyclic.counts.splitsOfP, 60);
      EXPECT_EQ(cyclic.pixels.agreed, cyclic.pixels.compared);
    } else {
      EXPECT_GT(cyclic.counts.forcedPaints, 30);
    }
  }
}

}  // namespace
