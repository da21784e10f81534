// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "save/datafile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

namespace tessarin {

// A file of one of the game's own formats (the best games, the history) over
// DataFile, with the life every such file has: load() reads it and hands its
// text to the format's parser; a file found bad there is kept aside by the
// next store() before the new text replaces it, and one that cannot be
// replaced is left as it was. Each of the two kinds of trouble, reading and
// writing, is reported once a run, in the words the file's owner gives.
class KeptFile
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::KeptFile)

public:
    using Reporter = std::function<void(const QString &message)>;
    // Whether `text` holds a good file; when not, *why says what is wrong.
    using Parse = std::function<bool(const QByteArray &text, QString *why)>;
    // The report of a failed load or store, from the reason.
    using Wording = std::function<QString(const QString &why)>;

    // `linkToNothingIsBad`: a symbolic link to a missing file is a bad file
    // (kept aside), not a missing one.
    KeptFile(QString path, qint64 bound, bool linkToNothingIsBad);

    enum class Status
    {
        Missing,
        Loaded,
        Bad
    };
    Status load(const Parse &parse, const Wording &wording);
    // Whether the file now holds `text`.
    bool store(const QByteArray &text, const Wording &wording);

    // Standard error unless replaced.
    void setReporter(Reporter reporter) { m_report = std::move(reporter); }
    const Reporter &reporter() const { return m_report; }
    void setWriteStep(AtomicFile::WriteStep step) { m_file.setWriteStep(std::move(step)); }
    const QString &path() const { return m_file.path(); }
    QString asidePath() const { return m_file.asidePath(); }
    // Why the last load() found the file bad ("" when it did not).
    const QString &loadProblem() const { return m_loadProblem; }

private:
    void reportOnce(bool &reported, const QString &message);

    DataFile m_file;
    bool m_linkToNothingIsBad;
    Reporter m_report;
    bool m_bad = false;                  // the file found by load() is to be kept aside
    std::optional<QByteArray> m_badText; // its text, when it could be read
    QString m_loadProblem;
    bool m_loadReported = false;
    bool m_storeReported = false;
};

} // namespace tessarin
