// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "save/textconv.h"

#include "game/error.h"

#include <QByteArray>

namespace tessarin {

QString encodeBase64(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QString decodeBase64(const QString &data)
{
    // The default mode of fromBase64 skips every character outside the alphabet.
    return QString::fromUtf8(QByteArray::fromBase64(data.toUtf8()));
}

std::int32_t strToInt(const QString &text)
{
    const auto fail = [&text]() {
        // The message travels as a C string: a NUL byte in the text would end
        // it there. It is shown as the other bytes that are not text are.
        QString shown = text;
        shown.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
        return Error(QStringLiteral("'%1' is not a valid integer value").arg(shown).toStdString());
    };

    qsizetype i = 0;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        ++i;
    if (i == text.size())
        throw fail();

    // Accumulate the magnitude in 64 bits; stop as soon as it leaves the range.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw fail();
        value = value * 10 + (c - u'0');
        if (value > limit)
            throw fail();
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace tessarin
