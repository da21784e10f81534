// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "net/probeconfig.h"

#include <QObject>
#include <QString>

namespace tessarin {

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
