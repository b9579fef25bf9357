// The web page draws the main dialog and the About box at the places of their
// templates: every control it shows stands where the template puts it, with the
// template's text, and every visible control of the templates is on the page.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "dialog/about_dlg.h"
#include "dialog/main_template.h"
#include "version.h"

namespace zavav {
namespace {

// The page's own controls, which the desktop dialog has not.
const std::set<std::string> kPageOnly = {"share", "share-link", "help", "lang", "about", "notice"};

using Rect = std::tuple<int, int, int, int>;

struct PageControl {
    std::string id;
    std::string text;  // up to its first end tag, tags left out
};

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The text a visitor reads: entities and the version's placeholders filled in.
std::string Shown(std::string html) {
    html = std::regex_replace(html, std::regex("<[^>]*>"), "");
    html = std::regex_replace(html, std::regex("^\\s+|\\s+$"), "");
    html = Replaced(html, "@PROJECT_VERSION_MAJOR@.@PROJECT_VERSION_MINOR@", ZAVAV_VERSION_SHORT);
    html = Replaced(html, "&lt;", "<");
    html = Replaced(html, "&gt;", ">");
    return Replaced(html, "&amp;", "&");
}

// The controls with dialog units in one part of the page, by their rectangles.
std::map<Rect, PageControl> PageControls(const std::string& html) {
    static const std::regex tag(
        "<(\\w+)([^>]*?)\\sdata-dlu=\"(\\d+) (\\d+) (\\d+) (\\d+)\"([^>]*)>");
    static const std::regex id("\\sid=\"([^\"]*)\"");
    std::map<Rect, PageControl> controls;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), tag);
         it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::smatch idMatch;
        const std::string attributes = m[2].str() + m[7].str();
        PageControl control;
        if (std::regex_search(attributes, idMatch, id)) {
            control.id = idMatch[1];
        }
        const size_t after = static_cast<size_t>(m.position(0) + m.length(0));
        if (m[1] != "input") {  // a field has no text, and no end tag
            control.text = Shown(html.substr(after, html.find("</", after) - after));
        }
        const Rect rect{std::stoi(m[3]), std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
        EXPECT_TRUE(controls.emplace(rect, control).second) << "two controls at one place";
    }
    return controls;
}

void ExpectSamePlaces(const DialogTemplate& dialog, const std::string& html) {
    std::map<Rect, PageControl> page = PageControls(html);
    // The dialog itself: the page's frame at 0, 0 has the template's size.
    const auto frame = page.find(Rect{0, 0, dialog.width, dialog.height});
    EXPECT_NE(frame, page.end()) << "no frame of " << dialog.width << " x " << dialog.height;
    if (frame != page.end()) {
        page.erase(frame);
    }
    std::erase_if(page, [](const auto& entry) { return kPageOnly.count(entry.second.id) != 0; });
    for (const ControlTemplate& c : dialog.controls) {
        if ((c.flags & kVisible) == 0) {
            continue;
        }
        const Rect rect{c.rect.x, c.rect.y, c.rect.width, c.rect.height};
        const std::string text = c.text ? c.text : "";
        const auto found = page.find(rect);
        if (found == page.end()) {
            ADD_FAILURE() << "'" << text << "' (id " << c.id << ") at " << c.rect.x << ' '
                          << c.rect.y << ' ' << c.rect.width << ' ' << c.rect.height
                          << " is not on the page at that place";
            continue;
        }
        // The page fills some texts in itself (the copyright), and its arrows are escaped.
        if (!found->second.text.empty()) {
            EXPECT_EQ(found->second.text, text) << "at " << c.rect.x << ' ' << c.rect.y;
        }
        page.erase(found);
    }
    for (const auto& [rect, control] : page) {
        ADD_FAILURE() << "the page's '" << control.text << "' (id '" << control.id << "') at "
                      << std::get<0>(rect) << ' ' << std::get<1>(rect) << ' ' << std::get<2>(rect)
                      << ' ' << std::get<3>(rect) << " has no control there in the template";
    }
}

std::string PageSource() {
    std::ifstream in(ZAVAV_WEB_PAGE_SOURCE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PageDialogUnits, TheMainDialogStandsAsItsTemplate) {
    const std::string page = PageSource();
    const size_t about = page.find("<dialog id=\"about-box\">");
    ASSERT_NE(about, std::string::npos);
    ExpectSamePlaces(kMainDialogTemplate, page.substr(0, about));
}

TEST(PageDialogUnits, TheAboutBoxStandsAsItsTemplate) {
    const std::string page = PageSource();
    const size_t about = page.find("<dialog id=\"about-box\">");
    ASSERT_NE(about, std::string::npos);
    ExpectSamePlaces(kAboutDialogTemplate, page.substr(about));
}

}  // namespace
}  // namespace zavav
