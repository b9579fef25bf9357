/*
 * Brings the server up step by step, prints the addresses to join, and runs the event loop until a
 * signal ends it. The order carries meaning: the lock is taken before the database is opened,
 * rooms are restored before the port opens, and addresses are built after it, when the real port
 * is known. The long-lived objects are locals of main that refer to earlier ones, so they are
 * destroyed in reverse order. Refuse gives exit status 2; a lock or port that cannot be had gives
 * 1.
 */
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/codes.h"
#include "language/human_words.h"
#include "language/ui_language.h"
#include "language/user_text.h"
#include "server/class_rooms.h"
#include "server/game_sockets.h"
#include "server/limits.h"
#include "server/listener.h"
#include "server/qr_code.h"
#include "server/room_addresses.h"
#include "server/server_options.h"
#include "store/class_store.h"
#include "store/lock_file.h"

namespace {

using namespace zavav;

// Each text holds the Japanese and the English form. Both are filled from the same list of values,
// so the two must use the same numbered places, though their order in the sentence may differ.
constexpr HumanText kBadAddress{"--listen: '%1' は IP アドレスではない",
                                "--listen: '%1' is not an IP address"};
constexpr HumanText kCannotListen{"%1 のポート %2 で待ち受けられない：%3",
                                  "cannot listen on %1 port %2: %3"};
constexpr HumanText kListening{"%1 のポート %2 で待ち受けている", "Listening on %1 port %2"};
constexpr HumanText kUnencrypted{
    "通信は暗号化されていない (--tls-cert と --tls-key がない)。教室のネットワークの誰もが読める",
    "Traffic is not encrypted (no --tls-cert and --tls-key): anyone on the class's network can "
    "read it"};
constexpr HumanText kBadTls{"TLS の証明書か鍵が読めない：%1",
                            "cannot read the TLS certificate or key: %1"};
constexpr HumanText kCannotStore{"記録のファイルが使えない：%1",
                                 "cannot use the records' file: %1"};
constexpr HumanText kJoinLine{"参加するアドレス：%1", "Join: %1"};
constexpr HumanText kDashboardLine{"先生のダッシュボード (このコンピューターで開く)：%1",
                                   "Teacher's dashboard (open it on this machine): %1"};
constexpr HumanText kNoNewRoom{"新しい部屋は作れない：%1", "No new room: %1"};
constexpr HumanText kRestored{"前の部屋 %1 を再開した", "Room %1 from before is open again"};
// Only the days are filled in; the three hours are part of the wording and do not follow the
// durations.
constexpr HumanText kKeeping{
    "3 時間何もない部屋は閉じる。結果は書き出せるよう %1 日間保存し、その後削除する (--keep-days)",
    "A room idle for 3 hours closes to players; its results are kept for export for %1 days, "
    "then deleted (--keep-days)"};
constexpr HumanText kNoSite{"ページのフォルダー %1 がない：ゲームの通信だけを受け付ける",
                            "The page's folder %1 is missing: only the game's socket is served"};

int Refuse(const std::string& line) {
    std::cerr << "zavav-server: " << line << '\n';
    return 2;
}

// SIGINT and SIGTERM end the event loop between two messages, so that what is
// stored is whole; the handler only writes a byte.
int g_signalPipe[2] = {-1, -1};

// A signal can interrupt any code, even an allocation, so only async-signal-safe calls such as
// write are allowed here. The descriptors are global because a handler gets no other argument. The
// odd cast discards write's result without a warning.
void OnSignal(int) {
    const char byte = 1;
    (void)!write(g_signalPipe[1], &byte, 1);
}

// Returns the server's TLS settings, or nothing with `error` naming the file at fault.
std::optional<QSslConfiguration> LoadTls(const ServerOptions& options, std::string& error) {
    QFile certFile(QString::fromStdString(options.tlsCert));
    QFile keyFile(QString::fromStdString(options.tlsKey));
    if (!certFile.open(QIODevice::ReadOnly)) {
        error = ShownUserText(options.tlsCert) + ": " + certFile.errorString().toStdString();
        return std::nullopt;
    }
    if (!keyFile.open(QIODevice::ReadOnly)) {
        error = ShownUserText(options.tlsKey) + ": " + keyFile.errorString().toStdString();
        return std::nullopt;
    }
    const QList<QSslCertificate> chain = QSslCertificate::fromData(certFile.readAll(), QSsl::Pem);
    const QByteArray keyPem = keyFile.readAll();
    // QSslKey must be told the algorithm and is null when the data does not match, so EC is tried
    // first and RSA second. The bytes are kept in keyPem because a second readAll would find the
    // file already at its end.
    QSslKey key(keyPem, QSsl::Ec, QSsl::Pem);
    if (key.isNull()) {
        key = QSslKey(keyPem, QSsl::Rsa, QSsl::Pem);
    }
    // When both are unusable, the certificate is the one reported.
    if (chain.isEmpty() || key.isNull()) {
        error = chain.isEmpty() ? ShownUserText(options.tlsCert) + ": no PEM certificate"
                                : ShownUserText(options.tlsKey) + ": no PEM private key";
        return std::nullopt;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The whole chain is sent, not just the first certificate, so browsers can follow the
    // intermediates in the file.
    tls.setLocalCertificateChain(chain);
    tls.setPrivateKey(key);
    // Browsers are not asked for certificates of their own.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    return tls;
}

}  // namespace

int main(int argc, char** argv) {
    const UiLanguage language = UiLanguageFromEnvironment();
    const auto parsed = ParseServerOptions(argc, argv, language);
    // The parser may decide that the program ends here. Text with status 0 goes to standard
    // output, anything else to standard error.
    if (const auto* exit = std::get_if<ServerExit>(&parsed)) {
        (exit->status == 0 ? std::cout : std::cerr) << exit->text;
        return exit->status;
    }
    const ServerOptions& options = std::get<ServerOptions>(parsed);

    ServerDurations durations;
    if (const std::string error =
            ApplyTestDurations(std::getenv("ZAVAV_SERVER_TEST_DURATIONS"), durations);
        !error.empty()) {
        return Refuse(error);
    }
    const bool unlimited = TestUnlimited(std::getenv("ZAVAV_SERVER_TEST_UNLIMITED"));

    // Writing to a connection the other side has closed would otherwise end the process; now the
    // write fails with an error instead.
    signal(SIGPIPE, SIG_IGN);
    // A full file is the store's error to report, not a signal that ends the server.
    signal(SIGXFSZ, SIG_IGN);
    QCoreApplication app(argc, argv);

    const QHostAddress address(QString::fromStdString(options.listen));
    // QHostAddress reads numeric addresses and looks up no names, so a host name ends here.
    if (address.isNull()) {
        return Refuse(Fill(kBadAddress.In(language), {ShownUserText(options.listen)}));
    }
    std::optional<QSslConfiguration> tls;
    if (!options.tlsCert.empty()) {
        std::string error;
        tls = LoadTls(options, error);
        if (!tls) {
            return Refuse(Fill(kBadTls.In(language), {error}));
        }
    }

    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0) {
        return Refuse("cannot watch for signals");
    }
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app,
                     [] { QCoreApplication::quit(); });
    // Installed only once the pair and the notifier exist, so the handler never writes to
    // descriptor -1. A signal that comes before exec() is not lost: its byte waits in the socket
    // and fires the notifier when the loop starts.
    signal(SIGINT, OnSignal);
    signal(SIGTERM, OnSignal);

    // The folder first: the lock lives beside the database.
    std::error_code folderError;
    // The error_code form keeps a failure from throwing; the start goes on to the lock either way.
    std::filesystem::create_directories(std::filesystem::path(options.db).parent_path(),
                                        folderError);
    // Declared before the store, so it outlives it: the database is closed before the lock object
    // is destroyed.
    LockFile lock;
    if (const std::string error = lock.Take(options.db); !error.empty()) {
        std::cerr << "zavav-server: " << ShownUserText(error) << '\n';
        return 1;
    }
    // The optional lets construction happen inside the try block while the store lives on until
    // main returns.
    std::optional<ClassStore> store;
    try {
        store.emplace(options.db, ClassStore::Mode::kServer);
    } catch (const StoreError& error) {
        return Refuse(Fill(kCannotStore.In(language), {ShownUserText(error.message)}));
    }

    ConnectionCounts counts(options.perAddress, unlimited);
    GameSockets sockets(durations, unlimited, tls.has_value(), counts);
    ClassRooms rooms(*store, sockets, durations, options.perAddress, options.keepDays);
    std::vector<std::string> problems;
    try {
        // Two kinds of trouble: a StoreError stops the start, while the returned problems are only
        // printed and the server goes on.
        problems = rooms.Restore();
    } catch (const StoreError& error) {
        return Refuse(Fill(kCannotStore.In(language), {ShownUserText(error.message)}));
    }
    for (const std::string& problem : problems) {
        std::cerr << "zavav-server: " << ShownUserText(problem) << '\n';
    }
    ListenerSettings settings;
    settings.durations = durations;
    settings.site = options.web.empty() ? std::string(ZAVAV_SERVER_WEB_DIR) : options.web;
    Listener listener(settings, counts, sockets.Server());
    // Lets the WebSocket side take over the count of a socket the listener handed on. It is set
    // before Listen so that it is in place for the first connection.
    sockets.SetClaim([&listener](QTcpSocket* socket) { return listener.Claim(socket); });
    if (const QString error = listener.Listen(address, options.port, tls ? &*tls : nullptr);
        !error.isEmpty()) {
        std::cerr << "zavav-server: "
                  << Fill(kCannotListen.In(language),
                          {options.listen, std::to_string(options.port), error.toStdString()})
                  << '\n';
        return 1;
    }
    // Prints the port really bound, which differs from the option when that is 0.
    std::cout << Fill(kListening.In(language), {options.listen, std::to_string(listener.Port())})
              << '\n';
    // Names() may be called only after Listen has succeeded, because the names are created there.
    const RoomAddresses addresses(listener.Names().PublicBase().toStdString(),
                                  DashboardBase(address, listener.Names()).toStdString());
    // Set before the event loop runs, so no request is answered without it. A path that is not a
    // QR code's returns nothing, and the listener goes on to the page's files. `addresses` is held
    // by reference and lives until main returns.
    listener.SetGenerated(
        [&addresses](const std::string& path,
                     const std::string&) -> std::optional<std::pair<std::string, std::string>> {
            const std::optional<std::string> code = QrCodeOfPath(path);
            if (!code) {
                return std::nullopt;
            }
            return std::pair<std::string, std::string>("image/svg+xml",
                                                       QrSvg(EncodeQr(addresses.Join(*code))));
        });
    // The codes are read before Create, so the new room is not listed among the restored ones.
    for (const std::string& code : rooms.Codes()) {
        std::cout << Fill(kRestored.In(language), {code}) << "  " << addresses.Join(code) << '\n';
    }
    const ClassRooms::NewRoom room = rooms.Create();
    // A refusal does not end the server: restored rooms can still be played.
    if (!room.refusal.empty()) {
        std::cout << Fill(kNoNewRoom.In(language), {room.refusal}) << '\n';
    } else {
        std::cout << Fill(kJoinLine.In(language), {addresses.Join(room.code)}) << '\n'
                  << Fill(kDashboardLine.In(language), {addresses.Dashboard(room.code, room.token)})
                  << '\n'
                  << QrTerminalText(EncodeQr(addresses.Join(room.code)));
    }
    std::cout << Fill(kKeeping.In(language), {std::to_string(options.keepDays)}) << '\n';
    if (!std::filesystem::is_directory(settings.site)) {
        std::cout << Fill(kNoSite.In(language), {ShownUserText(settings.site.string())}) << '\n';
    }
    if (!tls) {
        std::cout << kUnencrypted.In(language) << '\n';
    }
    // '\n' alone does not flush when output goes to a pipe or file, and exec() blocks, so the
    // addresses could stay unseen in the buffer.
    std::cout.flush();
    return QCoreApplication::exec();
}
