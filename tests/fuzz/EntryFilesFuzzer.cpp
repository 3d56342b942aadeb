#include "FuzzCheck.h"
#include "drives/DriveTable.h"
#include "text/EntryFiles.h"

#include <cstddef>
#include <cstdint>

namespace {

// "/X:" and what may follow a drive letter: what a file:// URI reads as a Windows path.
bool looksLikeDrive(const QByteArray& path)
{
    const auto isLetter = [](char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; };
    return path.size() >= 3 && isLetter(path[1]) && path[2] == ':' &&
           (path.size() == 3 || path[3] == '/' || path[3] == '\\');
}

bool noFile(const QByteArray&)
{
    return false;
}

} // namespace

// An entry as any playlist may hold it, read from a list in /lists with drives
// c (the root) and d: a stream is the entry itself, every file is named from
// the root, a file:// URI made of a path names that path again, and with no
// file anywhere each entry stands for what its text names.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const EntryFiles files("/lists",
                                  std::make_shared<const drives::DriveTable>(
                                      std::vector<drives::Drive>{{'c', "/"}, {'d', "/srv/music"}}));
    const QByteArray entry(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const EntryForm form = entryForm(entry);
    const EntryTarget target = files.target(entry);

    switch (target.kind) {
    case EntryTarget::Kind::Stream:
        FUZZ_CHECK(form == EntryForm::Url && target.path == entry);
        break;
    case EntryTarget::Kind::Nothing:
        FUZZ_CHECK(target.path == entry);
        FUZZ_CHECK(form == EntryForm::Empty || form == EntryForm::DrivePath ||
                   form == EntryForm::FileUri);
        break;
    case EntryTarget::Kind::File:
        FUZZ_CHECK(target.path.startsWith('/'));
        if (form == EntryForm::Absolute)
            FUZZ_CHECK(target.path == entry);
        if (form == EntryForm::Relative)
            FUZZ_CHECK(target.path == "/lists/" + entry);
        if (form == EntryForm::FileUri)
            FUZZ_CHECK(!target.path.contains('\0'));
        if (form == EntryForm::DrivePath)
            FUZZ_CHECK(!target.path.contains('\\'));
        break;
    }
    const bool backslashed = form == EntryForm::Relative && entry.contains('\\');
    FUZZ_CHECK(target.alternative.isEmpty() != backslashed);
    if (backslashed)
        FUZZ_CHECK(target.alternative.startsWith("/lists/") && !target.alternative.contains('\\'));
    FUZZ_CHECK(target.found(noFile).path == target.path);
    FUZZ_CHECK(target.isMissing(noFile) == (target.kind != EntryTarget::Kind::Stream));

    if (form == EntryForm::Absolute && !entry.contains('\0') && !looksLikeDrive(entry)) {
        const EntryTarget again = files.target("file://" + entry.toPercentEncoding("/"));
        FUZZ_CHECK(again.kind == EntryTarget::Kind::File && again.path == entry);
    }
    return 0;
}
