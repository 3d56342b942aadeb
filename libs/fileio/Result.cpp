/*
 * Builds failed results: fromError looks up the system's text for the number and hands both to
 * failure, which fills the fields.
 */
#include "fileio/Result.h"

#include <cstring>
#include <utility>

namespace fileio {

Result Result::fromError(int error)
{
    return failure(errorText(error), error);
}

Result Result::failure(std::string text, int error)
{
    Result result;
    result.m_ok = false;
    result.m_error = error;
    result.m_text = std::move(text);
    return result;
}

std::string errorText(int error)
{
    return std::strerror(error);
}

} // namespace fileio
