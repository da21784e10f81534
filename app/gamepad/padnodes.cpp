// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/gamepad/padnodes.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace tessarin {

namespace {

// linux/input-event-codes.h: BTN_JOYSTICK (0x120) up to BTN_DIGI (0x140).
constexpr int firstPadButton = 0x120;
constexpr int endPadButtons = 0x140;
constexpr int bitsPerWord = 64;

} // namespace

bool PadNodes::hasPadButtons(const QByteArray &keyCapabilities)
{
    const QList<QByteArray> words = keyCapabilities.trimmed().split(' ');
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Word w holds bits 64 w up to 64 w + 63; the last word is word 0.
        const qsizetype w = words.size() - 1 - i;
        bool ok = false;
        const quint64 bits = words[i].toULongLong(&ok, 16);
        if (!ok)
            return false;
        for (int bit = 0; bit < bitsPerWord; ++bit) {
            const qint64 code = w * bitsPerWord + bit;
            if (code >= firstPadButton && code < endPadButtons && (bits >> bit & 1U))
                return true;
        }
    }
    return false;
}

bool PadNodes::isPad(const QString &sysRoot, const QString &node)
{
    QFile caps(sysRoot + u'/' + node + QStringLiteral("/device/capabilities/key"));
    // A line of a few words; a pad's is under 100 bytes.
    return caps.open(QIODevice::ReadOnly) && hasPadButtons(caps.read(4096));
}

QStringList PadNodes::present(const QString &sysRoot, const QString &devRoot)
{
    QStringList pads;
    const QDir dev(devRoot);
    const QStringList nodes =
        dev.entryList({QStringLiteral("event*")}, QDir::System | QDir::Files, QDir::Name);
    for (const QString &node : nodes) {
        const QString path = dev.filePath(node);
        if (isPad(sysRoot, node) && ::access(QFile::encodeName(path).constData(), R_OK) == 0)
            pads << path;
    }
    return pads;
}

} // namespace tessarin
