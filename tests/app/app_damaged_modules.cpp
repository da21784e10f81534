// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A damaged module beside the program: the score probe module cut short. It is
// refused with one line on standard error naming it, and the window goes on
// without the probe. (The sound module cut short is played through the real
// program in the end-to-end scenarios.)
#include "formfixture.h"

#include "app/lateparts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

#include <unistd.h>

class DamagedModules : public QObject
{
    Q_OBJECT
private slots:
    void probeModuleCutShortIsRefusedWithOneLine();
};

namespace {

// Standard error written to a file while `body` runs; what was written.
template <typename Body> QByteArray standardErrorOf(Body body)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("stderr")));
    std::fflush(stderr);
    const int saved = ::dup(2);
    FILE *file = std::fopen(path.constData(), "w");
    ::dup2(::fileno(file), 2);
    body();
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::fclose(file);
    QFile in(QString::fromLocal8Bit(path));
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("(unreadable)");
}

} // namespace

void DamagedModules::probeModuleCutShortIsRefusedWithOneLine()
{
    QTemporaryDir modules;
    const QString probe = modules.filePath(QStringLiteral("libtessarin-probe.so"));
    QVERIFY(QFile::copy(QStringLiteral(TESSARIN_MODULE_DIR "/libtessarin-probe.so"), probe));
    QVERIFY(QFile::resize(probe, 3000));

    FormFixture f;
    f.showAndActivate();
    tessarin::LateParts::setFolder(modules.path());
    QString reply = QStringLiteral("unset");
    const QByteArray said = standardErrorOf([&] { reply = f.form().settoinet(); });
    QCOMPARE(reply, QString());
    const QList<QByteArray> lines = said.trimmed().split('\n');
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines.first().startsWith("tessarin: ") &&
                 lines.first().contains(QFile::encodeName(probe)),
             said.constData());
    // Asked again, it is not tried again, nor said again.
    const QByteArray again = standardErrorOf([&] { reply = f.form().settoinet(); });
    QCOMPARE(reply, QString());
    QCOMPARE(again, QByteArray());
    QVERIFY(f.errors.isEmpty());
    QVERIFY(f.form().isVisible());
}

QTEST_MAIN(DamagedModules)
#include "app_damaged_modules.moc"
