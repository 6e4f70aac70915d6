// Reproducible random faces and scenes for the painter's property tests and
// benchmarks.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "geometry/matrix.h"
#include "scene/store.h"

// The same numbers from a seed on every platform: the engine's raw output is
// mapped by hand, never by a library distribution.
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}
  Real Uniform(Real lo, Real hi) { return lo + (hi - lo) * (engine_() / 4294967296.0); }
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint32_t>(n)); }

 private:
  std::mt19937 engine_;
};

// A convex face of 3 to 5 corners on an ellipse about a point in front of the
// eye at (0, 0, 30): either small and nearly facing the eye, or up to 20
// world units long and steep (but never nearer than about 17 degrees to
// edge-on).
std::vector<Vec3> Random_Convex_Face(Random& random);

// Three long strips that overlap in a cycle on the screen, each over the next
// at one end and under the one before at the other, without touching: each
// rises by 2 * rise world units towards the eye along its length.
std::vector<std::vector<Vec3>> Cyclic_Strips(Random& random, Real rise);

// True when the convex faces a and b intersect or come within clearance of
// touching; coplanar faces count as touching.
bool Faces_Pierce(const std::vector<Vec3>& a, const std::vector<Vec3>& b, Real clearance);

// The random scenes of the painter's tests: seeds 1 to separateScenes give
// faces kept clear of each other, piercingSeeds + 1 onwards faces that may
// pierce each other, stripSeeds + 1 onwards cyclic strips of each rise.
inline constexpr int separateScenes = 200;
inline constexpr std::uint32_t piercingSeeds = 100000;
inline constexpr int piercingScenes = 150;
inline constexpr std::uint32_t stripSeeds = 200000;
inline constexpr int stripScenes = 60;

// Up to 8 random convex faces added one by one, each kept only when it stays
// at least 0.05 clear of the others.
std::vector<std::vector<Vec3>> Separate_Faces(Random& random);
// Six random convex faces, wherever they fall.
std::vector<std::vector<Vec3>> Piercing_Faces(Random& random);

// How far the strips of a cycle rise: steep ones cross each other's planes
// and are split; flat ones differ by about the side tolerance and are not.
struct StripRise {
  const char* title;
  Real riseFrom;
  Real riseTo;
};
inline constexpr StripRise stripRises[] = {{"steep", 2, 5}, {"flat", 0.006, 0.006}};

// Every object moved by up to 3 and turned by up to 1 radian about each axis,
// and the eye put anywhere, looking anywhere: where the keys could put them.
void Place_At_Random(const std::vector<SceneObject*>& objects, Random& random);

// count cubes of edge 0.6 to 1.5, turned at random, spread over the view of
// the eye at (0, 0, 30) between depths 15 and 45: six faces each, colours
// 1 to 15 in turn.
void Add_Cubes(SceneObject& obj, int count, Random& random);
