// Reading model files from memory: one grid of 100,352 triangles in each
// format, against one pass over the same bytes (counting line ends), the
// floor of any reader that looks at every byte.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "models/read_model.h"

namespace {

// Gives 2 x 224 x 224 = 100,352 triangles over 225 x 225 = 50,625 points.
constexpr int side = 224;  // squares a side, two triangles a square

// Each point is stored once and shared by its index, counted from 0; the writers below turn this
// into each format.
struct Grid {
  std::vector<Vec3> points;
  std::vector<std::uint32_t> triangles;  // three corners a triangle
};

Grid Make_Grid() {
  Grid grid;
  // Runs to side inclusive, as a row of squares has one more point than squares. The inner loop
  // over j makes the index of a point i * (side + 1) + j, which the triangles below rely on.
  for (int i = 0; i <= side; ++i)
    for (int j = 0; j <= side; ++j)
      grid.points.push_back(Vec3{i / 7.0, j / 7.0, ((i * 7 + j * 13) % 17) / 3.0});
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      // The four corners of square (i, j): for i = 1, j = 2 they are a = 227, b = 228, c = 452 and
      // d = 453. The two triangles share the diagonal from a to d.
      const auto a = static_cast<std::uint32_t>(i * (side + 1) + j);
      const std::uint32_t b = a + 1;
      const std::uint32_t c = a + side + 1;
      const std::uint32_t d = c + 1;
      grid.triangles.insert(grid.triangles.end(), {a, b, d, a, d, c});
    }
  return grid;
}

// The length from snprintf is used as the string's size, which is right only while the text fits
// the buffer. The grid's coordinates stay at 32 or below, so a line takes at most 29 characters.
std::string Point_Text(const Vec3& p) {
  char text[96];
  const int length = std::snprintf(text, sizeof text, "%.6f %.6f %.6f", p.x, p.y, p.z);
  return std::string(text, static_cast<std::size_t>(length));
}

// The body of OFF and of ascii PLY alike: a point a line, then "3 a b c".
std::string Points_Then_Triangles(const Grid& grid) {
  std::string out;
  for (const Vec3& p : grid.points)
    out += Point_Text(p) + '\n';
  for (std::size_t t = 0; t < grid.triangles.size(); t += 3)
    out += "3 " + std::to_string(grid.triangles[t]) + ' ' + std::to_string(grid.triangles[t + 1]) +
           ' ' + std::to_string(grid.triangles[t + 2]) + '\n';
  return out;
}

// The second line gives the points, the faces and, as 0, the edges.
std::string Off(const Grid& grid) {
  return "OFF\n" + std::to_string(grid.points.size()) + ' ' +
         std::to_string(grid.triangles.size() / 3) + " 0\n" + Points_Then_Triangles(grid);
}

// OBJ counts vertices from 1, hence the + 1 on each corner: the first triangle, 0 1 226, becomes
// "f 1 2 227".
std::string Obj(const Grid& grid) {
  std::string out;
  for (const Vec3& p : grid.points)
    out += "v " + Point_Text(p) + '\n';
  for (std::size_t t = 0; t < grid.triangles.size(); t += 3)
    out += "f " + std::to_string(grid.triangles[t] + 1) + ' ' +
           std::to_string(grid.triangles[t + 1] + 1) + ' ' +
           std::to_string(grid.triangles[t + 2] + 1) + '\n';
  return out;
}

// STL has no shared points, so each triangle writes out its three corners in full and an inner
// grid point appears six times.
std::string Ascii_Stl(const Grid& grid) {
  std::string out = "solid grid\n";
  for (std::size_t t = 0; t < grid.triangles.size(); t += 3) {
    out += "facet normal 0 0 1\nouter loop\n";
    for (std::size_t k = 0; k < 3; ++k)
      out += "vertex " + Point_Text(grid.points[grid.triangles[t + k]]) + '\n';
    out += "endloop\nendfacet\n";
  }
  return out + "endsolid grid\n";
}

// Copies the value's bytes as they lie in memory, so the caller passes plain numbers or arrays of
// them, and size must be their exact size.
void Append_Little(std::string& out, const void* value, std::size_t size) {
  out.append(static_cast<const char*>(value), size);  // x86-64 and wasm are little-endian
}

// An 80-byte header and a 4-byte count, then 50 bytes a triangle: 12 for the normal, 36 for the
// corners and 2 at the end. The whole grid takes 84 + 100,352 x 50 = 5,017,684 bytes. The blank
// header does not begin with "solid", the word that opens an ascii STL.
std::string Binary_Stl(const Grid& grid) {
  std::string out(80, ' ');
  const auto count = static_cast<std::uint32_t>(grid.triangles.size() / 3);
  Append_Little(out, &count, 4);
  for (std::size_t t = 0; t < grid.triangles.size(); t += 3) {
    const float normal[3] = {0, 0, 1};
    Append_Little(out, normal, sizeof normal);
    for (std::size_t k = 0; k < 3; ++k) {
      const Vec3& p = grid.points[grid.triangles[t + k]];
      const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                            static_cast<float>(p.z)};
      Append_Little(out, xyz, sizeof xyz);
    }
    // The two-byte attribute count that closes each triangle, here zero.
    out += std::string(2, '\0');
  }
  return out;
}

// Shared by both PLY writers, which differ only in the format word. The property types declared
// here fix the layout that Binary_Ply must write: 4-byte floats, a one-byte corner count and
// 4-byte corners.
std::string Ply_Header(const Grid& grid, const char* format) {
  return std::string("ply\nformat ") + format + " 1.0\nelement vertex " +
         std::to_string(grid.points.size()) +
         "\nproperty float x\nproperty float y\nproperty float z\nelement face " +
         std::to_string(grid.triangles.size() / 3) +
         "\nproperty list uchar int vertex_indices\nend_header\n";
}

std::string Ascii_Ply(const Grid& grid) {
  return Ply_Header(grid, "ascii") + Points_Then_Triangles(grid);
}

// After the text header come 12 bytes a point and 13 a triangle, without padding, since the count
// and the corners are appended separately.
std::string Binary_Ply(const Grid& grid) {
  std::string out = Ply_Header(grid, "binary_little_endian");
  for (const Vec3& p : grid.points) {
    const float xyz[3] = {static_cast<float>(p.x), static_cast<float>(p.y),
                          static_cast<float>(p.z)};
    Append_Little(out, xyz, sizeof xyz);
  }
  for (std::size_t t = 0; t < grid.triangles.size(); t += 3) {
    // The list's length, 3, as a single byte and not as the digit.
    out += '\3';
    const std::int32_t corners[3] = {static_cast<std::int32_t>(grid.triangles[t]),
                                     static_cast<std::int32_t>(grid.triangles[t + 1]),
                                     static_cast<std::int32_t>(grid.triangles[t + 2])};
    Append_Little(out, corners, sizeof corners);
  }
  return out;
}

struct ModelBytes {
  const char* name;
  std::string bytes;
};

// Built on the first call and kept to the end of the process, so the references the benchmarks
// hold stay valid and both benchmarks see the same bytes. The position in the list is the
// benchmark's argument.
const std::vector<ModelBytes>& Models() {
  static const std::vector<ModelBytes> models = [] {
    const Grid grid = Make_Grid();
    return std::vector<ModelBytes>{
        {"grid.off", Off(grid)},        {"grid.obj", Obj(grid)},
        {"ascii.stl", Ascii_Stl(grid)}, {"binary.stl", Binary_Stl(grid)},
        {"ascii.ply", Ascii_Ply(grid)}, {"binary.ply", Binary_Ply(grid)}};
  }();
  return models;
}

// Starts every iteration with an empty mesh, so the time includes growing its arrays and freeing
// them again.
void BM_ReadModel(benchmark::State& state) {
  const ModelBytes& model = Models()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(model.name);
  while (state.KeepRunning()) {
    Mesh mesh;
    std::string message;
    if (!Read_Model_Bytes(model.bytes, model.name, mesh, message))
      state.SkipWithError(message.c_str());
    benchmark::DoNotOptimize(mesh.corners.data());
  }
  // Bytes a second here can be set directly against BM_CountLineEnds with the same argument.
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(model.bytes.size()));
  state.counters["bytes"] = static_cast<double>(model.bytes.size());
}
// The arguments 0 to 5 index the six entries of Models(); this range and the one of
// BM_CountLineEnds must stay within that list when it changes.
BENCHMARK(BM_ReadModel)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The baseline: one pass over the same bytes.
void BM_CountLineEnds(benchmark::State& state) {
  const ModelBytes& model = Models()[static_cast<std::size_t>(state.range(0))];
  state.SetLabel(model.name);
  while (state.KeepRunning())
    benchmark::DoNotOptimize(std::count(model.bytes.begin(), model.bytes.end(), '\n'));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(model.bytes.size()));
}
BENCHMARK(BM_CountLineEnds)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

}  // namespace
