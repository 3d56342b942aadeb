#include "files/AtomicWrite.h"

#include "files/FileRefusals.h"

fileio::Result writeFileAtomically(const QByteArray& path, QByteArrayView bytes,
                                   fileio::AtName atName)
{
    const fileio::ReplaceRules rules{atName, ".cadenzo-", fileRefusals()};
    return fileio::replaceFile(path.toStdString(), std::string_view(bytes.data(), bytes.size()),
                               rules);
}
