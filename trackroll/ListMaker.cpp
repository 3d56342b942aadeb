/*
 * Asks for a drive and a list name, then works through a temporary listing: makeListing() fills
 * it, copyListing() reads it back line by line into the list, and removeListing() deletes it. The
 * steps share m_listing, the identity of the listing file, which is set once that file is open.
 * Each step warns about its own failure where it happens, and run() uses the returned flags only
 * to choose what follows and the exit status.
 */
#include "ListMaker.h"

#include "Console.h"
#include "Dialogue.h"
#include "DriveWalk.h"
#include "KeyWait.h"
#include "LineReader.h"
#include "ListFile.h"
#include "TextFileMarking.h"

#include "drives/DriveTable.h"

#include <cerrno>
#include <unistd.h>

namespace trackroll {
namespace {

const std::string kListingName = "temp.gab";

// A NUL byte shown as an escape, so a refused name can be told on the terminal.
std::string shownName(const std::string& name)
{
    std::string text;
    for (const char c : name)
        text += c == '\0' ? std::string("\\0") : std::string(1, c);
    return text;
}

} // namespace

ListMaker::ListMaker(ConsoleInput& input)
    : m_input(input)
{
}

int ListMaker::run()
{
    Dialogue dialogue(m_input);
    const auto letter = dialogue.askDrive();
    if (!letter) {
        warn("the input ended before a drive letter was given");
        return 1;
    }
    const auto listName = dialogue.askListName();
    if (!listName) {
        warn("the input ended before a list name was given");
        return 1;
    }
    // True says only that the file was written whole: listDrive() warns about an unknown drive or
    // one without MP3 files, and the run still goes on to store a list.
    const bool listed = makeListing(*letter);
    // A listing cut short would make a list that looks whole: none is written.
    if (!listed)
        warn("the list file " + shownName(*listName) + " is not written: the listing is not whole");
    const bool stored = listed && writeList(*listName);
    // Must follow writeList(), which reads the listing by name. It also runs after a failure, so
    // that a part-written listing does not stay behind.
    removeListing();
    // After writeList(), so a list just stored in the current directory under a ".txt" name is
    // marked too.
    markTextFilesReadOnly();
    dialogue.showClosingText(*listName, stored);
    waitForKey(m_input);
    return stored ? 0 : 1;
}

bool ListMaker::makeListing(char letter)
{
    OutputFile out;
    if (!out.open(kListingName, OutputFile::Links::Refuse)) {
        warn("cannot write the listing file " + kListingName + ": " + out.error());
        return false;
    }
    // Taken before anything is written: if close() fails below, removeListing() still knows that
    // the file is this run's.
    m_listing = out.id();
    listDrive(letter, out);
    // OutputFile::write() returns nothing, so a write that failed during the walk shows up here.
    if (!out.close()) {
        warn("cannot write the listing file " + kListingName + ": " + out.error());
        return false;
    }
    return true;
}

void ListMaker::listDrive(char letter, OutputFile& out)
{
    const std::string drive = std::string("drive ") + letter + ":";
    const auto table = drives::DriveTable::load(drives::overrideDirFor("trackroll"));
    const drives::Drive* found = table.find(letter);
    if (!found) {
        warn(drive + " is not ready: no drive has that letter");
        return;
    }
    DriveWalk walk(out);
    if (!walk.run(found->root)) {
        warn(drive + " is not ready: " + found->root + ": " + std::string(errorText(errno)));
        return;
    }
    if (walk.matches() == 0)
        warn("no MP3 file found on " + drive);
}

bool ListMaker::writeList(const std::string& listName)
{
    ListFile list;
    // m_listing tells the list which file is the listing, whose lines copyListing() has yet to
    // read.
    if (!list.open(listName, m_listing)) {
        warn("cannot write the list file " + shownName(listName) + ": " + list.error());
        return false;
    }
    list.writeHeader();
    // A list not closed is dropped, and the old one stays.
    if (!copyListing(list))
        return false;
    if (!list.close()) {
        warn("cannot write the list file " + shownName(listName) + ": " + list.error());
        return false;
    }
    return true;
}

bool ListMaker::copyListing(ListFile& list)
{
    LineReader reader;
    if (!reader.open(kListingName)) {
        warn("cannot read the listing file " + kListingName + ": " + std::string(errorText(errno)));
        return false;
    }
    for (std::string line; reader.next(line);)
        list.writeEntry(line);
    // The loop ends the same way at the end of the file and on a read error; only this check tells
    // a short copy from a full one.
    if (reader.readError() != 0) {
        warn("cannot read the listing file " + kListingName + ": " +
             std::string(errorText(reader.readError())));
        return false;
    }
    return true;
}

void ListMaker::removeListing()
{
    // Only the listing this run made is removed; a file it refused stays.
    if (m_listing && ::unlink(kListingName.c_str()) != 0)
        warn("cannot delete the listing file " + kListingName + ": " +
             std::string(errorText(errno)));
}

} // namespace trackroll
