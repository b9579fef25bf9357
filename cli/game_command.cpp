#include "cli/game_command.h"

#include <CLI/CLI.hpp>
#include <ostream>
#include <sstream>

#include "cli/command_options.h"
#include "cli/help_texts.h"
#include "language/user_text.h"
#include "store/class_export.h"
#include "store/class_store.h"

namespace zavav {

GameCommand::GameCommand(CLI::App& app, UiLanguage language) {
    m_game = app.add_subcommand("game", kGameHelp.In(language));
    m_game->require_subcommand(1);
    m_export = m_game->add_subcommand("export", kGameExportHelp.In(language));
    m_export->add_option("--db", m_db, kGameDbHelp.In(language))->type_name("FILE")->required();
    m_export->add_option("--room", m_room, kGameRoomHelp.In(language))
        ->type_name("CODE")
        ->required();
    m_export->add_flag("--csv", m_csv, kGameCsvHelp.In(language));
}

bool GameCommand::Parsed() const {
    return m_game->parsed();
}

int GameCommand::Run(std::ostream& out) const {
    // Written whole or not at all: the file is read first, then printed.
    std::ostringstream text;
    try {
        const ClassStore store(m_db, ClassStore::Mode::kReadOnly);
        if (m_csv) {
            WriteClassCsv(store, m_room, text);
        } else {
            WriteClassJson(store, m_room, text);
        }
    } catch (const StoreError& error) {
        throw BadInput{ShownUserText(error.message)};
    }
    out << text.str();
    return 0;
}

}  // namespace zavav
