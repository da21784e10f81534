// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window's pictures as the program has them: the background bitmap's
// common BMP form converted directly must give what Qt's BMP reader gives,
// every other form must still reach Qt's reader, and the pictures compiled
// into the program must be the shipped PNGs, shown where they belong.
#include "formfixture.h"

#include "app/builtinpictures.h"
#include "app/imagecontrol.h"
#include "app/pictures/pictureread.h"
#include "fuzz/bitmapcheck.h"

#include <QFile>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

namespace {

struct BmpShape
{
    int width = 3;
    int height = 2;
    int bitCount = 24;
    quint32 headerSize = 40;
    quint32 compression = 0;
    quint16 planes = 1;
    quint32 gap = 0;     // bytes between the headers and the pixels
    quint32 colours = 0; // biClrUsed
    qint32 xPelsPerMeter = 3780;
    qint32 yPelsPerMeter = 3780;
    int cut = 0;   // bytes taken off the end
    int extra = 0; // bytes added at the end
};

void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A BMP file of the given shape; pixel (x, y) of the picture (y from the
// top) has blue x * 40 + 7, green y * 50 + 3, red (x + y) * 20 + 1, so that
// a swapped channel or a flipped row shows.
QByteArray makeBmp(const BmpShape &s)
{
    const int rows = s.height < 0 ? -s.height : s.height;
    const int bytesPerPixel = s.bitCount / 8;
    const int stride = (s.width * s.bitCount + 31) / 32 * 4;
    const quint32 offBits = 14 + s.headerSize + s.gap;
    QByteArray b(int(offBits) + stride * rows, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(b.size()));
    put32(b, 10, offBits);
    put32(b, 14, s.headerSize);
    put32(b, 18, quint32(s.width));
    put32(b, 22, quint32(s.height));
    put16(b, 26, s.planes);
    put16(b, 28, quint16(s.bitCount));
    put32(b, 30, s.compression);
    put32(b, 34, quint32(stride * rows));
    put32(b, 38, quint32(s.xPelsPerMeter));
    put32(b, 42, quint32(s.yPelsPerMeter));
    put32(b, 46, s.colours);
    for (quint32 i = 54; i < offBits; ++i)
        b[int(i)] = char(0xA5); // whatever lies between: never a pixel
    for (int y = 0; y < rows; ++y) {
        // Bottom-up unless the height is negative.
        const int fileRow = s.height < 0 ? y : rows - 1 - y;
        char *row = b.data() + offBits + fileRow * stride;
        for (int x = 0; x < s.width && bytesPerPixel >= 3; ++x) {
            row[x * bytesPerPixel + 0] = char(x * 40 + 7);
            row[x * bytesPerPixel + 1] = char(y * 50 + 3);
            row[x * bytesPerPixel + 2] = char((x + y) * 20 + 1);
        }
    }
    b.chop(s.cut);
    b.append(s.extra, '\x5A');
    return b;
}

// The pixels are compared only where the file holds them all: Qt's reader
// leaves the rows of a file cut short as the memory had them.
void compareImages(const QImage &actual, const QImage &expected, bool pixels = true)
{
    QCOMPARE(actual.isNull(), expected.isNull());
    QCOMPARE(actual.format(), expected.format());
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.dotsPerMeterX(), expected.dotsPerMeterX());
    QCOMPARE(actual.dotsPerMeterY(), expected.dotsPerMeterY());
    if (!pixels)
        return;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            QCOMPARE(actual.pixel(x, y), expected.pixel(x, y));
}

} // namespace

class TestPictureReading : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void shippedBitmapReadsDirectly();
    void pixelsStandWhereTheFileSays();
    void builtInPicturesAreTheShippedPngs_data();
    void builtInPicturesAreTheShippedPngs();
};

void TestPictureReading::readsAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("direct"); // taken by the direct way
    QTest::addColumn<bool>("whole");  // the file holds every pixel

    auto row = [](const char *name, bool direct, auto change) {
        BmpShape s;
        change(s);
        QTest::newRow(name) << makeBmp(s) << direct << (s.cut == 0);
    };
    // Widths 1 to 5 cover every row padding (3, 2, 1, 0 and 3 bytes).
    row("1 x 1", true, [](BmpShape &s) { s.width = 1, s.height = 1; });
    row("2 x 3", true, [](BmpShape &s) { s.width = 2, s.height = 3; });
    row("3 x 2", true, [](BmpShape &) {});
    row("4 x 4", true, [](BmpShape &s) { s.width = 4, s.height = 4; });
    row("5 x 2", true, [](BmpShape &s) { s.width = 5; });
    row("160 x 160", true, [](BmpShape &s) { s.width = 160, s.height = 160; });
    row("widest taken", true, [](BmpShape &s) { s.width = 16384, s.height = 1; });
    row("pixels after a gap", true, [](BmpShape &s) { s.gap = 12; });
    row("a colour count given", true, [](BmpShape &s) { s.colours = 4, s.gap = 16; });
    row("no resolution", true, [](BmpShape &s) { s.xPelsPerMeter = s.yPelsPerMeter = 0; });
    row("uneven resolution", true,
        [](BmpShape &s) { s.xPelsPerMeter = 2835, s.yPelsPerMeter = 100; });
    row("bytes after the pixels", true, [](BmpShape &s) { s.extra = 7; });

    // Left to Qt's reader.
    row("rows top-down", false, [](BmpShape &s) { s.height = -2; });
    row("32 bits a pixel", false, [](BmpShape &s) { s.bitCount = 32; });
    row("8 bits a pixel", false, [](BmpShape &s) { s.bitCount = 8, s.gap = 1024; });
    row("bit fields", false, [](BmpShape &s) { s.compression = 3, s.gap = 12; });
    row("run-length coded", false, [](BmpShape &s) { s.compression = 1; });
    row("a version 4 header", false, [](BmpShape &s) { s.headerSize = 108; });
    row("two planes", false, [](BmpShape &s) { s.planes = 2; });
    row("no width", false, [](BmpShape &s) { s.width = 0; });
    row("no height", false, [](BmpShape &s) { s.height = 0; });
    row("too wide", false, [](BmpShape &s) { s.width = 16385, s.height = 1; });
    row("cut in the last row", false, [](BmpShape &s) { s.cut = 1; });
    row("cut in the header", false, [](BmpShape &s) { s.cut = 25; });
    {
        // Pixels said to start inside the header.
        QByteArray b = makeBmp(BmpShape{});
        put32(b, 10, 50);
        QTest::newRow("pixels inside the header") << b << false << true;
    }
    {
        // An offset so large that offset + pixel bytes wraps 32 bits.
        QByteArray b = makeBmp(BmpShape{});
        put32(b, 10, 0xFFFFFFF0u);
        QTest::newRow("offset past the end") << b << false << false;
    }
    QTest::newRow("not a bitmap") << QByteArray("not a bitmap") << false << true;
    QTest::newRow("empty") << QByteArray() << false << true;
}

void TestPictureReading::readsAsQtDoes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, direct);
    QFETCH(bool, whole);

    const QImage qt = tessarin::fuzz::qtReadsBitmap(bytes);
    const QImage plain = tessarin::readPlainBitmap(bytes);
    QCOMPARE(!plain.isNull(), direct);
    if (direct) {
        QVERIFY(!qt.isNull());
        compareImages(plain, qt);
    }
    // Whichever way it goes, the result is Qt's.
    compareImages(tessarin::readBitmap(bytes), qt, whole);
}

void TestPictureReading::shippedBitmapReadsDirectly()
{
    QFile file(QStringLiteral(TESSARIN_DATA_DIR "/mms/fon.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QImage plain = tessarin::readPlainBitmap(bytes);
    QVERIFY(!plain.isNull());
    QCOMPARE(plain.size(), QSize(160, 160));
    compareImages(plain, tessarin::fuzz::qtReadsBitmap(bytes));
}

void TestPictureReading::pixelsStandWhereTheFileSays()
{
    // Written out by hand, not through Qt: a 2 x 2 bitmap whose file rows are
    // bottom-up, each pixel blue, green, red, each row padded to 8 bytes.
    QByteArray b = makeBmp(BmpShape{.width = 2, .height = 2});
    char *pixels = b.data() + 54;
    const char bottom[] = {'\x01', '\x02', '\x03', '\x04', '\x05', '\x06', 0, 0};
    const char top[] = {'\x10', '\x20', '\x30', '\x40', '\x50', '\x60', 0, 0};
    memcpy(pixels, bottom, 8);
    memcpy(pixels + 8, top, 8);

    const QImage image = tessarin::readPlainBitmap(b);
    QVERIFY(!image.isNull());
    QCOMPARE(image.format(), QImage::Format_RGB32);
    QCOMPARE(image.pixel(0, 0), qRgb(0x30, 0x20, 0x10));
    QCOMPARE(image.pixel(1, 0), qRgb(0x60, 0x50, 0x40));
    QCOMPARE(image.pixel(0, 1), qRgb(0x03, 0x02, 0x01));
    QCOMPARE(image.pixel(1, 1), qRgb(0x06, 0x05, 0x04));
    QCOMPARE(image.dotsPerMeterX(), 3780);
}

void TestPictureReading::builtInPicturesAreTheShippedPngs_data()
{
    QTest::addColumn<tessarin::BuiltInPicture>("which");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("control"); // where the window shows it
    QTest::addColumn<QImage::Format>("format");

    // The PNGs' colour types: RGBA for the icon and the refresh arrows, RGB
    // for the two pictures with the look of JPEGs.
    QTest::newRow("icon") << tessarin::BuiltInPicture::Icon << "icon.png"
                          << "" << QImage::Format_ARGB32;
    QTest::newRow("refresh") << tessarin::BuiltInPicture::Refresh << "refresh.png"
                             << "Image3" << QImage::Format_ARGB32;
    QTest::newRow("new") << tessarin::BuiltInPicture::New << "new.png"
                         << "Image4" << QImage::Format_RGB32;
    QTest::newRow("info") << tessarin::BuiltInPicture::Info << "info.png"
                          << "Image5" << QImage::Format_RGB32;
}

void TestPictureReading::builtInPicturesAreTheShippedPngs()
{
    QFETCH(tessarin::BuiltInPicture, which);
    QFETCH(QString, file);
    QFETCH(QString, control);
    QFETCH(QImage::Format, format);

    QImageReader reader(QStringLiteral(TESSARIN_DATA_DIR "/../app/resources/") + file, "png");
    const QImage shipped = reader.read();
    QVERIFY2(!shipped.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(shipped.format(), format);
    QCOMPARE(shipped.size(), QSize(32, 32));

    const QImage builtIn = tessarin::builtInPicture(which);
    compareImages(builtIn, shipped);

    FormFixture f;
    f.showAndActivate();
    tessarin::TForm1 &w = f.form();
    if (control.isEmpty()) {
        // The window icon, as the desktop is given it.
        const QImage icon =
            w.windowIcon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon.size(), QSize(32, 32));
        compareImages(icon, shipped);
        QCOMPARE(qAlpha(icon.pixel(16, 16)), 0); // the ring's inside is see-through
        QVERIFY(qAlpha(icon.pixel(1, 16)) > 0);
        return;
    }
    auto *image = w.findChild<tessarin::ImageControl *>(control);
    QVERIFY(image);
    compareImages(image->picture(), shipped);
    // And on screen: the window's pixels under the control are the picture's.
    const QImage window = w.grab(image->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(window.size(), QSize(32, 32));
    if (format == QImage::Format_RGB32)
        compareImages(window, shipped.convertToFormat(QImage::Format_RGB32));
}

QTEST_MAIN(TestPictureReading)
#include "app_picture_reading.moc"
