// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace tessarin {

// The text of an INI file, read and updated line by line.
//
// A line "[name]" opens a section; a line holding "=" is a key: its name is the
// text before the first "=", its value everything after it, both trimmed. Section
// and key names match without regard to case; the first matching section and,
// within it, the first matching key count. Any other line (comments included)
// is kept and never matches. CRLF and LF line ends and a UTF-8 byte-order mark
// are accepted.
//
// writeString changes only the text it must: every other byte of the file stays
// as it was.
class IniFile
{
public:
    IniFile() = default;
    explicit IniFile(QByteArray text) : m_text(std::move(text)) {}

    // The file at path, or an empty text when it is missing or cannot be read.
    static IniFile fromFile(const QString &path);

    // The value of key in section, or def when the section or key is missing.
    QString readString(const QByteArray &section, const QByteArray &key, const QString &def) const;

    // Sets key in section to value (ASCII, one line): an existing key's line gets
    // the new value after its "=", a missing key is added as "key=value" after
    // the last non-blank line of the section, a missing section is appended
    // with the key. New lines take the file's line end (LF for an empty file).
    void writeString(const QByteArray &section, const QByteArray &key, const QByteArray &value);

    const QByteArray &text() const { return m_text; }

private:
    QByteArray m_text;
};

} // namespace tessarin
