// solids-idle-cpu: how much processor the window uses while the program waits
// for a key. Opens the window, then for a few seconds each blocks in ReadKey,
// and polls KeyPressed in a tight loop; a helper thread types Esc at the end
// of each period. Prints the share of one core each wait used.
//
//   solids-idle-cpu [--seconds N]      (N from 1 to 60, default 3)
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include <SDL.h>
#include <sys/resource.h>

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/sdl/sdl_program.h"

namespace {

constexpr int badArguments = 2;
using Clock = std::chrono::steady_clock;

double Cpu_Seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Esc, as the keyboard would send it, after the period: SDL's event queue
// takes events from any thread and wakes the one waiting.
std::thread Press_Escape_After(std::chrono::milliseconds period) {
  return std::thread([period] {
    std::this_thread::sleep_for(period);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    event.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&event);
  });
}

struct Measure {
  double wallSeconds;
  double cpuSeconds;
  long calls;
};

template <typename Wait>
Measure Measure_Wait(std::chrono::milliseconds period, Wait wait) {
  const double cpuBefore = Cpu_Seconds();
  const Clock::time_point start = Clock::now();
  std::thread presser = Press_Escape_After(period);
  const long calls = wait();
  presser.join();
  const std::chrono::duration<double> wall = Clock::now() - start;
  return {wall.count(), Cpu_Seconds() - cpuBefore, calls};
}

void Report(std::string_view what, const Measure& measure) {
  std::printf("%-34s %6.2f s wall, %7.4f s processor: %5.2f%% of one core",
              std::string(what).c_str(), measure.wallSeconds, measure.cpuSeconds,
              100.0 * measure.cpuSeconds / measure.wallSeconds);
  if (measure.calls > 1) std::printf(" (%ld calls)", measure.calls);
  std::printf("\n");
}

// Graphics have started.
int Run(int seconds) {
  OutTextXY(8, 8, "Measuring the processor used while waiting for keys...");
  const std::chrono::milliseconds period{seconds * 1000};
  // The first wait shows the page; drawing it is not waiting.
  while (KeyPressed())
    ReadKey();

  const Measure blocked = Measure_Wait(period, [] {
    ReadKey();
    return 1L;
  });
  const Measure polled = Measure_Wait(period, [] {
    long calls = 1;
    while (!KeyPressed())
      ++calls;
    ReadKey();
    return calls;
  });
  CloseGraph();
  Report("blocked in ReadKey:", blocked);
  Report("polling KeyPressed in a loop:", polled);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 3;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--seconds" && i + 1 < argc) {
      try {
        seconds = std::stoi(argv[++i]);
      } catch (const std::exception&) {
        seconds = 0;
      }
      if (seconds >= 1 && seconds <= 60) continue;
    }
    std::cerr << "usage: solids-idle-cpu [--seconds N]   (N from 1 to 60)\n";
    return badArguments;
  }
  return Run_In_Window([seconds] { return Run(seconds); });
}
