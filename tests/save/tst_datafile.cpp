// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What every data file shares: the order of the calls that make a replace
// durable, and the temporary files a killed save leaves behind.

#include "save/atomicfile.h"
#include "save/datafile.h"

#include <QtTest>

#include <unistd.h>

using namespace tessarin;

namespace {

// One intercepted system call. The recording functions append these in the order they are called,
// so an index in calls is a point in time, and comparing two indices tells which call came first.
struct Call
{
    QString what;
    QString path; // the file the call was about (for fsync, the open file's path)
    QString to;
};
// Global because the hooks are plain function pointers and can carry no state of their own.
// cleanup() empties it so that one test does not see another's calls.
QList<Call> calls;

// fsync() gets a bare descriptor, so the name comes from the link Linux keeps for it under /proc.
// That link follows renames, so it has to be read at the moment of the call: later it would give
// the target's name.
QString pathOf(int fd)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd));
}

// Records first, then makes the real call and hands back its result, so the code under test
// behaves as it does without the hook.
int recordingFsync(int fd)
{
    calls.append({QStringLiteral("fsync"), pathOf(fd), {}});
    return ::fsync(fd);
}

// Paths are made absolute because the links under /proc are absolute too; otherwise the temporary
// file's fsync and rename entries could not be matched as strings.
int recordingRename(const char *from, const char *to)
{
    calls.append({QStringLiteral("rename"), QFileInfo(QFile::decodeName(from)).absoluteFilePath(),
                  QFileInfo(QFile::decodeName(to)).absoluteFilePath()});
    return ::rename(from, to);
}

// A failed check here returns from this helper alone: the test is marked as failed, but its
// function runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestDataFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void temporaryFileReachesTheDiskBeforeTheRename();
    void staleTemporaryFiles_data();
    void staleTemporaryFiles();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

// Runs before each test function and each data row, so every row starts with an empty mms folder.
// The relative paths in the tests depend on the change of directory made here.
void TestDataFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QVERIFY(QDir().mkdir(QStringLiteral("mms")));
}

// Runs after a failed test as well, which is why the real system calls are put back here and not
// at the end of the test that replaced them.
void TestDataFile::cleanup()
{
    AtomicFile::systemCalls() = {&::fsync, &::rename};
    calls.clear();
    // Step out of the temporary folder before m_dir.reset() deletes it.
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

// A killed process keeps the page cache, so only the order of the calls shows
// that a power cut cannot leave an empty file behind the rename.
void TestDataFile::temporaryFileReachesTheDiskBeforeTheRename()
{
    writeFile(QStringLiteral("mms/set.ini"), "old");
    AtomicFile::systemCalls() = {&recordingFsync, &recordingRename};
    DataFile file(QStringLiteral("mms/set.ini"), 1024);
    QVERIFY(file.replace("new text"));

    const QString target = QFileInfo(QStringLiteral("mms/set.ini")).absoluteFilePath();
    int renamed = -1;
    for (int i = 0; i < calls.size(); ++i)
        if (calls[i].what == QLatin1String("rename") && calls[i].to == target)
            renamed = i;
    QVERIFY2(renamed >= 0, "the file was not renamed into place");
    // The temporary name has a varying end, so it is learned from the rename itself and then
    // looked for among the earlier fsync calls.
    const QString temp = calls[renamed].path;
    QVERIFY2(temp.startsWith(target + QLatin1String(".tmp-")), qPrintable(temp));
    int synced = -1;
    // The search stops at the rename, since a later sync would not count. With fsync(temp),
    // rename(temp, target) the result is synced = 0 and renamed = 1.
    for (int i = 0; i < renamed; ++i)
        if (calls[i].what == QLatin1String("fsync") && calls[i].path == temp)
            synced = i;
    QVERIFY2(synced >= 0, "the temporary file was not synced before the rename");
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("new text"));
}

void TestDataFile::staleTemporaryFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind"); // file, folder, link
    QTest::addColumn<bool>("removed");
    QTest::newRow("ours") << "set.ini.tmp-Ab3xQ9"
                          << "file" << true;
    QTest::newRow("ours, best games") << "best.ini.tmp-000000"
                                      << "file" << true;
    QTest::newRow("ours, history") << "history.ini.tmp-zzzzzz"
                                   << "file" << true;
    QTest::newRow("an earlier version's") << "set.ini.k3J9aQ"
                                          << "file" << true;
    QTest::newRow("an earlier version's, best games") << "best.ini.ABCDEF"
                                                      << "file" << true;
    // Six characters after the dot, like the two rows above, but all of them lower-case letters: a
    // word a player may have typed, so the file must stay.
    QTest::newRow("a name someone chose") << "set.ini.backup"
                                          << "file" << false;
    QTest::newRow("kept aside") << "set.ini.bad"
                                << "file" << false;
    QTest::newRow("kept aside, numbered") << "set.ini.bad.1"
                                          << "file" << false;
    // This row and the next sit on either side of the six characters that mark a temporary file.
    QTest::newRow("five characters") << "set.ini.tmp-Ab3xQ"
                                     << "file" << false;
    QTest::newRow("seven characters") << "set.ini.tmp-Ab3xQ9z"
                                      << "file" << false;
    QTest::newRow("not one of our files") << "notes.txt.tmp-Ab3xQ9"
                                          << "file" << false;
    // The same name as in the first row, here and in the link row: what differs is the kind of
    // entry, and that alone must save it.
    QTest::newRow("a folder") << "set.ini.tmp-Ab3xQ9"
                              << "folder" << false;
    QTest::newRow("a link") << "set.ini.tmp-Ab3xQ9"
                            << "link" << false;
}

void TestDataFile::staleTemporaryFiles()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(bool, removed);
    const QString path = QStringLiteral("mms/") + name;
    writeFile(QStringLiteral("mms/set.ini"), "[sets]\n");
    writeFile(QStringLiteral("elsewhere"), "not ours");
    if (kind == QLatin1String("file"))
        writeFile(path, "[sets]\ndot1=");
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(path));
    else
        QVERIFY(QFile::link(m_dir->filePath(QStringLiteral("elsewhere")), path));

    const QStringList gone = DataFile::removeStaleTemporaries(
        QStringLiteral("mms"),
        {QStringLiteral("set.ini"), QStringLiteral("best.ini"), QStringLiteral("history.ini")});
    QCOMPARE(gone, removed ? QStringList{name} : QStringList());
    // exists() follows a link and would say no for one whose target is gone, so the link itself is
    // asked about too.
    QCOMPARE(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), !removed);
    QVERIFY(QFile::exists(QStringLiteral("mms/set.ini")));
    QVERIFY(QFile::exists(QStringLiteral("elsewhere")));
}

QTEST_GUILESS_MAIN(TestDataFile)

#include "tst_datafile.moc"
