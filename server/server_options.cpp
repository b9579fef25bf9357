/*
 * Turns the command line into ServerOptions to serve with, or into a ServerExit holding text and a
 * status. ParseServerOptions declares the options with help in the chosen language, lets CLI11
 * parse and range-check them, then checks the one rule that spans two options and fills in the
 * database path. Nothing is printed and the process is not ended here; both are left to the
 * caller.
 */
#include "server/server_options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <string_view>

#include "language/human_words.h"
#include "language/refusal_words.h"
#include "language/ui_language.h"
#include "language/user_text.h"
#include "server/limits.h"
#include "version.h"

namespace zavav {

namespace {

// Each HumanText gives the Japanese wording first and the English second.
constexpr HumanText kServerHelp{
    "Zavav のベルのゲームのサーバー：教室のネットワークで、生徒はスマートフォンで遊び、"
    "先生はダッシュボードで進める。",
    "Zavav's Bell game server: pupils play on their phones on the class's network, the "
    "teacher runs the game from the dashboard."};
constexpr HumanText kListenHelp{"待ち受けるアドレス (既定: 127.0.0.1、このコンピューターだけ)",
                                "Address to listen on (default 127.0.0.1: this machine only)"};
// Ranges and defaults are written out by hand in these texts, so a changed limit or default must
// be changed here too, in both languages.
constexpr HumanText kPortHelp{"ポート、0..65535 (既定: 8765。0 は空いているポートを選んで表示する)",
                              "Port, 0..65535 (default 8765; 0 picks a free one and prints it)"};
constexpr HumanText kDbHelp{
    "記録する SQLite ファイル (既定: $XDG_DATA_HOME/zavav/classes.sqlite)",
    "The SQLite file of the records (default $XDG_DATA_HOME/zavav/classes.sqlite)"};
constexpr HumanText kWebHelp{"配信するウェブページのフォルダー",
                             "The folder of the web page to serve"};
constexpr HumanText kPerAddressHelp{
    "1 つのアドレスからの接続の上限、1..256 (既定: 8)。参加の失敗の許容回数も同じ割合で変わる",
    "Connections from one address, 1..256 (default 8); the failed joins allowed scale with it"};
constexpr HumanText kTlsCertHelp{"HTTPS と WSS の証明書 (PEM)",
                                 "Certificate for HTTPS and WSS (PEM)"};
constexpr HumanText kTlsKeyHelp{"証明書の秘密鍵 (PEM)", "The certificate's private key (PEM)"};
constexpr HumanText kKeepDaysHelp{"結果を保存する日数、1..3650 (既定: 30)",
                                  "Days results are kept, 1..3650 (default 30)"};
constexpr HumanText kTlsPair{"--tls-cert と --tls-key は一緒に指定する",
                             "--tls-cert and --tls-key go together"};

// The parser's refusals and the server's own, in the interface language by the rules
// the tool and the desktop program follow, with what the user typed escaped and cut.
ServerExit ArgumentRefusal(std::string_view english, UiLanguage language) {
    return {"zavav-server: " + ErrorIn(english, language) + '\n', 2};
}

}  // namespace

std::string DefaultDatabasePath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string folder;
    // Only an absolute XDG_DATA_HOME counts; unset, empty or relative, it gives way to HOME. With
    // HOME=/home/user the result is /home/user/.local/share/zavav/classes.sqlite, and with no HOME
    // the path starts at /.local/share.
    if (data != nullptr && data[0] == '/') {
        folder = data;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.local/share";
    }
    return folder + "/zavav/classes.sqlite";
}

std::variant<ServerOptions, ServerExit> ParseServerOptions(int argc, const char* const* argv,
                                                           UiLanguage language) {
    ServerOptions options;
    CLI::App app{kServerHelp.In(language), "zavav-server"};
    app.set_version_flag("--version", kVersion);
    // The numbers are parsed into plain ints that start at their defaults, so an option not given
    // keeps its default, and 70000 for the port meets the range check before any narrowing to 16
    // bits.
    int port = options.port;
    int perAddress = static_cast<int>(kDefaultPerAddress);
    int keepDays = kDefaultKeepDays;
    app.add_option("--listen", options.listen, kListenHelp.In(language))->type_name("ADDRESS");
    app.add_option("--port", port, kPortHelp.In(language))
        ->type_name("N")
        ->check(CLI::Range(0, 65535));
    app.add_option("--db", options.db, kDbHelp.In(language))->type_name("FILE");
    app.add_option("--web", options.web, kWebHelp.In(language))->type_name("DIR");
    app.add_option("--per-address", perAddress, kPerAddressHelp.In(language))
        ->type_name("N")
        ->check(CLI::Range(1, static_cast<int>(kMaxPerAddress)));
    // The two option handles are kept because the pair check after parsing asks whether each was
    // given.
    CLI::Option* cert =
        app.add_option("--tls-cert", options.tlsCert, kTlsCertHelp.In(language))->type_name("FILE");
    CLI::Option* key =
        app.add_option("--tls-key", options.tlsKey, kTlsKeyHelp.In(language))->type_name("FILE");
    app.add_option("--keep-days", keepDays, kKeepDaysHelp.In(language))
        ->type_name("N")
        ->check(CLI::Range(1, kMaxKeepDays));
    // CLI11 reports help and version as exceptions derived from ParseError, so their handlers must
    // come before the general one; otherwise both would end as refusals with status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return ServerExit{app.help(), 0};
    } catch (const CLI::CallForVersion&) {
        return ServerExit{std::string(kVersion) + '\n', 0};
    } catch (const CLI::ParseError& e) {
        return ArgumentRefusal(ParserRefusal(e.what(), argc, argv), language);
    }
    // One option without the other is refused; both or neither pass. The parser checks each option
    // by itself, so this has to wait until parsing is done.
    if ((cert->count() == 0) != (key->count() == 0)) {
        return ServerExit{"zavav-server: " + std::string(kTlsPair.In(language)) + '\n', 2};
    }
    // The range checks have passed by now, so neither cast can lose a value or turn a negative one
    // into a huge size.
    options.port = static_cast<uint16_t>(port);
    options.perAddress = static_cast<size_t>(perAddress);
    options.keepDays = keepDays;
    if (options.db.empty()) {
        options.db = DefaultDatabasePath();
    }
    return options;
}

}  // namespace zavav
