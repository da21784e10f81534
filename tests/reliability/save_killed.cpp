// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The save killed at random moments: a driver (savekill_driver, linking the
// game's save code) stores numbered games into mms/set.ini in a loop and is
// sent SIGKILL after a random delay, again and again. After every kill the
// file must hold either the game it held before or a later one, whole: every
// key present once and consistent with one game number, and the lines of the
// file that the game does not own kept as they were.
//
// TESSARIN_KILL_ITERATIONS sets the number of kills; TESSARIN_KILL_SEED the
// delays.
#include "numberedgame.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <random>

namespace {

const QByteArray handWritten = "; kept by every save\n[other]\nkeep=1\n";

// The game number the file holds (0: no game saved yet), or -1 with `why`.
long savedNumber(const QByteArray &text, QString *why)
{
    if (!text.startsWith(handWritten)) {
        *why = QStringLiteral("the lines before [sets] changed");
        return -1;
    }
    if (text == handWritten)
        return 0;
    QMap<QByteArray, QByteArray> keys;
    bool inSets = false;
    for (const QByteArray &raw : text.mid(handWritten.size()).split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith('[')) {
            inSets = line == "[sets]";
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (!inSets || eq < 0 || keys.contains(line.left(eq))) {
            *why = QStringLiteral("unexpected line \"%1\"").arg(QString::fromLatin1(line));
            return -1;
        }
        keys.insert(line.left(eq), line.mid(eq + 1));
    }
    if (keys.keys() != QList<QByteArray>{"dot1", "dot2", "dot4", "dot5", "dot6"}) {
        *why = QStringLiteral("keys %1").arg(QString::fromLatin1(keys.keys().join(',')));
        return -1;
    }
    bool ok1 = false, ok2 = false;
    const long n = QByteArray::fromBase64(keys["dot1"]).toLong(&ok1);
    const long score = QByteArray::fromBase64(keys["dot2"]).toLong(&ok2);
    if (!ok1 || !ok2 || n < 1 || score != numberedScore(n)) {
        *why = QStringLiteral("record and score are not of one game");
        return -1;
    }
    const struct
    {
        const char *key;
        int grid, size;
    } grids[] = {{"dot4", 0, 10}, {"dot5", 1, 3}, {"dot6", 2, 3}};
    for (const auto &g : grids) {
        QByteArray expected;
        for (int a = 1; a <= g.size; ++a)
            for (int b = 1; b <= g.size; ++b)
                expected += char('0' + numberedCell(n, g.grid, a, b));
        if (keys[g.key] != expected) {
            *why = QStringLiteral("%1 is not that of game %2").arg(QLatin1String(g.key)).arg(n);
            return -1;
        }
    }
    return n;
}

} // namespace

class SaveKilled : public QObject
{
    Q_OBJECT
private slots:
    void fileIsAlwaysTheOldOrTheNewGameWhole();
};

void SaveKilled::fileIsAlwaysTheOldOrTheNewGameWhole()
{
    const int iterations = qEnvironmentVariableIsSet("TESSARIN_KILL_ITERATIONS")
                               ? qEnvironmentVariableIntValue("TESSARIN_KILL_ITERATIONS")
                               : 400;
    const quint32 seed = qEnvironmentVariableIsSet("TESSARIN_KILL_SEED")
                             ? quint32(qEnvironmentVariableIntValue("TESSARIN_KILL_SEED"))
                             : 20261216u;
    std::mt19937 rng(seed);

    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("mms")));
    const QString ini = dir.filePath(QStringLiteral("mms/set.ini"));
    {
        QFile out(ini);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(handWritten);
    }

    long last = 0;
    int advanced = 0, unchanged = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 1; i <= iterations; ++i) {
        QProcess driver;
        driver.setWorkingDirectory(dir.path());
        driver.start(QStringLiteral(SAVEKILL_DRIVER), {QString::number(last + 1)});
        QVERIFY(driver.waitForStarted(5000));
        // Every other kill falls while the run starts up, before or during its
        // first save; the rest once saves are under way.
        if (i % 2 == 0)
            QVERIFY(driver.waitForReadyRead(5000));
        QTest::qSleep(std::uniform_int_distribution<int>(0, i % 2 ? 40 : 15)(rng));
        driver.kill();
        QVERIFY(driver.waitForFinished(5000));
        QVERIFY2(driver.exitStatus() == QProcess::CrashExit,
                 qPrintable(QStringLiteral("the driver ended by itself: ") +
                            QString::fromLocal8Bit(driver.readAllStandardError())));

        QFile in(ini);
        QVERIFY2(
            in.open(QIODevice::ReadOnly),
            qPrintable(QStringLiteral("kill %1 (seed %2): mms/set.ini is gone").arg(i).arg(seed)));
        QString why;
        const long n = savedNumber(in.readAll(), &why);
        QVERIFY2(n >= 0,
                 qPrintable(QStringLiteral("kill %1 (seed %2): %3").arg(i).arg(seed).arg(why)));
        QVERIFY2(n >= last, qPrintable(QStringLiteral("kill %1 (seed %2): game %3 after game %4")
                                           .arg(i)
                                           .arg(seed)
                                           .arg(n)
                                           .arg(last)));
        (n > last ? advanced : unchanged)++;
        last = n;
    }
    const QStringList others =
        QDir(dir.filePath(QStringLiteral("mms"))).entryList(QDir::Files | QDir::Hidden);
    qInfo("%d kills in %lld ms: %ld games saved in all; the file moved on at %d kills and "
          "stood still at %d; files left in mms: %s",
          iterations, timer.elapsed(), last, advanced, unchanged,
          qPrintable(others.join(QStringLiteral(", "))));
    // Kills must have fallen both between saves and before any save of a run.
    QVERIFY(advanced > iterations / 10);
    QVERIFY(unchanged > 0);
}

QTEST_GUILESS_MAIN(SaveKilled)
#include "save_killed.moc"
