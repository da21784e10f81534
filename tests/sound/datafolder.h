// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "data/datafiles.h"
#include "game/gameview.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

// A working folder with a copy of the game's mms/ sounds, for tests that
// break one of them.
class DataFolder
{
public:
    // How the cue's file is spoiled.
    enum class Damage
    {
        None,
        Missing,
        Empty,
        Garbage,
        HeaderOnly,
        CutShort,
        PartFrame // whole, but its sound ends in part of a frame
    };

    explicit DataFolder(tessarin::Cue cue = tessarin::Cue::Placement, Damage damage = Damage::None)
    {
        QDir(m_dir.path()).mkdir(QStringLiteral("mms"));
        const QDir source(QStringLiteral(TESSARIN_SOURCE_DIR "/data"));
        for (int i = 0; i <= static_cast<int>(tessarin::Cue::Loss); ++i) {
            const QString name =
                QString::fromLatin1(tessarin::cue_file(static_cast<tessarin::Cue>(i)));
            QFile::copy(source.filePath(name), m_dir.filePath(name));
        }
        // The window paints its figures on this bitmap.
        QFile::copy(source.filePath(QStringLiteral("mms/fon.bmp")),
                    m_dir.filePath(QStringLiteral("mms/fon.bmp")));
        const QString broken = m_dir.filePath(QString::fromLatin1(tessarin::cue_file(cue)));
        QFile file(broken);
        switch (damage) {
        case Damage::None:
            break;
        case Damage::Missing:
            file.remove();
            break;
        case Damage::Empty:
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            break;
        case Damage::Garbage: {
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            QByteArray noise(4000, '\0');
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = static_cast<char>((i * 7919 + 13) % 251);
            file.write(noise);
            break;
        }
        case Damage::HeaderOnly: // the RIFF header and nothing else
            file.resize(40);
            break;
        case Damage::CutShort: // the header promises more sound than follows
            file.resize(2000);
            break;
        case Damage::PartFrame: {
            // 16-bit mono at 22050 Hz, 2000 frames and one byte: Qt 6.4 never
            // finishes loading it.
            const auto le = [](quint32 v, int bytes) {
                QByteArray b;
                for (int i = 0; i < bytes; ++i)
                    b.append(static_cast<char>((v >> (8 * i)) & 0xff));
                return b;
            };
            const QByteArray sound(4001, '\x10');
            const QByteArray format =
                le(1, 2) + le(1, 2) + le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2);
            const QByteArray body = "WAVEfmt " + le(16, 4) + format + "data" +
                                    le(quint32(sound.size()), 4) + sound + '\0';
            file.open(QIODevice::WriteOnly | QIODevice::Truncate);
            file.write("RIFF" + le(quint32(body.size()), 4) + body);
            break;
        }
        }
    }

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
