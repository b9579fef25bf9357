// The tool's files under faults and hostile input: result files read by one rule
// for `stats merge` and `plot`, chart files written by the one safe writer, and
// output that cannot be written reported once.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "lab/batch_json.h"
#include "tests/cli_runner.h"
#include "tests/temp_folder.h"

namespace zavav {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class CliFiles : public TempFolder {
  public:
    void SetUp() override {
        TempFolder::SetUp();
        const CliResult r = RunCli({"stats", "--runs", "100", "--seed-from", "1001", "--json"});
        ASSERT_EQ(r.status, 0) << r.err;
        result = r.out;
    }
    // The result with `edit` applied to its parsed form, written out again.
    std::string Edited(const std::function<void(Json&)>& edit) const {
        Json j = Json::parse(result);
        edit(j);
        return j.dump(2);
    }

    std::string result;  // a real `stats --json` of seeds 1001..1100
};

struct ResultFileCase {
    const char* name;
    // The file's text from a real result (empty: the path is used as it is).
    std::function<std::string(const CliFiles&, const std::string& result)> text;
    const char* path;     // when text is empty: a path that is not a plain file
    std::string message;  // after "zavav-cli: '<path>' "
};

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A real result with text spliced in just before its "mean".
std::string WithBeforeMean(const std::string& result, const std::string& text) {
    std::string spliced = result;
    spliced.insert(spliced.find("\"mean\""), text);
    return spliced;
}

TEST_F(CliFiles, EveryCommandReadsResultsByOneRule) {
    const std::string big(kMaxBatchJsonBytes, ' ');
    const std::vector<ResultFileCase> cases = {
        {"deep array alone", [](auto&, auto&) { return Nested(100000); }, nullptr,
         "is not a JSON result: nested deeper than a result is"},
        {"deep object alone",
         [](auto&, auto&) {
             std::string t;
             for (int i = 0; i < 100000; ++i) {
                 t += "{\"x\":";
             }
             return t + "1" + std::string(100000, '}');
         },
         nullptr, "is not a JSON result: nested deeper than a result is"},
        {"deep under an extra key",
         [](auto&, auto& r) { return WithBeforeMean(r, "\"x\": " + Nested(100000) + ",\n  "); },
         nullptr, "is not a JSON result: nested deeper than a result is"},
        {"deep in a table",
         [](const CliFiles& f, auto&) {
             return f.Edited([](Json& j) { j["pairTrials"][0][0] = Json::array(); });
         },
         nullptr, "is not a JSON result: pairTrials is not a whole number from 0 to 100000"},
        {"too large", [&](auto&, auto& r) { return r + big; }, nullptr, "is larger than 1 MiB"},
        {"empty", [](auto&, auto&) { return std::string(); }, nullptr, "is empty"},
        {"a NUL after the object", [](auto&, auto& r) { return r + std::string(1, '\0'); }, nullptr,
         "is not a JSON result: not JSON"},
        {"text after the object", [](auto&, auto& r) { return r + "{}"; }, nullptr,
         "is not a JSON result: not JSON"},
        {"a repeated key", [](auto&, auto& r) { return WithBeforeMean(r, "\"runs\": 100,\n  "); },
         nullptr, "is not a JSON result: a key is repeated"},
        {"the lowest run's seed not in the batch",
         [](const CliFiles& f, auto&) {
             return f.Edited([](Json& j) { j["min"]["seed"] = 4000000000u; });
         },
         nullptr, "is not a JSON result: the seed of min or max is not one of the batch's"},
        {"the highest run's seed just past the batch",
         [](const CliFiles& f, auto&) {
             return f.Edited([](Json& j) { j["max"]["seed"] = 1101; });
         },
         nullptr, "is not a JSON result: the seed of min or max is not one of the batch's"},
        {"a model by another name",
         [](const CliFiles& f, auto&) { return f.Edited([](Json& j) { j["model"] = "local"; }); },
         nullptr, "is not a JSON result: model is not \"hidden\" or \"quantum\""},
        {"a directory", nullptr, ".", "is a directory"},
        {"endless zeros", nullptr, "/dev/zero", "is larger than 1 MiB"},
        {"no such file", nullptr, "missing.json", "cannot be read: No such file or directory"},
    };
    for (const ResultFileCase& c : cases) {
        std::string path;
        if (c.text) {
            path = Write("case.json", c.text(*this, result));
        } else {
            path = c.path[0] == '/' ? c.path : Path(c.path);
            if (std::string(c.path) == ".") {
                path = dir.string();
            }
        }
        const std::string expected = "zavav-cli: '" + path + "' " + c.message + "\n";
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"stats", "merge", path},
              std::vector<std::string>{"plot", "histogram", "--out", Path("chart.png"), path}}) {
            EXPECT_EQ(ExpectRefusedInBothLanguages(args), expected) << c.name << ": " << args[0];
        }
        EXPECT_FALSE(fs::exists(Path("chart.png"))) << c.name;
    }
    // The real result, and one padded to the limit, are read.
    for (const std::string& text :
         {result, result + std::string(kMaxBatchJsonBytes - result.size(), ' ')}) {
        const std::string path = Write("good.json", text);
        EXPECT_EQ(RunCli({"stats", "merge", path, "--json"}).out, result);
        EXPECT_EQ(RunCli({"plot", "pairs", "--out", Path("pairs.svg"), path}).status, 0);
    }
}

// The chart commands write as `picture` does: into a device or FIFO, through a
// link, keeping a file's mode, and with the system's reason when they cannot.
TEST_F(CliFiles, ChartsAreWrittenByTheSafeWriter) {
    const std::string shard = Write("r.json", result);
    const auto commands = [&](const std::string& out) {
        return std::vector<std::vector<std::string>>{
            {"stats", "--runs", "100", "--seed-from", "1", "--plot", "histogram", "--out", out},
            {"plot", "pairs", "--out", out, shard}};
    };

    // A FIFO is written, not replaced; its reader gets the whole chart.
    const std::string fifo = Path("f.svg");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    for (const auto& args : commands(fifo)) {
        std::string got;
        std::thread reader([&] {
            std::ifstream in(fifo, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            got = text.str();
        });
        const CliResult r = RunCli(args);
        reader.join();
        EXPECT_EQ(r.status, 0) << args[0] << r.err;
        EXPECT_NE(got.find("</svg>"), std::string::npos) << args[0];
        struct stat st;
        ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode)) << args[0];
    }

    // A device through a link: the full disk gives its reason, and the link and the
    // device stay.
    const std::string link = Path("full.png");
    fs::create_symlink("/dev/full", link);
    for (const auto& args : commands(link)) {
        const CliResult r = RunCli(args);
        EXPECT_EQ(r.status, kExitBadInput) << args[0];
        EXPECT_EQ(r.err, "zavav-cli: cannot write '" + link + "': No space left on device\n");
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_TRUE(fs::is_character_file("/dev/full"));
    }

    // A file's mode is kept when it is replaced.
    const std::string kept = Write("kept.svg", "old");
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    for (const auto& args : commands(kept)) {
        ASSERT_EQ(RunCli(args).status, 0) << args[0];
        EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_GT(fs::file_size(kept), 3u);
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"f.svg", "full.png", "kept.svg", "r.json"}))
        << "no temporary file is left";
}

// Output that cannot be written is said once, with the system's reason.
TEST_F(CliFiles, FailedOutputIsOneLine) {
    const std::string shard = Write("r.json", result);
    const std::vector<std::vector<std::string>> commands = {
        {"stats", "--runs", "100", "--seed-from", "1"},
        {"stats", "--runs", "100", "--seed-from", "1", "--json"},
        {"stats", "--runs", "100", "--seed-from", "1", "--csv"},
        {"stats", "--runs", "100", "--seed-from", "1", "--plot", "pairs", "--out", Path("p.svg")},
        {"stats", "merge", shard},
        {"stats", "merge", shard, "--json"},
        {"plot", "histogram", "--out", Path("h.svg"), shard},
    };
    for (const auto& args : commands) {
        const CliResult r = RunCliOnFullDevice(args);
        EXPECT_EQ(r.status, kExitOutputFailed) << args[0] << ' ' << args[1];
        EXPECT_EQ(r.err, "zavav-cli: cannot write to standard output: No space left on device\n")
            << args[0] << ' ' << args[1];
    }
}

// The real tool, with its standard output closed: the chart library opens files of
// its own, and none of them may take the output's place.
TEST_F(CliFiles, ClosedStandardOutputOfTheRealTool) {
    const std::string shard = Write("r.json", result);
    for (const std::string& command :
         {std::string("stats --runs 100 --seed-from 1"), "stats merge '" + shard + "'",
          "plot histogram --out '" + Path("h.svg") + "' '" + shard + "'",
          "stats --runs 100 --seed-from 1 --plot pairs --out '" + Path("p.png") + "'",
          // Refused before the work, which would take hours: a minute's bound makes a
          // return of that fault fail rather than hang.
          std::string("explore simulate --trials 1000000000000 --seed 1"),
          std::string("explore simulate --model dialog --trials 1000000000000 --seed 1"),
          std::string("explore chsh simulate --trials 1000000000000 --seed 1"),
          std::string("stats --runs 4294967296 --seed-from 0"),
          std::string("explore scan --step 0.0036"), std::string("explore chsh scan"),
          std::string("evidence --json"), std::string("run --seed 1")}) {
        // Under the leak checker its report of suppressions would follow on stderr.
        // In English, whatever the machine's locale, to compare the words.
        const std::string shell =
            "LANGUAGE=en LSAN_OPTIONS=\"$LSAN_OPTIONS:print_suppressions=0\" timeout 60 " +
            std::string(ZAVAV_CLI_PATH) + " " + command + " >&- 2>" + Path("err.txt") +
            "; echo $? >" + Path("status.txt");
        ASSERT_EQ(std::system(shell.c_str()), 0);
        std::ifstream status(Path("status.txt"));
        int code = -1;
        status >> code;
        std::ifstream errFile(Path("err.txt"));
        std::stringstream err;
        err << errFile.rdbuf();
        EXPECT_EQ(code, kExitOutputFailed) << command;
        EXPECT_EQ(err.str(), "zavav-cli: cannot write to standard output: Bad file descriptor\n")
            << command;
    }
}

// A signal that ends `picture --out` while it writes leaves no temporary file: the
// signal is sent as soon as the temporary file appears, each signal in turn.
TEST_F(CliFiles, SignalsDuringAWriteLeaveNoTemporaryFile) {
    const std::string target = Path("p.png");
    int ended = 0;
    for (int round = 0; round < 9; ++round) {
        const int signal = std::array{SIGINT, SIGTERM, SIGHUP}[round % 3];
        const int watch = inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(inotify_add_watch(watch, dir.c_str(), IN_CREATE), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            execl(ZAVAV_CLI_PATH, "zavav-cli", "picture", "--seed", "1", "--scale", "2", "--out",
                  target.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // The first file created is the temporary one (the target comes by a rename).
        pollfd created{watch, POLLIN, 0};
        if (poll(&created, 1, 30000) == 1) {
            kill(child, signal);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(watch);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
            ++ended;
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        for (const std::string& name : Files()) {
            EXPECT_TRUE(name == "p.png") << name << " left after signal " << signal;
        }
    }
    EXPECT_GT(ended, 0) << "no signal arrived while the tool wrote";
}

}  // namespace
}  // namespace zavav
