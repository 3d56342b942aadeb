#pragma once

#include <QByteArray>

// The one function of the tag module (cadenzo-songtags.so), by the name the
// program looks up; the number goes up whenever its form changes. It leaves
// `title` and `seconds` as they were where the tags give nothing.
extern "C" void readSongTags1(const QByteArray& path, QByteArray& title, int& seconds);

inline constexpr char kReadSongTagsSymbol[] = "readSongTags1";
using ReadSongTags = decltype(&readSongTags1);
