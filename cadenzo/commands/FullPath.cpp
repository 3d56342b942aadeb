/*
 * Joins a folder and a name through a std::string, which appendPath fills.
 */
#include "commands/FullPath.h"

#include "fileio/Paths.h"
#include "files/PathConversion.h"

QByteArray fullPath(QByteArrayView folder, QByteArrayView name)
{
    std::string path;
    // Room for both parts and a "/" between them.
    path.reserve(size_t(folder.size() + name.size() + 1));
    fileio::appendPath(path, {folder.data(), size_t(folder.size())},
                       {name.data(), size_t(name.size())});
    return qtBytes(path);
}
