#pragma once

#include <QByteArray>
#include <QString>

namespace zavav {

// Writes the bytes under a temporary name beside `path` and renames it into place,
// so that a failure leaves neither a partial file nor the temporary one. Returns
// an empty text or why it failed.
QString SaveBytes(const QString& path, const QByteArray& bytes);

}  // namespace zavav
