/*
 * Splits one fuzz input into a section, key, value and room, with the rest as the profile text. A
 * value already in the profile must stay a prefix of itself when cut to the room. The new value is
 * then set whatever its bytes, but has to read back unchanged only if section, key and value are
 * all plain.
 */
#include "FuzzCheck.h"
#include "files/ProfileText.h"

#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool hasLineEnd(QByteArrayView text)
{
    return text.contains('\r') || text.contains('\n');
}

bool hasOuterBlanks(QByteArrayView text)
{
    return !text.isEmpty() && (isBlank(text.front()) || isBlank(text.back()));
}

// A section name that reads back as written.
bool isPlainSection(QByteArrayView name)
{
    return !name.isEmpty() && !hasLineEnd(name) && !hasOuterBlanks(name) && !name.contains(']');
}

// A key that reads back as written.
bool isPlainKey(QByteArrayView key)
{
    return !key.isEmpty() && !hasLineEnd(key) && !hasOuterBlanks(key) && !key.contains('=') &&
           !key.startsWith('[');
}

// A value that reads back as written: quotes around it would be taken off.
bool isPlainValue(QByteArrayView value)
{
    // The size test keeps a lone quote plain: its first and last byte are the same one, so there
    // is no pair to take off.
    const bool quoted = value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                        value.back() == value.front();
    return !hasLineEnd(value) && !hasOuterBlanks(value) && !quoted;
}

QByteArray takeText(FuzzedDataProvider& input, size_t longest)
{
    return QByteArray::fromStdString(input.ConsumeRandomLengthString(longest));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const QByteArray section = takeText(input, 16);
    const QByteArray key = takeText(input, 16);
    const QByteArray value = takeText(input, 64);
    const int room = input.ConsumeIntegralInRange(-2, 80);
    // Drawn last, because it leaves nothing in the provider for another draw.
    const std::string rest = input.ConsumeRemainingBytesAsString();

    ProfileText profile(QByteArray::fromStdString(rest));
    if (const auto old = profile.value(section, key)) {
        const QByteArray cut = cutToRoom(*old, room);
        FUZZ_CHECK(old->startsWith(cut));
        // Counted in characters, not bytes: a room of 80 allows 79, while 1, 0 and -2 allow none.
        FUZZ_CHECK(characterCount(cut) <= std::max(room - 1, 0));
    }

    profile.setValue(section, key, value);
    const auto written = profile.value(section, key);
    if (isPlainSection(section) && isPlainKey(key) && isPlainValue(value)) {
        FUZZ_CHECK(written.has_value());
        FUZZ_CHECK(*written == value);
    }
    return 0;
}
