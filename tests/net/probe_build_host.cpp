// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Sends the game's probe exactly as the game does (build host, no extra CA)
// and prints the reply text, empty on failure. Run by system_trust.py.
#include "net/scoreprobe.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QByteArray reply = tessarin::settoinet(nullptr).toUtf8();
    std::fwrite(reply.constData(), 1, size_t(reply.size()), stdout);
    return 0;
}
