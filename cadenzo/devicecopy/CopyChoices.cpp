/*
 * Maps a playlist format to its file extension, dot included, falling back to ".m3u".
 */
#include "devicecopy/CopyChoices.h"

QByteArray listExtension(CopyListFormat format)
{
    switch (format) {
    case CopyListFormat::M3U:
        return ".m3u";
    case CopyListFormat::M3U8:
        return ".m3u8";
    case CopyListFormat::PLS:
        return ".pls";
    }
    return ".m3u";
}
