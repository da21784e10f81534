#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

namespace tessarin {

// Replaces a file's whole content in one step: the new text goes into a
// temporary file in the same folder, is flushed to disk, and is renamed over
// the file. Until the rename the old file stays whole; a failure at any point
// leaves it untouched and no temporary file behind. The folder is never
// created. An existing file keeps its permissions.
class AtomicFile
{
public:
    // Writes the text into the temporary file; false when the write failed.
    // Tests put a failing one in to stand for a full disk or an interrupted write.
    using WriteStep = std::function<bool(QIODevice &out, const QByteArray &text)>;

    static bool writeAll(QIODevice &out, const QByteArray &text);

    // true when path now holds text.
    static bool replace(const QString &path, const QByteArray &text,
                        const WriteStep &write = &AtomicFile::writeAll);
};

} // namespace tessarin
