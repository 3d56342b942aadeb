#include "text/PlayerCommand.h"

#include "fileio/FileStatus.h"
#include "files/PathConversion.h"

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Inside double quotes a backslash escapes only these; before any other byte it stays.
bool escapableInDoubleQuotes(char c)
{
    return c == '$' || c == '`' || c == '"' || c == '\\' || c == '\n';
}

// Splits the words one byte at a time.
class WordSplitter {
public:
    bool feed(QByteArrayView text)
    {
        for (m_at = 0; m_at < text.size(); ++m_at) {
            if (!step(text))
                return false;
        }
        endWord();
        return true;
    }
    QList<QByteArray> words() const { return m_words; }

private:
    bool step(QByteArrayView text)
    {
        const char c = text[m_at];
        if (isBlank(c)) {
            endWord();
            return true;
        }
        m_inWord = true;
        if (c == '\'')
            return singleQuoted(text);
        if (c == '"')
            return doubleQuoted(text);
        if (c == '\\' && m_at + 1 < text.size()) {
            if (text[++m_at] != '\n')
                m_word.append(text[m_at]);
            return true;
        }
        m_word.append(c);
        return true;
    }

    bool singleQuoted(QByteArrayView text)
    {
        const qsizetype close = text.indexOf('\'', m_at + 1);
        if (close < 0)
            return false;
        m_word.append(text.sliced(m_at + 1, close - m_at - 1));
        m_at = close;
        return true;
    }

    bool doubleQuoted(QByteArrayView text)
    {
        for (++m_at; m_at < text.size(); ++m_at) {
            const char c = text[m_at];
            if (c == '"')
                return true;
            if (c == '\\' && m_at + 1 < text.size() && escapableInDoubleQuotes(text[m_at + 1])) {
                if (text[++m_at] != '\n')
                    m_word.append(text[m_at]);
                continue;
            }
            m_word.append(c);
        }
        return false;
    }

    void endWord()
    {
        if (m_inWord)
            m_words.append(m_word);
        m_word.clear();
        m_inWord = false;
    }

    QList<QByteArray> m_words;
    QByteArray m_word;
    bool m_inWord = false; // an empty pair of quotes is a word too
    qsizetype m_at = 0;
};

} // namespace

std::optional<QList<QByteArray>> splitWords(QByteArrayView text)
{
    WordSplitter splitter;
    if (!splitter.feed(text))
        return std::nullopt;
    return splitter.words();
}

std::optional<PlayerCommand> playerCommand(QByteArrayView playerText, const QByteArray& fileName)
{
    // ./ names the same file, and no player reads it as an option.
    const QByteArray handed = fileName.startsWith('-') ? "./" + fileName : fileName;
    const QByteArray whole = playerText.trimmed().toByteArray();
    if (whole.isEmpty())
        return std::nullopt;
    // Only a path: a bare name is a program from PATH, never a file that happens to be here.
    if (whole.contains('/') && fileio::isExecutableFile(stdBytes(whole)))
        return PlayerCommand{whole, {handed}};
    std::optional<QList<QByteArray>> words = splitWords(whole);
    if (!words || words->isEmpty() || words->constFirst().isEmpty())
        return std::nullopt;
    PlayerCommand command{words->takeFirst(), *words};
    command.arguments.append(handed);
    return command;
}
