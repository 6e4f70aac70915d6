#include "viewer/command_line.h"

#include <iostream>

std::string_view Solids_Version() {
  return SOLIDS_VERSION;
}

void Print_Version(std::string_view program) {
  std::cout << program << ' ' << Solids_Version() << '\n';
}

int Bad_Command_Line(std::string_view program, std::string_view problem) {
  std::cerr << program << ": " << problem << '\n'
            << "Try '" << program << " --help' for more information.\n";
  return badCommandLine;
}
