// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/scoresprinter.h"

#include "app/bestgamesdialog.h"
#include "app/statstext.h"
#include "game/bestgames.h"
#include "save/bestgamesfile.h"
#include "save/historyfile.h"

#include <QCoreApplication>

#include <clocale>
#include <cstdio>
#include <cstring>

#include <langinfo.h>

namespace tessarin {

bool localeIsUtf8()
{
    // The program has not set its locale yet (no application object): the
    // character set comes from the environment, as a terminal has it.
    std::setlocale(LC_CTYPE, "");
    const char *codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

int printBestGames(const QString &path)
{
    BestGamesFile file(path);
    // Only read here: a bad file is said to be unreadable and left as it is
    // (the game keeps it aside when it next writes the table).
    file.setReporter({});
    BestGamesRecord record;
    if (file.load(record) == BestGamesFile::Status::Bad) {
        // Translated under the best-games keeper's name, where the window's
        // other words about this file are.
        //: %1 is the file, %2 why it cannot be read
        const QByteArray line = QCoreApplication::translate(
                                    "tessarin::ResultBook",
                                    "tessarin: %1 cannot be read as the table of best games (%2); "
                                    "it is left as it is\n")
                                    .arg(path, file.loadProblem())
                                    .toLocal8Bit();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    BestGames table;
    table.assign(record.rows);
    const QString marker = localeIsUtf8() ? QStringLiteral("\u25B6") : QStringLiteral(">");
    const QByteArray text = BestGamesDialog::plainText(table, record.lastEnded, marker).toUtf8();
    const bool written = std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) ==
                         std::size_t(text.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

int printStats(bool csv, const QString &path)
{
    HistoryFile file(path);
    file.setReporter({});
    GameHistory history;
    if (file.load(history) == HistoryFile::Status::Bad) {
        //: %1 is the file, %2 why it cannot be read
        const QByteArray line =
            StatsText::tr("tessarin: %1 cannot be read as the history of games (%2); "
                          "it is left as it is\n")
                .arg(path, file.loadProblem())
                .toLocal8Bit();
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stderr);
        std::fflush(stderr);
    }
    const QString text =
        csv ? StatsText::csv(history) : StatsText::plainText(statsOf(history), QLocale());
    const QByteArray bytes = text.toUtf8();
    const bool written = std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stdout) ==
                         std::size_t(bytes.size());
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace tessarin
