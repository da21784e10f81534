// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "figureinhand.h"

#include <QString>
#include <QTest>

FigureInHand::FigureInHand(const char *cells)
{
    showAndActivate();
    setFigure(s().fig, cells);
    setFigure(s().fig2, "010000000");
    game().setMargins();
    form().draw_fig();
    form().ui().Image2->move(trayPlace);
}

void addDragBoundRows()
{
    QTest::addColumn<QString>("cells");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("accepted");

    // The accepted positions of the figure image, by margin:
    //   smallest Top 0 (topline 0), -50 (topline 50)
    //   largest Top 508 (botline 0), 408 (botline 50)
    //   smallest Left 8 (lefline 0), -42 (lefline 50)
    //   largest Left 663 (rigline 0), 563 (rigline 50)
    const char *middle = "000010000";   // topline, lefline, rigline 50, botline 0
    const char *full = "111111111";     // botline 50, the rest 0
    const char *corner = "100000000";   // rigline 50, the rest 0
    const char *lastCell = "000000001"; // topline, lefline, botline 50, rigline 0
    QTest::newRow("top, topline 0, at 0") << corner << true << 0 << true;
    QTest::newRow("top, topline 0, at -1") << corner << true << -1 << false;
    QTest::newRow("top, topline 50, at -50") << middle << true << -50 << true;
    QTest::newRow("top, topline 50, at -51") << middle << true << -51 << false;
    QTest::newRow("top, botline 0, at 508") << middle << true << 508 << true;
    QTest::newRow("top, botline 0, at 509") << middle << true << 509 << false;
    QTest::newRow("top, botline 50, at 408") << full << true << 408 << true;
    QTest::newRow("top, botline 50, at 409") << full << true << 409 << false;
    QTest::newRow("left, lefline 0, at 8") << corner << false << 8 << true;
    QTest::newRow("left, lefline 0, at 7") << corner << false << 7 << false;
    QTest::newRow("left, lefline 50, at -42") << middle << false << -42 << true;
    QTest::newRow("left, lefline 50, at -43") << middle << false << -43 << false;
    QTest::newRow("left, rigline 0, at 663") << lastCell << false << 663 << true;
    QTest::newRow("left, rigline 0, at 664") << lastCell << false << 664 << false;
    QTest::newRow("left, rigline 50, at 563") << corner << false << 563 << true;
    QTest::newRow("left, rigline 50, at 564") << corner << false << 564 << false;
}
