#pragma once

#include <string>

namespace fileio {

// The outcome of an operation on files or processes, in both programs: on a
// failure, the system's error number (0 when no number names the reason) and
// the text to show, in UTF-8. Only the caller turns a failure into a message.
class [[nodiscard]] Result {
public:
    Result() = default; // success

    static Result success() { return {}; }
    // The system's own text for `error`.
    static Result fromError(int error);
    // A reason in the program's own words.
    static Result failure(std::string text, int error = 0);

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    int error() const { return m_error; }
    const std::string& text() const { return m_text; }

private:
    bool m_ok = true;
    int m_error = 0;
    std::string m_text;
};

// The system's text for an error number.
std::string errorText(int error);

} // namespace fileio
