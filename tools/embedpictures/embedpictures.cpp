// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: writes the window's pictures into a C++ source as the pixels
// Qt's PNG reader makes of them, so that the program shows them without
// starting an image reader (and its scan of the image plugins) at all.
//
//   tessarin_embed_pictures OUTPUT.cpp name=picture.png ...
//
// Each name becomes a tessarin::embedded::EmbeddedPicture of that name
// (app/embeddedpicture.h). Only 32-bit pictures are taken, written as 32-bit
// words, so the words mean the same on any byte order. The pictures hold no
// resolution of their own, so none is kept: an image made from them has the
// default one, as the reader gives it.
#include "app/embeddedpicture.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "tessarin_embed_pictures: %s\n", qPrintable(text));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: tessarin_embed_pictures OUTPUT.cpp name=picture.png ...\n");
        return 2;
    }
    QByteArray text = "// Written by tessarin_embed_pictures from the window's PNG pictures.\n"
                      "#include \"app/embeddedpicture.h\"\n\n"
                      "namespace tessarin::embedded {\n";
    for (int i = 2; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (equals <= 0)
            return fail(QStringLiteral("not name=picture.png: %1").arg(argument));
        const QByteArray name = argument.left(equals).toLatin1();
        const QString path = argument.mid(equals + 1);
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (image.isNull())
            return fail(QStringLiteral("cannot read %1: %2").arg(path, reader.errorString()));
        if (image.depth() != 32 || image.bytesPerLine() != qsizetype(image.width()) * 4)
            return fail(QStringLiteral("%1 is not a 32-bit picture").arg(path));
        text += "\nalignas(16) static const std::uint32_t " + name + "Pixels[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const std::uint32_t *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                text += (x % 6 == 0) ? "\n    " : " ";
                text += "0x" + QByteArray::number(line[x], 16).rightJustified(8, '0') + "u,";
            }
        }
        text += "\n};\nconst EmbeddedPicture " + name + " = {" + QByteArray::number(image.width()) +
                ", " + QByteArray::number(image.height()) + ", " +
                QByteArray::number(int(image.format())) + ", " + name + "Pixels};\n";
    }
    text += "\n} // namespace tessarin::embedded\n";

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush())
        return fail(QStringLiteral("cannot write %1: %2").arg(out.fileName(), out.errorString()));
    return 0;
}
