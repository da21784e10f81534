// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every input the fuzz targets ever broke on (fuzz/regressions) and their seed
// corpora (fuzz/corpus), replayed through the same checks the fuzz targets run.

#include "fuzz/bitmapcheck.h"
#include "fuzz/savedgamecheck.h"
#include "fuzz/textconvcheck.h"

#include <QtTest>

class TestFuzzInputs : public QObject
{
    Q_OBJECT

private slots:
    void holdsForKeptInput_data();
    void holdsForKeptInput();
};

void TestFuzzInputs::holdsForKeptInput_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");

    const QDir fuzzDir(QStringLiteral(TESSARIN_FUZZ_DIR));
    int regressions = 0;
    for (const QString &kind : {QStringLiteral("regressions"), QStringLiteral("corpus")}) {
        for (const QString &target :
             {QStringLiteral("savedgame"), QStringLiteral("textconv"), QStringLiteral("bitmap")}) {
            const QDir dir(fuzzDir.filePath(kind + QLatin1Char('/') + target));
            for (const QFileInfo &file : dir.entryInfoList(QDir::Files, QDir::Name)) {
                const QString name =
                    kind + QLatin1Char('/') + target + QLatin1Char('/') + file.fileName();
                QTest::newRow(qPrintable(name)) << target << file.filePath();
                regressions += kind == QLatin1String("regressions");
            }
        }
    }
    // The kept inputs must be found, or this test would pass on nothing.
    QVERIFY(regressions > 0);
}

void TestFuzzInputs::holdsForKeptInput()
{
    QFETCH(QString, target);
    QFETCH(QString, path);

    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    const QByteArray input = file.readAll();

    QString failure;
    if (target == QLatin1String("savedgame"))
        failure = tessarin::fuzz::checkSavedGameText(input);
    else if (target == QLatin1String("textconv"))
        failure = tessarin::fuzz::checkTextConvBytes(input);
    else
        failure = tessarin::fuzz::checkBitmapBytes(input);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestFuzzInputs)
#include "tst_fuzzinputs.moc"
