// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "fuzz/textconvcheck.h"

#include "game/error.h"
#include "save/textconv.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace tessarin::fuzz {

namespace {

// The reference conversions below are written out from the definitions on
// purpose: they must not share code with what they check.

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character to its value 0..63, or to -1 for anything outside the alphabet, "=" included.
// NUL is sorted out first because strchr also finds the terminator of kAlphabet and would give 64.
int sextet(char c)
{
    const char *at = c == '\0' ? nullptr : std::strchr(kAlphabet, c);
    return at ? static_cast<int>(at - kAlphabet) : -1;
}

// Packs up to three bytes into a 24-bit group and cuts it into four sextets, highest first. With n
// bytes in the group, n + 1 characters carry data and the rest are "=". The single byte 0x4D makes
// the group 0x4D0000, whose first sextets are 19 and 16, so the result is "TQ==".
QByteArray referenceEncode(const QByteArray &bytes)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const qsizetype n = std::min<qsizetype>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (qsizetype k = 0; k < 3; ++k)
            group = (group << 8) | (k < n ? static_cast<std::uint8_t>(bytes.at(i + k)) : 0u);
        for (int k = 0; k < 4; ++k)
            out += k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
    return out;
}

// Every character outside the alphabet skipped, whole bytes kept, the bits
// left over at the end dropped.
QByteArray referenceDecodeLenient(const QByteArray &data)
{
    QByteArray out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : data) {
        const int v = sextet(c);
        if (v < 0)
            continue;
        // At most 6 bits wait here before a new sextet comes in, so bits never holds more than 12.
        // "TQ" gives 19 and 16, together 0x4D0: the byte 0x4D goes out and the 4 bits left over
        // are masked and stay behind.
        bits = (bits << 6) | static_cast<std::uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xFF);
            bits &= (1u << count) - 1;
        }
    }
    return out;
}

// Whether data is what an encoder writes: groups of four alphabet characters,
// the last one padded with "=" or "==", and no stray bits before the padding.
bool isCanonicalBase64(const QByteArray &data)
{
    if (data.size() % 4 != 0)
        return false;
    qsizetype padding = 0;
    if (data.endsWith("=="))
        padding = 2;
    else if (data.endsWith('='))
        padding = 1;
    const qsizetype body = data.size() - padding;
    for (qsizetype i = 0; i < body; ++i)
        if (sextet(data.at(i)) < 0)
            return false;
    // Empty data counts as canonical. Returning here also keeps the look at the last body
    // character from reading at index -1.
    if (padding == 0 || body == 0)
        return padding == 0;
    // With "==" the last character has 4 bits that belong to no byte, with "=" it has 2, and they
    // must be zero. "TQ==" passes (16 & 0x0F is 0), while "TR==" fails (17 leaves 1) although it
    // decodes to the same byte.
    const int last = sextet(data.at(body - 1));
    return (last & (padding == 2 ? 0x0F : 0x03)) == 0;
}

// Malformed sequences become U+FFFD in the conversion, so they come back as other bytes and the
// comparison fails.
bool isUtf8(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// The value of text when it is -?[0-9]+ within 32 bits.
std::optional<std::int32_t> referenceInteger(const QString &text)
{
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const bool negative = i == 1;
    // Catches the empty text and a lone "-", neither of which has a digit.
    if (i == text.size())
        return std::nullopt;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text.at(k).unicode() < u'0' || text.at(k).unicode() > u'9')
            return std::nullopt;
    // Leading zeros must not count towards the length limit below, so "000000000007" is still 7.
    // The last digit always stays, which keeps "0" and "-000" from becoming empty.
    while (i < text.size() - 1 && text.at(i) == QLatin1Char('0'))
        ++i;
    // More than ten significant digits cannot fit 32 bits. Ten or fewer fit 64 bits easily, so the
    // conversion that follows cannot overflow.
    if (text.size() - i > 10)
        return std::nullopt;
    const std::int64_t magnitude = text.mid(i).toLongLong();
    // The sign is applied in 64 bits, so that -2147483648 is accepted while 2147483648 is refused
    // by the range test.
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Percent-encoding keeps control characters and non-ASCII text readable as plain ASCII in a
// failure message.
QString show(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

// The bytes are turned into text first, and the reference encodes that text's UTF-8 form, not the
// raw data. The two differ when the input is malformed UTF-8.
QString checkEncoding(const QByteArray &data)
{
    const QString text = QString::fromUtf8(data);
    const QString encoded = encodeBase64(text);
    if (encoded.toLatin1() != referenceEncode(text.toUtf8()) || encoded.size() % 4 != 0)
        return QStringLiteral("Base64 of \"%1\" is \"%2\"").arg(show(text), encoded);
    if (decodeBase64(encoded) != text)
        return QStringLiteral("\"%1\" does not decode back from its Base64").arg(show(text));
    return {};
}

QString checkDecoding(const QByteArray &data)
{
    // Latin-1 gives one character per byte, so no input is refused here. Bytes from 0x80 up become
    // two-byte UTF-8 sequences, which hold no alphabet character, and the reference skips them.
    const QString asData = QString::fromLatin1(data);
    const QString decoded = decodeBase64(asData);
    if (decoded != QString::fromUtf8(referenceDecodeLenient(asData.toUtf8())))
        return QStringLiteral("\"%1\" decodes to \"%2\"").arg(show(asData), show(decoded));
    const QString again = encodeBase64(decoded);
    if (decodeBase64(again) != decoded)
        return QStringLiteral("re-encoding the decoded \"%1\" is no fixed point").arg(show(asData));
    // Canonical form alone is not enough to expect the same data back. "/w==" is canonical but
    // stands for the byte 0xFF, which is not UTF-8: it is read as U+FFFD, whose Base64 is "77+9".
    if (isCanonicalBase64(data) && isUtf8(referenceDecodeLenient(data)) && again != asData)
        return QStringLiteral("canonical \"%1\" re-encodes as \"%2\"").arg(show(asData), again);
    return {};
}

// Compares both outcomes with referenceInteger: a returned value must be the expected one, and an
// Error may come only where the reference has no value, with the exact message.
QString checkInteger(const QString &text)
{
    const std::optional<std::int32_t> expected = referenceInteger(text);
    try {
        const std::int32_t got = strToInt(text);
        if (!expected)
            return QStringLiteral("\"%1\" converts to %2").arg(show(text)).arg(got);
        if (got != *expected)
            return QStringLiteral("\"%1\" converts to %2, not %3")
                .arg(show(text))
                .arg(got)
                .arg(*expected);
    } catch (const Error &e) {
        if (expected)
            return QStringLiteral("\"%1\" is refused").arg(show(text));
        // The whole text is shown, a NUL as U+FFFD like the bytes that are
        // not UTF-8, so that the C string what() is does not end early.
        QString shown = text;
        shown.replace(QChar(u'\0'), QChar(0xFFFD));
        const QString want =
            QLatin1Char('\'') + shown + QStringLiteral("' is not a valid integer value");
        if (std::strcmp(e.what(), want.toStdString().c_str()) != 0)
            return QStringLiteral("\"%1\" is refused with \"%2\"")
                .arg(show(text), show(QString::fromUtf8(e.what())));
    }
    return {};
}

QString checkNumberThroughFile(const QByteArray &data)
{
    if (data.size() < 4)
        return {};
    std::int32_t value = 0;
    // Copied in the machine's byte order: 01 00 00 00 is 1 on a little-endian machine and 16777216
    // on a big-endian one. Any bit pattern is a valid value, negative ones included.
    std::memcpy(&value, data.constData(), sizeof value);
    const QString decimal = QString::number(value);
    try {
        if (strToInt(decodeBase64(encodeBase64(decimal))) != value)
            return QStringLiteral("%1 comes back changed from the file").arg(value);
    } catch (const Error &) {
        return QStringLiteral("%1 does not come back from the file").arg(value);
    }
    return {};
}

} // namespace

QString checkTextConvBytes(const QByteArray &data)
{
    // All four checks run while the list is built, before the first result is looked at. If
    // several fail, the earliest in the list is reported.
    for (const QString &failure :
         {checkEncoding(data), checkDecoding(data), checkInteger(QString::fromUtf8(data)),
          checkNumberThroughFile(data)}) {
        if (!failure.isEmpty())
            return failure;
    }
    return {};
}

} // namespace tessarin::fuzz
