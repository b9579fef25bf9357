#include "cli/error_text.h"

#include <ostream>

#include "language/refusal_words.h"

namespace zavav {

void WriteError(std::ostream& err, std::string_view english, UiLanguage language) {
    err << "zavav-cli: " << ErrorIn(english, language) << '\n';
}

void WriteError(std::ostream& err, std::string_view english, UiLanguage language,
                const HumanText& note) {
    err << "zavav-cli: " << ErrorIn(english, language) << note.In(language) << '\n';
}

}  // namespace zavav
