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
    <name>tessarin::BestGamesFile</name>
    <message numerus="yes">
        <source>larger than %Ln bytes</source>
        <translation>
            <numerusform>larger than %Ln byte</numerusform>
            <numerusform>larger than %Ln bytes</numerusform>
        </translation>
    </message>
</context>
</TS>
