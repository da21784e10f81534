// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// What the window's naming (accessiblenames.cpp) and the board's speech
// (spokenlines.cpp) leave on a control for its accessible interface
// (accessibleinterfaces.cpp): dynamic properties of the control, read at every
// call, so the order in which controls are made, named and first asked for
// does not matter.
namespace tessarin::AccessibleProperties {

// What a control is: one of the kinds below, or none.
inline constexpr const char *kindProperty = "tessarinAccessibleKind";
inline constexpr const char *captionProperty = "tessarinAccessibleCaption"; // value labels
// A name that follows the game without raising a name change (the board,
// which holds the keyboard in play and speaks through its lines instead).
inline constexpr const char *quietNameProperty = "tessarinAccessibleQuietName";
// What the control said last (announce()), and which of its two lines says
// the next words.
inline constexpr const char *announcementProperty = "tessarinAccessibleAnnouncement";
inline constexpr const char *nextLineProperty = "tessarinAccessibleNextLine";
// The two spoken lines of a control, made at its first announce(); their
// ids are kept on the control and freed with it.
inline constexpr const char *linesProperty = "tessarinAccessibleLines";

inline const QString buttonKind = QStringLiteral("button");
inline const QString graphicKind = QStringLiteral("graphic");
inline const QString valueKind = QStringLiteral("value");

inline QString kindOf(const QObject *object)
{
    return object->property(kindProperty).toString();
}

} // namespace tessarin::AccessibleProperties
