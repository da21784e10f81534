#include "app/tform1.h"

#include "app/clicklabel.h"
#include "app/gamefonts.h"
#include "app/helptext.h"
#include "app/imagecontrol.h"
#include "app/keyboardmove.h"
#include "app/landingoverlay.h"
#include "app/panelcontrol.h"
#include "app/quitquestion.h"
#include "game/error.h"
#include "game/players.h"
#include "save/boundedfile.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolTip>
#include <QWindow>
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

// A check box as the desktop it was designed on has it: a click anywhere on
// its rectangle ticks it, not only one on the box or the caption's letters.
class RectCheckBox : public QCheckBox
{
public:
    using QCheckBox::QCheckBox;

protected:
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// The desktop colours the window was drawn with, those of a default light
// desktop: button face, black window text, white edit boxes. A desktop's
// dark scheme would put light captions on the board image's white canvas,
// so the window keeps these whatever the desktop's palette.
QPalette designPalette()
{
    const QColor face(240, 240, 240);     // button face
    const QColor grayText(109, 109, 109); // disabled text
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QColor &colour) {
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            p.setColor(group, role, colour);
    };
    set(QPalette::Window, face);
    set(QPalette::Button, face);
    set(QPalette::WindowText, Qt::black);
    set(QPalette::ButtonText, Qt::black);
    set(QPalette::Text, Qt::black);
    set(QPalette::Base, Qt::white);
    set(QPalette::AlternateBase, face);
    set(QPalette::Light, Qt::white);
    set(QPalette::Midlight, QColor(227, 227, 227));
    set(QPalette::Mid, QColor(160, 160, 160));
    set(QPalette::Dark, QColor(160, 160, 160));
    set(QPalette::Shadow, QColor(105, 105, 105));
    set(QPalette::BrightText, Qt::white);
    set(QPalette::Highlight, QColor(0, 120, 215));
    set(QPalette::HighlightedText, Qt::white);
    set(QPalette::ToolTipBase, QColor(255, 255, 225));
    set(QPalette::ToolTipText, Qt::black);
    set(QPalette::Link, QColor(0, 102, 204));
    set(QPalette::LinkVisited, QColor(0, 102, 204));
    set(QPalette::PlaceholderText, grayText);
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        p.setColor(QPalette::Disabled, role, grayText);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    return p;
}

QPalette withTextColour(QPalette palette, const QColor &colour)
{
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, colour);
    return palette;
}

// The background bitmap, read anew at every call.
// Whether a BMP file holds all the pixel data its headers promise. Qt's reader
// fills a file cut short with a plain colour instead of failing, so a bitmap
// that ends early is caught here. Headers it cannot judge are left to the reader.
bool bitmapComplete(const QByteArray &data)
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

QImage loadBackground()
{
    const QString shown =
        QDir::toNativeSeparators(QDir::current().absoluteFilePath(backgroundFile));
    // Only a regular file of sane size is read: a FIFO, a device or a huge
    // file is no bitmap. A folder or a missing file gives the open message.
    const BoundedRead read = readBounded(backgroundFile, backgroundLimit);
    if (read.status == BoundedRead::NotRegular && !QFileInfo(backgroundFile).isDir())
        throw Error(QStringLiteral("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    if (read.status == BoundedRead::TooLarge)
        throw Error(QStringLiteral("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    QFile file(backgroundFile);
    if (read.status != BoundedRead::Ok && !file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot open file \"%1\". %2")
                        .arg(shown, file.errorString())
                        .toStdString());
    const QByteArray data = read.status == BoundedRead::Ok ? read.data : file.readAll();
    QImage image;
    if (bitmapComplete(data))
        image = QImage::fromData(data, "bmp");
    if (image.isNull())
        throw Error(QStringLiteral("Bitmap image is not valid: \"%1\"").arg(shown).toStdString());
    return image.convertToFormat(QImage::Format_RGB32);
}

// A cell rectangle covering pixels x..x+size-1 and y..y+size-1: a 1-pixel black
// outline on its outermost pixels, the inside in the brush colour.
void drawCell(QPainter &painter, int x, int y, int size)
{
    painter.drawRect(x, y, size - 1, size - 1);
}

void setUpCellPainter(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter.setPen(pen);
}

} // namespace

QString TForm1::applicationTitle()
{
    return QStringLiteral("Tessarin v1.2");
}

QString TForm1::errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TForm1::TForm1(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      m_game(*this, m_random), m_hintBot(std::make_unique<BotPlayer>())
{
    m_reportError = [this](const QString &text) {
        QMessageBox::critical(this, applicationTitle(), text);
    };
    m_closeGuard.setAsk([this](const QString &reason, const QString &path) {
        return askQuitWithoutSaving(this, reason, path);
    });
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tessarin v 1.2"));
    setWindowIcon(QIcon(QStringLiteral(":/app/icon.png")));
    setFont(GameFonts::font(QStringLiteral("Tahoma"), 11));
    setPalette(designPalette());
    createControls();
    wireEvents();
    FormCreate();
    centreOnScreen();
    m_game.setObserver(&m_records);
    m_records.attach(this, {Label6, Label7}, Image3->x(), Image2);
    // The game's keys are taken before any control sees them, so that a
    // focused check box does not eat the arrows (Space still ticks it).
    qApp->installEventFilter(this);
}

TForm1::~TForm1()
{
    qApp->removeEventFilter(this);
}

void TForm1::setErrorReporter(ErrorReporter reporter)
{
    m_reportError = std::move(reporter);
}

void TForm1::report(const std::exception &error)
{
    if (m_reportError)
        m_reportError(errorBoxText(QString::fromUtf8(error.what())));
}

// The controls as the window's resource has them: design places and sizes,
// stacked in creation order (later above earlier within a parent).
void TForm1::createControls()
{
    const QFont jokerman17 = GameFonts::font(QStringLiteral("Jokerman"), 17, true);
    const QFont jokerman16 = GameFonts::font(QStringLiteral("Jokerman"), 16);

    auto image = [this](const char *name, int left, int top, int width, int height) {
        auto *i = new ImageControl(QString::fromLatin1(name), this);
        i->setGeometry(left, top, width, height);
        return i;
    };
    auto label = [](const char *name, const QString &text, QWidget *parent, const QFont &font,
                    int left, int top) {
        auto *l = new ClickLabel(QString::fromLatin1(name), text, parent);
        l->setFont(font);
        l->adjustSize();
        l->move(left, top);
        return l;
    };
    // The panels' labels get their fonts and sizes when their panel is first
    // shown, or the loss panel first painted or laid out (applyPanelFonts).
    auto panelLabel = [](const char *name, const QString &text, QWidget *parent, int left,
                         int top) {
        auto *l = new ClickLabel(QString::fromLatin1(name), text, parent);
        l->move(left, top);
        return l;
    };
    auto hand = [](QWidget *w) { w->setCursor(Qt::PointingHandCursor); };

    Image1 = image("Image1", 8, 8, 385, 401);
    Image2 = image("Image2", 448, 8, 97, 81);
    Image2->setTransparent(true);
    Image2->setMouseTracking(true);
    Image3 = image("Image3", 399, 8, 32, 32);
    Image3->setPicture(QImage(QStringLiteral(":/app/refresh.png")));
    hand(Image3);

    Label4 = label("Label4", QStringLiteral("Score:"), this, jokerman17, 399, 225);
    Label5 = label("Label5", QStringLiteral("0"), this, jokerman17, 488, 225);
    Label6 = label("Label6", QStringLiteral("Record: "), this, jokerman17, 399, 194);
    Label7 = label("Label7", QStringLiteral("0"), this, jokerman17, 488, 194);
    Label8 = label("Label8", QStringLiteral("Level: "), this, jokerman17, 399, 163);
    Label9 = label("Label9", QStringLiteral("0"), this, jokerman17, 488, 163);

    // The badge and the information pictures are JPEGs: nothing in them is
    // see-through, whatever their transparent flag says.
    Image4 = image("Image4", 399, 80, 32, 32);
    Image4->setPicture(QImage(QStringLiteral(":/app/new.jpg")));
    hand(Image4);
    Image5 = image("Image5", 399, 120, 32, 32);
    Image5->setPicture(QImage(QStringLiteral(":/app/info.jpg")));
    hand(Image5);
    Label14 = label("Label14", QStringLiteral("of 12"), this, jokerman17, 515, 163);
    Image6 = image("Image6", 399, 46, 30, 30);

    auto checkBox = [this](const char *name, const QString &text, const QFont &font, int left,
                           int top, int width, int height) {
        auto *c = new RectCheckBox(text, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setFont(font);
        // The design rectangle, whatever the font's line height: the boxes
        // stand 23 pixels apart, and a taller box would cover the next one.
        c->setGeometry(left, top, width, height);
        return c;
    };
    CheckBox1 = checkBox("CheckBox1", QStringLiteral("Stay On Top"), jokerman16, 399, 279, 121, 17);
    CheckBox2 =
        checkBox("CheckBox2", QStringLiteral("Sound effects"), jokerman16, 399, 256, 137, 17);
    CheckBox2->setChecked(true);
    CheckBox2->setAutoFillBackground(true);
    CheckBox2->setBackgroundRole(QPalette::Window); // a button's own role is Button
    {
        QPalette p = CheckBox2->palette();
        p.setColor(QPalette::Window, Qt::white);
        CheckBox2->setPalette(p);
    }
    CheckBox3 =
        checkBox("CheckBox3", QStringLiteral("Show landing"), jokerman16, 399, 302, 121, 17);

    Panel1 = new PanelControl(QStringLiteral("Panel1"), this);
    Panel1->setGeometry(428, 416, 489, 305);
    Label1 = panelLabel("Label1", QStringLiteral("You LOST!"), Panel1, 176, 96);
    Label1->setPalette(withTextColour(Label1->palette(), clRed));
    Button1 = new QPushButton(QStringLiteral("New GAME"), Panel1);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(256, 208, 105, 41);
    hand(Button1);

    Panel2 = new PanelControl(QStringLiteral("Panel2"), this, true, 5);
    Panel2->setGeometry(80, 448, 329, 73);
    Label10 = panelLabel("Label10", QStringLiteral("You\u043A name"), Panel2, 0, 0);
    Panel2->place(Label10, 13, 29);
    Label11 = panelLabel("Label11", QStringLiteral("close"), Panel2, 0, 0);
    Panel2->place(Label11, 279, 3);
    Label11->setPalette(withTextColour(Label11->palette(), clRed));
    hand(Label11);
    Edit1 = new QLineEdit(QStringLiteral("player"), Panel2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->resize(136, 24);
    Panel2->place(Edit1, 114, 29);
    Button3 = new QPushButton(QStringLiteral("START"), Panel2);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button3->resize(57, 25);
    Panel2->place(Button3, 256, 29);

    Panel3 = new PanelControl(QStringLiteral("Panel3"), this);
    Panel3->setGeometry(507, 57, 433, 304);
    Label12 = panelLabel("Label12", QStringLiteral("close"), Panel3, 388, 0);
    Label12->setPalette(withTextColour(Label12->palette(), clRed));
    hand(Label12);
    Panel3->anchorTopRight(Label12);
    Label13 = panelLabel("Label13", QStringLiteral("How to play the game Tessarin"), Panel3, 4, 7);
    Label2 = panelLabel("Label2", QStringLiteral("eng"), Panel3, 314, 3);
    hand(Label2);
    Panel3->anchorTopRight(Label2);
    Label3 = panelLabel("Label3", QStringLiteral("ukr"), Panel3, 344, 4);
    hand(Label3);
    Panel3->anchorTopRight(Label3);
    Memo1 = new QPlainTextEdit(Panel3);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setGeometry(1, 26, 431, 277);
    Panel3->alignBottom(Memo1);

    // Directly above the board image and below the figure image; the panels
    // and every other control stay above it.
    landing = new LandingOverlay(QStringLiteral("landing"), this);
    landing->stackUnder(Image2);
    landing->hide();

    // Tab order: the loss panel, "Sound effects", "Stay On Top", the name
    // panel, the help panel.
    setTabOrder(Button1, CheckBox2);
    setTabOrder(CheckBox2, CheckBox1);
    setTabOrder(CheckBox1, CheckBox3);
    setTabOrder(CheckBox3, Edit1);
    setTabOrder(Edit1, Button3);
    setTabOrder(Button3, Memo1);
}

void TForm1::applyPanelFonts(PanelControl *panel)
{
    auto labelFont = [](ClickLabel *l, const QFont &font) {
        l->setFont(font);
        l->adjustSize();
    };
    if (panel == Panel1 && !m_lossPanelFonts) {
        m_lossPanelFonts = true;
        labelFont(Label1, GameFonts::font(QStringLiteral("Segoe Print"), 48, true));
        Button1->setFont(GameFonts::font(QStringLiteral("Sitka Text"), 16));
    } else if (panel == Panel2 && !m_namePanelFonts) {
        m_namePanelFonts = true;
        labelFont(Label10, GameFonts::font(QStringLiteral("Jokerman"), 16, true));
        labelFont(Label11, GameFonts::font(QStringLiteral("Jokerman"), 13, true));
        Edit1->setFont(GameFonts::font(QStringLiteral("Tahoma"), 13));
    } else if (panel == Panel3 && !m_helpPanelFonts) {
        m_helpPanelFonts = true;
        const QFont ravie11 = GameFonts::font(QStringLiteral("Ravie"), 11);
        labelFont(Label12, GameFonts::font(QStringLiteral("Jokerman"), 13, true));
        labelFont(Label13, GameFonts::font(QStringLiteral("Rockwell Extra Bold"), 13));
        labelFont(Label2, ravie11);
        labelFont(Label3, ravie11);
        Memo1->setFont(GameFonts::font(QStringLiteral("Rockwell Condensed"), 19));
    }
}

void TForm1::wireEvents()
{
    connect(Image2, &ImageControl::pressed, this, &TForm1::Image2MouseDown);
    connect(Image2, &ImageControl::moved, this, &TForm1::Image2MouseMove);
    connect(Image2, &ImageControl::released, this, &TForm1::Image2MouseUp);
    connect(Image3, &ImageControl::clicked, this, &TForm1::Image3Click);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TForm1::CheckBox1Click);
    connect(CheckBox3, &QCheckBox::toggled, this, [this] { guarded([&] { updateLanding(); }); });
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Label11, &ClickLabel::clicked, this, &TForm1::Label11Click);
    connect(Image4, &ImageControl::clicked, this, &TForm1::Image4Click);
    connect(Label12, &ClickLabel::clicked, this, &TForm1::Label12Click);
    connect(Image5, &ImageControl::clicked, this, &TForm1::Image5Click);
    connect(Label2, &ClickLabel::clicked, this, &TForm1::Label2Click);
    connect(Label3, &ClickLabel::clicked, this, &TForm1::Label3Click);
}

void TForm1::FormCreate()
{
    GameState &s = m_game.s;
    s.step = 50;
    s.tik = false;
    const int step = s.step;

    Image1->setGeometry(Image1->x(), 0, 13 * step + 53, 10 * step + 13);

    // Qt paints every window double-buffered.
    Image2->move(Image1->x() + Image1->width() - 3 * step - 3, Image2->y());
    Image2->move(Image2->x(), Image1->y());
    Image2->resize(3 * step, 3 * step);

    Image3->move(Image3->x(), 3);
    Image3->move(Image2->x() - 40, Image3->y());

    Label6->move(Image3->x(), Label6->y());
    Label7->move(Label6->x() + Label6->width() + 5, Label7->y());
    Label4->move(Image3->x(), Label4->y());
    Label5->move(Label6->x() + Label6->width() + 5, Label5->y());
    Label8->move(Image3->x(), Label8->y());
    Label9->move(Label6->x() + Label6->width() + 5, Label9->y());
    Label14->move(Label9->x() + Label9->width() + 9, Label14->y());
    for (QWidget *w : {static_cast<QWidget *>(Image4), static_cast<QWidget *>(Image6),
                       static_cast<QWidget *>(Image5), static_cast<QWidget *>(CheckBox1),
                       static_cast<QWidget *>(CheckBox2), static_cast<QWidget *>(CheckBox3)})
        w->move(Image3->x(), w->y());

    // The size constraints: the outer size, frame included, is the board
    // image's size plus the frame the design allows for (727 x 540).
    m_outer = QSize(Image1->width() + 24, Image1->height() + 27);
    fitOuterSize();

    QCoreApplication::setApplicationName(applicationTitle());

    Panel2->hide();
    Panel3->hide();
    Button3->setEnabled(false);

    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 3; ++b)
            s.fig2[a][b] = 0;

    m_game.image1 = {Image1->y(), Image1->x(), Image1->width(), Image1->height()};
    landing->setGeometry(Image1->geometry());
}

void TForm1::centreOnScreen()
{
    const QScreen *s = screen();
    if (!s)
        return;
    const QRect desk = s->availableGeometry();
    // A top-level widget's position is that of its frame.
    move(desk.x() + (desk.width() - m_outer.width()) / 2,
         desk.y() + (desk.height() - m_outer.height()) / 2);
}

void TForm1::fitOuterSize()
{
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize client(m_outer.width() - frame.left() - frame.right(),
                       m_outer.height() - frame.top() - frame.bottom());
    if (minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
}

bool TForm1::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::WindowStateChange:
        fitOuterSize();
        break;
    case QEvent::WindowActivate:
        firstActivation();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitOuterSize();
    // Activation needs focus, which no window manager may give: the first
    // show also queues the first activation.
    if (!m_activationQueued) {
        m_activationQueued = true;
        QMetaObject::invokeMethod(this, &TForm1::firstActivation, Qt::QueuedConnection);
    }
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitOuterSize();
    if (m_helpAligned)
        Panel3->setGeometry(rect());
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (FormClose())
        event->accept();
    else
        event->ignore();
}

void TForm1::firstActivation()
{
    if (m_activated)
        return;
    m_activated = true;
    FormActivate();
}

void TForm1::FormActivate()
{
    guarded([&] { m_fini.load(m_game); });
    m_records.savedGameLoaded(m_game.s);
}

bool TForm1::FormClose()
{
    // The best games follow the saved game: written when it was, and not when
    // the player leaves without saving (its figures must match the saved game).
    const bool closing = m_closeGuard.close(m_fini, m_game.s,
                                            [this](const std::exception &error) { report(error); });
    if (closing && m_closeGuard.failures() == 0)
        m_records.store(m_game.s);
    return closing;
}

void TForm1::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int x, int y)
{
    m_hintAt.reset();
    guarded([&] {
        // The mouse takes a keyboard drag over from where the keys left it.
        m_keyDrag = false;
        m_game.Image2MouseDown(x, y);
        updateLanding();
    });
}

void TForm1::Image2MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (!m_game.s.tik)
        return;
    guarded([&] {
        const Point target = m_game.drag_target({Image2->y(), Image2->x()}, x, y);
        if (target.top != Image2->y())
            Image2->move(Image2->x(), target.top);
        if (target.left != Image2->x())
            Image2->move(target.left, Image2->y());
        updateLanding();
        // A release waiting here, and with it a whole placement, runs now.
        QCoreApplication::processEvents();
    });
}

void TForm1::Image2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int)
{
    m_hintAt.reset();
    guarded([&] {
        m_game.s.tik = false;
        m_game.check_fig(Image2->y(), Image2->x());
    });
    // Also after a drop that failed half-way: the drag is over.
    updateLanding();
}

void TForm1::updateLanding()
{
    if ((CheckBox3->isChecked() && (m_game.s.tik || m_keyDrag)) || hintShown()) {
        landing->setPreview(m_game.preview_drop(Image2->y(), Image2->x()), m_game.s.step);
        landing->show();
    } else {
        landing->hide();
    }
}

bool TForm1::panelCoversBoard() const
{
    for (const PanelControl *panel : {Panel1, Panel2, Panel3})
        if (panel->isVisibleTo(this) && panel->geometry().intersects(Image1->geometry()))
            return true;
    return false;
}

bool TForm1::gameKey(int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    const bool other = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space ||
                       key == Qt::Key_Escape || key == Qt::Key_R || key == Qt::Key_H;
    if (!arrow && !other)
        return false;
    // Taken but ignored: before the game is loaded, under a panel, during a
    // mouse drag, and held keys other than the arrows (a held R would spend
    // the score five points at a time).
    if (!m_activated || panelCoversBoard() || m_game.s.tik || (!arrow && autoRepeat))
        return true;
    switch (key) {
    case Qt::Key_Up:
        keyMove(-1, 0);
        break;
    case Qt::Key_Down:
        keyMove(1, 0);
        break;
    case Qt::Key_Left:
        keyMove(0, -1);
        break;
    case Qt::Key_Right:
        keyMove(0, 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        m_keyDrag = false;
        Image2MouseUp(Qt::NoButton, modifiers, 0, 0);
        break;
    case Qt::Key_Escape:
        keyCancel();
        break;
    case Qt::Key_R:
        keyCancel();
        Image3Click();
        break;
    case Qt::Key_H:
        hint();
        break;
    }
    return true;
}

void TForm1::keyMove(int down, int right)
{
    m_hintAt.reset();
    guarded([&] {
        const Point from{Image2->y(), Image2->x()};
        const Point to = keyboardTarget(m_game, from, down, right);
        m_keyDrag = true;
        if (to.top != from.top)
            Image2->move(Image2->x(), to.top);
        if (to.left != from.left)
            Image2->move(to.left, Image2->y());
        updateLanding();
    });
}

void TForm1::keyCancel()
{
    m_hintAt.reset();
    guarded([&] {
        m_keyDrag = false;
        const Point tray = m_game.tray_position();
        Image2->move(Image2->x(), tray.top);
        Image2->move(tray.left, Image2->y());
        updateLanding();
    });
}

QString TForm1::refreshAdvice()
{
    return QStringLiteral("No good place for this figure: refresh for 5 points");
}

std::optional<Point> TForm1::hintShown() const
{
    if (m_hintAt && m_keyDrag && m_hintAt->top == Image2->y() && m_hintAt->left == Image2->x())
        return m_hintAt;
    return std::nullopt;
}

void TForm1::hint()
{
    if (!m_activated || panelCoversBoard() || m_game.s.tik)
        return;
    guarded([&] {
        const Action a = m_hintBot->choose(m_game);
        if (a.refresh) {
            // Advice only: the refresh is the player's click.
            QToolTip::showText(Image3->mapToGlobal(QPoint(0, Image3->height())), refreshAdvice(),
                               Image3, Image3->rect());
            return;
        }
        m_keyDrag = true;
        m_hintAt = a.position;
        if (a.position.top != Image2->y())
            Image2->move(Image2->x(), a.position.top);
        if (a.position.left != Image2->x())
            Image2->move(a.position.left, Image2->y());
        updateLanding();
    });
}

QMenu *TForm1::createContextMenu()
{
    auto *menu = new QMenu(this);
    QAction *action = menu->addAction(QStringLiteral("Hint"), this, &TForm1::hint);
    action->setObjectName(QStringLiteral("hintAction"));
    action->setShortcut(QKeySequence(Qt::Key_H));
    action->setShortcutVisibleInContextMenu(true);
    action->setEnabled(m_activated && !panelCoversBoard() && !m_game.s.tik);
    return menu;
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && (watched == Panel2 || watched == Panel3))
        applyPanelFonts(static_cast<PanelControl *>(watched));
    // The loss panel sits on the window at its design place until the first
    // activation moves it away; should it be painted there, it shows its real
    // fonts. Fonts given to its children now only post their repaints.
    else if (event->type() == QEvent::Paint && watched == Panel1)
        applyPanelFonts(Panel1);
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QWidget::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    if (target->window() != this)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!panelCoversBoard()) {
        // Space ticks a focused check box, as it does on every desktop; the
        // arrows and Enter still play.
        if (key->key() == Qt::Key_Space && qobject_cast<QCheckBox *>(target) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            return QWidget::eventFilter(watched, event);
        return gameKey(key->key(), key->modifiers(), key->isAutoRepeat());
    }

    // Under a panel only the panels' own controls take keys, and Tab walks
    // to them; Enter presses a focused button there.
    bool onPanel = false;
    for (const PanelControl *panel : {Panel1, Panel2, Panel3})
        onPanel = onPanel || (panel->isVisibleTo(this) && panel->isAncestorOf(target));
    if (onPanel) {
        auto *button = qobject_cast<QPushButton *>(target);
        if (button && button->isEnabled() &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (!key->isAutoRepeat())
                button->click();
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return QWidget::eventFilter(watched, event);
    return true;
}

void TForm1::Image3Click()
{
    guarded([&] { m_game.Image3Click(); });
}

void TForm1::Button1Click()
{
    guarded([&] {
        m_game.newgame();
        Panel1->hide();
    });
}

void TForm1::CheckBox1Click()
{
    guarded([&] {
        // Only the stacking changes: setWindowFlags() would re-create the window.
        Qt::WindowFlags flags = windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, CheckBox1->isChecked());
        overrideWindowFlags(flags);
        if (windowHandle())
            windowHandle()->setFlags(windowFlags());
    });
}

void TForm1::Button3Click()
{
    guarded([&] {
        if (Edit1->text() == QLatin1String("+")) {
            settoinet();
            return;
        }
        m_records.startingAs(Edit1->text());
        m_game.newgame();
        Panel2->hide();
        Button3->setEnabled(false);
    });
}

void TForm1::Label11Click()
{
    guarded([&] {
        Panel2->hide();
        Button3->setEnabled(false);
    });
}

void TForm1::Image4Click()
{
    guarded([&] {
        // Centred on the outer size, not the client area, then raised by 20.
        Panel2->move(Panel2->x(), m_outer.height() / 2 - Panel2->height() / 2 - 20);
        Panel2->move(m_outer.width() / 2 - Panel2->width() / 2, Panel2->y());
        applyPanelFonts(Panel2);
        Panel2->show();
        Button3->setEnabled(true);
    });
}

void TForm1::Label12Click()
{
    guarded([&] { Panel3->hide(); });
}

void TForm1::Image5Click()
{
    guarded([&] {
        m_helpAligned = true;
        Panel3->setGeometry(rect());
        applyPanelFonts(Panel3);
        Panel3->show();
        engclk();
    });
}

void TForm1::Label2Click()
{
    guarded([&] { engclk(); });
}

void TForm1::Label3Click()
{
    guarded([&] {
        Label3->setEnabled(false);
        Label2->setEnabled(true);
        Label13->setCaption(QStringLiteral("Як грати в гру Tessarin"));
        Memo1->clear();
        fillHelp(ukrainianHelp);
    });
}

void TForm1::engclk()
{
    Memo1->clear();
    Label13->setCaption(QStringLiteral("How to play the game Tessarin"));
    fillHelp(englishHelp);
    Label2->setEnabled(false);
    Label3->setEnabled(true);
}

void TForm1::fillHelp(const std::array<const char *, 11> &lines)
{
    for (const char *line : lines)
        Memo1->appendPlainText(QString::fromUtf8(line));
    // Appending scrolls to the end; the reader starts at the first line.
    Memo1->moveCursor(QTextCursor::Start);
    Memo1->ensureCursorVisible();
}

QString TForm1::settoinet()
{
    return tessarin::settoinet(this, m_probe);
}

void TForm1::showScore(std::int32_t score)
{
    Label5->setCaption(QString::number(score));
}

void TForm1::showRecord(std::int32_t record)
{
    Label7->setCaption(QString::number(record));
}

void TForm1::showLevel(std::int32_t level)
{
    Label9->setCaption(QString::number(level));
}

void TForm1::draw_poligon()
{
    // The board picture is made at the first painting, white, and then only
    // painted over.
    if (Image1->picture().isNull()) {
        QImage board(Image1->size(), QImage::Format_RGB32);
        board.fill(Qt::white);
        Image1->setPicture(board);
    }
    const int step = m_game.s.step;
    {
        QPainter painter(&Image1->canvas());
        setUpCellPainter(painter);
        for (int a = 1; a <= 10; ++a) {
            for (int b = 1; b <= 10; ++b) {
                painter.setBrush(m_game.s.poligon[a][b] == 0 ? clGray : clCream);
                drawCell(painter, (b - 1) * step, (a - 1) * step, step);
            }
        }
    }
    Image1->pictureChanged();
}

void TForm1::paintFigure(ImageControl *image, const Figure &grid, int cell, const QColor &fill)
{
    image->clearPicture();
    QImage picture = loadBackground();
    {
        QPainter painter(&picture);
        setUpCellPainter(painter);
        for (int a = 1; a <= 3; ++a) {
            for (int b = 1; b <= 3; ++b) {
                if (grid[a][b] != 1)
                    continue;
                painter.setBrush(fill);
                drawCell(painter, (b - 1) * cell, (a - 1) * cell, cell);
            }
        }
    }
    image->setPicture(picture);
}

void TForm1::draw_fig()
{
    paintFigure(Image2, m_game.s.fig, m_game.s.step, clAqua);
}

void TForm1::malpredfig()
{
    paintFigure(Image6, m_game.s.fig2, 10, clRed);
}

void TForm1::playCue(Cue cue)
{
    if (CheckBox2->isChecked())
        m_sound.play(cue);
}

void TForm1::setFigureTop(std::int32_t top)
{
    // The rules move the figure image only to send it to the tray: that ends
    // any drag by the keys.
    m_keyDrag = false;
    Image2->move(Image2->x(), top);
    updateLanding();
}

void TForm1::setFigureLeft(std::int32_t left)
{
    m_keyDrag = false;
    Image2->move(left, Image2->y());
    updateLanding();
}

void TForm1::showLossPanel()
{
    // Label1's size comes from its font.
    applyPanelFonts(Panel1);
    // The outer size, frame included, as the loss layout is made for it.
    const LossLayout l = loss_layout(m_outer.width(), m_outer.height(), Label1->width(),
                                     Label1->height(), Button1->width(), Button1->height());
    Panel1->setGeometry(l.panelLeft, l.panelTop, l.panelWidth, l.panelHeight);
    Panel1->show();
    Label1->move(l.labelLeft, l.labelTop);
    Button1->move(l.buttonLeft, l.buttonTop);
}

void TForm1::restLossPanel()
{
    Panel1->move(lossPanelRest, Panel1->y());
}

void TForm1::setNewGameEnabled(bool enabled)
{
    Button1->setEnabled(enabled);
}

} // namespace tessarin
