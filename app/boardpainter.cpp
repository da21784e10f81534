// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/boardpainter.h"

#include "app/formcontrols.h"
#include "app/imagecontrol.h"
#include "app/pictureread.h"
#include "game/error.h"
#include "save/boundedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QtEndian>

namespace tessarin {

namespace {

const QString backgroundFile = QStringLiteral("mms/fon.bmp");
// The real bitmap is a few dozen kilobytes.
constexpr qint64 backgroundLimit = 16 * 1024 * 1024;

const QColor clGray(128, 128, 128);
const QColor clCream(255, 251, 240);
const QColor clAqua(0, 255, 255);
const QColor clRed(255, 0, 0);

// A cell rectangle covering pixels x..x+size-1 and y..y+size-1: a 1-pixel black
// outline on its outermost pixels, the inside in the fill colour. Drawn as two
// plain fills, the same pixels as a rectangle with a 1-pixel pen and a brush
// at a fraction of the cost (the board's hundred cells are a part of every
// start).
void drawCell(QPainter &painter, int x, int y, int size, const QColor &fill)
{
    painter.fillRect(x, y, size, size, Qt::black);
    if (size > 2)
        painter.fillRect(x + 1, y + 1, size - 2, size - 2, fill);
}

} // namespace

bool BoardPainter::bitmapComplete(const QByteArray &data)
{
    if (!data.startsWith("BM"))
        return true;
    constexpr int fileHeader = 14;
    constexpr int infoHeader = 40;
    if (data.size() < fileHeader + infoHeader)
        return false;
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const quint32 offBits = qFromLittleEndian<quint32>(bytes + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes + 14);
    if (headerSize < infoHeader)
        return true;
    const qint64 width = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 18)));
    const qint64 height = qAbs(qint64(qFromLittleEndian<qint32>(bytes + 22)));
    const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 28);
    const quint32 compression = qFromLittleEndian<quint32>(bytes + 30);
    const quint32 sizeImage = qFromLittleEndian<quint32>(bytes + 34);
    constexpr quint32 uncompressed = 0;
    constexpr quint32 bitFields = 3;
    qint64 pixels = sizeImage;
    if (compression == uncompressed || compression == bitFields)
        pixels = (bitCount * width + 31) / 32 * 4 * height;
    return qint64(offBits) + pixels <= data.size();
}

QImage BoardPainter::loadBackground()
{
    const QString shown =
        QDir::toNativeSeparators(QDir::current().absoluteFilePath(backgroundFile));
    // Only a regular file of sane size is read: a FIFO, a device or a huge
    // file is no bitmap. A folder or a missing file gives the open message.
    const BoundedRead read = readBounded(backgroundFile, backgroundLimit);
    if (read.status == BoundedRead::NotRegular && !QFileInfo(backgroundFile).isDir())
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    if (read.status == BoundedRead::TooLarge)
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    QFile file(backgroundFile);
    if (read.status != BoundedRead::Ok && !file.open(QIODevice::ReadOnly))
        //: %2 is the system's reason.
        throw Error(tr("Cannot open file \"%1\". %2").arg(shown, file.errorString()).toStdString());
    const QByteArray data = read.status == BoundedRead::Ok ? read.data : file.readAll();
    if (!m_background.isNull() && data == m_backgroundBytes)
        return m_background;
    QImage image;
    if (bitmapComplete(data))
        image = readBitmap(data);
    if (image.isNull())
        throw Error(tr("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    m_background = image.convertToFormat(QImage::Format_RGB32);
    m_backgroundBytes = data;
    return m_background;
}

void BoardPainter::draw_poligon()
{
    ImageControl *board = m_ui.Image1;
    if (board->picture().isNull()) {
        QImage white(board->size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        board->setPicture(white);
    }
    const int step = m_s.step;
    {
        QPainter painter(&board->canvas());
        for (int a = 1; a <= 10; ++a)
            for (int b = 1; b <= 10; ++b)
                drawCell(painter, (b - 1) * step, (a - 1) * step, step,
                         m_s.poligon[a][b] == 0 ? clGray : clCream);
    }
    board->pictureChanged();
}

void BoardPainter::paintFigure(ImageControl *image, const Figure &grid, int cell,
                               const QColor &fill)
{
    image->clearPicture();
    QImage picture = loadBackground();
    {
        QPainter painter(&picture);
        for (int a = 1; a <= 3; ++a)
            for (int b = 1; b <= 3; ++b)
                if (grid[a][b] == 1)
                    drawCell(painter, (b - 1) * cell, (a - 1) * cell, cell, fill);
    }
    image->setPicture(picture);
}

void BoardPainter::draw_fig()
{
    paintFigure(m_ui.Image2, m_s.fig, m_s.step, clAqua);
}

void BoardPainter::malpredfig()
{
    paintFigure(m_ui.Image6, m_s.fig2, 10, clRed);
}

} // namespace tessarin
