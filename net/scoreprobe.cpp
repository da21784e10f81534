// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/scoreprobe.h"

#include "net/boundedtunnel.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QStringDecoder>
#include <QTimer>

#include <exception>
#include <stdexcept>

namespace tessarin {

namespace {

// The game's one form: the single line the server expects, nothing around it.
QByteArray formBody()
{
    return QByteArrayLiteral("wmfp=9084");
}

// The charset parameter of a Content-Type value, quotes removed; empty when absent.
QByteArray charsetOf(const QByteArray &contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray part = parts[i].trimmed();
        const qsizetype eq = part.indexOf('=');
        if (eq < 0 || part.left(eq).trimmed().compare("charset", Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = part.mid(eq + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

// Text of body in the declared charset; UTF-8 when none is declared or Qt (ICU)
// does not know the name. Malformed bytes become U+FFFD.
QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringDecoder::Utf8);
    return decoder.decode(body);
}

} // namespace

ProbeConfig ProbeConfig::forBuild()
{
    ProbeConfig config;
    config.url.setScheme(QStringLiteral("https"));
    config.url.setHost(QStringLiteral(TESSARIN_SCORE_HOST));
    config.url.setPath(QStringLiteral("/games/tessarin/testapi.php"));
    return config;
}

QString settoinet(QObject *owner)
{
    return settoinet(owner, ProbeConfig::forBuild());
}

QString settoinet(QObject *owner, const ProbeConfig &config)
{
    QString result;
    // Every connection goes through it: Qt alone bounds no reply's header lines.
    BoundedTunnel tunnel(config.maxIncomingBytes);
    // Guarded: whoever owns the client may be destroyed by the events run below.
    QPointer<QNetworkAccessManager> manager = new QNetworkAccessManager(owner);
    QPointer<QNetworkReply> reply;

    try {
        if (!tunnel.listen())
            throw std::runtime_error("no loopback port for the tunnel");
        manager->setProxy(tunnel.proxy());
        QNetworkRequest request(config.url);
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/x-www-form-urlencoded"));
        // Qt 6.4 follows a 307/308 of a POST over a kept-alive connection badly:
        // it may send the POST there once more and fail a reply that succeeded.
        // This client makes one request anyway, so nothing is lost by closing.
        request.setRawHeader(QByteArrayLiteral("Connection"), QByteArrayLiteral("close"));
        // Verification on, against the system's trusted roots. Qt loads those
        // on demand, and any change to the CA list, an empty one included,
        // switches that off; so the default configuration is left alone unless
        // there are certificates to add, and then the system's roots are
        // listed with them.
        if (!config.extraCaCertificates.isEmpty()) {
            QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
            tls.setCaCertificates(QSslConfiguration::systemCaCertificates() +
                                  config.extraCaCertificates);
            request.setSslConfiguration(tls);
        }

        QEventLoop loop;
        QTimer stall;
        QTimer total;
        stall.setSingleShot(true);
        total.setSingleShot(true);
        QByteArray body;

        reply = manager->post(request, formBody());
        QNetworkReply *const r = reply;
        const auto abortReply = [&reply] {
            if (reply && reply->isRunning())
                reply->abort();
        };
        const auto drain = [&] {
            if (!reply || !reply->isOpen())
                return;
            body += reply->readAll();
            if (body.size() > config.maxBodyBytes)
                abortReply();
        };
        const auto progressed = [&stall] { stall.start(); };

        QObject::connect(&stall, &QTimer::timeout, &loop, abortReply);
        QObject::connect(&total, &QTimer::timeout, &loop, abortReply);
        QObject::connect(r, &QNetworkReply::readyRead, &loop, drain);
        QObject::connect(r, &QNetworkReply::uploadProgress, &stall, progressed);
        QObject::connect(r, &QNetworkReply::downloadProgress, &stall, progressed);
        QObject::connect(r, &QNetworkReply::metaDataChanged, &stall, progressed);
        QObject::connect(r, &QNetworkReply::encrypted, &stall, progressed);
        QObject::connect(r, &QNetworkReply::redirected, &stall, progressed);
        QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QObject::connect(r, &QObject::destroyed, &loop, &QEventLoop::quit);

        stall.start(config.stallTimeout);
        total.start(config.totalTimeout);
        if (!r->isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        stall.stop();
        total.stop();

        // The loop also ends when the application quits or the client dies.
        abortReply();
        drain();
        const int status =
            reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
        const bool ok = reply && reply->error() == QNetworkReply::NoError &&
                        body.size() <= config.maxBodyBytes && status >= 200 && status <= 299;
        if (ok) {
            result = decodeBody(body, reply->rawHeader("Content-Type"));
            // A failed request skips this and only gets the run after clean-up.
            QCoreApplication::processEvents();
        }
    } catch (const std::exception &) {
        // Swallowed: the probe reports nothing.
    }

    delete reply;
    delete manager;
    QCoreApplication::processEvents();
    return result;
}

} // namespace tessarin
