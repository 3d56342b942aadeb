/*
 * Prints the prompts and takes each answer as a word from the shared ConsoleInput. Words left on a
 * line therefore answer what is asked next: "c songs.txt" at the drive question leaves songs.txt
 * for the following readWord().
 */
#include "Dialogue.h"

#include "Console.h"
#include "Maker.h"

#include <string>

namespace trackroll {
namespace {

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

Dialogue::Dialogue(ConsoleInput& input)
    : m_input(input)
{
}

std::optional<char> Dialogue::askDrive()
{
    for (;;) {
        printLine("What drive are the mp3's on? (C: , D: , etc...)");
        // Only the first character counts: "c", "c:" and "c:\music" all answer c.
        const auto answer = m_input.readWord(1);
        if (!answer)
            return std::nullopt;
        // front() is valid because readWord() returns a word only after seeing a non-blank byte,
        // and keep is 1. Any other first character, as in "7:", repeats the question.
        if (isLetter(answer->front()))
            return answer->front();
    }
}

std::optional<std::string> Dialogue::askListName()
{
    printLine("What do you want the list to be called?");
    printLine("(MP3List.txt , List.txt , etc....8 letters max.)");
    // The name stops at the first blank: "my list.txt" gives "my".
    return m_input.readWord();
}

void Dialogue::showClosingText(std::string_view listName, bool stored)
{
    printLine("");
    const std::string where = stored ? "Your MP3 List is stored in the file named "
                                     : "Your MP3 List could not be stored in the file named ";
    printLine(where + std::string(listName));
    printLine("");
    printLine(std::string("Brought to you buy ") + std::string(kMakerName));
    printLine("");
    printLine(kMakerAddress);
    printLine(kReleaseLine);
}

} // namespace trackroll
