// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/rectcheckbox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace tessarin {

// A check box's caption, drawn whole. The stand-in for the designed font is
// wider and reaches deeper below the line, so the letters do not fit the
// box's design rectangle; the box keeps that rectangle (it takes the clicks)
// and this sibling, just above it, paints the caption where the box would,
// without cutting it off. Clicks pass through it to whatever lies beneath.
class CheckBoxCaption : public QWidget
{
public:
    CheckBoxCaption(QCheckBox *box, QWidget *parent) : QWidget(parent), m_box(box)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

    // Follows the box's place, text, font and visibility. The caption's
    // extent is worked out once the box is shown, and again only when its
    // text, font, size or style changes.
    void follow()
    {
        setVisible(m_box->isVisibleTo(parentWidget()));
        if (!m_box->isVisible())
            return;
        const QString text = m_box->text();
        const QFont font = m_box->font();
        if (!m_placed || m_box->size() != m_boxSize || text != m_text || font != m_font ||
            m_box->style() != m_style) {
            m_placed = true;
            m_boxSize = m_box->size();
            m_text = text;
            m_font = font;
            m_style = m_box->style();
            QStyleOptionButton option;
            option.initFrom(m_box);
            option.text = text;
            // Where the style puts the text: left-aligned and vertically
            // centred in the contents rectangle, only the box's height.
            const QRect contents =
                m_box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, m_box);
            const QFontMetrics metrics(font);
            // The text's line centred on the contents, and its letters, which
            // may reach past it, with room for antialiasing around.
            const int top = contents.top() + (contents.height() - metrics.height()) / 2;
            const QRect letters =
                metrics.boundingRect(text).translated(contents.left(), top + metrics.ascent());
            m_extent = QRect(contents.left(), top, letters.width(), metrics.height())
                           .united(letters)
                           .adjusted(-2, -2, 2, 2);
            m_contents = contents.translated(-m_extent.topLeft());
            update();
        }
        const QRect place = m_extent.translated(m_box->pos());
        if (geometry() != place)
            setGeometry(place);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(m_box->font());
        const QPalette::ColorGroup group = !m_box->isEnabled()       ? QPalette::Disabled
                                           : m_box->isActiveWindow() ? QPalette::Active
                                                                     : QPalette::Inactive;
        painter.setPen(m_box->palette().color(group, m_box->foregroundRole()));
        painter.drawText(m_contents, textFlags, m_box->text());
    }

private:
    static constexpr int textFlags =
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic | Qt::TextDontClip;
    QCheckBox *m_box;
    QRect m_contents; // the box's contents rectangle, in this widget
    QRect m_extent;   // the caption's extent, in the box
    // What the extent was worked out from.
    bool m_placed = false;
    QSize m_boxSize;
    QString m_text;
    QFont m_font;
    const QStyle *m_style = nullptr;
};

RectCheckBox::RectCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent), m_caption(new CheckBoxCaption(this, parent))
{
}

QRect RectCheckBox::shownGeometry() const
{
    return m_caption->isVisible() ? geometry().united(m_caption->geometry()) : geometry();
}

bool RectCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

bool RectCheckBox::event(QEvent *event)
{
    const bool done = QCheckBox::event(event);
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
    case QEvent::LanguageChange:
        m_caption->follow();
        break;
    default:
        break;
    }
    return done;
}

void RectCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // setText() sends the box no event of its own: the caption looks
    // again whenever the box paints.
    if (option.text != m_shownText) {
        m_shownText = option.text;
        m_caption->follow();
    }
    option.text.clear();
    painter.drawControl(QStyle::CE_CheckBox, option);
}

} // namespace tessarin
