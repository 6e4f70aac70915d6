/*
 * Words the answers to a command line and picks the exit code that goes with them. The two text
 * builders at the end only return a string; main passes it to Bad_Command_Line, which prints it
 * and returns 2. Output_Written belongs after the last print, since it can turn a success into 1.
 */
#include "viewer/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "models/numbers.h"

std::string_view Solids_Version() {
  return SOLIDS_VERSION;
}

void Print_Version(std::string_view program) {
  std::cout << program << ' ' << Solids_Version() << '\n';
}

int Output_Written(std::string_view program, int status) {
  // A write that failed earlier leaves the stream's error set, errno long gone.
  errno = 0;
  const bool flushed = static_cast<bool>(std::cout.flush()) && std::fflush(stdout) == 0;
  if (flushed && std::ferror(stdout) == 0) return status;
  // Saved before the writes to cerr can change it.
  const int error = errno;
  std::cerr << program << ": cannot write standard output" << (error != 0 ? ": " : "")
            << (error != 0 ? std::strerror(error) : "") << '\n';
  return status != 0 ? status : 1;
}

int Bad_Command_Line(std::string_view program, std::string_view problem) {
  std::cerr << program << ": " << problem << '\n'
            << "Try '" << program << " --help' for more information.\n";
  return badCommandLine;
}

std::optional<double> Parse_Crease_Angle(std::string_view text) {
  // The model files' own reader of reals: no locale, nothing but digits.
  double value = 0;
  if (Parse_Real(text, value) != NumberStatus::ok || value < 0 || value > 180) return std::nullopt;
  // A negative zero passes the range test, since -0.0 < 0 is false; it is returned as plain 0.
  return value == 0 ? 0.0 : value;
}

std::string Bad_Crease_Angle(std::string_view text) {
  return "--crease needs an angle in degrees from 0 to 180, not '" + std::string(text) + "'";
}

std::string Needs_A_Model(std::string_view option) {
  return std::string(option) + " acts on model files, and none is given";
}
