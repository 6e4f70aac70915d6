// solids-soak: the whole program under 100,000 random keys in one run, on the
// in-memory display with the arithmetic traps on, and its memory measured
// after the first 1,000 keys and at the end. A long session must not grow:
// more than 1 MiB of resident growth fails the run.
//
//   solids-soak [--keys N] [--adapter vga|ega|cga|herc] [--seed S]
//
// Prints the figures; exit code 0 when the program quit normally and stayed
// within the limit, 1 otherwise, 2 on bad arguments.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <new>
#include <string>
#include <string_view>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/display.h"
#include "platform/memory_display.h"
#include "platform/process.h"
#include "tests/hardening/random_keys.h"
#include "viewer/viewer.h"

namespace {

// Heap blocks and bytes in use, counted by the replaced operator new and
// delete below: together with the resident size they tell a slow leak from
// the allocator keeping pages.
std::atomic<std::int64_t> liveBlocks{0};
std::atomic<std::int64_t> liveBytes{0};

// The replaced operator new is the allocator itself: it can only sit on malloc.
void* Counted_Allocation(std::size_t size) {
  // NOLINTNEXTLINE(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  liveBlocks.fetch_add(1, std::memory_order_relaxed);
  liveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  return p;
}

void Counted_Release(void* p) noexcept {
  if (p == nullptr) return;
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
  liveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(p)), std::memory_order_relaxed);
  std::free(p);  // NOLINT(cppcoreguidelines-no-malloc,cppcoreguidelines-owning-memory)
}

constexpr std::uint64_t firstKeys = 1000;
constexpr long growthLimitKiB = 1024;

long Resident_KiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct MemoryFigures {
  long residentKiB = 0;
  std::int64_t blocks = 0;
  std::int64_t bytes = 0;
};

MemoryFigures Measure() {
  return {Resident_KiB(), liveBlocks.load(), liveBytes.load()};
}

// The memory display for the adapter, with keys drawn at random as the
// program asks for them (a script of 100,000 keys is not needed), "q" when
// enough have been read. A key is always waiting, so "H" ends at once.
class SoakDisplay final : public Display {
 public:
  SoakDisplay(MemoryDisplay& inner, std::uint64_t seed, std::uint64_t keys)
      : inner_(inner), random_(seed), keys_(keys) {}

  const Adapter* Detect() override { return inner_.Detect(); }
  bool Open(const Framebuffer& screen) override { return inner_.Open(screen); }
  void Close() override { inner_.Close(); }
  bool Key_Waiting(Framebuffer& /*screen*/) override { return true; }

  unsigned char Take_Key(Framebuffer& /*screen*/) override {
    if (read_ == firstKeys) afterFirst_ = Measure();
    if (next_ == pending_.size()) {
      pending_.clear();
      next_ = 0;
      if (read_ >= keys_) {
        atEnd_ = Measure();
        ++read_;
        return 'q';
      }
      Append_Random_Command(random_, pending_);
    }
    const auto key = static_cast<unsigned char>(pending_[next_++]);
    if (!scanCodeNext_ && (key == 'H' || key == 'h')) ++hiddenViews_;
    scanCodeNext_ = !scanCodeNext_ && key == 0;
    ++read_;
    return key;
  }

  std::uint64_t Keys_Read() const { return read_; }
  std::uint64_t Hidden_Views() const { return hiddenViews_; }
  const MemoryFigures& After_First() const { return afterFirst_; }
  const MemoryFigures& At_End() const { return atEnd_; }

 private:
  MemoryDisplay& inner_;
  KeyRandom random_;
  std::uint64_t keys_;
  std::string pending_;
  std::size_t next_ = 0;
  std::uint64_t read_ = 0;
  std::uint64_t hiddenViews_ = 0;
  bool scanCodeNext_ = false;
  MemoryFigures afterFirst_;
  MemoryFigures atEnd_;
};

struct Options {
  std::uint64_t keys = 100000;
  std::string adapter = "vga";
  std::uint64_t seed = 1;
};

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; i += 2) {
    const std::string_view name = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[i + 1];
    char* end = nullptr;
    if (name == "--keys" || name == "--seed") {
      const unsigned long long number = std::strtoull(value.c_str(), &end, 10);
      if (end == value.c_str() || *end != '\0') return false;
      (name == "--keys" ? options.keys : options.seed) = number;
    } else if (name == "--adapter" &&
               (value == "vga" || value == "ega" || value == "cga" || value == "herc")) {
      options.adapter = value;
    } else {
      return false;
    }
  }
  return options.keys >= firstKeys;
}

}  // namespace

void* operator new(std::size_t size) {
  return Counted_Allocation(size);
}
void* operator new[](std::size_t size) {
  return Counted_Allocation(size);
}
void operator delete(void* p) noexcept {
  Counted_Release(p);
}
void operator delete[](void* p) noexcept {
  Counted_Release(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
  Counted_Release(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
  Counted_Release(p);
}

int main(int argc, char** argv) {
  Options options;
  if (!Parse(argc, argv, options)) {
    std::cerr << "usage: solids-soak [--keys N (at least 1000)] [--adapter vga|ega|cga|herc] "
                 "[--seed S]\n";
    return 2;
  }
  Enable_Fp_Traps();
  MemoryDisplay memory(options.adapter);
  SoakDisplay display(memory, options.seed, options.keys);
  Use_Display(display);

  const auto start = std::chrono::steady_clock::now();
  int code = 0;
  try {
    code = Run_Viewer();
  } catch (const ProgramExit& exit) {
    code = exit.code;
  }
  const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
  Reset_Graphics();
  Disable_Fp_Traps();

  const MemoryFigures& first = display.After_First();
  const MemoryFigures& end = display.At_End();
  const long growth = end.residentKiB - first.residentKiB;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf(
      "solids-soak: %llu keys on %s (seed %llu) in %.1f s, %llu \"H\" views, exit code %d\n",
      static_cast<unsigned long long>(display.Keys_Read()), options.adapter.c_str(),
      static_cast<unsigned long long>(options.seed), seconds.count(),
      static_cast<unsigned long long>(display.Hidden_Views()), code);
  std::printf(
      "resident memory after %llu keys: %ld KiB, at the end: %ld KiB, growth %ld KiB "
      "(limit %ld KiB); peak resident (getrusage) %ld KiB\n",
      static_cast<unsigned long long>(firstKeys), first.residentKiB, end.residentKiB, growth,
      growthLimitKiB, usage.ru_maxrss);
  std::printf(
      "heap in use after %llu keys: %lld blocks, %lld bytes; at the end: %lld blocks, "
      "%lld bytes\n",
      static_cast<unsigned long long>(firstKeys), static_cast<long long>(first.blocks),
      static_cast<long long>(first.bytes), static_cast<long long>(end.blocks),
      static_cast<long long>(end.bytes));
  const bool sound = code == 0 && growth < growthLimitKiB;
  if (!sound) std::printf("solids-soak: FAILED\n");
  return sound ? 0 : 1;
}
