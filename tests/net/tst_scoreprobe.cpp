// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/scoreprobe.h"
#include "testhttpsserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;
using tessarin::ProbeConfig;
using tessarin::settoinet;

namespace {

// Runs the score probe `settoinet` against real HTTPS servers on the loopback address and checks
// what it returns, what the server saw, how long it took and what it left behind. `initTestCase`
// makes throwaway certificates and starts two server processes, which the tests then share. A test
// takes a `ProbeConfig` from `configFor`, changes the limits it is about, calls the probe, which
// runs an event loop while it waits, and compares the returned text, empty on failure. Tests that
// count requests first call `takeRequests` to discard what earlier tests left in the shared
// server's log.
const QString kApiPath = QStringLiteral("/games/tessarin/testapi.php");

} // namespace

// Qt Test runs the private slots in the order they are declared, with `initTestCase` before them
// and `cleanupTestCase` after. A slot with a `_data` partner runs once per row of that table.
class TestScoreProbe : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void buildConfigPointsAtTheBuildHost();
    void postsTheFormAndReturnsTheBody();
    void failuresReturnEmpty_data();
    void failuresReturnEmpty();
    void bodyUpToTheCapIsKept_data();
    void bodyUpToTheCapIsKept();
    void endlessHeaderLinesAreCutOff();
    void redirectIsFollowed_data();
    void redirectIsFollowed();
    void bodyIsDecodedByDeclaredCharset_data();
    void bodyIsDecodedByDeclaredCharset();
    void eachProbeOpensItsOwnConnection();
    void clientIsChildOfOwnerAndFreedBeforeReturn();
    void queuedEventsRunBeforeReturnAndMayNestAProbe();
    void applicationExitEndsTheWaitAndFails();
    void ownerDestroyedDuringTheWaitFails();

private:
    ProbeConfig configFor(const QString &path) const;
    QUrl refusedUrl() const;

    // Declared before the servers and so destroyed after them: the folder with their certificate
    // and key files outlives both processes.
    QTemporaryDir m_dir;
    QList<QSslCertificate> m_testCa;
    std::unique_ptr<TestHttpsServer> m_server;
    // Listens on the same IP address but shows the certificate for other.invalid, so a client that
    // trusts the test CA still has to reject it on the name.
    std::unique_ptr<TestHttpsServer> m_otherHost;
};

// A failed check here makes Qt Test skip the test functions, so they can rely on both servers
// running and on `m_testCa` being filled.
void TestScoreProbe::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestHttpsServer::makeCertificates(m_dir.path()));
    m_testCa = QSslCertificate::fromPath(m_dir.filePath(QStringLiteral("ca.pem")));
    // `fromPath` gives an empty list when nothing could be read, so this also catches a missing
    // ca.pem, which would otherwise show up as TLS failures in later tests.
    QCOMPARE(m_testCa.size(), 1);
    m_server = std::make_unique<TestHttpsServer>();
    QVERIFY(m_server->start(m_dir.filePath(QStringLiteral("server.pem")),
                            m_dir.filePath(QStringLiteral("server.key"))));
    m_otherHost = std::make_unique<TestHttpsServer>();
    QVERIFY(m_otherHost->start(m_dir.filePath(QStringLiteral("otherhost.pem")),
                               m_dir.filePath(QStringLiteral("otherhost.key"))));
}

// Also runs after a failed `initTestCase`, when a pointer may still be null; `reset` accepts that.
void TestScoreProbe::cleanupTestCase()
{
    m_server.reset();
    m_otherHost.reset();
}

// Starting point for most tests: the main server, trust in the test CA and bounds short enough for
// a test run. The size limits keep the defaults of `ProbeConfig`.
ProbeConfig TestScoreProbe::configFor(const QString &path) const
{
    ProbeConfig config;
    config.url = m_server->url(path);
    config.extraCaCertificates = m_testCa;
    config.stallTimeout = 2s;
    config.totalTimeout = 5s;
    return config;
}

QUrl TestScoreProbe::refusedUrl() const
{
    // A port that was just free: nothing listens there any more.
    QTcpServer probe;
    // Port 0, the default, lets the system choose a free port, which is read back before the
    // socket closes.
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(kApiPath));
}

void TestScoreProbe::buildConfigPointsAtTheBuildHost()
{
    const ProbeConfig config = ProbeConfig::forBuild();
    QCOMPARE(config.url.scheme(), QStringLiteral("https"));
    QCOMPARE(config.url.host(), QStringLiteral(TESSARIN_SCORE_HOST_FOR_TESTS));
    // -1 is how `QUrl` reports that the address names no port, so the scheme's own default
    // applies.
    QCOMPARE(config.url.port(), -1);
    QCOMPARE(config.url.path(), kApiPath);
    QVERIFY(config.extraCaCertificates.isEmpty());
    QCOMPARE(config.stallTimeout, 10s);
    QCOMPARE(config.totalTimeout, 30s);
    QCOMPARE(config.maxBodyBytes, qint64(1) << 20);
    // 1048576 + 262144 = 1310720 bytes: the bound on everything received lies 256 KiB above the
    // bound on the body.
    QCOMPARE(config.maxIncomingBytes, (qint64(1) << 20) + (qint64(1) << 18));
}

void TestScoreProbe::postsTheFormAndReturnsTheBody()
{
    // Discards requests from earlier tests; without this the count of exactly one below could
    // fail.
    m_server->takeRequests();
    QObject owner;
    // The Cyrillic text also shows that the reply's bytes are decoded, not just copied one byte to
    // a character.
    QCOMPARE(settoinet(&owner, configFor(kApiPath)), QStringLiteral("testapi: привіт"));

    const QList<QJsonObject> seen = m_server->takeRequests(1);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(seen[0].value("path").toString(), kApiPath);
    QCOMPARE(seen[0].value("contentType").toString(),
             QStringLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(seen[0].value("body").toString(), QStringLiteral("wmfp=9084"));
}

// Which end point a row talks to: the server with the matching certificate, the one whose
// certificate names another host, or a port where nobody listens.
enum class Target
{
    Server,
    OtherHost,
    Refused
};

// Except for the dripping server, `withinMs` is below `totalMs` in each row, so a probe that ends
// only at its overall bound fails the row. The redirect loop, for example, must end within 8000 ms
// although the bound is 9000.
void TestScoreProbe::failuresReturnEmpty_data()
{
    QTest::addColumn<Target>("target");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("trustTestCa");
    QTest::addColumn<int>("stallMs");
    QTest::addColumn<int>("totalMs");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<int>("withinMs");

    const qint64 mib = 1 << 20;
    // clang-format off
    QTest::newRow("404")                << Target::Server    << "/status/404" << true  << 2000 << 5000 << mib << 4000;
    QTest::newRow("500")                << Target::Server    << "/status/500" << true  << 2000 << 5000 << mib << 4000;
    QTest::newRow("unknown CA")         << Target::Server    << kApiPath      << false << 2000 << 5000 << mib << 4000;
    QTest::newRow("certificate for another host")
                                        << Target::OtherHost << kApiPath      << true  << 2000 << 5000 << mib << 4000;
    QTest::newRow("connection refused") << Target::Refused   << kApiPath      << true  << 2000 << 5000 << mib << 4000;
    QTest::newRow("redirect loop")      << Target::Server    << "/loop"       << true  << 2000 << 9000 << mib << 8000;
    // With a stall bound of 500 ms and an overall bound of 5000, finishing under 2500 ms means the
    // stall bound ended the wait.
    QTest::newRow("stalled server")     << Target::Server    << "/stall"      << true  << 500  << 5000 << mib << 2500;
    // The reverse of the row above: data keeps trickling in, so the 500 ms stall bound must not
    // fire and the overall 1000 ms must end the probe.
    QTest::newRow("dripping server")    << Target::Server    << "/drip"       << true  << 500  << 1000 << mib << 3000;
    // One byte over the cap of 1000. `bodyUpToTheCapIsKept` covers exactly 1000, so the two tables
    // together pin the limit from both sides, with a declared length and with chunks.
    QTest::newRow("length over the cap")
                                        << Target::Server    << "/big/1001"   << true  << 2000 << 5000 << qint64(1000) << 4000;
    QTest::newRow("chunks over the cap")
                                        << Target::Server    << "/chunked/1001" << true << 2000 << 5000 << qint64(1000) << 4000;
    // This body has no end, so only the cap of 1 MiB can finish it within the 4000 ms allowed, as
    // the overall bound is 5000.
    QTest::newRow("endless chunks")     << Target::Server    << "/chunked/-1" << true  << 2000 << 5000 << mib << 4000;
    // clang-format on
}

void TestScoreProbe::failuresReturnEmpty()
{
    QFETCH(Target, target);
    QFETCH(QString, path);
    QFETCH(bool, trustTestCa);
    QFETCH(int, stallMs);
    QFETCH(int, totalMs);
    QFETCH(qint64, cap);
    QFETCH(int, withinMs);

    ProbeConfig config = configFor(path);
    if (target == Target::OtherHost)
        config.url = m_otherHost->url(path);
    else if (target == Target::Refused)
        config.url = refusedUrl();
    // Without the test CA the server's certificate has no known issuer, and the handshake must
    // fail.
    if (!trustTestCa)
        config.extraCaCertificates.clear();
    config.stallTimeout = std::chrono::milliseconds(stallMs);
    config.totalTimeout = std::chrono::milliseconds(totalMs);
    config.maxBodyBytes = cap;

    QObject owner;
    QElapsedTimer clock;
    clock.start();
    const QString result = settoinet(&owner, config);
    const qint64 elapsed = clock.elapsed();
    // `QString` treats null and empty as equal, so either form of the empty result passes.
    QCOMPARE(result, QString());
    QVERIFY2(elapsed < withinMs, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
    // With a bound of 1000 ms the probe must last at least 900; one ended by the 500 ms stall
    // bound fails here. The 100 ms leave room for a timer that fires slightly early.
    if (path == QStringLiteral("/drip"))
        QVERIFY2(elapsed >= totalMs - 100, "ended before the overall bound");
}

void TestScoreProbe::bodyUpToTheCapIsKept_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("with length") << "/big/1000";
    QTest::newRow("chunked") << "/chunked/1000";
}

void TestScoreProbe::bodyUpToTheCapIsKept()
{
    QFETCH(QString, path);
    ProbeConfig config = configFor(path);
    config.maxBodyBytes = 1000;
    QObject owner;
    const QString result = settoinet(&owner, config);
    QCOMPARE(result.size(), 1000);
    // The server fills /big with the letter a and /chunked with b. A count equal to the size shows
    // that no other character slipped in.
    QCOMPARE(result.count(path.contains("big") ? u'a' : u'b'), 1000);
}

// The most memory this process has used at once, in KiB, since the last
// resetPeakMemory() (or since it started, where the peak cannot be reset).
qint64 peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The line looks like "VmHWM:   12345 kB": dropping the six characters of the tag,
        // trimming and taking the first field leaves 12345.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    // Without /proc or without that line the caller gets -1, which its check for a positive value
    // rejects.
    return -1;
}

// Linux sets the peak back to the current resident size when 5 is written here. If the file cannot
// be opened nothing happens, and a later difference shows only growth beyond the older peak.
void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void TestScoreProbe::endlessHeaderLinesAreCutOff()
{
    // The server sends header lines as fast as it can and never ends them:
    // the probe fails as soon as a reply is plainly too large, long before any
    // time bound, and what it holds meanwhile stays small.
    ProbeConfig config = configFor(QStringLiteral("/flood-headers"));
    // Both time bounds lie above the 4000 ms checked at the end, so neither of them can be what
    // stopped the probe in time.
    config.stallTimeout = 6s;
    config.totalTimeout = 8s;
    resetPeakMemory();
    const qint64 before = peakMemoryKiB();
    QVERIFY(before > 0);
    QObject owner;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(settoinet(&owner, config), QString());
    const qint64 elapsed = clock.elapsed();
    const qint64 grown = peakMemoryKiB() - before;
    // The limit is 32 MiB for the whole process.
    QVERIFY2(grown < 32 * 1024, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
    QVERIFY2(elapsed < 4000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
}

void TestScoreProbe::redirectIsFollowed_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("methodAtTarget");
    QTest::addColumn<QString>("bodyAtTarget");

    // Qt's default (no-less-safe) policy: 307 and 308 re-send the POST with its
    // body; 301, 302 and 303 turn it into a GET without one.
    // clang-format off
    QTest::newRow("301") << 301 << "GET" << "";
    QTest::newRow("302") << 302 << "GET" << "";
    QTest::newRow("303") << 303 << "GET" << "";
    QTest::newRow("307") << 307 << "POST" << "wmfp=9084";
    QTest::newRow("308") << 308 << "POST" << "wmfp=9084";
    // clang-format on
}

void TestScoreProbe::redirectIsFollowed()
{
    QFETCH(int, status);
    QFETCH(QString, methodAtTarget);
    QFETCH(QString, bodyAtTarget);

    m_server->takeRequests();
    QObject owner;
    // The target page answers with the method it received, so the returned text already shows how
    // the redirect was followed; the server's log then confirms method and body.
    QCOMPARE(settoinet(&owner, configFor(QStringLiteral("/redirect/%1").arg(status))),
             QStringLiteral("moved:") + methodAtTarget);

    const QList<QJsonObject> seen = m_server->takeRequests(2);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].value("method").toString(), QStringLiteral("POST"));
    QCOMPARE(seen[1].value("path").toString(), QStringLiteral("/target"));
    QCOMPARE(seen[1].value("method").toString(), methodAtTarget);
    QCOMPARE(seen[1].value("body").toString(), bodyAtTarget);
}

// `declared` goes into the reply's header and `actual` picks the encoding of the bytes. In the
// last two rows they differ, and the text must still come out right by falling back to UTF-8.
void TestScoreProbe::bodyIsDecodedByDeclaredCharset_data()
{
    QTest::addColumn<QString>("declared");
    QTest::addColumn<QString>("actual"); // Python's name for the bytes sent

    // clang-format off
    QTest::newRow("windows-1251")         << "windows-1251"      << "cp1251";
    QTest::newRow("ISO-8859-5")           << "ISO-8859-5"        << "iso8859_5";
    QTest::newRow("KOI8-U")               << "KOI8-U"            << "koi8_u";
    QTest::newRow("quoted name")          << "\"windows-1251\""  << "cp1251";
    QTest::newRow("UTF-16 with BOM")      << "utf-16"            << "utf-16";
    QTest::newRow("utf-8")                << "utf-8"             << "utf-8";
    QTest::newRow("none declared: UTF-8") << "none"              << "utf-8";
    QTest::newRow("unknown name: UTF-8")  << "x-no-such-charset" << "utf-8";
    // clang-format on
}

void TestScoreProbe::bodyIsDecodedByDeclaredCharset()
{
    QFETCH(QString, declared);
    QFETCH(QString, actual);
    // The quotes in one row's name need percent encoding to fit in a path. Both values go into a
    // single `arg` call, which substitutes in one pass and so never reads the escapes of the first
    // as place markers.
    const QString path = QStringLiteral("/charset/%1/%2")
                             .arg(QString::fromLatin1(QUrl::toPercentEncoding(declared)), actual);
    QObject owner;
    QCOMPARE(settoinet(&owner, configFor(path)), QStringLiteral("Привіт, світе"));
}

void TestScoreProbe::eachProbeOpensItsOwnConnection()
{
    // The server keeps connections alive: one client posting twice reuses its
    // connection, which is what the probe must not do.
    m_server->takeRequests();
    {
        QNetworkAccessManager shared;
        for (int i = 0; i < 2; ++i) {
            QNetworkRequest request(m_server->url(kApiPath));
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.addCaCertificates(m_testCa);
            request.setSslConfiguration(tls);
            std::unique_ptr<QNetworkReply> reply(shared.get(request));
            // The spy is connected before the event loop runs, so `finished` cannot be missed.
            QSignalSpy done(reply.get(), &QNetworkReply::finished);
            QVERIFY(done.wait(5000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
        }
    }
    QList<QJsonObject> seen = m_server->takeRequests(2);
    QCOMPARE(seen.size(), 2);
    // The control for this test: if the server closed its connections after each reply, the
    // inequality at the end would hold for any client and prove nothing.
    QCOMPARE(seen[0].value("conn"), seen[1].value("conn"));

    QObject owner;
    QVERIFY(!settoinet(&owner, configFor(kApiPath)).isEmpty());
    QVERIFY(!settoinet(&owner, configFor(kApiPath)).isEmpty());
    seen = m_server->takeRequests(2);
    QCOMPARE(seen.size(), 2);
    QVERIFY(seen[0].value("conn") != seen[1].value("conn"));
}

void TestScoreProbe::clientIsChildOfOwnerAndFreedBeforeReturn()
{
    QObject owner;
    QList<QNetworkAccessManager *> clients;
    // Seen from inside the wait: the timer fires while the request is under way.
    QTimer::singleShot(0, &owner, [&] {
        clients = owner.findChildren<QNetworkAccessManager *>(Qt::FindDirectChildrenOnly);
    });
    QVERIFY(!settoinet(&owner, configFor(kApiPath)).isEmpty());
    // Only the count is used, since the pointers dangle once the probe has returned.
    QCOMPARE(clients.size(), 1);
    // Checked without running the event loop again, so a client merely scheduled for `deleteLater`
    // would still be listed and fail the test.
    QVERIFY(owner.children().isEmpty());
}

void TestScoreProbe::queuedEventsRunBeforeReturnAndMayNestAProbe()
{
    // A queued call stands for a START click that waited while the first probe
    // ran: it sends a second probe before the first one returns, and both
    // clean up after themselves.
    m_server->takeRequests();
    QObject owner;
    QStringList order;
    QString nested;
    // The timer fires inside the outer probe's wait and posts the call from there, so the nested
    // probe runs on top of the outer one's event loop.
    QTimer::singleShot(0, &owner, [&] {
        QMetaObject::invokeMethod(
            &owner,
            [&] {
                order << QStringLiteral("nested start");
                nested = settoinet(&owner, configFor(QStringLiteral("/target")));
                order << QStringLiteral("nested end");
            },
            Qt::QueuedConnection);
    });
    const QString outer = settoinet(&owner, configFor(kApiPath));
    order << QStringLiteral("outer end");

    QCOMPARE(outer, QStringLiteral("testapi: привіт"));
    QCOMPARE(nested, QStringLiteral("moved:POST"));
    // The outer call cannot return before the nested one has unwound from the stack, hence this
    // order.
    QCOMPARE(order, (QStringList{"nested start", "nested end", "outer end"}));
    QCOMPARE(m_server->takeRequests(2).size(), 2);
    QVERIFY(owner.children().isEmpty());
}

void TestScoreProbe::applicationExitEndsTheWaitAndFails()
{
    ProbeConfig config = configFor(QStringLiteral("/stall"));
    // Raised far above the 3000 ms checked below, so that neither bound can end the stalled
    // request in place of the exit at 300 ms.
    config.stallTimeout = 20s;
    config.totalTimeout = 30s;
    QObject owner;
    QTimer::singleShot(300, &owner, [] { QCoreApplication::exit(0); });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(settoinet(&owner, config), QString());
    // Read before the extra event loop below, which would otherwise count towards the probe's
    // time.
    const qint64 elapsed = clock.elapsed();

    // Until the next QCoreApplication::exec() every event loop returns at once:
    // run one to put the application back for the tests that follow.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();

    QVERIFY2(elapsed < 3000, "the probe outlived the event loop");
    QVERIFY(owner.children().isEmpty());
}

void TestScoreProbe::ownerDestroyedDuringTheWaitFails()
{
    ProbeConfig config = configFor(QStringLiteral("/stall"));
    config.stallTimeout = 20s;
    config.totalTimeout = 30s;
    // On the heap, because the timer deletes it while the probe is still waiting. The test must
    // not delete it again.
    auto *owner = new QObject;
    QPointer<QObject> watch = owner;
    QTimer::singleShot(300, [owner] { delete owner; });
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(settoinet(owner, config), QString());
    // Shows that the owner really went away during the call, so the empty result was produced with
    // the owner already gone.
    QVERIFY(watch.isNull());
    QVERIFY2(clock.elapsed() < 3000, "the probe waited for a client that was gone");
}

// Creates a `QCoreApplication` and no GUI, so the tests run without a display but still have the
// event handling that timers and network need.
QTEST_GUILESS_MAIN(TestScoreProbe)
#include "tst_scoreprobe.moc"
