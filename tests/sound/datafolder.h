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
        CutShort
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
        }
    }

    QString path() const { return m_dir.path(); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};
