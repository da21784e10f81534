// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSslCertificate>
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
    // Any one connection may bring in at most this much as sent (TLS records,
    // header lines and body together), a quarter MiB more than the body's bound.
    qint64 maxIncomingBytes = (1 << 20) + (1 << 18);

    // The endpoint on the score host fixed when the game was built, with the
    // default bounds above. Nothing at run time changes it.
    static ProbeConfig forBuild();
};

} // namespace tessarin
