// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/errorreport.h"

#include <QMessageBox>

namespace tessarin {

// Turns an exception into box text and hands it to a replaceable function, by default a modal
// critical box.
ErrorReport::ErrorReport(QWidget *window)
    : m_reporter([window](const QString &text) { QMessageBox::critical(window, title(), text); })
{
}

void ErrorReport::operator()(const std::exception &error) const
{
    // Calling an empty std::function would itself throw, out of the handler's catch block.
    if (m_reporter)
        m_reporter(boxText(QString::fromUtf8(error.what())));
}

QString ErrorReport::title()
{
    return QStringLiteral("Tessarin v1.2");
}

QString ErrorReport::boxText(const QString &message)
{
    // The empty test comes first because back() needs a character; "full" gains a stop, "full."
    // does not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

} // namespace tessarin
