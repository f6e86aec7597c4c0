#pragma once
// The logon hours of an account and the grid of 7 days by 24 hours that
// shows them, without widgets: which bit a grid button stands for, where a
// button sits, and how the 21 bytes are read into the grid and written back.
//
// Button n stands for bit n mod 8 of byte n div 8 (a set bit allows the
// hour). The directory counts the bits from Sunday 00:00 UTC; the grid shows
// every bit one hour later (a fixed UTC + 1, no daylight saving), so the cell
// of Sunday 0 to 1 shows button 167.

#include <QByteArray>
#include <array>

constexpr int AnmeldezeitenKnoepfe = 168;
constexpr int AnmeldezeitenBytes = 21;

// One flag per button, true: logon allowed.
using AnmeldezeitenZustaende = std::array<bool, AnmeldezeitenKnoepfe>;

// Byte and bit a button stands for.
constexpr int AnmeldezeitenByte(int knopf)
{
    return knopf / 8;
}
constexpr int AnmeldezeitenBit(int knopf)
{
    return knopf % 8;
}

// The button shown in the cell of day `tag` (0 Sunday to 6 Saturday) and the
// hour `stunde` (0 to 23, the hour from stunde to stunde + 1).
constexpr int AnmeldezeitenKnopfInZelle(int tag, int stunde)
{
    return (24 * tag + stunde + 167) % 168;
}
// Row (day, 0 Sunday) and column (hour) of the cell that shows the button.
constexpr int AnmeldezeitenTagVonKnopf(int knopf)
{
    return ((knopf + 1) / 24) % 7;
}
constexpr int AnmeldezeitenStundeVonKnopf(int knopf)
{
    return (knopf + 1) % 24;
}

// Reading rule: every button forbidden, then each set bit of the value allows
// its button; bytes past the 21st are dropped, buttons past a short value
// stay forbidden. An empty value (the account has no stored hours, so no
// limit) allows every button.
AnmeldezeitenZustaende AnmeldezeitenLesen(const QByteArray& wert);

// Writing rule: the 21 bytes whose bit j of byte i is set when button
// 8 * i + j is allowed.
QByteArray AnmeldezeitenSchreiben(const AnmeldezeitenZustaende& erlaubt);

// All buttons in one state.
AnmeldezeitenZustaende AnmeldezeitenAlle(bool erlaubt);
