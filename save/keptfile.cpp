// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/keptfile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

namespace tessarin {

KeptFile::KeptFile(QString path, qint64 bound, bool linkToNothingIsBad)
    : m_file(std::move(path), bound), m_linkToNothingIsBad(linkToNothingIsBad)
{
    m_report = [](const QString &message) {
        const QString line = tr("tessarin: %1").arg(message);
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        std::fflush(stderr);
    };
}

void KeptFile::reportOnce(bool &reported, const QString &message)
{
    if (reported)
        return;
    reported = true;
    if (m_report)
        m_report(message);
}

KeptFile::Status KeptFile::load(const Parse &parse, const Wording &wording)
{
    m_bad = false;
    m_badText.reset();
    m_loadProblem.clear();
    const BoundedRead read = m_file.read();
    QString why = m_file.problem(read);
    if (read.status == BoundedRead::Missing) {
        if (!m_linkToNothingIsBad || !QFileInfo(path()).isSymLink())
            return Status::Missing;
        //: The file is a symbolic link whose target is missing.
        why = tr("a link to nothing");
    } else if (read.status == BoundedRead::Ok) {
        if (parse(read.data, &why))
            return Status::Loaded;
        m_badText = read.data;
    }
    m_bad = true;
    m_loadProblem = why;
    reportOnce(m_loadReported, wording(why));
    return Status::Bad;
}

bool KeptFile::store(const QByteArray &text, const Wording &wording)
{
    auto failed = [&](const QString &why) {
        reportOnce(m_storeReported, wording(why));
        return false;
    };
    if (m_bad) {
        // A file read but malformed is copied aside; an unreadable file or a
        // folder goes aside as it is. Nothing kept aside earlier is replaced.
        int error = 0;
        if (m_file.keepAside(m_badText ? &*m_badText : nullptr, &error).isEmpty())
            return failed(
                tr("the unreadable file could not be kept aside: %1").arg(systemErrorText(error)));
        m_bad = false;
        m_badText.reset();
    }
    // As with the saved game, a file made read-only is left alone.
    if (const int refusal = m_file.writeRefusal())
        return failed(refusal == EACCES ? tr("the file is read-only") : systemErrorText(refusal));
    int error = 0;
    if (!m_file.replace(text, &error))
        return failed(error ? systemErrorText(error) : tr("the write failed"));
    return true;
}

} // namespace tessarin
