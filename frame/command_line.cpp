/*
 * Turns the program's arguments into a CommandLine holding the console and yes flags, an optional
 * absolute program directory and a help or version request, and writes the usage text. Arguments
 * are read left to right, so a later --dir replaces an earlier one and a later --help or --version
 * replaces an earlier request. The first bad argument stops parsing and is the only error
 * reported.
 */
#include "command_line.h"

namespace frame {

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  // Marks the result bad with its message and returns a copy of it, so each error path ends the
  // parse at once.
  const auto bad = [&line](std::string error) {
    line.action = CommandLine::Action::kBad;
    line.error = std::move(error);
    return line;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--console") {
      line.console = true;
    } else if (argument == "--yes") {
      line.yes = true;
    } else if (argument == "--dir" || argument.rfind("--dir=", 0) == 0) {
      std::string value;
      if (argument == "--dir") {
        // A --dir that is the last argument has no value to take.
        if (i + 1 >= arguments.size()) return bad("manca la cartella dopo --dir");
        value = arguments[++i];
      } else {
        // Skips the six characters of "--dir="; "--dir=" alone leaves an empty value, which the
        // next check rejects.
        value = argument.substr(6);
      }
      if (value.empty()) return bad("la cartella dopo --dir \xC3\xA8 vuota");
      std::error_code error;
      // The arguments are UTF-8 (on Windows too, read as wide text): the folder is named from
      // UTF-8, whatever the system's narrow code page.
      std::filesystem::path directory = std::filesystem::absolute(
          std::filesystem::path(std::u8string(value.begin(), value.end())), error);
      if (error) return bad("cartella non valida: " + value);
      // lexically_normal keeps a trailing separator as an empty last element, so "/a/b/" stays
      // "/a/b/"; parent_path then gives "/a/b", while a bare root such as "/" is kept as it is.
      directory = directory.lexically_normal();
      if (!directory.has_filename() && directory != directory.root_path()) {
        directory = directory.parent_path();
      }
      line.directory = directory;
    } else if (argument == "--help" || argument == "-h") {
      line.action = CommandLine::Action::kHelp;
    } else if (argument == "--version") {
      line.action = CommandLine::Action::kVersion;
    } else {
      return bad("opzione sconosciuta: " + argument);
    }
  }
  // With no arguments the result is a window run with no directory and both flags off.
  return line;
}

// Names the options and the exit statuses 0 to 3 that the converter session returns.
std::string UsageText(std::string_view programName) {
  const std::string name(programName);
  return "Uso: " + name +
         " [--console] [--dir CARTELLA] [--yes] [--help] [--version]\n"
         "\n"
         "Senza opzioni apre la finestra ed elabora il file di esportazione che si trova\n"
         "nella cartella del programma.\n"
         "\n"
         "  --console        elabora nel terminale invece che nella finestra\n"
         "  --dir CARTELLA   usa CARTELLA come cartella del programma\n"
         "  --yes            nel terminale, non attende Invio a ogni avviso\n"
         "  --help           mostra questo aiuto\n"
         "  --version        mostra la versione\n"
         "\n"
         "Uscita: 0 documento creato, 1 file mancante o errore, 2 riga di comando errata,\n"
         "3 alunni di pi\xC3\xB9 plessi (nessun documento).\n";
}

}  // namespace frame
