// The largest model the readers take. Each is checked before anything is
// allocated for it, so a header's count can never ask for more memory.
#pragma once

#include <cstdint>

inline constexpr std::uint64_t Max_File_Bytes = std::uint64_t{1} << 30;  // 1 GiB
inline constexpr std::uint64_t Max_Faces = 16'000'000;
// An STL file at the face limit lists three points a face.
inline constexpr std::uint64_t Max_Points = 3 * Max_Faces;
inline constexpr std::uint64_t Max_Corners = 4 * Max_Faces;
// Elements and properties of a PLY header, together: writers declare a few
// dozen at most, and each costs many times its line's bytes to hold.
inline constexpr std::uint64_t Max_Ply_Declarations = 10'000;
