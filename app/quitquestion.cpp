// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/quitquestion.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace tessarin {

bool askQuitWithoutSaving(QWidget *parent, const QString &reason, const QString &path)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Tessarin v1.2"),
                    QCoreApplication::translate("tessarin::QuitQuestion", "Quit without saving?"),
                    QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("quitWithoutSaving"));
    //: %2 is the system's reason.
    box.setInformativeText(
        QCoreApplication::translate("tessarin::QuitQuestion", "The game cannot be saved to %1: %2.")
            .arg(path, reason));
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
