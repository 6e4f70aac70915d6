// Hashes of points and keys for the open-addressing tables that build and
// class a large solid: every input bit changes about half of the output bits.
#pragma once

#include <cstdint>
#include <cstring>

#include "geometry/matrix.h"

// A coordinate's bits, with -0.0 taken as 0.0: the two compare equal, so
// they must land in the same chain.
inline std::uint64_t Coordinate_Bits(Real value) {
  const Real canonical = value == 0.0 ? 0.0 : value;
  // memcpy rather than std::bit_cast: the browser build's C++ library lacks it.
  std::uint64_t bits = 0;
  static_assert(sizeof(bits) == sizeof(canonical));
  std::memcpy(&bits, &canonical, sizeof(bits));
  return bits;
}

// The finalizer of SplitMix64: every input bit changes about half of the
// output bits, so neighbouring coordinates spread over all chains.
inline std::uint64_t Mix(std::uint64_t h) {
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return h;
}

// The whole 64-bit hash of a point's coordinates: Point_Hash takes its
// chain from it, the build index its buckets, Classify_Sides its slots.
inline std::uint64_t Point_Bits_Hash(const Vec3& point) {
  std::uint64_t h = Mix(Coordinate_Bits(point.x));
  h = Mix(h ^ Coordinate_Bits(point.y));
  return Mix(h ^ Coordinate_Bits(point.z));
}
