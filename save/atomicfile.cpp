#include "save/atomicfile.h"

#include <QSaveFile>

namespace tessarin {

bool AtomicFile::writeAll(QIODevice &out, const QByteArray &text)
{
    return out.write(text) == text.size();
}

bool AtomicFile::replace(const QString &path, const QByteArray &text, const WriteStep &write)
{
    // QSaveFile writes a temporary file beside path, syncs it on commit and
    // renames it over path; it discards the temporary file on any failure.
    QSaveFile file(path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The write step may leave the text in the device's buffer: flush it here
    // and look at the result, since commit() in Qt 6.4 goes on to rename a
    // file whose buffered write failed (a full disk saved an empty file).
    if (!write(file, text) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace tessarin
