// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace tessarin {

class ClickLabel;
class ImageControl;
class LandingOverlay;
class PanelControl;

// The window's controls, named and stacked as the window lays them out, in
// one plain struct: createFormControls() and makeLateControls() make them at
// their design places, children of the window, and the window owns them as a
// QWidget owns its children. Nothing here has behaviour; the parts that do
// (painter, figure input, side panels) are handed this struct.
//
// The panels' labels get their fonts and sizes only when their panel is first
// needed (applyPanelFonts), and the name box and the help text are made after
// the first frame (makeLateControls), so that no font of a panel out of sight
// is loaded at start.
struct FormControls
{
    ImageControl *Image1 = nullptr;  // the board
    ImageControl *Image2 = nullptr;  // the current figure, dragged
    ImageControl *Image3 = nullptr;  // refresh
    PanelControl *Panel1 = nullptr;  // loss panel
    ClickLabel *Label1 = nullptr;    // "You LOST!"
    QPushButton *Button1 = nullptr;  // "New GAME"
    QCheckBox *CheckBox1 = nullptr;  // "Stay On Top"
    QCheckBox *CheckBox2 = nullptr;  // "Sound effects"
    QCheckBox *CheckBox3 = nullptr;  // "Show landing", off at every start
    ClickLabel *Label4 = nullptr;    // "Score:"
    ClickLabel *Label5 = nullptr;    // score
    ClickLabel *Label6 = nullptr;    // "Record: "
    ClickLabel *Label7 = nullptr;    // record
    ClickLabel *Label8 = nullptr;    // "Level: "
    ClickLabel *Label9 = nullptr;    // level
    PanelControl *Panel2 = nullptr;  // name panel
    QLineEdit *Edit1 = nullptr;      // player name (makeLateControls)
    QPushButton *Button3 = nullptr;  // "START"
    ClickLabel *Label10 = nullptr;   // name prompt
    ClickLabel *Label11 = nullptr;   // "close" of the name panel
    ImageControl *Image4 = nullptr;  // "NEW" badge
    ImageControl *Image5 = nullptr;  // information
    PanelControl *Panel3 = nullptr;  // help panel
    QPlainTextEdit *Memo1 = nullptr; // help text (makeLateControls)
    ClickLabel *Label12 = nullptr;   // "close" of the help panel
    ClickLabel *Label13 = nullptr;   // help heading
    ClickLabel *Label14 = nullptr;   // "of 12"
    ClickLabel *Label2 = nullptr;    // "eng"
    ClickLabel *Label3 = nullptr;    // "ukr"
    ImageControl *Image6 = nullptr;  // preview of the next figure
    // Above the board image, below the figure image: what the drop would do,
    // shown while "Show landing" is ticked and a drag is in progress.
    LandingOverlay *landing = nullptr;

    // Whether applyPanelFonts has run for Panel1, Panel2 and Panel3.
    bool lossPanelFonts = false;
    bool namePanelFonts = false;
    bool helpPanelFonts = false;

    // Gives the loss panel's (Panel1), the name panel's (Panel2) or the help
    // panel's (Panel3) children their fonts and sizes the labels to them; once
    // per panel, before it is first shown (Panel1: first painted or laid out
    // for a loss). Any other widget is ignored.
    void applyPanelFonts(const QWidget *panel);

    // Makes the name box (Edit1) and the help text (Memo1) at their design
    // places, in the stack and the tab order where the others expect them;
    // returns false when they were made already. A line edit or a text box
    // lays its text out the moment it is made, in the application's font and
    // then in its own: two fonts that nothing on the first frame shows, a
    // seventh of the start's work. So the window makes them after its first
    // frame, or sooner where something needs them.
    bool makeLateControls();
};

// Creates every control but the name box and the help text
// (makeLateControls) as the window's resource has them: design places and
// sizes, stacked in creation order (later above earlier within a parent), the
// tab order set. The window's own font must already be set; its palette is
// set here to the light desktop colours the window was drawn with, whatever
// the desktop's scheme.
FormControls createFormControls(QWidget *form);

// Whether a mouse click could reach the control now: shown, enabled, and not
// covered by a panel or another control.
bool clickReaches(const QWidget *control);

} // namespace tessarin
