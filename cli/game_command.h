#pragma once

#include <iosfwd>
#include <string>

#include "language/ui_language.h"

namespace CLI {
class App;
}  // namespace CLI

namespace zavav {

// `zavav-cli game export --db FILE --room CODE [--csv]`: a room of the class game as
// stored by zavav-server, read-only, also while the server runs.
class GameCommand {
  public:
    GameCommand(CLI::App& app, UiLanguage language);

    bool Parsed() const;
    // Writes the room; a missing, damaged or foreign database is BadInput.
    int Run(std::ostream& out) const;

  private:
    CLI::App* m_game = nullptr;
    CLI::App* m_export = nullptr;
    std::string m_db;
    std::string m_room;
    bool m_csv = false;
};

}  // namespace zavav
