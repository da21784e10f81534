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
    if (!write(file, text)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace tessarin
