/*
 * Hands the write to fileio::replaceFile with cadenzo's refusal texts; the path is copied, the
 * content only viewed.
 */
#include "files/AtomicWrite.h"

#include "files/FileRefusals.h"
#include "files/PathConversion.h"

fileio::Result writeFileAtomically(const QByteArray& path, QByteArrayView bytes,
                                   fileio::AtName atName)
{
    const fileio::ReplaceRules rules{atName, ".cadenzo-", fileRefusals()};
    return fileio::replaceFile(stdBytes(path), stdView(bytes), rules);
}
