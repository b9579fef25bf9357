#include "language/refusal_words.h"

#include <algorithm>
#include <vector>

#include "language/human_words.h"
#include "language/user_text.h"

namespace zavav {

namespace {

// A rule turns the English words of a refusal into Japanese. Its English is literal
// text with slots, the Japanese fills %1, %2, ... with what the slots took, in order:
//   %w  a word: one or more characters other than a blank, as few as let the rest match
//   %d  one or more digits, as few as let the rest match
//   %s  any text, as little as lets the rest match
//   %g  any text, as much as lets the rest match (up to the last place it can end)
// A slot is followed by literal text or ends the English. "^" first ties the rule to
// the start of the message, "$" last to its end; untied, it applies wherever it
// matches, as often as it does. The matcher never backtracks over what a slot took,
// so a refusal of any length is read in one pass per rule.
struct Rule {
    const char* english;
    const char* japanese;
};

// Most specific first: a later rule sees what the earlier ones wrote.
constexpr Rule kRules[] = {
    // The option parser's words.
    {"^A subcommand is required$", "コマンドを一つ指定してください"},
    {"^'%g' is not a subcommand of %s; the nearest is %w$",
     "'%1' は %2 のサブコマンドではありません。近いのは %3 です"},
    {"^The following argument was not expected: ", "使えない引数です: "},
    {"^The following arguments were not expected: ", "使えない引数です: "},
    {"^%w: %d required %w missing$", "%1 に値 (%3) がありません"},
    {"^%w: At Most 1 required but received %d$", "%1 は一度だけ指定できます (指定は %2 回)"},
    {"^%w requires %w$", "%1 には %2 も必要です"},
    {"^%w excludes %w$", "%1 と %2 は一緒に使えません"},
    {"^files is required$", "保存した JSON の結果のファイルを指定してください"},
    {"^results is required$", "保存した JSON の結果のファイルを指定してください"},
    {"^chart is required$", "グラフの種類を指定してください"},
    {"^%w is required$", "%1 を指定してください"},
    {"^%w: '%g' not in {%s}$", "%1: '%2' は {%3} のどれでもありません"},
    {"^Could not convert: %w = %g$", "%1 の値 %2 を読めません"},
    {"^%w: Value %g not in range %w to %w$", "%1: 値 %2 が %3 から %4 の範囲にありません"},
    {"^%w: too many inputs for a flag$", "%1 は値をとりません"},
    // The reasons a file is not a saved result, before the words around them.
    {"JSON result: nested deeper than a result is$",
     "JSON result: 結果より深く入れ子になっています"},
    {"JSON result: a key is repeated$", "JSON result: 同じキーが二度あります"},
    {"JSON result: no \"%w\"$", "JSON result: \"%1\" がありません"},
    {"JSON result: %w is not a whole number from 0 to %d$",
     "JSON result: %1 が 0 から %2 までの整数ではありません"},
    {"JSON result: %w is not an array of %d numbers$",
     "JSON result: %1 が %2 個の数の配列ではありません"},
    {"JSON result: %w is not %d rows$", "JSON result: %1 が %2 行ではありません"},
    {"JSON result: %w is not an object$", "JSON result: %1 がオブジェクトではありません"},
    {"JSON result: %w is not an array of ranges$", "JSON result: %1 が範囲の配列ではありません"},
    {"JSON result: %w is not an array$", "JSON result: %1 が配列ではありません"},
    {"JSON result: %w is not a number$", "JSON result: %1 が数ではありません"},
    {"JSON result: %w is not null in the quantum model$",
     "JSON result: quantum のモデルで %1 が null ではありません"},
    {"JSON result: %w is not \"%w\" or \"%w\"$",
     "JSON result: %1 が \"%2\" か \"%3\" ではありません"},
    {"JSON result: %w is not %s$", "JSON result: %1 が %2 ではありません"},
    {"JSON result: %w is 0$", "JSON result: %1 が 0 です"},
    {"JSON result: %w does not add up to %g$", "JSON result: %1 の合計が %2 と合いません"},
    {"JSON result: %w do not add up to %g$", "JSON result: %1 の合計が %2 と合いません"},
    {"JSON result: %w does not agree with %w$", "JSON result: %1 が %2 と合いません"},
    {"JSON result: %w do not agree with %w$", "JSON result: %1 が %2 と合いません"},
    {"JSON result: %w exceeds %w$", "JSON result: %1 が %2 を超えています"},
    {"JSON result: min or max is not in %w$", "JSON result: min か max が %1 にありません"},
    {"JSON result: min or max does not agree with %w$",
     "JSON result: min か max が %1 と合いません"},
    {"JSON result: the seed of min or max is not one of the batch's$",
     "JSON result: min か max のシードがこのバッチのシードではありません"},
    {"JSON result: a seed range has no runs$", "JSON result: 実行のないシードの範囲があります"},
    {"JSON result: %w is not where %w begin$", "JSON result: %1 が %2 の始まりと違います"},
    {"JSON result: %w overlap$", "JSON result: %1 が重なっています"},
    {"JSON result: %w form one range$", "JSON result: %1 が一つの範囲になっています"},
    // The number reader's.
    {" is not a whole number$", " は整数ではありません"},
    {" is not a number$", " は数ではありません"},
    {" is out of range (%s to %s)$", " は範囲外です (%1 から %2 まで)"},
    {" has an empty item$", " に空の項目があります"},
    {" is not %d numbers separated by commas$", " はカンマで区切った %1 個の数ではありません"},
    // Files.
    {" does not end in .png (the picture is written as PNG)$",
     " の名前が .png で終わっていません (図は PNG で書き出します)"},
    {" does not end in .png or .svg$", " の名前が .png か .svg で終わっていません"},
    {"^cannot write to standard output: ", "標準出力に書き込めません: "},
    {"^cannot write '%g': ", "'%1' に書き込めません: "},
    {"the image could not be encoded$", "画像を符号化できませんでした"},
    {"the contents could not be written$", "中身を書き込めませんでした"},
    {"the stream failed$", "出力が失敗しました"},
    {" cannot be read: ", " を読めません: "},
    {" is a directory$", " はディレクトリです"},
    {" is larger than %d bytes$", " は %1 バイトより大きいファイルです"},
    {" is larger than %d %w$", " は %1 %2 より大きいファイルです"},
    {" is empty$", " は空です"},
    {" is not a JSON result: not JSON$", " は JSON の結果ではありません: JSON ではありません"},
    {" is not a JSON result: not a JSON object$",
     " は JSON の結果ではありません: JSON のオブジェクトではありません"},
    {" is not a JSON result: larger than a result can be$",
     " は JSON の結果ではありません: 結果としては大きすぎます"},
    {" is not a JSON result: ", " は JSON の結果ではありません: "},
    {"': model %w, sets %w differs from the files before it$",
     "': model %1、sets %2 が前のファイルと違います"},
    {"': its seeds overlap those of the files before it$",
     "': シードが前のファイルと重なっています"},
    // The system's reasons.
    {": No such file or directory$", ": そのようなファイルやディレクトリはありません"},
    {": Permission denied$", ": 許可がありません"},
    {": Operation not permitted$", ": 操作が許されていません"},
    {": No space left on device$", ": デバイスに空きがありません"},
    {": Disk quota exceeded$", ": ディスクの割り当てを超えました"},
    {": File too large$", ": ファイルが大きすぎます"},
    {": Bad file descriptor$", ": ファイル記述子が不正です"},
    {": Read-only file system$", ": 読み出し専用のファイルシステムです"},
    {": Is a directory$", ": ディレクトリです"},
    {": Not a directory$", ": ディレクトリではありません"},
    {": File name too long$", ": ファイル名が長すぎます"},
    {": Too many levels of symbolic links$", ": シンボリックリンクが多すぎます"},
    {": Input/output error$", ": 入出力エラーです"},
    {": Text file busy$", ": 実行中のファイルです"},
    {": Broken pipe$", ": パイプの相手がいません"},
    {": No such device or address$", ": そのようなデバイスやアドレスはありません"},
    {": Invalid argument$", ": 引数が不正です"},
    {": Connection refused$", ": 接続が拒否されました"},
    // The commands' own.
    {" is not histogram, convergence or pairs$",
     " は histogram、convergence、pairs のどれでもありません"},
    {" is not WxH from %w to %w$", " は %1 から %2 までの 幅x高さ ではありません"},
    {"^--plot convergence: draws at most %d runs$",
     "--plot convergence: 描けるのは %1 回の実行までです"},
    {"^plot: at most %d result files; merge them with `stats merge`$",
     "plot: 結果のファイルは %1 つまでです。`stats merge` でまとめてください"},
    {"^%w does not apply to --model %w (only to %s)$",
     "%1 は --model %2 には使えません (%3 だけに使えます)"},
    {"^%w does not apply to --model %w, which draws its own settings and knows no angles$",
     "%1 は --model %2 には使えません (観測方法を自分で引き、角度を持たないため)"},
    {"^%w does not apply to --model %w, which draws its own settings$",
     "%1 は --model %2 には使えません (観測方法を自分で引くため)"},
    {"^%w does not apply to --dialog-model quantum, which draws no instruction sets$",
     "%1 は --dialog-model quantum には使えません (指示セットを引かないため)"},
    {"^plot: a saved result has no runs to show convergence; use stats --plot convergence$",
     "plot: 保存された結果には収束を描くための実行ごとの値がありません。stats --plot convergence "
     "を使ってください"},
    {"^only %d of %d threads could start; the batch ran on those$",
     "%2 スレッドのうち %1 だけが始められ、それで実行しました"},
    {"^only %d of %d threads could start; the simulation ran on those$",
     "%2 スレッドのうち %1 だけが始められ、それで実行しました"},
    // The desktop program's, when it cannot start.
    {"^cannot start the window system (%g); run it in a desktop session or under Xvfb "
     "(xvfb-run zavav)$",
     "ウィンドウシステムを始められません (%1)。デスクトップのセッションか Xvfb の下で実行して"
     "ください (xvfb-run zavav)"},
    {"^QT_QPA_PLATFORM names '%g', which is not an installed platform plugin (xcb, wayland, "
     "offscreen, ...)$",
     "QT_QPA_PLATFORM の '%1' はインストールされたプラットフォームのプラグインではありません "
     "(xcb、wayland、offscreen など)"},
    {"no display found: set DISPLAY to an X server",
     "ディスプレイが見つかりません。DISPLAY に X サーバーを指定してください"},
    {"cannot open display %s: check DISPLAY",
     "ディスプレイ %1 を開けません。DISPLAY を確かめてください"},
    {"cannot connect to the Wayland display %s: the path is too long",
     "Wayland のディスプレイ %1 につなげません: パスが長すぎます"},
    {"cannot connect to the Wayland display %s: ", "Wayland のディスプレイ %1 につなげません: "},
    {"the Qt Wayland platform plugin is not installed (qt6-wayland)",
     "Qt の Wayland プラットフォームのプラグインがインストールされていません (qt6-wayland)"},
    {", or run it under Xvfb (xvfb-run zavav)$",
     "。または Xvfb の下で実行してください (xvfb-run zavav)"},
    // The explorer's and the lab's.
    {"^the instruction set weights", "指示セットの重み"},
    {"^the strategy weights", "戦略の重み"},
    {"^the left setting weights", "左の観測方法の重み"},
    {"^the right setting weights", "右の観測方法の重み"},
    {" must not all be 0$", "をすべて 0 にはできません"},
    {" are too large$", "が大きすぎます"},
    {" must be finite numbers of at least 0$", "は 0 以上の有限の数でなければなりません"},
    {"^the angles must be three finite numbers$", "角度は 3 つの有限の数でなければなりません"},
    {"^the angles must be four finite numbers$", "角度は 4 つの有限の数でなければなりません"},
    {"^the efficiency must be above 0 and at most 1$",
     "効率は 0 より大きく 1 以下でなければなりません"},
    {"^the trials must be from %d to %d$", "試行回数は %1 から %2 まででなければなりません"},
    {"^the threads must be from %d to %d$", "スレッド数は %1 から %2 まででなければなりません"},
    {"^threads must be from %d to %d$", "スレッド数は %1 から %2 まででなければなりません"},
    {"^runs must be from %d to %d$", "実行回数は %1 から %2 まででなければなりません"},
    {"^the scan's ends must be finite numbers$", "走査の両端は有限の数でなければなりません"},
    {"^the scan's ends must be from %w to %w$", "走査の両端は %1 から %2 まででなければなりません"},
    {"^the scan must not start above its end$", "走査の始まりが終わりより大きくなっています"},
    {"^the scan's step must be a finite number above 0$",
     "走査の刻みは 0 より大きい有限の数でなければなりません"},
    {"^a scan has at most %d points$", "走査の点は %1 個までです"},
    {"^the dialog's model must be hidden or quantum$",
     "ダイアログの model は hidden か quantum でなければなりません"},
    {"^the dialog's sets must be excluded or all$",
     "ダイアログの sets は excluded か all でなければなりません"},
    {"^the model must be hidden or quantum$", "model は hidden か quantum でなければなりません"},
    {"^the dialog's model has three settings, not two$",
     "ダイアログのモデルの観測方法は 2 つではなく 3 つです"},
    {"^unknown model$", "知らないモデルです"},
    // Two reasons in one refusal, after the reason at the end is said.
    {"; and ", "。また、"},
};

enum class Slot { kNone, kWord, kDigits, kShortest, kLongest };

// A rule's English cut into the literal text before each slot.
struct Pattern {
    bool atStart = false;
    bool atEnd = false;
    std::vector<std::string_view> literals;  // literals[i] comes before slots[i]
    std::vector<Slot> slots;                 // the last is kNone: the English ends
};

Pattern Parse(std::string_view english) {
    Pattern p;
    if (!english.empty() && english.front() == '^') {
        p.atStart = true;
        english.remove_prefix(1);
    }
    if (!english.empty() && english.back() == '$') {
        p.atEnd = true;
        english.remove_suffix(1);
    }
    size_t start = 0;
    for (size_t i = 0; i + 1 < english.size(); ++i) {
        if (english[i] != '%') {
            continue;
        }
        const char kind = english[i + 1];
        const Slot slot = kind == 'w'   ? Slot::kWord
                          : kind == 'd' ? Slot::kDigits
                          : kind == 's' ? Slot::kShortest
                          : kind == 'g' ? Slot::kLongest
                                        : Slot::kNone;
        if (slot != Slot::kNone) {
            p.literals.push_back(english.substr(start, i - start));
            p.slots.push_back(slot);
            start = i + 2;
            ++i;
        }
    }
    p.literals.push_back(english.substr(start));
    p.slots.push_back(Slot::kNone);
    return p;
}

bool Fits(Slot slot, std::string_view taken) {
    if (taken.empty() && (slot == Slot::kWord || slot == Slot::kDigits)) {
        return false;
    }
    for (const char c : taken) {
        if ((slot == Slot::kWord && c == ' ') || (slot == Slot::kDigits && (c < '0' || c > '9'))) {
            return false;
        }
    }
    return true;
}

// The end of a match of `p` that begins at `at` with its first literal, and what the
// slots took; npos when it does not match there.
size_t MatchAt(const Pattern& p, std::string_view text, size_t at,
               std::vector<std::string_view>& taken) {
    taken.clear();
    size_t pos = at + p.literals[0].size();
    for (size_t i = 0; p.slots[i] != Slot::kNone; ++i) {
        const Slot slot = p.slots[i];
        const std::string_view next = p.literals[i + 1];
        const bool last = p.slots[i + 1] == Slot::kNone;
        size_t end = 0;
        if (next.empty()) {
            // The slot ends the English: it takes the rest of a word or of digits, or all.
            end = pos;
            if (slot == Slot::kWord || slot == Slot::kDigits) {
                while (end < text.size() && Fits(slot, text.substr(end, 1))) {
                    ++end;
                }
            } else {
                end = text.size();
            }
        } else if (slot == Slot::kLongest || (last && p.atEnd)) {
            // The last place the literal can follow, for the end-tied one at the end.
            const size_t found = last && p.atEnd ? text.size() - std::min(text.size(), next.size())
                                                 : text.rfind(next);
            if (found == std::string_view::npos || found < pos ||
                text.compare(found, next.size(), next) != 0) {
                return std::string_view::npos;
            }
            end = found;
        } else {
            const bool someText = slot == Slot::kWord || slot == Slot::kDigits;
            end = text.find(next, someText ? pos + 1 : pos);
            if (end == std::string_view::npos) {
                return std::string_view::npos;
            }
        }
        if (!Fits(slot, text.substr(pos, end - pos))) {
            return std::string_view::npos;
        }
        taken.push_back(text.substr(pos, end - pos));
        pos = end + next.size();
    }
    if (p.atEnd && pos != text.size()) {
        return std::string_view::npos;
    }
    return pos;
}

// `text` with every match of the rule replaced, as a regular expression's
// replacement would do it.
std::string Replaced(std::string_view text, const Pattern& p, std::string_view japanese) {
    std::string result;
    std::vector<std::string_view> taken;
    size_t copied = 0;
    size_t from = 0;
    while (from <= text.size()) {
        const size_t at = p.atStart ? (from == 0 && text.starts_with(p.literals[0]) ? 0 : text.npos)
                                    : text.find(p.literals[0], from);
        if (at == std::string_view::npos) {
            break;
        }
        const size_t end = MatchAt(p, text, at, taken);
        if (end == std::string_view::npos) {
            if (p.atStart) {
                break;
            }
            from = at + 1;
            continue;
        }
        result.append(text.substr(copied, at - copied));
        result.append(Fill(japanese, taken));
        copied = end;
        from = end > at ? end : end + 1;
        if (p.atStart || p.atEnd) {
            break;
        }
    }
    if (copied == 0 && result.empty()) {
        return std::string(text);
    }
    result.append(text.substr(copied));
    return result;
}

}  // namespace

std::string ErrorIn(std::string_view english, UiLanguage language) {
    // Whatever a caller let through, nothing reaches the terminal that could act on it.
    std::string text = EscapedText(english);
    if (language == UiLanguage::kEnglish) {
        return text;
    }
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> parsed;
        for (const Rule& rule : kRules) {
            parsed.push_back(Parse(rule.english));
        }
        return parsed;
    }();
    for (size_t r = 0; r < patterns.size(); ++r) {
        text = Replaced(text, patterns[r], kRules[r].japanese);
    }
    return text;
}

std::string NotAmong(std::string_view given, std::span<const std::string_view> names) {
    // Put together by appending: GCC 12 wrongly warns of an overlap in '+' here.
    std::string text = "'";
    text.append(ShownUserText(given)).append("' not in {");
    for (size_t i = 0; i < names.size(); ++i) {
        text.append(i == 0 ? "" : ",").append(names[i]);
    }
    return text.append("}");
}

std::string ParserRefusal(std::string_view what, int argc, const char* const* argv) {
    std::vector<std::string_view> typed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        typed.push_back(arg);
        if (arg.starts_with("-") && arg.find('=') != std::string_view::npos) {
            typed.push_back(arg.substr(arg.find('=') + 1));
        }
    }
    // Longest first, so that a part of an argument is not shown before the whole.
    std::sort(typed.begin(), typed.end(),
              [](std::string_view a, std::string_view b) { return a.size() > b.size(); });
    std::string text(what);
    for (const std::string_view arg : typed) {
        const std::string shown = ShownUserText(arg);
        if (arg.empty() || shown == arg) {
            continue;
        }
        for (size_t at = text.find(arg); at != std::string::npos;
             at = text.find(arg, at + shown.size())) {
            text.replace(at, arg.size(), shown);
        }
    }
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace zavav
