#pragma once

#include <QRectF>
#include <QString>

class QPainter;

// The one function of the artwork module (cadenzo-artwork.so), by the name the
// program looks up; the number goes up whenever its form changes. Draws the SVG
// picture `file` into `target`; false, with nothing drawn, where it is no picture.
extern "C" bool drawArtwork1(const QString& file, QPainter& painter, const QRectF& target);

inline constexpr char kDrawArtworkSymbol[] = "drawArtwork1";
using DrawArtwork = decltype(&drawArtwork1);
