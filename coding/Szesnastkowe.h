#pragma once

// Hexadecimal digits, read and written alike everywhere.

// The value of a hex digit (either case), or -1 for another character.
constexpr int WartoscSzesnastkowa(char znak)
{
    if (znak >= '0' && znak <= '9')
        return znak - '0';
    if ((znak >= 'a' && znak <= 'f') || (znak >= 'A' && znak <= 'F'))
        return (znak | 0x20) - 'a' + 10;
    return -1;
}

// The digits as written: upper case; lower case where a format asks for it.
inline constexpr char CyfrySzesnastkowe[] = "0123456789ABCDEF";
inline constexpr char MaleCyfrySzesnastkowe[] = "0123456789abcdef";
