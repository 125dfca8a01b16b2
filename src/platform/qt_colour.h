#pragma once
// The one place where a design colour (&HBBGGRR) becomes a Qt colour.
#include "platform/surface.h"

#include <QColor>

inline QColor toQColor(Couleur c) {
    c &= 0xFFFFFFu;
    return QColor(static_cast<int>(c & 255), static_cast<int>((c >> 8) & 255), static_cast<int>((c >> 16) & 255));
}

inline Couleur fromQRgb(QRgb v) { return RGBc(qRed(v), qGreen(v), qBlue(v)); }
