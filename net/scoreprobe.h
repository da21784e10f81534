#pragma once

#include <QObject>
#include <QString>

namespace tessarin {

// The one request to the score server: POST "wmfp=9084" to the build's host.
// Blocks (a local event loop without user input) until done; returns the reply
// text, or "" on any failure. Never throws, never shows anything.
QString settoinet(QObject *owner);

} // namespace tessarin
