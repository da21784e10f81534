// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quitquestion.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>

namespace tessarin {

QString quitQuestionDetails(const QString &reason, const QString &path, const QFontMetrics &metrics)
{
    // The path is a line of its own that never wraps (a break after a "/"
    // reads as two files); a long one loses its middle, so that the start of
    // the folder and the file's name stay.
    const QString shown = metrics.elidedText(path, Qt::ElideMiddle, quitQuestionPathWidth);
    return QStringLiteral("<p>%1</p><p style=\"white-space:pre\">%2</p>")
        .arg(QCoreApplication::translate("tessarin::QuitQuestion", "The game cannot be saved: %1.")
                 .arg(reason.toHtmlEscaped()),
             shown.toHtmlEscaped());
}

bool askQuitWithoutSaving(QWidget *parent, const QString &reason, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessarin v1.2"),
                    QCoreApplication::translate("tessarin::QuitQuestion", "Quit without saving?"),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("quitWithoutSaving"));
    box.setTextFormat(Qt::RichText);
    box.setInformativeText(quitQuestionDetails(reason, path, box.fontMetrics()));
    QPushButton *keep =
        box.addButton(QCoreApplication::translate("tessarin::QuitQuestion", "Keep playing"),
                      QMessageBox::RejectRole);
    QPushButton *quit =
        box.addButton(QCoreApplication::translate("tessarin::QuitQuestion", "Quit without saving"),
                      QMessageBox::DestructiveRole);
    quit->setAutoDefault(false);
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    return box.clickedButton() == quit;
}

} // namespace tessarin
