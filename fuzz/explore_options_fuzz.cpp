// The explorer's and the evidence's command lines as a whole: whatever list of
// arguments follows `zavav-cli explore` (or `zavav-cli evidence`, when the list begins
// with that word), the tool answers on standard output with status 0, or refuses in
// one line on standard error with status 2 and nothing on standard output; a refusal
// holds nothing a terminal would act on, and in Japanese says it in Japanese. Every
// JSON the tool answers with parses and holds only finite numbers.
//
// Input: the arguments, separated by NUL bytes (at most 32 of them); both languages
// are tried. A list that names `simulate` gets "--trials 200 --threads 1" after it, and
// is left out when it sets either itself: a simulation runs as many trials as asked.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/cli_main.h"
#include "language/user_text.h"

namespace zavav {
namespace {

[[noreturn]] void Fail(const char* what, const std::vector<std::string>& args,
                       const std::string& detail) {
    std::fprintf(stderr, "%s:", what);
    for (const std::string& arg : args) {
        std::fprintf(stderr, " [%s]", EscapedText(arg.substr(0, 100)).c_str());
    }
    std::fprintf(stderr, "\n%s\n", EscapedText(detail.substr(0, 2000)).c_str());
    std::abort();
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether every number of the JSON is finite (a reader takes 1e999 as infinity).
bool AllFinite(const nlohmann::json& json) {
    if (json.is_number_float()) {
        return std::isfinite(json.get<double>());
    }
    if (json.is_structured()) {
        return std::all_of(json.begin(), json.end(), AllFinite);
    }
    return true;
}

bool SetsTheSimulationsSize(std::string_view arg) {
    return arg.starts_with("--trials") || arg.starts_with("--threads");
}

}  // namespace
}  // namespace zavav

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zavav;
    std::vector<std::string> args = {"zavav-cli", "explore"};
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    bool simulates = false;
    for (size_t start = 0; start <= input.size();) {
        const size_t end = std::min(input.find('\0', start), input.size());
        args.emplace_back(input.substr(start, end - start));
        if (SetsTheSimulationsSize(args.back()) || args.size() > 34) {
            return 0;
        }
        simulates = simulates || args.back() == "simulate";
        start = end + 1;
    }
    if (args[2] == "evidence") {
        args.erase(args.begin() + 1);
    }
    if (simulates) {
        args.insert(args.end(), {"--trials", "200", "--threads", "1"});
    }
    const bool json = std::find(args.begin(), args.end(), "--json") != args.end();
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    for (const UiLanguage language : {UiLanguage::kJapanese, UiLanguage::kEnglish}) {
        std::ostringstream out;
        std::ostringstream err;
        const int status = CliMain(static_cast<int>(argv.size()), argv.data(), out, err, language);
        const std::string refusal = err.str();
        if (status == 0) {
            if (!refusal.empty()) {
                Fail("a command that succeeds writes to standard error", args, refusal);
            }
            // Help and the version are text whatever else was typed.
            if (json && out.str().starts_with("{")) {
                const nlohmann::json parsed = nlohmann::json::parse(out.str(), nullptr, false);
                if (parsed.is_discarded()) {
                    Fail("a JSON answer does not parse", args, out.str());
                }
                if (!AllFinite(parsed)) {
                    Fail("a JSON answer holds a number that is not finite", args, out.str());
                }
            }
            continue;
        }
        if (status != 2) {
            Fail("neither done nor refused", args, std::to_string(status) + " " + refusal);
        }
        if (!out.str().empty()) {
            Fail("a refused command writes to standard output", args, out.str());
        }
        if (!refusal.starts_with("zavav-cli: ") || refusal.find('\n') != refusal.size() - 1) {
            Fail("a refusal is not one line of the tool's", args, refusal);
        }
        const std::string line = refusal.substr(0, refusal.size() - 1);
        if (EscapedText(line) != line) {
            Fail("a refusal keeps what a terminal acts on", args, refusal);
        }
        // Checked when all that was typed is ASCII: else typed words could pass for it.
        if (language == UiLanguage::kJapanese && IsAscii(input) && IsAscii(line)) {
            Fail("a Japanese refusal is in ASCII", args, refusal);
        }
    }
    return 0;
}
