// What a program needs from Windows before it reads its command line: the directory of the
// .exe, and standard output and error that carry the terminal mode's UTF-8 bytes unchanged.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace frame::win32 {

// The directory that holds the running .exe (empty if the system cannot say).
std::filesystem::path ModuleDirectory();

// Prepares standard output and error for the terminal mode: started from a command prompt
// (the programs are window programs and get no console of their own) they write to the
// prompt's console; both streams are binary, so CR LF stays CR LF; a console shows UTF-8.
void PrepareConsole();

// The arguments after the program's name, read from the wide command line and given as UTF-8,
// so a folder with letters of any alphabet reaches the program intact (the narrow argv holds
// only what the system's code page can say).
std::vector<std::string> CommandLineArguments();

// True when standard input is a console a person types at.
bool StandardInputIsConsole();

}  // namespace frame::win32
