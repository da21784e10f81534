// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <chrono>

namespace tessarin {

// What one probe talks to and how long and how much it may take. The game uses
// ProbeConfig::forBuild(); tests point a config at their own server and CA.
struct ProbeConfig
{
    // The endpoint, https://<build host>/games/tessarin/testapi.php by default.
    QUrl url;
    // Trusted on top of the system's roots (never instead of them).
    QList<QSslCertificate> extraCaCertificates;
    // The request fails when no byte moves (either way) for this long...
    std::chrono::milliseconds stallTimeout{10'000};
    // ...or when the whole exchange, redirects included, takes longer than this.
    std::chrono::milliseconds totalTimeout{30'000};
    // A reply body longer than this (after decompression) fails the request.
    qint64 maxBodyBytes = 1 << 20;

    // The endpoint on the score host fixed when the game was built, with the
    // default bounds above. Nothing at run time changes it.
    static ProbeConfig forBuild();
};

// The one request to the score server: POST "wmfp=9084" to the build's host.
// Blocks (a local event loop without user input) until done; returns the reply
// text, or "" on any failure. Never throws, never shows anything.
QString settoinet(QObject *owner);

// The same request against config. Each call has its own QNetworkAccessManager
// (parent: owner, may be null), so no connection, cookie or TLS session carries
// over between calls. Redirects are followed as Qt does by default; the TLS
// peer is verified against the system roots plus config.extraCaCertificates; a
// final status outside 200..299, a time-out or an oversized body fail. The body
// is decoded by the charset its Content-Type declares, UTF-8 when it declares
// none or one unknown. Queued events (user input included) run before it
// returns, so a queued START can send a second probe nested in this one.
QString settoinet(QObject *owner, const ProbeConfig &config);

} // namespace tessarin
