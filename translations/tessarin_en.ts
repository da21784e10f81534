<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>tessarin::Accessibility</name>
    <message numerus="yes">
        <source>%n cells: %1</source>
        <translation>
            <numerusform>%n cell: %1</numerusform>
            <numerusform>%n cells: %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Board, 10 by 10, %n cells filled</source>
        <translation>
            <numerusform>Board, 10 by 10, %n cell filled</numerusform>
            <numerusform>Board, 10 by 10, %n cells filled</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarin::PlaySpeech</name>
    <message numerus="yes">
        <source>Board, %n cells filled.</source>
        <translation>
            <numerusform>Board, %n cell filled.</numerusform>
            <numerusform>Board, %n cells filled.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n points</source>
        <extracomment>Points a drop would win or has won, within a spoken line.</extracomment>
        <translation>
            <numerusform>%n point</numerusform>
            <numerusform>%n points</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Fits, %1, %2: clears %n lines, %3</source>
        <extracomment>The figure can be dropped here and would clear %n lines; %3 is the points (&quot;12 points&quot;).</extracomment>
        <translation>
            <numerusform>Fits, %1, %2: clears %n line, %3</numerusform>
            <numerusform>Fits, %1, %2: clears %n lines, %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Placed: %n lines cleared, %1, score %2.</source>
        <extracomment>%1 is the points (&quot;12 points&quot;), %2 the score.</extracomment>
        <translation>
            <numerusform>Placed: %n line cleared, %1, score %2.</numerusform>
            <numerusform>Placed: %n lines cleared, %1, score %2.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Placed, %n lines, %1, %2.</source>
        <extracomment>Brief: %1 is the points (&quot;12 points&quot;), %2 the new score.</extracomment>
        <translation>
            <numerusform>Placed, %n line, %1, %2.</numerusform>
            <numerusform>Placed, %n lines, %1, %2.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarin::ScoreChart</name>
    <message numerus="yes">
        <source>The last %n games, oldest at the left</source>
        <extracomment>Under the chart: how many games it shows, the oldest at the left.</extracomment>
        <translation>
            <numerusform>The last %n game, oldest at the left</numerusform>
            <numerusform>The last %n games, oldest at the left</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>tessarin::StatsText</name>
    <message numerus="yes">
        <source>Last %n games: best %1, mean %2</source>
        <extracomment>%n is how many of the last games are meant; %1 the best score among them, %2 their mean score.</extracomment>
        <translation>
            <numerusform>Last %n game: best %1, mean %2</numerusform>
            <numerusform>Last %n games: best %1, mean %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Mean score of the last %n games</source>
        <translation>
            <numerusform>Mean score of the last %n game</numerusform>
            <numerusform>Mean score of the last %n games</numerusform>
        </translation>
    </message>
</context>
</TS>
