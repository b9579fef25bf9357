#pragma once

#include <QHash>
#include <QString>

namespace zavav {

// Gives the headings of one guide the anchors that its links use: the heading
// text in lower case, without punctuation, blanks turned into hyphens, and a
// suffix -1, -2, ... for a repeated text. This is the rule that common Markdown
// hosts follow, so the same links work in the help window, in the generated
// HTML and when the Markdown is read on a code host.
class HeadingAnchors {
  public:
    QString Next(const QString& headingText);

  private:
    QHash<QString, int> m_seen;
};

}  // namespace zavav
