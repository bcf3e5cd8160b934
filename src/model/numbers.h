#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velmora {

// Numbers typed by the user are read as the number their text begins with: leading spaces, an optional sign,
// digits, a decimal point, an exponent ("9e99"). A text without a leading number reads 0.

struct NumberPrefix
{
    double value = 0;
    qsizetype length = 0;  // characters taken by the number, leading spaces included; 0 when there is none
};

NumberPrefix readNumberPrefix(QStringView text);

double leadingNumber(QStringView text);

// A number rounded to the nearest whole one (a half goes to the even neighbour), or nothing when that lies
// outside the 16-bit signed range.
std::optional<qint16> roundToInt16(double value);

// The number a text begins with, rounded, or nothing when it lies outside the 16-bit signed range.
std::optional<qint16> leadingInt16(QStringView text);

// The number formed by the digits a text begins with, no spaces or sign taken; 0 when it begins with none.
// Numbers beyond 999,999,999 read as 999,999,999, which lies past every page and slot index.
int leadingDigits(QStringView text);

// A page number as text, with at least three digits: 7 gives "007", 1000 gives "1000", -5 gives "-005".
QString pageNumberText(int number);

} // namespace velmora
