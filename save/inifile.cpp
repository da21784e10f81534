// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/inifile.h"

#include <QFile>

#include <vector>

namespace tessarin {

namespace {

// One line of the text: its content is [begin, end), its line end [end, next).
struct Line
{
    qsizetype begin;
    qsizetype end;
    qsizetype next;
};

std::vector<Line> splitLines(const QByteArray &text)
{
    std::vector<Line> lines;
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (pos < text.size()) {
        const qsizetype nl = text.indexOf('\n', pos);
        Line line{pos, nl < 0 ? text.size() : nl, nl < 0 ? text.size() : nl + 1};
        if (line.end > line.begin && text.at(line.end - 1) == '\r')
            --line.end;
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

QByteArray content(const QByteArray &text, const Line &line)
{
    return text.mid(line.begin, line.end - line.begin);
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section name of a header line, or a null array for any other line.
QByteArray sectionName(const QByteArray &lineContent)
{
    const QByteArray t = lineContent.trimmed();
    if (!t.startsWith('['))
        return {};
    const qsizetype close = t.indexOf(']');
    const QByteArray name = t.mid(1, close < 0 ? -1 : close - 1).trimmed();
    return name.isNull() ? QByteArray("") : name;
}

bool isSection(const QByteArray &lineContent)
{
    return lineContent.trimmed().startsWith('[');
}

// Index range [first, last) of the lines inside the first section named
// `section` (after its header), or first == -1 when there is none.
std::pair<qsizetype, qsizetype> findSection(const QByteArray &text, const std::vector<Line> &lines,
                                            const QByteArray &section)
{
    const auto n = static_cast<qsizetype>(lines.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray c = content(text, lines[static_cast<std::size_t>(i)]);
        if (!isSection(c) || !sameName(sectionName(c), section))
            continue;
        qsizetype last = i + 1;
        while (last < n && !isSection(content(text, lines[static_cast<std::size_t>(last)])))
            ++last;
        return {i + 1, last};
    }
    return {-1, -1};
}

// The line index of the first line in [first, last) that holds key, or -1.
qsizetype findKey(const QByteArray &text, const std::vector<Line> &lines, qsizetype first,
                  qsizetype last, const QByteArray &key)
{
    for (qsizetype i = first; i < last; ++i) {
        const QByteArray c = content(text, lines[static_cast<std::size_t>(i)]);
        const qsizetype eq = c.indexOf('=');
        if (eq >= 0 && sameName(c.left(eq).trimmed(), key))
            return i;
    }
    return -1;
}

QByteArray lineEnd(const QByteArray &text)
{
    const qsizetype nl = text.indexOf('\n');
    return nl > 0 && text.at(nl - 1) == '\r' ? QByteArray("\r\n") : QByteArray("\n");
}

} // namespace

IniFile IniFile::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return IniFile();
    return IniFile(file.readAll());
}

QString IniFile::readString(const QByteArray &section, const QByteArray &key,
                            const QString &def) const
{
    const std::vector<Line> lines = splitLines(m_text);
    const auto [first, last] = findSection(m_text, lines, section);
    if (first < 0)
        return def;
    const qsizetype at = findKey(m_text, lines, first, last, key);
    if (at < 0)
        return def;
    const QByteArray c = content(m_text, lines[static_cast<std::size_t>(at)]);
    return QString::fromUtf8(c.mid(c.indexOf('=') + 1).trimmed());
}

void IniFile::writeString(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const std::vector<Line> lines = splitLines(m_text);
    const QByteArray eol = lineEnd(m_text);
    const auto [first, last] = findSection(m_text, lines, section);

    if (first < 0) {
        if (!m_text.isEmpty() && !m_text.endsWith('\n'))
            m_text += eol;
        m_text += '[' + section + ']' + eol + key + '=' + value + eol;
        return;
    }

    const qsizetype at = findKey(m_text, lines, first, last, key);
    if (at >= 0) {
        const Line &line = lines[static_cast<std::size_t>(at)];
        const qsizetype valueStart = m_text.indexOf('=', line.begin) + 1;
        m_text.replace(valueStart, line.end - valueStart, value);
        return;
    }

    // After the last non-blank line of the section (the header when it has none).
    qsizetype after = first - 1;
    for (qsizetype i = first; i < last; ++i)
        if (!content(m_text, lines[static_cast<std::size_t>(i)]).trimmed().isEmpty())
            after = i;
    const Line &line = lines[static_cast<std::size_t>(after)];
    QByteArray insert = key + '=' + value + eol;
    // The last line of the file may lack its line feed: without one the new key
    // would join that line. A bare CR there only needs its LF.
    if (m_text.at(line.next - 1) != '\n')
        insert.prepend(m_text.endsWith('\r') ? QByteArray("\n") : eol);
    m_text.insert(line.next, insert);
}

} // namespace tessarin
