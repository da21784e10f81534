// SPDX-FileCopyrightText: 2026 Tessarin developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The two help texts, one memo line an entry, the empty lines included.
// UTF-8 throughout; the quotes, apostrophes and hyphens are plain ASCII.
#include "app/helptext.h"

namespace tessarin {

// clang-format off
const std::array<const char *, 11> englishHelp = {
    "Game for the development of logic, version 1.1",
    "",
    "How to play:",
    "The game has levels, only 12, the higher the level - the more complex figures appear.",
    "",
    "The figure should be dragged with the mouse on the field and thrown into free cells, for this one point is given, if the horizontal or vertical line is filled, they disappear and bring 2 points.",
    "if two or more lines disappear at once, 5 times more points are added to the account.",
    "",
    "If there are no free cells for the figure, you can click on the \"refresh\" button, then a new figure will appear, but 5 points are deducted.",
    "",
    "The game is almost endless, but you can also lose easily when the score is less than zero.",
};

const std::array<const char *, 11> ukrainianHelp = {
    "Гра на розвиток логіки, версія 1.1",
    "",
    "Як грати:",
    "Гра має рівні, всього 12, чим вищий рівень - тим складніші фігури з'являються.",
    "",
    "Фігуру за допомогою миші треба перетягнути на поле і кинути у вільні клітини, за це дається одне очко, якщо горизонтальна або вертикальна лінія заповнюється, то вони зникають і приносять 2 очка.",
    "Якщо дві або більше ліній зникає за раз, то до рахунку додається в 5 разів більше очок.",
    "",
    "Якщо немає вільних клітин для фігури можна натиснути на кнопку \"оновити\", тоді з'явиться нова фігура, але при цьому віднімається 5 очок.",
    "",
    "Гра майже нескінчена, але програти можна також легко, коли рахунок буде менше нуля.",
};
// clang-format on

} // namespace tessarin
