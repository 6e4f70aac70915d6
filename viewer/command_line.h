// What both programs answer on their command line, the same way: --version
// prints the program's name and the project's version, and a bad command line
// ends with one line saying what is wrong and a pointer to --help.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The exit code of a bad command line.
constexpr int badCommandLine = 2;

// The version of the project, as its build names it ("1.0.0").
std::string_view Solids_Version();

// "PROGRAM VERSION" on standard output.
void Print_Version(std::string_view program);

// Standard output written out: status as it was; or, when what was printed
// could not all be written (a full disk), a line on standard error saying so
// and 1 (status when that is already a failure).
int Output_Written(std::string_view program, int status);

// "PROGRAM: PROBLEM" and "Try 'PROGRAM --help' for more information." on
// standard error; returns badCommandLine.
int Bad_Command_Line(std::string_view program, std::string_view problem);

// The value of --crease: degrees from 0 to 180, a decimal number; nothing
// for any other text.
std::optional<double> Parse_Crease_Angle(std::string_view text);
// What is wrong with --crease VALUE, said as a bad command line says it.
std::string Bad_Crease_Angle(std::string_view text);
// What is wrong with option (--crease or --flat) given without a model file:
// it has nothing to act on.
std::string Needs_A_Model(std::string_view option);
