// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a desktop with a dark colour scheme (qt6ct's "darker"): every
// caption of the side column stays readable, measured on the window's pixels.
#include "formfixture.h"

#include "app/clicklabel.h"
#include "app/imagecontrol.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <utility>

using tessarin::TForm1;

namespace {

// WCAG relative luminance and contrast ratio.
double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    double la = luminance(a), lb = luminance(b);
    if (la < lb)
        std::swap(la, lb);
    return (la + 0.05) / (lb + 0.05);
}

// The most common colour of rect: the caption's background.
QRgb background(const QImage &image, const QRect &rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y) & RGB_MASK];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    return best;
}

} // namespace

class DarkDesktop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyCaptionStandsOutFromItsBackground_data();
    void everyCaptionStandsOutFromItsBackground();
    void windowKeepsItsLightFace();
    void nameBoxAndHelpTextKeepTheirLightFace_data();
    void nameBoxAndHelpTextKeepTheirLightFace();
};

void DarkDesktop::initTestCase()
{
    // Checked first, so a machine without the scheme cannot pass unnoticed.
    const QColor desktop = QApplication::palette().color(QPalette::Window);
    QVERIFY2(desktop.lightness() < 100,
             qPrintable(QStringLiteral("the desktop scheme is not dark: %1").arg(desktop.name())));
    QVERIFY(QApplication::palette().color(QPalette::WindowText).lightness() > 150);
}

void DarkDesktop::everyCaptionStandsOutFromItsBackground_data()
{
    QTest::addColumn<QString>("control");
    for (const char *name : {"Label8", "Label9", "Label14", "Label6", "Label7", "Label4", "Label5",
                             "CheckBox2", "CheckBox1", "CheckBox3"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void DarkDesktop::everyCaptionStandsOutFromItsBackground()
{
    QFETCH(QString, control);
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    auto *widget = w.findChild<QWidget *>(control);
    QVERIFY(widget);
    QVERIFY(widget->isVisible());

    // The caption's own area: a label's whole rectangle, a check box's text.
    QRect area = widget->rect();
    if (auto *box = qobject_cast<QCheckBox *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        area = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        area &= box->rect();
    }
    area.translate(widget->mapTo(&w, QPoint(0, 0)));
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = background(image, area);

    // Letters: pixels that stand out from the background as readable text
    // does (contrast 4.5 or more).
    int letters = 0;
    double strongest = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double c = contrast(image.pixel(x, y), ground);
            strongest = std::max(strongest, c);
            if (c >= 4.5)
                ++letters;
        }
    QVERIFY2(letters >= 15, qPrintable(QStringLiteral("%1 readable pixels, best contrast %2 on %3")
                                           .arg(letters)
                                           .arg(strongest, 0, 'f', 2)
                                           .arg(QColor(ground).name())));
    QVERIFY(f.errors.isEmpty());
}

// The window face as designed, the platform's light button face, not the
// desktop's dark one: the strip below the board image.
void DarkDesktop::windowKeepsItsLightFace()
{
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int below = w.ui().Image1->geometry().bottom() + 3;
    QVERIFY(below < image.height());
    for (int x : {2, 300, image.width() - 3}) {
        const QColor c = QColor(image.pixel(x, below));
        QVERIFY2(c.lightness() >= 200, qPrintable(c.name()));
    }
}

void DarkDesktop::nameBoxAndHelpTextKeepTheirLightFace_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("name box") << "Edit1";
    QTest::newRow("help text") << "Memo1";
}

// Made after the first frame, they show the window's colours, not the
// desktop's: light, with readable dark letters.
void DarkDesktop::nameBoxAndHelpTextKeepTheirLightFace()
{
    QFETCH(QString, control);
    FormFixture f;
    TForm1 &w = f.form();
    f.showAndActivate();
    QTRY_VERIFY_WITH_TIMEOUT(w.ui().Edit1, 3000);
    QWidget *widget = nullptr;
    if (control == QLatin1String("Edit1")) {
        QTest::mouseClick(w.findChild<QWidget *>(QStringLiteral("Image4")), Qt::LeftButton);
        widget = w.ui().Edit1;
    } else {
        QTest::keyClick(w.windowHandle(), Qt::Key_F1);
        widget = w.ui().Memo1->viewport();
    }
    QVERIFY(widget->isVisible());
    const QRect area =
        widget->rect().adjusted(2, 2, -2, -2).translated(widget->mapTo(&w, QPoint(0, 0)));
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb ground = background(image, area);
    QVERIFY2(QColor(ground).lightness() >= 200, qPrintable(QColor(ground).name()));
    int letters = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            letters += contrast(image.pixel(x, y), ground) >= 4.5;
    QVERIFY2(letters >= 15, qPrintable(QStringLiteral("%1 readable pixels").arg(letters)));
    QVERIFY(f.errors.isEmpty());
}

int main(int argc, char *argv[])
{
    // A desktop set up with qt6ct and its "darker" colour scheme, in a
    // configuration folder of this run's own.
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    QDir(config.path()).mkpath(QStringLiteral("qt6ct"));
    QFile conf(config.filePath(QStringLiteral("qt6ct/qt6ct.conf")));
    if (!conf.open(QIODevice::WriteOnly))
        return 1;
    conf.write("[Appearance]\n"
               "color_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
               "custom_palette=true\n"
               "style=Fusion\n");
    conf.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    qputenv("QT_QPA_PLATFORMTHEME", "qt6ct");

    QApplication app(argc, argv);
    DarkDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "app_dark_desktop.moc"
