<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk" sourcelanguage="en">
<context>
    <name>tessarin::Accessibility</name>
    <message>
        <source>%1 and %2</source>
        <extracomment>The last two items of a list: &quot;1, 2 and 10&quot;, &quot;left and middle&quot;.</extracomment>
        <translation>%1 і %2</translation>
    </message>
    <message>
        <source>, </source>
        <extracomment>Between the items of a list but the last two: &quot;1, 2 and 10&quot;.</extracomment>
        <translation>, </translation>
    </message>
    <message>
        <source>Drag it onto free cells of the board, or move it with the arrow keys and drop it with Enter; Escape puts it back</source>
        <translation>Перетягніть її на вільні клітинки поля або пересуньте клавішами зі стрілками й покладіть клавішею Enter; Escape повертає її назад</translation>
    </message>
    <message>
        <source>Comes to the tray when the figure to place is placed or refreshed</source>
        <translation>Перейде в лоток, коли поточну фігуру буде розміщено або оновлено</translation>
    </message>
    <message>
        <source>Refresh: next figure for 5 points</source>
        <translation>Оновити: наступна фігура за 5 очок</translation>
    </message>
    <message>
        <source>Replaces the figure to place by the next figure and takes 5 points; a score below zero loses the game (key R)</source>
        <translation>Замінює фігуру для розміщення наступною і знімає 5 очок; рахунок нижче нуля — програш (клавіша R)</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Нова гра</translation>
    </message>
    <message>
        <source>Asks for the player&apos;s name; START begins a new game (Ctrl+N)</source>
        <translation>Запитує імʼя гравця; START починає нову гру (Ctrl+N)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>How to play, in English or Ukrainian (F1)</source>
        <translation>Як грати, англійською або українською (F1)</translation>
    </message>
    <message>
        <source>Score: %1</source>
        <translation>Рахунок: %1</translation>
    </message>
    <message>
        <source>Record: %1</source>
        <translation>Рекорд: %1</translation>
    </message>
    <message>
        <source>Level: %1 of 12</source>
        <translation>Рівень: %1 з 12</translation>
    </message>
    <message>
        <source>Keeps the window above other windows</source>
        <translation>Тримає вікно над іншими вікнами</translation>
    </message>
    <message>
        <source>Plays the game&apos;s sounds</source>
        <translation>Відтворює звуки гри</translation>
    </message>
    <message>
        <source>Shows where the figure would land while it is moved</source>
        <translation>Показує, куди ляже фігура, поки її пересувають</translation>
    </message>
    <message>
        <source>Starts a new game; the record stays</source>
        <translation>Починає нову гру; рекорд зберігається</translation>
    </message>
    <message>
        <source>Your name</source>
        <translation>Ваше імʼя</translation>
    </message>
    <message>
        <source>Starts a new game under this name</source>
        <translation>Починає нову гру під цим імʼям</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Closes the name panel; the game goes on</source>
        <translation>Закриває панель імені; гра триває</translation>
    </message>
    <message>
        <source>Closes the help</source>
        <translation>Закриває довідку</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Англійська</translation>
    </message>
    <message>
        <source>Shows the help in English</source>
        <translation>Показує довідку англійською</translation>
    </message>
    <message>
        <source>Ukrainian</source>
        <translation>Українська</translation>
    </message>
    <message>
        <source>Shows the help in Ukrainian</source>
        <translation>Показує довідку українською</translation>
    </message>
    <message>
        <source>The player&apos;s name for the new game</source>
        <translation>Імʼя гравця для нової гри</translation>
    </message>
    <message>
        <source>How to play</source>
        <translation>Як грати</translation>
    </message>
    <message>
        <source>top row</source>
        <translation>у верхньому ряду</translation>
    </message>
    <message>
        <source>middle row</source>
        <translation>у середньому ряду</translation>
    </message>
    <message>
        <source>bottom row</source>
        <translation>у нижньому ряду</translation>
    </message>
    <message>
        <source>left</source>
        <extracomment>The cells of a figure&apos;s row: &quot;top row left and middle&quot;.</extracomment>
        <translation>ліворуч</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>посередині</translation>
    </message>
    <message>
        <source>right</source>
        <translation>праворуч</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>A row of a figure and its cells: &quot;top row left and middle&quot;.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>none</source>
        <extracomment>A figure without cells.</extracomment>
        <translation>немає</translation>
    </message>
    <message>
        <source>1 cell: %1</source>
        <translation>1 клітинка: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n cells: %1</source>
        <translation>
            <numerusform>%n клітинка: %1</numerusform>
            <numerusform>%n клітинки: %1</numerusform>
            <numerusform>%n клітинок: %1</numerusform>
        </translation>
    </message>
    <message>
        <source>Board, 10 by 10, 1 cell filled</source>
        <translation>Поле 10 на 10, заповнено 1 клітинку</translation>
    </message>
    <message numerus="yes">
        <source>Board, 10 by 10, %n cells filled</source>
        <translation>
            <numerusform>Поле 10 на 10, заповнено %n клітинку</numerusform>
            <numerusform>Поле 10 на 10, заповнено %n клітинки</numerusform>
            <numerusform>Поле 10 на 10, заповнено %n клітинок</numerusform>
        </translation>
    </message>
    <message>
        <source>Figure to place: %1</source>
        <translation>Фігура для розміщення: %1</translation>
    </message>
    <message>
        <source>Next figure: %1</source>
        <translation>Наступна фігура: %1</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <extracomment>A caption&apos;s meaning, then what the control does: &quot;Нова гра. Починає…&quot;</extracomment>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <extracomment>The meaning of the caption &quot;Stay On Top&quot;; said first in the box&apos;s description.</extracomment>
        <translation>Поверх інших вікон</translation>
    </message>
    <message>
        <source>Sound effects</source>
        <extracomment>The meaning of the caption &quot;Sound effects&quot;; said first in the box&apos;s description.</extracomment>
        <translation>Звукові ефекти</translation>
    </message>
    <message>
        <source>You LOST!</source>
        <extracomment>The meaning of the caption &quot;You LOST!&quot;, said as its description.
----------
The meaning of the caption &quot;You LOST!&quot;; said as the loss panel&apos;s description.</extracomment>
        <translation>Ви програли!</translation>
    </message>
    <message>
        <source>START</source>
        <extracomment>The meaning of the caption &quot;START&quot;; said first in the button&apos;s description.</extracomment>
        <translation>Почати</translation>
    </message>
    <message>
        <source>How to play the game Tessarin</source>
        <extracomment>The meaning of the help heading &quot;How to play the game Tessarin&quot;, said as its description.</extracomment>
        <translation>Як грати в гру Tessarin</translation>
    </message>
    <message>
        <source>New GAME</source>
        <extracomment>The meaning of the caption &quot;New GAME&quot;; said first in the button&apos;s description.</extracomment>
        <translation>Нова гра</translation>
    </message>
    <message>
        <source>In English. Tab leads to “ukr”, the help in Ukrainian.</source>
        <translation>Англійською. Клавіша Tab веде до «ukr», довідки українською.</translation>
    </message>
    <message>
        <source>Score:</source>
        <extracomment>The meaning of the caption &quot;Score:&quot;, said as its description.</extracomment>
        <translation>Рахунок:</translation>
    </message>
    <message>
        <source>Record: </source>
        <extracomment>The meaning of the caption &quot;Record: &quot;, said as its description.</extracomment>
        <translation>Рекорд: </translation>
    </message>
    <message>
        <source>Level: </source>
        <extracomment>The meaning of the caption &quot;Level: &quot;, said as its description.</extracomment>
        <translation>Рівень: </translation>
    </message>
    <message>
        <source>of 12</source>
        <extracomment>The meaning of the caption &quot;of 12&quot; (after the level), said as its description.</extracomment>
        <translation>з 12</translation>
    </message>
</context>
<context>
    <name>tessarin::BackgroundFile</name>
    <message>
        <source>Bitmap image is not valid: &quot;%1&quot;</source>
        <translation>Неправильне растрове зображення: «%1»</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <extracomment>%2 is the system&apos;s reason.</extracomment>
        <translation>Не вдається відкрити файл «%1». %2</translation>
    </message>
</context>
<context>
    <name>tessarin::BestGamesDialog</name>
    <message>
        <source>Rank</source>
        <translation>Місце</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Імʼя</translation>
    </message>
    <message>
        <source>Score</source>
        <extracomment>The highest score a game reached.</extracomment>
        <translation>Очки</translation>
    </message>
    <message>
        <source>Level</source>
        <translation>Рівень</translation>
    </message>
    <message>
        <source>Placements</source>
        <extracomment>How many figures the game placed.</extracomment>
        <translation>Фігур</translation>
    </message>
    <message>
        <source>Lines</source>
        <extracomment>How many rows and columns the game cleared.</extracomment>
        <translation>Ліній</translation>
    </message>
    <message>
        <source>Date</source>
        <extracomment>When the game ended.</extracomment>
        <translation>Дата</translation>
    </message>
    <message>
        <source>No games in the table of best games yet.</source>
        <translation>У таблиці найкращих ігор ще немає жодної гри.</translation>
    </message>
    <message>
        <source>Best games</source>
        <translation>Найкращі ігри</translation>
    </message>
    <message>
        <source>No games in the table yet.</source>
        <translation>У таблиці ще немає ігор.</translation>
    </message>
    <message>
        <source>%1, the game just ended</source>
        <extracomment>The rank cell of the game that ended last in the best games table.</extracomment>
        <translation>%1, щойно завершена гра</translation>
    </message>
</context>
<context>
    <name>tessarin::BestGamesFile</name>
    <message>
        <source>no %1 in [%2]</source>
        <extracomment>%1 is a key, %2 a section of the file.</extracomment>
        <translation>немає %1 у [%2]</translation>
    </message>
    <message>
        <source>%1 out of range or not a number</source>
        <extracomment>%1 is a key of the file.</extracomment>
        <translation>%1 поза межами або не число</translation>
    </message>
    <message>
        <source>%1 does not have seven fields</source>
        <translation>%1 не має семи полів</translation>
    </message>
    <message>
        <source>%1 has no valid date</source>
        <translation>%1 не має правильної дати</translation>
    </message>
    <message>
        <source>%1 has no valid name</source>
        <translation>%1 не має правильного імені</translation>
    </message>
    <message>
        <source>%1 repeats a game</source>
        <translation>%1 повторює гру</translation>
    </message>
    <message>
        <source>the game has no valid name</source>
        <translation>гра не має правильного імені</translation>
    </message>
    <message>
        <source>%1 cannot be read as the table of best games (%2); the table starts empty and the file will be kept as %3</source>
        <extracomment>%1 and %3 are file names, %2 the reason.</extracomment>
        <translation>%1 не вдається прочитати як таблицю найкращих ігор (%2); таблиця починається порожньою, а файл буде збережено як %3</translation>
    </message>
    <message>
        <source>the table of best games could not be written to %1 (%2)</source>
        <extracomment>%1 is a file name, %2 the reason.</extracomment>
        <translation>не вдалося записати таблицю найкращих ігор у %1 (%2)</translation>
    </message>
</context>
<context>
    <name>tessarin::CommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Докладніше — «%1 --help».</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>невідомий параметр «%1»</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION]...
Drag figures onto a 10x10 board; full rows and columns vanish.
</source>
        <translation>Використання: %1 [ПАРАМЕТР]...
Перетягуйте фігури на поле 10×10; заповнені ряди й стовпці зникають.
</translation>
    </message>
    <message>
        <source>Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit
      --scores   print the table of best games and exit
</source>
        <extracomment>Keep the option names; the descriptions start in the same column.</extracomment>
        <translation>Параметри:
  -h, --help     показати цю довідку й вийти
  -v, --version  показати версію й вийти
      --scores   вивести таблицю найкращих ігор і вийти
</translation>
    </message>
    <message>
        <source>Qt&apos;s own options, such as -platform NAME, -style STYLE and
-display DISPLAY, are passed on to Qt.
</source>
        <extracomment>NAME, STYLE and DISPLAY stand for values; the options stay as they are.</extracomment>
        <translation>Власні параметри Qt, як-от -platform НАЗВА, -style СТИЛЬ і
-display ДИСПЛЕЙ, передаються Qt.
</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;</source>
        <translation>%1: неочікуваний аргумент «%2»</translation>
    </message>
    <message>
        <source>      --stats    print how the finished games went and exit
      --csv      with --stats: one line a game, as CSV
</source>
        <translation>      --stats    показати, як пройшли завершені ігри, і вийти
      --csv      разом із --stats: по рядку на гру, у форматі CSV
</translation>
    </message>
    <message>
        <source>The game reads its pictures and sounds from the folder mms/ in the
working directory and keeps the game in mms/set.ini there,
the best games in mms/best.ini and the finished games in
mms/history.ini. Started through the installed
launcher, that folder is ~/.local/share/tessarin/mms/ (under
$XDG_DATA_HOME when that is set).
</source>
        <extracomment>mms/, set.ini, best.ini, history.ini and ~/.local/share/tessarin/mms/ are file names; $XDG_DATA_HOME is a variable&apos;s name.</extracomment>
        <translation>Гра бере зображення та звуки з теки mms/ у робочому каталозі,
зберігає там гру в mms/set.ini, найкращі ігри — в mms/best.ini,
а завершені ігри — в mms/history.ini.
Якщо гру запущено встановленим засобом запуску, це тека
~/.local/share/tessarin/mms/ (у $XDG_DATA_HOME, якщо цю змінну задано).
</translation>
    </message>
    <message>
        <source>%1: --csv goes with --stats</source>
        <translation>%1: --csv вживається лише з --stats</translation>
    </message>
    <message>
        <source>Keys in the game window:
  Arrows        move the figure over the board
  Enter, Space  drop the figure; on a control, press it
  Escape        the figure back to the tray; close the panel
  R             refresh: the next figure for 5 points
  H             hint
  B             a screen reader reads the board row by row
  S             a screen reader repeats score, record and level
  F             a screen reader names the figure and the next
  D             brief or full speech for a screen reader
  F1            open the help panel
  Ctrl+N        new game: open the name panel
  Ctrl+H        best games
  Ctrl+T        statistics
  Ctrl+Q        quit (the game is saved first)
  Tab           the next control
  Shift+Tab     the control before
  Menu          a menu of these actions, each with its key
</source>
        <extracomment>The key names stay in English, as they are printed on keyboards; the descriptions start in the same column.</extracomment>
        <translation>Клавіші у вікні гри:
  Arrows        пересунути фігуру по полю
  Enter, Space  покласти фігуру; на елементі керування — натиснути його
  Escape        повернути фігуру в лоток; закрити панель
  R             оновити: наступна фігура за 5 очок
  H             підказка
  B             екранний читач читає поле ряд за рядом
  S             екранний читач повторює рахунок, рекорд і рівень
  F             екранний читач називає фігуру й наступну
  D             коротке чи повне мовлення екранного читача
  F1            відкрити панель довідки
  Ctrl+N        нова гра: відкрити панель імені
  Ctrl+H        найкращі ігри
  Ctrl+T        статистика
  Ctrl+Q        вийти (спершу гру буде збережено)
  Tab           наступний елемент керування
  Shift+Tab     попередній елемент керування
  Menu          меню цих дій, кожна зі своєю клавішею
</translation>
    </message>
</context>
<context>
    <name>tessarin::ContextMenu</name>
    <message>
        <source>Hint</source>
        <translation>Підказка</translation>
    </message>
    <message>
        <source>Best games</source>
        <translation>Найкращі ігри</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>New game</source>
        <translation>Нова гра</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Довідка</translation>
    </message>
    <message>
        <source>Read the board</source>
        <translation>Прочитати поле</translation>
    </message>
    <message>
        <source>Score, record and level</source>
        <translation>Рахунок, рекорд і рівень</translation>
    </message>
    <message>
        <source>The figures</source>
        <translation>Фігури</translation>
    </message>
    <message>
        <source>Brief or full speech</source>
        <translation>Коротке чи повне мовлення</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
</context>
<context>
    <name>tessarin::DataFile</name>
    <message>
        <source>not a regular file</source>
        <translation>не звичайний файл</translation>
    </message>
    <message>
        <source>larger than %1 bytes</source>
        <extracomment>%1 is the largest size read, in bytes.</extracomment>
        <translation>більший за %1 байтів</translation>
    </message>
</context>
<context>
    <name>tessarin::FolderLock</name>
    <message>
        <source>Tessarin is already running with the game in %1.
Only one copy at a time can play from a data folder.</source>
        <translation>Tessarin уже запущено з грою в %1.
З однієї теки даних одночасно може грати лише одна копія.</translation>
    </message>
    <message>
        <source>The game in %1 is in use on the computer %2.</source>
        <translation>Гра в %1 використовується на компʼютері %2.</translation>
    </message>
    <message>
        <source>If Tessarin is still running there, playing here as well can lose the game of one of the two copies.</source>
        <translation>Якщо Tessarin там досі працює, то, граючи ще й тут, можна втратити гру однієї з двох копій.</translation>
    </message>
    <message>
        <source>Play anyway</source>
        <extracomment>Button of the question whether to play although another computer holds the game</extracomment>
        <translation>Усе одно грати</translation>
    </message>
    <message>
        <source>Quit</source>
        <extracomment>Button of the question whether to play although another computer holds the game</extracomment>
        <translation>Вийти</translation>
    </message>
    <message>
        <source>the folder cannot be written to</source>
        <translation>тека недоступна для запису</translation>
    </message>
    <message>
        <source>the lock file cannot be made</source>
        <translation>не вдається створити файл блокування</translation>
    </message>
    <message>
        <source>%1 is in the way and cannot be removed</source>
        <translation>%1 заважає, і його не вдається вилучити</translation>
    </message>
    <message>
        <source>tessarin: no lock can be made in %1 (%2); playing without one, so a second copy started from that folder is not kept out</source>
        <extracomment>%1 is the data folder, %2 why no lock could be made there</extracomment>
        <translation>tessarin: не вдається створити блокування в %1 (%2); гра йде без нього, тож ніщо не завадить запустити з цієї теки другу копію</translation>
    </message>
</context>
<context>
    <name>tessarin::FormControls</name>
    <message>
        <source>Show landing</source>
        <extracomment>Check box: while the figure is dragged, the cells it would take are outlined. Keep it short: the box is as wide as &quot;Stay On Top&quot;.</extracomment>
        <translation>Показ місця</translation>
    </message>
</context>
<context>
    <name>tessarin::HistoryFile</name>
    <message>
        <source>the last line is cut</source>
        <translation>останній рядок обірвано</translation>
    </message>
    <message>
        <source>version %1 is not one this version reads</source>
        <extracomment>%1 is the version a file says it is.</extracomment>
        <translation>версію %1 ця версія гри не читає</translation>
    </message>
    <message>
        <source>line %1 is not a summary</source>
        <translation>рядок %1 не є підсумком</translation>
    </message>
    <message>
        <source>line %1 is not a game</source>
        <translation>рядок %1 не є грою</translation>
    </message>
    <message>
        <source>more than %1 games</source>
        <translation>понад %1 ігор</translation>
    </message>
    <message>
        <source>line %1 is not understood</source>
        <translation>рядок %1 незрозумілий</translation>
    </message>
    <message>
        <source>no version or summary</source>
        <translation>немає версії чи підсумку</translation>
    </message>
    <message>
        <source>the file is cut short</source>
        <translation>файл обірвано</translation>
    </message>
    <message>
        <source>%1 cannot be read as the history of games (%2); the history starts empty and the file will be kept as %3</source>
        <extracomment>%1 and %3 are file names, %2 the reason.</extracomment>
        <translation>%1 не вдається прочитати як історію ігор (%2); історія починається порожньою, а файл буде збережено як %3</translation>
    </message>
    <message>
        <source>the history of games could not be written to %1 (%2)</source>
        <extracomment>%1 is a file name, %2 the reason.</extracomment>
        <translation>не вдалося записати історію ігор у %1 (%2)</translation>
    </message>
</context>
<context>
    <name>tessarin::KeptFile</name>
    <message>
        <source>tessarin: %1</source>
        <translation>tessarin: %1</translation>
    </message>
    <message>
        <source>a link to nothing</source>
        <extracomment>The file is a symbolic link whose target is missing.</extracomment>
        <translation>посилання в нікуди</translation>
    </message>
    <message>
        <source>the unreadable file could not be kept aside: %1</source>
        <translation>не вдалося відкласти нечитабельний файл: %1</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>файл лише для читання</translation>
    </message>
    <message>
        <source>the write failed</source>
        <translation>запис не вдався</translation>
    </message>
</context>
<context>
    <name>tessarin::LateParts</name>
    <message>
        <source>it is not the module it should be</source>
        <translation>це не той модуль, який потрібен</translation>
    </message>
    <message>
        <source>tessarin: the module %1 cannot be loaded (%2); %3
</source>
        <extracomment>%1: the module&apos;s file, %2: why it cannot be used, %3: what the game does without it</extracomment>
        <translation>tessarin: не вдається завантажити модуль %1 (%2); %3
</translation>
    </message>
    <message>
        <source>playing without sound</source>
        <translation>гра без звуку</translation>
    </message>
    <message>
        <source>playing without the score server probe</source>
        <translation>гра без перевірки сервера рахунків</translation>
    </message>
    <message>
        <source>playing without a gamepad</source>
        <translation>гра без геймпада</translation>
    </message>
</context>
<context>
    <name>tessarin::LevelBars</name>
    <message>
        <source>Games by peak level</source>
        <translation>Ігри за найвищим рівнем</translation>
    </message>
</context>
<context>
    <name>tessarin::OuterFrame</name>
    <message>
        <source>A Wayland desktop lets no window keep itself above the others. Start the game with -platform xcb to have Stay On Top.</source>
        <extracomment>-platform xcb is an option to type as it stands</extracomment>
        <translation>Стільниця Wayland не дозволяє вікну триматися над іншими. Щоб мати «Stay On Top», запустіть гру з -platform xcb.</translation>
    </message>
    <message>
        <source>This window manager keeps no window above the others.</source>
        <translation>Цей віконний менеджер не тримає жодного вікна над іншими.</translation>
    </message>
</context>
<context>
    <name>tessarin::PlayActions</name>
    <message>
        <source>The bot would refresh here: the next figure for 5 points</source>
        <extracomment>Tooltip at the refresh picture when the hint (H) advises a refresh</extracomment>
        <translation>Бот оновив би тут: наступна фігура за 5 очок</translation>
    </message>
</context>
<context>
    <name>tessarin::PlaySpeech</name>
    <message>
        <source>Off the board</source>
        <translation>Поза полем</translation>
    </message>
    <message>
        <source>row %1</source>
        <translation>ряд %1</translation>
    </message>
    <message>
        <source>rows %1 to %2</source>
        <translation>ряди з %1 по %2</translation>
    </message>
    <message>
        <source>column %1</source>
        <translation>стовпець %1</translation>
    </message>
    <message>
        <source>columns %1 to %2</source>
        <translation>стовпці з %1 по %2</translation>
    </message>
    <message>
        <source>Partly off the board, %1, %2</source>
        <extracomment>Some cells of the figure are over the board (%1 rows, %2 columns), some not.</extracomment>
        <translation>Частково поза полем, %1, %2</translation>
    </message>
    <message>
        <source>Blocked, %1, %2</source>
        <extracomment>The figure cannot be dropped here: a board cell under it is taken.</extracomment>
        <translation>Зайнято, %1, %2</translation>
    </message>
    <message>
        <source>Fits, %1, %2: 1 point</source>
        <extracomment>The figure can be dropped here (%1 rows, %2 columns) for one point.</extracomment>
        <translation>Вміщується, %1, %2: 1 очко</translation>
    </message>
    <message>
        <source>Placed: 1 point, score %1.</source>
        <translation>Розміщено: 1 очко, рахунок %1.</translation>
    </message>
    <message>
        <source>Refused, back in the tray.</source>
        <extracomment>A drop the rules did not take: the figure went back to the tray.</extracomment>
        <translation>Відмовлено, знову в лотку.</translation>
    </message>
    <message>
        <source>Back in the tray.</source>
        <translation>Знову в лотку.</translation>
    </message>
    <message>
        <source>Refreshed: minus 5 points, score %1.</source>
        <translation>Оновлено: мінус 5 очок, рахунок %1.</translation>
    </message>
    <message>
        <source>Level up: %1 of 12.</source>
        <translation>Рівень вище: %1 з 12.</translation>
    </message>
    <message>
        <source>Level down: %1 of 12.</source>
        <translation>Рівень нижче: %1 з 12.</translation>
    </message>
    <message>
        <source>New record: %1.</source>
        <translation>Новий рекорд: %1.</translation>
    </message>
    <message>
        <source>Figure: %1. Next: %2.</source>
        <translation>Фігура: %1. Наступна: %2.</translation>
    </message>
    <message>
        <source>Hint: %1. Enter drops it.</source>
        <extracomment>%1 says where the figure now stands and what a drop there would do.</extracomment>
        <translation>Підказка: %1. Enter розміщує її.</translation>
    </message>
    <message>
        <source>Hint: the bot would refresh here: the next figure for 5 points.</source>
        <translation>Підказка: бот оновив би тут: наступна фігура за 5 очок.</translation>
    </message>
    <message>
        <source>New game.</source>
        <translation>Нова гра.</translation>
    </message>
    <message>
        <source>Row %1 empty.</source>
        <translation>Ряд %1 порожній.</translation>
    </message>
    <message>
        <source>Row %1 full.</source>
        <translation>Ряд %1 заповнений.</translation>
    </message>
    <message>
        <source>Row %1: %2.</source>
        <extracomment>%2 lists the filled columns of the row, as numbers.</extracomment>
        <translation>Ряд %1: %2.</translation>
    </message>
    <message>
        <source>Board, 1 cell filled.</source>
        <translation>Поле, заповнено 1 клітинку.</translation>
    </message>
    <message numerus="yes">
        <source>Board, %n cells filled.</source>
        <translation>
            <numerusform>Поле, заповнено %n клітинку.</numerusform>
            <numerusform>Поле, заповнено %n клітинки.</numerusform>
            <numerusform>Поле, заповнено %n клітинок.</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 %2</source>
        <extracomment>%1 is the count of filled cells, %2 the rows one after the other.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Score %1, record %2, level %3 of 12.</source>
        <translation>Рахунок %1, рекорд %2, рівень %3 з 12.</translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <extracomment>Points a drop would win or has won, within a spoken line.</extracomment>
        <translation>
            <numerusform>%n очко</numerusform>
            <numerusform>%n очки</numerusform>
            <numerusform>%n очок</numerusform>
        </translation>
    </message>
    <message>
        <source>Fits, %1, %2: clears 1 line, %3</source>
        <extracomment>The figure can be dropped here and would clear a line; %3 is the points (&quot;12 points&quot;).</extracomment>
        <translation>Вміщується, %1, %2: очистить 1 лінію, %3</translation>
    </message>
    <message numerus="yes">
        <source>Fits, %1, %2: clears %n lines, %3</source>
        <extracomment>The figure can be dropped here and would clear %n lines; %3 is the points (&quot;12 points&quot;).</extracomment>
        <translation>
            <numerusform>Вміщується, %1, %2: очистить %n лінію, %3</numerusform>
            <numerusform>Вміщується, %1, %2: очистить %n лінії, %3</numerusform>
            <numerusform>Вміщується, %1, %2: очистить %n ліній, %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Placed: 1 line cleared, %1, score %2.</source>
        <extracomment>%1 is the points (&quot;12 points&quot;), %2 the score.</extracomment>
        <translation>Розміщено: очищено 1 лінію, %1, рахунок %2.</translation>
    </message>
    <message numerus="yes">
        <source>Placed: %n lines cleared, %1, score %2.</source>
        <extracomment>%1 is the points (&quot;12 points&quot;), %2 the score.</extracomment>
        <translation>
            <numerusform>Розміщено: очищено %n лінію, %1, рахунок %2.</numerusform>
            <numerusform>Розміщено: очищено %n лінії, %1, рахунок %2.</numerusform>
            <numerusform>Розміщено: очищено %n ліній, %1, рахунок %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Arrows move the figure, Enter drops it, R refreshes, H hints, B reads the board, S the score, F the figures, D brief or full speech.</source>
        <translation>Стрілки рухають фігуру, Enter розміщує її, R оновлює, H підказує, B читає поле, S — рахунок, F — фігури, D — коротке чи повне мовлення.</translation>
    </message>
    <message>
        <source>Placed, 1 point, %1.</source>
        <extracomment>Brief: a drop that cleared nothing; %1 is the new score.</extracomment>
        <translation>Розміщено, 1 очко, %1.</translation>
    </message>
    <message>
        <source>Placed, 1 line, %1, %2.</source>
        <extracomment>Brief: %1 is the points (&quot;12 points&quot;), %2 the new score.</extracomment>
        <translation>Розміщено, 1 лінія, %1, %2.</translation>
    </message>
    <message numerus="yes">
        <source>Placed, %n lines, %1, %2.</source>
        <extracomment>Brief: %1 is the points (&quot;12 points&quot;), %2 the new score.</extracomment>
        <translation>
            <numerusform>Розміщено, %n лінія, %1, %2.</numerusform>
            <numerusform>Розміщено, %n лінії, %1, %2.</numerusform>
            <numerusform>Розміщено, %n ліній, %1, %2.</numerusform>
        </translation>
    </message>
    <message>
        <source>Refreshed, minus 5, %1.</source>
        <extracomment>Brief: %1 is the new score.</extracomment>
        <translation>Оновлено, мінус 5, %1.</translation>
    </message>
    <message>
        <source>Level up, %1.</source>
        <translation>Рівень вище, %1.</translation>
    </message>
    <message>
        <source>Level down, %1.</source>
        <translation>Рівень нижче, %1.</translation>
    </message>
    <message>
        <source>New record.</source>
        <translation>Новий рекорд.</translation>
    </message>
    <message>
        <source>Brief speech.</source>
        <translation>Коротке мовлення.</translation>
    </message>
    <message>
        <source>Full speech.</source>
        <translation>Повне мовлення.</translation>
    </message>
    <message>
        <source>Game over, final score: %1.</source>
        <translation>Гру закінчено, остаточний рахунок: %1.</translation>
    </message>
</context>
<context>
    <name>tessarin::QuitQuestion</name>
    <message>
        <source>Quit without saving?</source>
        <translation>Вийти без збереження?</translation>
    </message>
    <message>
        <source>Keep playing</source>
        <translation>Грати далі</translation>
    </message>
    <message>
        <source>Quit without saving</source>
        <translation>Вийти без збереження</translation>
    </message>
    <message>
        <source>The game cannot be saved: %1.</source>
        <translation>Не вдається зберегти гру: %1.</translation>
    </message>
</context>
<context>
    <name>tessarin::ResultBook</name>
    <message>
        <source>Best games: %1</source>
        <extracomment>Tooltip of the record; %1 is the shortcut that opens the table.</extracomment>
        <translation>Найкращі ігри: %1</translation>
    </message>
    <message>
        <source>tessarin: %1 cannot be read as the table of best games (%2); it is left as it is
</source>
        <extracomment>%1 is the file, %2 why it cannot be read</extracomment>
        <translation>tessarin: не вдається прочитати %1 як таблицю найкращих ігор (%2); файл залишено як є
</translation>
    </message>
</context>
<context>
    <name>tessarin::SavedGame</name>
    <message>
        <source>Unable to read %1: the file is larger than 1 MiB</source>
        <translation>Не вдається прочитати %1: файл більший за 1 МіБ</translation>
    </message>
    <message>
        <source>Tessarin: the copy of %1 could not be kept (%2).</source>
        <extracomment>%1 is a file name, %2 the system&apos;s reason.</extracomment>
        <translation>Tessarin: не вдалося зберегти копію %1 (%2).</translation>
    </message>
    <message>
        <source>Unable to read %1: %2</source>
        <extracomment>%1 is a file name, %2 why it cannot be read.</extracomment>
        <translation>Не вдається прочитати %1: %2</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>це не звичайний файл</translation>
    </message>
</context>
<context>
    <name>tessarin::ScoreChart</name>
    <message>
        <source>Score of a game</source>
        <translation>Рахунок гри</translation>
    </message>
    <message>
        <source>Best so far</source>
        <translation>Найкращий досі</translation>
    </message>
    <message>
        <source>Mean of the last 10</source>
        <translation>Середнє останніх 10</translation>
    </message>
    <message numerus="yes">
        <source>The last %n games, oldest at the left</source>
        <extracomment>Under the chart: how many games it shows, the oldest at the left.</extracomment>
        <translation>
            <numerusform>Остання %n гра, найдавніша ліворуч</numerusform>
            <numerusform>Останні %n гри, найдавніша ліворуч</numerusform>
            <numerusform>Останні %n ігор, найдавніша ліворуч</numerusform>
        </translation>
    </message>
    <message>
        <source>No game finished yet</source>
        <translation>Жодної гри ще не завершено</translation>
    </message>
</context>
<context>
    <name>tessarin::SessionEnd</name>
    <message>
        <source>Tessarin: no pipe for signals: %1</source>
        <extracomment>%1 is the system&apos;s reason.</extracomment>
        <translation>Tessarin: немає каналу для сигналів: %1</translation>
    </message>
    <message>
        <source>the desktop session ends</source>
        <translation>сеанс стільниці завершується</translation>
    </message>
    <message>
        <source>Tessarin: %1, and the game could not be saved: %2</source>
        <extracomment>%1 says why the program ends: a signal&apos;s name, &quot;the desktop session ends&quot;, &quot;the program is ending&quot;; %2 is the reason the save failed.</extracomment>
        <translation>Tessarin: %1, а гру не вдалося зберегти: %2</translation>
    </message>
    <message>
        <source>the program is ending</source>
        <translation>програма завершує роботу</translation>
    </message>
</context>
<context>
    <name>tessarin::SignalWatch</name>
    <message>
        <source>Tessarin: %1 while the game did not answer: the game is saved</source>
        <translation>Tessarin: %1, коли гра не відповідала: гру збережено</translation>
    </message>
    <message>
        <source>Tessarin: %1 while the game did not answer, and the game could not be saved: %2</source>
        <extracomment>%1 is a signal&apos;s name, %2 the reason the save failed.</extracomment>
        <translation>Tessarin: %1, коли гра не відповідала, і гру не вдалося зберегти: %2</translation>
    </message>
</context>
<context>
    <name>tessarin::Startup</name>
    <message>
        <source>tessarin: no game data in %1: cannot read %2 (%3)</source>
        <extracomment>%1 is a folder, %2 a file in it, %3 the system&apos;s reason.</extracomment>
        <translation>tessarin: немає даних гри в %1: не вдається прочитати %2 (%3)</translation>
    </message>
    <message>
        <source>tessarin: no display could be opened: DISPLAY is not set. Start the game from a desktop session, or name an X display with DISPLAY=:0 or -display :0.
</source>
        <extracomment>DISPLAY and -display are names to type as they stand</extracomment>
        <translation>tessarin: не вдається відкрити дисплей: змінну DISPLAY не задано. Запустіть гру із сеансу стільниці або вкажіть X-дисплей через DISPLAY=:0 чи -display :0.
</translation>
    </message>
    <message>
        <source>tessarin: no display could be opened: nothing answers at %1. Start the game from a desktop session, or name a running X display with DISPLAY=:0 or -display :0.</source>
        <extracomment>%1 names the displays tried (&quot;:1&quot;, &quot;wayland-0&quot;); DISPLAY and -display are names to type as they stand</extracomment>
        <translation>tessarin: не вдається відкрити дисплей: на %1 ніхто не відповідає. Запустіть гру із сеансу стільниці або вкажіть запущений X-дисплей через DISPLAY=:0 чи -display :0.</translation>
    </message>
</context>
<context>
    <name>tessarin::StatsDialog</name>
    <message>
        <source>Statistics</source>
        <translation>Статистика</translation>
    </message>
    <message>
        <source>Scores of the last games</source>
        <translation>Рахунки останніх ігор</translation>
    </message>
    <message>
        <source>Games by peak level</source>
        <translation>Ігри за найвищим рівнем</translation>
    </message>
    <message>
        <source>Numbers</source>
        <translation>Числа</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Що</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Значення</translation>
    </message>
</context>
<context>
    <name>tessarin::StatsText</name>
    <message>
        <source>tessarin: %1 cannot be read as the history of games (%2); it is left as it is
</source>
        <extracomment>%1 is the file, %2 why it cannot be read</extracomment>
        <translation>tessarin: %1 не вдається прочитати як історію ігор (%2); файл залишено як є
</translation>
    </message>
    <message>
        <source>rising</source>
        <extracomment>How the mean score of the last games goes.</extracomment>
        <translation>зростає</translation>
    </message>
    <message>
        <source>falling</source>
        <translation>спадає</translation>
    </message>
    <message>
        <source>steady</source>
        <translation>стабільно</translation>
    </message>
    <message>
        <source>No game finished yet</source>
        <translation>Жодної гри ще не завершено</translation>
    </message>
    <message numerus="yes">
        <source>Last %n games: best %1, mean %2</source>
        <extracomment>%n is how many of the last games are meant; %1 the best score among them, %2 their mean score.</extracomment>
        <translation>
            <numerusform>Остання %n гра: найкращий %1, середній %2</numerusform>
            <numerusform>Останні %n гри: найкращий %1, середній %2</numerusform>
            <numerusform>Останні %n ігор: найкращий %1, середній %2</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The summary, then how the scores go (&quot;rising&quot;).</extracomment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Games played</source>
        <translation>Зіграно ігор</translation>
    </message>
    <message>
        <source>Best score</source>
        <extracomment>The highest score a game reached.</extracomment>
        <translation>Найкращий рахунок</translation>
    </message>
    <message numerus="yes">
        <source>Mean score of the last %n games</source>
        <translation>
            <numerusform>Середній рахунок останньої %n гри</numerusform>
            <numerusform>Середній рахунок останніх %n ігор</numerusform>
            <numerusform>Середній рахунок останніх %n ігор</numerusform>
        </translation>
    </message>
    <message>
        <source>Longest game</source>
        <extracomment>The longest time one game was played, as h:mm:ss or m:ss.</extracomment>
        <translation>Найдовша гра</translation>
    </message>
    <message>
        <source>Refreshes per game</source>
        <translation>Оновлень на гру</translation>
    </message>
    <message>
        <source>Level %1</source>
        <extracomment>%1 is a level, 0 to 12.</extracomment>
        <translation>Рівень %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <extracomment>A level and how many games reached it as their highest.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Games by peak level: none yet</source>
        <translation>Ігри за найвищим рівнем: ще жодної</translation>
    </message>
    <message>
        <source>Games by peak level: %1</source>
        <extracomment>%1 lists levels and their games.</extracomment>
        <translation>Ігри за найвищим рівнем: %1</translation>
    </message>
    <message>
        <source>Games by peak level:</source>
        <translation>Ігри за найвищим рівнем:</translation>
    </message>
    <message>
        <source>Last game ended</source>
        <extracomment>When the last finished game ended.</extracomment>
        <translation>Остання гра завершилася</translation>
    </message>
</context>
</TS>
