// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference window on its own, shown until it is closed: what the
// start-up bench compares the game with.
#include "bench/reference/referencewindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    tessarin::bench::ReferenceWindow window;
    window.show();
    return app.exec();
}
