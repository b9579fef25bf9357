#include <cstdio>

#include "platform/translation.h"

// Prints the language the desktop program would choose in this environment.
int main() {
    std::puts(zavav::UiLanguageCode(zavav::SystemUiLanguage()));
    return 0;
}
