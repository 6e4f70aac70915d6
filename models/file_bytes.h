// The whole of a regular file in memory, refused before the allocation when
// it is larger than the readers take.
#pragma once

#include <cstdint>
#include <string>

// On failure returns false and sets problem to why, without the path:
// "cannot open: No such file or directory", "is a directory"...
bool Read_File_Bytes(const std::string& path, std::uint64_t limit, std::string& bytes,
                     std::string& problem);

// "file of N bytes, more than the limit of L bytes (1 GiB)".
std::string File_Too_Large(std::uint64_t size, std::uint64_t limit);
