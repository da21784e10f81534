// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QImage>

namespace tessarin {

// The background bitmap of the figure pictures, mms/fon.bmp in the working
// directory, read from the file at every request.
class BackgroundFile
{
    Q_DECLARE_TR_FUNCTIONS(tessarin::BackgroundFile)

public:
    // The bitmap, as RGB32, read from the file now; throws Error with the text
    // the player sees when it is missing, cannot be read or is not a complete
    // bitmap. The file's bytes are compared with those decoded last time, and
    // an unchanged file is not decoded again (the figure and the preview are
    // painted one after the other on the same bitmap).
    QImage read();

private:
    QByteArray m_bytes; // the file as last decoded
    QImage m_image;     // and what it decoded to
};

} // namespace tessarin
